/*
 * Builds a headless story session on one route scene and turns its pages on demand. The
 * constructor picks the content directory, writes a 700-row book, starts the session and runs two
 * frames before the first turn. Each turn then presses the button, runs one frame and empties the
 * log, while the object count walks that same session's tree.
 */
#include "page_turn_rig.h"

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/fixture_book.h"

namespace bench_support {
namespace {

// A third each: a background with its fade, a voice, a plain card.
std::string extraStage(int objects) {
  int third = objects / 3;
  // Cards take the remainder: 5 objects make 1 picture, 1 voice and 3 cards. For any positive
  // count this is at least 1, so the card entry, which closes the list without a comma, has a
  // valid range.
  int rest = objects - 2 * third;
  std::string out = R"({"objects": [{"name": "Extras", "children": [)";
  // Below 3 objects, both ranges would read {1..0}.
  if (third > 0)
    out += R"({"each": "ExtraPicture{1..)" + std::to_string(third) +
           R"(}", "active": false, "size": [1600, 900], "image": {"style": "background"},)"
           R"( "components": [{"type": "HFade01", "fadeTime": 1, "alpha": [1, 1, 1, 0]}]},)"
           R"({"each": "ExtraVoice{1..)" +
           std::to_string(third) + R"(}", "active": false, "audio": {"kind": "voice"}},)";
  out += R"({"each": "ExtraCard{1..)" + std::to_string(rest) +
         R"(}", "active": false, "position": [0, 200], "size": [260, 90], "image": {}}]}]})";
  return out;
}

}  // namespace

PageTurnRig::PageTurnRig(int extraObjects) {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  if (extraObjects > 0) {
    options.contentDir = scratch_.path() / "content";
    // The scene files written next go into this copy, leaving the bundled content as it is.
    std::filesystem::copy(YAMI_CONTENT_DIR, options.contentDir, std::filesystem::copy_options::recursive);
    testing_support::writeFile(options.contentDir / "scenes/shared/extras.json", extraStage(extraObjects));
    testing_support::writeFile(
        options.contentDir / "scenes/MainMTR.json",
        R"({"objects": [{"name": "Main", "components": [{"type": "Main"}]},)"
        R"( {"include": "shared/story_stage.json"}, {"include": "shared/extras.json"}]})");
  }
  testing_support::FixtureBook book;
  // Rows 0 to 8 name bg01 to bg09 and row 9 is bg01 again, so neighbouring rows differ in
  // background.
  for (int row = 0; row < 700; ++row)
    book.row(1, row,
             {{"MainText", "夏祭りの夜、境内は人でいっぱいだった。"},
              {"Haikei1", "bg0" + std::to_string(1 + row % 9)},
              {"Kyara1", 12},
              {"BGM", 3}});
  options.book = book.write(scratch_.path());
  options.startScene = "MainMTR";
  session_ = std::make_unique<runner::HeadlessSession>(options);
  session_->state().Title.MTRInt = 1;
  session_->frames(2);
  runner_ = std::make_unique<runner::ScriptRunner>(*session_, 1.0 / 60.0, output_);
}

PageTurnRig::~PageTurnRig() = default;

void PageTurnRig::turn() {
  // Reads the same stretch of the route over and over, never its end.
  if (session_->state().Main.I > 650) session_->state().Main.I = 1;
  runner_->execute("press BTN.NextPage");
  session_->frames(1);
  session_->log().takeNew();
}

std::size_t PageTurnRig::sceneObjects() const {
  std::size_t count = 0;
  // Passed to itself because a lambda cannot name itself; the recursion needs the return type
  // spelled out.
  auto visit = [&count](auto& self, const platform::GameObject& object) -> void {
    ++count;
    for (const auto& child : object.children()) self(self, *child);
  };
  session_->engine().forEachRoot([&](const platform::GameObject& root) { visit(visit, root); });
  return count;
}

}  // namespace bench_support
