// One row of arbitrary fields presented as a page of its route, in a small book of otherwise empty
// rows, then read on: taps on the page and frames enough for its timed commands.
#include <charconv>
#include <sstream>
#include <variant>

#include "book/book_json.h"
#include "fuzz/fuzz_targets.h"
#include "platform/content_error.h"
#include "platform/utf.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "scenario/book_fields.h"
#include "scenario/routes.h"
#include "support/files.h"

namespace fuzz {
namespace {

constexpr int kRows = 8;
constexpr int kRow = 3;  // the row under test, with rows on either side for moves and jumps

// Not a number reads as 0, as a spreadsheet's empty cell does.
int number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void row(std::string_view bytes) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t tab = bytes.find('\t', start);
    cells.push_back(
        bytes.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // Text that is not UTF-8 never gets past the book's loader, nor can a book hold it.
  for (std::string_view cell : cells)
    if (!platform::utf8ToUtf16(cell)) return;
  const int route = static_cast<int>(static_cast<unsigned>(number(cells[0])) % scenario::kRoutes.size());

  scenario::Entity_Sheet book;
  for (int s = 0; s < static_cast<int>(scenario::kRoutes.size()); ++s) {
    auto& sheet = book.sheets.emplace_back();
    for (int i = 0; i < kRows; ++i) sheet.list.emplace_back().Index = i;
  }
  scenario::Param& page = book.sheets[static_cast<std::size_t>(route)].list[kRow];
  for (std::size_t f = 0; f < scenario::kBookFields.size() && f + 1 < cells.size(); ++f) {
    const auto& member = scenario::kBookFields[f].member;
    if (auto* text = std::get_if<std::string scenario::Param::*>(&member))
      page.** text = std::string(cells[f + 1]);
    else
      page.*std::get<int scenario::Param::*>(member) = number(cells[f + 1]);
  }
  const std::filesystem::path file = scratchDir() / "row_book.json";
  testing_support::writeFile(file, book::bookJson(book));

  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = file;
  options.startScene = std::string(scenario::kRoutes[static_cast<std::size_t>(route)].scene);
  try {
    runner::HeadlessSession session(options);
    auto& state = session.state();
    if (route == 0)
      state.Title.ProBool = true;
    else
      state.Title.*scenario::kRoutes[static_cast<std::size_t>(route)].chapter = 1;
    state.Main.I = kRow;
    session.frames(1);
    std::ostringstream ignored;
    runner::ScriptRunner taps(session, 1.0 / 60.0, ignored);
    for (const char* tap :
         {"press BTN.NextPage", "press BTN.NextPage", "press BTN.Sentaku1", "press BTN.NextPage"}) {
      try {
        taps.execute(tap);
      } catch (const runner::ScriptError&) {
        // no page to tap on this frame: a movie, a choice or another screen
      }
      session.frames(12, 0.25);
    }
  } catch (const platform::ContentError&) {
  }
}

}  // namespace fuzz
