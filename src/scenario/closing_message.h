// scenario/closing_message.h — the message that closes a heroine route, with its piece of the clear
// password.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/translation.h"

namespace scenario {

// Which character of the clear password each heroine route hands out, by route number.
inline constexpr std::array<int, 6> kPasswordPieces = {0,           /* MTR */ 1, /* MHM */ 2,
                                                       /* MEK */ 4, /* AYM */ 3, /* NNN */ 5};

// "THANK YOU FOR PLAYING!!", a line break, "クリアパスワード" (in the language of `translation`), the piece
// number, "『", the piece, "』".
std::u16string closingMessage(int route, std::u16string_view clearPassword,
                              const platform::Translation& translation = platform::Translation());

}  // namespace scenario
