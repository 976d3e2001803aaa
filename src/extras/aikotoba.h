// extras/aikotoba.h — the password panel: keeps what the player types and, after a wrong entry, shows
// the error message in place of it for a while.
#pragma once

#include <string_view>
#include <tuple>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/program_text.h"

namespace extras {

inline constexpr std::u16string_view kWrongPassword = platform::N_(u"パスワードが間違っています。");

// The typed text and the wrong-entry flag are Aikotoba.str and Aikotoba.GRDF of the process state, so
// an entry survives the title screen's reloads.
class Aikotoba final : public platform::ComponentOf<Aikotoba> {
 public:
  static constexpr float kMessageSeconds = 2;

  platform::ObjectRef inputField;  // the one-line input
  platform::ObjectRef text;        // the label under it
  float T2 = kMessageSeconds;      // seconds left of the error message

  static constexpr auto kFields = std::tuple{
      platform::field("inputField", &Aikotoba::inputField),
      platform::field("text", &Aikotoba::text),
  };

  // Bound to the input's edit events.
  void SaveText();

 protected:
  void update() override;

 private:
  void show(std::u16string_view shown);
};

}  // namespace extras
