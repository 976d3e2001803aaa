/*
 * Opens the staff links and copies the share text, taking the addresses from the settings. Each
 * link handler only picks a member of Links; one helper reads that member and hands it to the
 * device.
 */
#include "controls/links.h"

#include "platform/device_services.h"
#include "platform/engine.h"
#include "state/settings.h"

namespace controls {
namespace {

// The device refuses anything but a web address, and says so in the log.
void open(BTN& button, std::string state::Links::*link) {
  platform::Engine& engine = button.engine();
  engine.device().openUrl(state::settings(engine).links.*link);
}

}  // namespace

void SakuyamiURL(BTN& button) {
  open(button, &state::Links::SakuyamiURL);
}
void HotarubiURL(BTN& button) {
  open(button, &state::Links::HotarubiURL);
}
void MyTwitterURL(BTN& button) {
  open(button, &state::Links::MyTwitterURL);
}
void PraivasyURL(BTN& button) {
  open(button, &state::Links::PraivasyURL);
}
void KESTRELURL(BTN& button) {
  open(button, &state::Links::KESTRELURL);
}

std::string shareText(const std::string& address) {
  // Written as an escape, the wide space can't be mistaken for an ordinary one.
  return "ゲーム「ヤミツバキ シズミバナ」\u3000" + address;
}

void Copy(BTN& button) {
  platform::Engine& engine = button.engine();
  engine.device().setClipboard(shareText(state::settings(engine).shareUrl));
}

}  // namespace controls
