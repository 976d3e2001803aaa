// scripts/check-layers over a small tree of its own: what it must refuse, and what it must let be.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/param_names.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using testing::HasSubstr;

// The script comes from the source tree, but the tree it examines is its argument, so the same
// script judges both the planted trees and the repository itself.
const std::string kScript = std::string(YAMI_SOURCE_DIR) + "/scripts/check-layers";

// Four layers and a backend, each link used by an include.
const std::string kTable =
    "# layer rank builds folders links\n"
    "platform  0  all  platform      -\n"
    "sdl       -  all  platform/sdl  platform\n"
    "state     1  all  state         platform\n"
    "effects   2  all  effects       state\n"
    "scenario  3  all  scenario      state\n";

struct Planted {
  std::string path;  // below the tree's src/
  std::string text;
};

// Expectations are matched as part of the script's output, so `problem` may stop early: some cases
// give the reason in brackets and others leave it out.
struct LayerCase {
  std::string name;
  std::vector<Planted> files;  // over the tree that passes
  std::string problem;         // the line the script prints; empty when the tree must pass
};

void plantTree(const std::filesystem::path& root, const std::vector<Planted>& extra) {
  std::vector<Planted> files = {
      {"layers.txt", kTable},
      {"platform/engine.h", "#pragma once\nnamespace platform {\nclass Engine {};\n}\n"},
      {"platform/sdl/window.h", "#pragma once\n#include \"platform/engine.h\"\n"},
      {"state/statics.h",
       "#pragma once\n#include \"platform/engine.h\"\nnamespace state {\nstruct Statics {};\n}\n"},
      {"effects/fade.h", "#pragma once\n#include \"state/statics.h\"\n"},
      {"scenario/book.h",
       "#pragma once\n#include \"state/statics.h\"\nnamespace scenario {\nstruct Book {};\n}\n"},
  };
  files.insert(files.end(), extra.begin(), extra.end());
  for (const Planted& file : files) {
    const std::filesystem::path path = root / "src" / file.path;
    // writeFile needs an existing folder, and cases may bring folders the base tree lacks, such as
    // title and stray.
    std::filesystem::create_directories(path.parent_path());
    testing_support::writeFile(path, file.text);
  }
}

class CheckLayers : public testing::TestWithParam<LayerCase> {};

// A refusal must end with exactly 1, so a script that bash cannot find or run, which ends with 127
// or 126, does not pass for one.
TEST_P(CheckLayers, RefusesWhatCrossesTheLayersAndLetsTheRestBe) {
  testing_support::TempDir dir;
  plantTree(dir.path(), GetParam().files);
  const auto run = testing_support::runCommand("bash " + kScript + " " + dir.path().string());
  if (GetParam().problem.empty()) {
    EXPECT_EQ(run.status, 0) << run.out;
  } else {
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr(GetParam().problem));
  }
}

const LayerCase kLayerCases[] = {
    {"TheTreeAsItIs", {}, ""},
    {"ForwardDeclarationPointingUp",
     {{"state/holder.h", "#pragma once\n\nnamespace scenario {\nstruct Book;  // the book\n}\n"}},
     "src/state/holder.h:4: state may not declare scenario::Book (scenario is not below it)"},
    {"ForwardDeclarationOnOneLine",
     {{"state/holder.h", "#pragma once\nnamespace scenario { class Book; }\n"}},
     "src/state/holder.h:2: state may not declare scenario::Book"},
    {"ForwardDeclarationInANestedNamespace",
     {{"state/holder.h", "namespace scenario::cues {\nstruct Cue;\n}  // namespace scenario::cues\n"}},
     "src/state/holder.h:2: state may not declare scenario::cues::Cue"},
    {"ForwardDeclarationBesideIt",
     {{"effects/fade.cpp", "#include \"effects/fade.h\"\nnamespace scenario {\nstruct Book;\n}\n"}},
     "src/effects/fade.cpp:3: effects may not declare scenario::Book"},
    {"ForwardDeclarationOfABackend",
     {{"state/holder.h", "namespace platform::sdl {\nclass Window;\n}\n"}},
     "src/state/holder.h:2: state may not declare platform::sdl::Window"},
    {"ForwardDeclarationPointingDown",
     {{"scenario/page.h",
       "#pragma once\n#include \"state/statics.h\"\nnamespace platform {\nclass Engine;\n}\n"
       "namespace state {\nstruct Statics;\n}\n"}},
     ""},
    {"TypeDeclaredInsideAClassOrAComment",
     {{"state/holder.h",
       "namespace state {\nstruct Holder {\n  struct Book;\n  friend class Main;\n};\n"
       "// namespace scenario { class Book; }\n/* namespace scenario {\nclass Book;\n} */\n"
       "const char* kText = \"namespace scenario { class Book; }\";\n}\n"}},
     ""},
    {"IncludePointingUp",
     {{"state/holder.h", "#pragma once\n#include \"scenario/book.h\"\n"}},
     "src/state/holder.h:2: state may not include \"scenario/book.h\" (scenario is not below it)"},
    {"IncludeOfABackend",
     {{"scenario/page.h", "#include \"platform/sdl/window.h\"\n"}},
     "src/scenario/page.h:1: scenario may not include \"platform/sdl/window.h\""},
    {"IncludeOfALayerItDoesNotLink",
     {{"scenario/page.h", "#include \"effects/fade.h\"\n"}},
     "src/scenario/page.h:1: scenario includes \"effects/fade.h\" but does not link effects"},
    {"LinkNoIncludeUses",
     {{"layers.txt", kTable + "title 4 all title scenario effects\n"},
      {"title/screen.h", "#include \"scenario/book.h\"\n#include \"platform/engine.h\"\n"}},
     "src/layers.txt: title links effects, but no file of title includes one of its headers"},
    {"FolderOfNoLayer", {{"stray/file.h", "\n"}}, "src/stray/file.h: this folder is not a layer"},
};

// Each case's name becomes part of its test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Trees, CheckLayers, testing::ValuesIn(kLayerCases),
                         [](const testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

// The repository's own tree, against its own table.
TEST(CheckLayersOnThisRepository, Passes) {
  // The argument is the root above src/, as for the planted trees, so an include or declaration
  // that crosses the real layers fails the test run.
  const auto run = testing_support::runCommand("bash " + kScript + " " + YAMI_SOURCE_DIR);
  EXPECT_EQ(run.status, 0) << run.out;
}

}  // namespace
