// A load of the scene already showing (a page turn) keeps what the last page left as the scene made it
// and makes the rest afresh. The bundled story read that way must be, object by object and field by
// field, the story read with every load made afresh: each scene the story loads twice in a row is read
// both ways side by side and compared after every such load.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine.h"
#include "playthrough/reader.h"
#include "runner/state_dump.h"
#include "support/scene_description.h"

namespace {

using playthrough::Reader;

// Counts an engine's loads and tells whether the last one was of the scene showing before it.
class Loads : public platform::FrameHooks {
 public:
  explicit Loads(platform::Engine& engine) : engine_(engine) { engine_.addFrameHooks(*this); }
  Loads(const Loads&) = delete;
  Loads& operator=(const Loads&) = delete;
  ~Loads() override { engine_.removeFrameHooks(*this); }

  void sceneLoaded() override {
    ++count;
    again = engine_.sceneName() == last;
    last = engine_.sceneName();
  }

  int count = 0;
  bool again = false;
  std::string last;

 private:
  platform::Engine& engine_;
};

std::string snapshot(Reader& reader) {
  runner::HeadlessSession& session = reader.session();
  return runner::dumpState(session.program(), session.services(), session.log()).dump(1) + "\n" +
         testing_support::describeStage(reader.engine());
}

struct ReuseCase {
  const char* name;
  const char* scene;  // the scene loaded twice in a row
  int atLeast;        // how many such loads the reading must come to
  std::function<void(Reader&)> begin;
  std::function<bool(Reader&)> done;
};

void pressTimes(Reader& reader, const std::string& handler, int times) {
  for (int i = 0; i < times; ++i) reader.run("press " + handler);
}

// A heroine's first day from the title: the prologue's pages, the flower, the route's own pages with
// their fades, shakes, choices, timed pages and sprites, and back to the title.
ReuseCase firstDay(const char* name, const char* scene, const char* day, int route) {
  return {name, scene, 20, [day](Reader& reader) { reader.run(std::string("press BTN.") + day); },
          [route, entered = false](Reader& reader) mutable {
            entered =
                entered || (reader.scene().rfind("Main", 0) == 0 && reader.state().Main.RootInt == route);
            return entered && reader.scene() == "Title";
          }};
}

const ReuseCase kCases[] = {
    {"Prologue", "MainElse", 20, [](Reader& reader) { reader.run("press BTN.MTR1Day"); },
     [](Reader& reader) { return reader.scene() == "MainMTR"; }},
    firstDay("Matsuri", "MainMTR", "MTR1Day", 1),
    firstDay("Mahiro", "MainMHM", "MHM1Day", 2),
    firstDay("Meiko", "MainMEK", "MEK1Day", 3),
    firstDay("Ayame", "MainAYM", "AYM1Day", 4),
    firstDay("Nene", "MainNNN", "NNN1Day", 5),
    {"GalleryPages", "Gallary", 4,
     [](Reader& reader) {
       reader.store().setInt("MTRDay", 5);
       reader.store().setBool("MTRDayT", true);
       reader.store().save();
       reader.run("load Title");
       reader.frames(1);
       reader.run("press BTN.GallayScene");
     },
     [pages = 0](Reader& reader) mutable {
       if (reader.scene() != "Gallary") return false;
       // Forward through every page, then back to the first.
       reader.run(++pages < 5 ? "press BTN.GallayPlus" : "press BTN.GallayMinus");
       return pages > 8;
     }},
    {"TitleAfterTheDevelopersButtons", "Title", 2,
     [](Reader& reader) {
       reader.run("load Title");
       reader.frames(2);
       pressTimes(reader, "BTN.KankeiAll", 20);
     },
     [presses = 0](Reader& reader) mutable {
       if (reader.scene() != "Title") return false;
       if (presses++ == 0) pressTimes(reader, "BTN.KankeiDelete", 20);
       return presses > 3;
     }},
};

class SceneReuse : public testing::TestWithParam<ReuseCase> {};

TEST_P(SceneReuse, ReadsAsTheStoryWithEveryLoadMadeAfresh) {
  const ReuseCase& c = GetParam();
  Reader kept, afresh;
  afresh.engine().setReusesScenes(false);
  Loads keptLoads(kept.engine()), afreshLoads(afresh.engine());
  c.begin(kept);
  c.begin(afresh);
  std::function<bool(Reader&)> keptDone = c.done, afreshDone = c.done;
  int compared = 0;
  for (bool over = false; !over;) {
    // Each reads on to its next load, or to the end.
    const int seen = keptLoads.count;
    bool keptOver = false, afreshOver = false;
    ASSERT_TRUE(kept.readUntil([&] { return (keptOver = keptDone(kept)) || keptLoads.count > seen; }))
        << c.name << ": the reading stopped at " << kept.scene();
    ASSERT_TRUE(afresh.readUntil([&] {
      return (afreshOver = afreshDone(afresh)) || afreshLoads.count > seen;
    })) << c.name
        << ": the reading made afresh stopped at " << afresh.scene();
    ASSERT_EQ(keptOver, afreshOver) << c.name << " after " << seen << " loads";
    ASSERT_EQ(keptLoads.count, afreshLoads.count) << c.name;
    over = keptOver;
    // Compared once the load's own frame has run: its start phase is where a kept object would differ.
    if (!keptLoads.again || keptLoads.last != c.scene) continue;
    const std::string difference = testing_support::firstDifference(snapshot(kept), snapshot(afresh));
    ASSERT_EQ(difference, "") << c.name << ": load " << keptLoads.count << " of " << c.scene << ", row "
                              << kept.state().Main.I;
    ++compared;
  }
  EXPECT_GE(compared, c.atLeast) << c.name << ": too few loads of " << c.scene << " twice in a row";
}

INSTANTIATE_TEST_SUITE_P(BundledStory, SceneReuse, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReuseCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
