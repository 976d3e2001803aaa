#include "controls/links.h"

#include "game/settings.h"
#include "platform/device_services.h"
#include "platform/engine.h"

namespace controls {
namespace {

// The device refuses anything but a web address, and says so in the log.
void open(BTN& button, std::string game::Links::*link) {
  platform::Engine& engine = button.engine();
  engine.device().openUrl(game::settings(engine).links.*link);
}

}  // namespace

void SakuyamiURL(BTN& button) {
  open(button, &game::Links::SakuyamiURL);
}
void HotarubiURL(BTN& button) {
  open(button, &game::Links::HotarubiURL);
}
void MyTwitterURL(BTN& button) {
  open(button, &game::Links::MyTwitterURL);
}
void PraivasyURL(BTN& button) {
  open(button, &game::Links::PraivasyURL);
}
void KESTRELURL(BTN& button) {
  open(button, &game::Links::KESTRELURL);
}

std::string shareText(const std::string& address) {
  return "ゲーム「ヤミツバキ シズミバナ」\u3000" + address;
}

void Copy(BTN& button) {
  platform::Engine& engine = button.engine();
  engine.device().setClipboard(shareText(game::settings(engine).shareUrl));
}

}  // namespace controls
