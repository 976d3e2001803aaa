#include "scenario/page_steps.h"

#include "platform/text_label.h"
#include "platform/utf.h"
#include "scenario/choice_panels.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "scenario/tables/background_table.h"
#include "scenario/tables/day_title_table.h"
#include "scenario/tables/event_picture_table.h"
#include "scenario/tables/overlay_table.h"
#include "scenario/tables/sound_tables.h"
#include "scenario/tables/sprite_lookup.h"

namespace scenario {
namespace {

void setLabel(const Stage& stage, std::string_view object, std::string_view utf8) {
  if (auto* label = stage.component<platform::TextLabel>(object))
    label->text = platform::utf8ToUtf16(utf8).value_or(std::u16string());
}

template <class Lookup>
void switchOnBoth(const Stage& stage, const Param& row, Lookup&& lookup) {
  if (auto name = lookup(row.Haikei1, PictureField::Haikei1)) stage.switchOn(*name);
  if (auto name = lookup(row.Haikei2, PictureField::Haikei2)) stage.switchOn(*name);
}

}  // namespace

void showPageText(const Stage& stage, const MainStatics& main) {
  setLabel(stage, "MainTextObj", currentRow(main).MainText);
}

void showChoicePanel(const Stage& stage, const MainStatics& main) {
  const Param& row = currentRow(main);
  if (row.MainText != kChoiceMarker || !isHeroineRoute(main.RootInt)) return;
  const ChoicePanel& panel = kChoicePanels[static_cast<std::size_t>(main.RootInt)];
  stage.switchOn(panel.panel);
  stage.switchOff("TextGamen");
  setLabel(stage, panel.firstLabel, row.Sentaku1);
  setLabel(stage, panel.secondLabel, row.Sentaku2);
}

void showPictures(const Stage& stage, const MainStatics& main) {
  const Param& row = currentRow(main);
  if (row.Haikei1.empty() && row.Haikei2.empty()) return;
  switchOnBoth(stage, row, [](std::string_view name, PictureField) { return backgroundObject(name); });
  switchOnBoth(stage, row,
               [](std::string_view name, PictureField field) { return overlayObject(name, field); });
  switchOnBoth(stage, row, [](std::string_view name, PictureField) { return dayTitleObject(name); });
  switchOnBoth(stage, row, [&](std::string_view name, PictureField field) {
    return eventPictureObject(main.RootInt, name, field);
  });
}

void showSprites(const Stage& stage, const MainStatics& main) {
  const Param& row = currentRow(main);
  for (const SpriteSwitch& sprite : spriteSwitches(main.RootInt, row.Kyara1, row.Kyara2)) {
    stage.switchOn(sprite.group);
    stage.switchOn(sprite.pose);
  }
}

void showMusic(const Stage& stage, const MainStatics& main) {
  if (auto name = musicObject(currentRow(main).BGM)) stage.switchOn(*name);
}

void showSoundEffect(const Stage& stage, const MainStatics& main) {
  if (auto name = soundEffectObject(currentRow(main).SE)) stage.switchOn(*name);
}

void showDeveloperButton(const Stage& stage, const MainStatics& main) {
  stage.set("KaihatuBtn", main.KaihatuF);
}

}  // namespace scenario
