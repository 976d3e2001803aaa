#include "scenario/closing_message.h"

#include "platform/program_text.h"
#include "platform/translation.h"
#include "platform/utf.h"
#include "scenario/routes.h"

namespace scenario {

std::u16string closingMessage(int route, std::u16string_view clearPassword,
                              const platform::Translation& translation) {
  int number = isHeroineRoute(route) ? kPasswordPieces[static_cast<std::size_t>(route)] : 0;
  // The n-th character, counted in code points so that a password outside the BMP still works.
  std::u16string piece(platform::nthCodePoint(clearPassword, number));
  return u"THANK YOU FOR PLAYING!!\n" + translation.translate(platform::N_(u"クリアパスワード")) +
         std::u16string(1, static_cast<char16_t>(u'0' + number)) + u"『" + piece + u"』";
}

}  // namespace scenario
