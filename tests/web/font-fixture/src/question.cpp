// The program's own texts, as the game's sources hold them: drawn, so cut into the font.
#include <string>

// "ゲームを終了"しますか？ -- a comment's text is not drawn: 鬱 is not cut.
const std::u16string kQuestion = u"ゲームを終了しますか？";
const std::u16string kSpeed = u"文字の\u901fさ";  // 文字の速さ, written with an escape
const char* kSeconds = R"(秒)";
const char kQuote = '"';
const std::u16string kAfterQuote = u"既読のみ";
