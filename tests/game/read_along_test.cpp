// A page opened with --route R --row N carries what a reader who read there from the chapter's start
// carries: the same music at the same volume, the same fade flags, route state and chapter values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "game/page_start.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/param_names.h"

namespace {

using nlohmann::json;

// Long frames, so that timed pages and the music's fades run their course in few of them.
constexpr double kFrame = 1.0 / 3.0;
// After arriving: longer than the longest music fade.
constexpr int kSettle = 12;

class Play {
 public:
  Play() {
    game::ProgramOptions options;
    options.contentDir = YAMI_CONTENT_DIR;
    session_ = std::make_unique<runner::HeadlessSession>(options);
    script_ = std::make_unique<runner::ScriptRunner>(*session_, kFrame, out_);
  }

  void open(const std::string& route, int row, const std::string& heroine) {
    game::PageStart start;
    start.route = route;
    start.row = row;
    start.heroine = heroine;
    game::openPage(session_->program(), start);
    frames(1);
  }
  void frames(int n) { session_->frames(n, kFrame); }
  bool press(const std::string& handler) {
    try {
      script_->execute("press " + handler);
      return true;
    } catch (const runner::ScriptError&) {
      return false;  // no such button on this page
    }
  }
  json dump() {
    out_.str("");
    script_->execute("dump");
    return json::parse(out_.str());
  }
  const std::string& scene() const { return session_->engine().sceneName(); }
  const state::MainStatics& main() const { return session_->state().Main; }

  // Turns the pages as a reader who takes the first option at each choice, until row `row` shows.
  bool readTo(int row) {
    for (int step = 0; step < 5000; ++step) {
      if (scene().rfind("Main", 0) == 0 && main().I == row) return true;
      if (scene() == "MovieR")
        press("BTN.PvSkip");
      else if (!press("BTN.Sentaku1") && !press("BTN.SentakuP"))
        press("BTN.NextPage");  // a timed page has none: its wait runs out by itself
      frames(1);
    }
    return false;
  }

 private:
  std::unique_ptr<runner::HeadlessSession> session_;
  std::ostringstream out_;
  std::unique_ptr<runner::ScriptRunner> script_;
};

struct ReadCase {
  std::string route;
  int from;  // the chapter's start
  int row;
  std::string heroine;  // for the prologue
  std::string what;     // what lies on the way
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.route << " row " << c.row << " from row " << c.from << ": " << c.what;
}

std::string caseName(const testing::TestParamInfo<ReadCase>& info) {
  return testing_support::paramName(info.param.route + " row " + std::to_string(info.param.row) + " " +
                                    info.param.what);
}

// What the page carries from the way: the music, the fade flags, the route and the chapter values.
json carried(const json& dump) {
  json state = json::object();
  for (const auto& [name, value] : dump["state"].items())
    if (name.rfind("Main.RootInt", 0) == 0 || name == "Main.I" || name.rfind("Title.", 0) == 0)
      state[name] = value;
  return {{"scene", dump["scene"]}, {"bgm", dump["bgm"]}, {"fades", dump["fades"]}, {"state", state}};
}

class ReadAlong : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadAlong, TheOpenedPageCarriesWhatAReaderFromTheChapterStartCarries) {
  const ReadCase& c = GetParam();
  Play reader;
  reader.open(c.route, c.from, c.heroine);
  ASSERT_TRUE(reader.readTo(c.row)) << "stuck at row " << reader.main().I << " on " << reader.scene();
  reader.frames(kSettle);

  Play opened;
  const json untouched = opened.dump()["store"];
  opened.open(c.route, c.row, c.heroine);
  // Only music and fades were replayed: nothing of the way reached the progress.
  EXPECT_EQ(opened.dump()["store"], untouched);
  opened.frames(kSettle);

  EXPECT_EQ(carried(opened.dump()), carried(reader.dump()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoute, ReadAlong,
    testing::Values(ReadCase{"MTR", 262, 280, "", "BGM started on row 262"},
                    ReadCase{"MTR", 428, 433, "", "BFade E on row 432"},
                    ReadCase{"MTR", 428, 436, "", "BFade M on row 434"},
                    ReadCase{"MTR", 0, 18, "", "a choice on row 17"},
                    ReadCase{"MHM", 102, 120, "", "BGM started on row 102"},
                    ReadCase{"MHM", 292, 324, "", "BFade E on row 323"},
                    ReadCase{"MHM", 384, 417, "", "BFade M on row 414"},
                    ReadCase{"MHM", 102, 111, "", "a choice on row 109"},
                    ReadCase{"MEK", 134, 140, "", "BGM started on row 134"},
                    ReadCase{"MEK", 418, 433, "", "BFade E on row 431 then M on a timed page"},
                    ReadCase{"MEK", 363, 417, "", "BFade M and a choice on row 416"},
                    ReadCase{"MEK", 418, 478, "", "BFade M on the special movie of row 474"},
                    ReadCase{"MEK", 0, 12, "", "a choice on row 10"},
                    ReadCase{"AYM", 154, 160, "", "BGM started on row 154"},
                    ReadCase{"AYM", 348, 372, "", "BFade E on row 370"},
                    ReadCase{"AYM", 348, 380, "", "BFade E on row 370 then S on row 376"},
                    ReadCase{"AYM", 437, 468, "", "BFade M on the ending movie of row 465"},
                    ReadCase{"AYM", 0, 16, "", "a choice on row 14"},
                    ReadCase{"NNN", 94, 100, "", "BGM started on row 94"},
                    ReadCase{"NNN", 335, 392, "", "BFade E on row 391"},
                    ReadCase{"NNN", 440, 470, "", "BFade M on the ending movie of row 466"},
                    ReadCase{"NNN", 94, 103, "", "a choice on row 101"},
                    ReadCase{"TEA", 0, 5, "", "BGM started on row 0"},
                    ReadCase{"TEA", 0, 32, "", "BFade E on the page itself"},
                    ReadCase{"YKM", 0, 5, "", "BGM started on row 0"},
                    ReadCase{"YKM", 0, 33, "", "BFade E on the page itself"},
                    ReadCase{"GRD", 0, 5, "", "BGM started on row 0"},
                    ReadCase{"GRD", 0, 38, "", "BFade E on row 37"},
                    ReadCase{"prologue", 0, 8, "MTR", "BFade M on row 5 then BGM on row 6"},
                    ReadCase{"prologue", 0, 30, "MHM", "BFade E on row 27"},
                    ReadCase{"prologue", 0, 32, "MTR", "the flower panel on row 31"},
                    ReadCase{"prologue", 0, 44, "AYM", "the flower panel on row 31"}),
    caseName);

}  // namespace
