#include "book/asset_list.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>

#include "scenario/pv.h"
#include "scenario/routes.h"
#include "scenario/tables/background_table.h"
#include "scenario/tables/day_title_table.h"
#include "scenario/tables/event_picture_table.h"
#include "scenario/tables/overlay_table.h"
#include "scenario/tables/sound_tables.h"
#include "scenario/tables/sprite_lookup.h"
#include "scenario/tables/voice_table.h"

namespace book {
namespace {

using scenario::PictureField;

enum Kind { kPictures, kMusic, kEffects, kVoices, kMovies };

constexpr std::array<std::string_view, 4> kPictureFiles = {".png", ".jpg", ".jpeg", ".webp"};
constexpr std::array<std::string_view, 4> kSoundFiles = {".ogg", ".wav", ".mp3", ""};
constexpr std::array<std::string_view, 4> kMovieFiles = {".mp4", ".webm", ".mkv", ".ogv"};

const std::array<std::string_view, 4>& extensionsOf(int kind) {
  return kind == 0 ? kPictureFiles : kind == 4 ? kMovieFiles : kSoundFiles;
}

class Collector {
 public:
  explicit Collector(AssetList& list) : list_(list) {}
  void add(Kind kind, std::string_view name) {
    if (!name.empty() && seen_[kind].insert(std::string(name)).second)
      list_.kinds[kind].objects.emplace_back(name);
  }

 private:
  AssetList& list_;
  std::array<std::set<std::string, std::less<>>, 5> seen_;
};

// What a page switches on, by the same lookups the page presenter makes.
void addRow(Collector& out, int route, const scenario::Param& p) {
  for (auto [name, field] :
       {std::pair{&p.Haikei1, PictureField::Haikei1}, std::pair{&p.Haikei2, PictureField::Haikei2}}) {
    if (name->empty()) continue;
    if (auto object = scenario::backgroundObject(*name)) out.add(kPictures, *object);
    if (auto object = scenario::overlayObject(*name, field)) out.add(kPictures, *object);
    if (auto object = scenario::dayTitleObject(*name)) out.add(kPictures, *object);
    if (auto object = scenario::eventPictureObject(route, *name, field)) out.add(kPictures, *object);
  }
  for (const scenario::SpriteSwitch& sprite : scenario::spriteSwitches(route, p.Kyara1, p.Kyara2))
    out.add(kPictures, sprite.pose);
  if (auto object = scenario::musicObject(p.BGM)) out.add(kMusic, *object);
  if (auto object = scenario::soundEffectObject(p.SE)) out.add(kEffects, *object);
  for (const std::string& voice : scenario::voiceObjects(p.Voice, route, route == 0)) out.add(kVoices, voice);
}

bool hasFile(const std::filesystem::path& dir, const std::string& name, Kind kind) {
  std::error_code ignored;
  for (std::string_view ext : extensionsOf(kind))
    if (!ext.empty() && std::filesystem::is_regular_file(dir / (name + std::string(ext)), ignored))
      return true;
  return false;
}

}  // namespace

AssetList assetList(const scenario::Entity_Sheet& book, const std::filesystem::path& assetsDir) {
  AssetList list;
  list.kinds[kPictures].kind = "pictures";
  list.kinds[kMusic].kind = "music";
  list.kinds[kEffects].kind = "sound effects";
  list.kinds[kVoices].kind = "voices";
  list.kinds[kMovies].kind = "movies";
  Collector out(list);
  const int routes =
      std::min(static_cast<int>(book.sheets.size()), static_cast<int>(scenario::kRoutes.size()));
  for (int route = 0; route < routes; ++route)
    for (const scenario::Param& p : book.sheets[static_cast<std::size_t>(route)].list) addRow(out, route, p);
  // The movie scene's movies, every one a route of the book can reach.
  std::apply(
      [&](const auto&... field) {
        for (std::string_view name : {field.name...})
          if (name != "S" && name != "E" && name != "BGM") out.add(kMovies, name);
      },
      scenario::PV::kFields);

  std::set<std::string> named;
  for (AssetKindList& kind : list.kinds) {
    const Kind k = static_cast<Kind>(&kind - list.kinds.data());
    for (const std::string& object : kind.objects) {
      named.insert(object);
      if (!hasFile(assetsDir, object, k)) kind.missing.push_back(object);
    }
  }
  std::error_code error;
  if (std::filesystem::is_directory(assetsDir, error))
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir, error)) {
      if (!entry.is_regular_file()) continue;
      const std::filesystem::path& file = entry.path();
      if (named.count(file.stem().string()) == 0) list.unused.push_back(file.filename().string());
    }
  std::sort(list.unused.begin(), list.unused.end());
  return list;
}

}  // namespace book
