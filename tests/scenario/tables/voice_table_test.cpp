// Voice codes: which recorded lines a row's code plays in each sheet, and the voice objects the scenes hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/component_registry.h"
#include "platform/handler_registry.h"
#include "platform/scene_library.h"
#include "scenario/tables/voice_table.h"
#include "support/files.h"
#include "support/param_names.h"
#include "support/temp_content.h"

namespace {

using Names = std::vector<std::string>;

// These are the route numbers handed to voiceObjects. The tests loop over them by value, so they
// must stay consecutive: kPrologue to kGRD is every route, and kMTR to kNNN the five with a sheet
// block of their own.
constexpr int kPrologue = 0, kMTR = 1, kMHM = 2, kMEK = 3, kAYM = 4, kNNN = 5, kTEA = 6, kYKM = 7, kGRD = 8;

struct VoiceCase {
  int voice;
  int route;
  bool prologue;
  // Compared as a vector, so the order counts as well as the names; empty means the code plays
  // nothing there.
  Names objects;
};

// GoogleTest finds this by argument-dependent lookup and uses it when it prints a failing
// parameter; without it the struct would appear as raw bytes.
void PrintTo(const VoiceCase& c, std::ostream* out) {
  *out << "voice " << c.voice << " in route " << c.route << (c.prologue ? " during the prologue" : "");
}

// The text starts as "{", so a size above 1 means a name is already in it and a comma is due: two
// names give "{MST005, Ma005}", none gives "{}".
std::string describe(const Names& names) {
  std::string text = "{";
  for (const auto& name : names) text += (text.size() > 1 ? ", " : "") + name;
  return text + "}";
}

class VoiceCode : public testing::TestWithParam<VoiceCase> {};

// Runs once for each row of the three case tables below. The call is repeated in the message so
// that a failure shows the names on one line.
TEST_P(VoiceCode, SwitchesOnTheObjectsOfEveryBlockThatApplies) {
  const VoiceCase& c = GetParam();
  EXPECT_EQ(scenario::voiceObjects(c.voice, c.route, c.prologue), c.objects)
      << "got " << describe(scenario::voiceObjects(c.voice, c.route, c.prologue));
}

// clang-format off
const VoiceCase kEdgeCases[] = {
    {301, kNNN, false, {"MST001", "NNN301"}},  // the one code two blocks of a sheet share
    {1182, kMEK, false, {"MEK1182"}}, {118, kMEK, false, {"MEK118"}},
    {185, kMTR, false, {}},
    {1185, kTEA, false, {"Ma185"}}, {1185, kYKM, false, {"Ma185"}}, {1185, kGRD, false, {"Ma185"}},
    {105, kMHM, false, {"MHM097"}}, {106, kMHM, false, {"YKM009"}},
    {5, kPrologue, true, {"MST005"}}, {5, kMTR, false, {"Ma005"}},
    {0, kPrologue, true, {}}, {0, kPrologue, false, {}}, {0, kMTR, false, {}}, {0, kMHM, false, {}},
    {0, kMEK, false, {}}, {0, kAYM, false, {}}, {0, kNNN, false, {}}, {0, kTEA, false, {}},
    {0, kYKM, false, {}}, {0, kGRD, false, {}},
    {-1, kMTR, false, {}},
};

// Each block at its first and last code, and one code beyond each end.
const VoiceCase kBlockBounds[] = {
    // the prologue block plays only while its flag is set
    {1, kPrologue, true, {"MST001"}}, {10, kPrologue, true, {"MST010"}}, {11, kPrologue, true, {}},
    {1, kPrologue, false, {}}, {10, kGRD, false, {}},
    // a heroine's block plays only in her own sheet
    {5, kMHM, false, {"MHM005"}}, {5, kMEK, false, {"MEK005"}}, {5, kAYM, false, {"AYM005"}},
    {5, kNNN, false, {"NNN005"}}, {5, kTEA, false, {}}, {5, kPrologue, false, {}},
    // the blocks run in order, the prologue before the route
    {5, kMTR, true, {"MST005", "Ma005"}},
    // MTR
    {1, kMTR, false, {"Ma001"}}, {178, kMTR, false, {"Ma178"}}, {179, kMTR, false, {}},
    {193, kMTR, false, {}}, {194, kMTR, false, {"Ma194"}}, {209, kMTR, false, {"Ma209"}},
    {210, kMTR, false, {}},
    // MHM
    {1, kMHM, false, {"MHM001"}}, {206, kMHM, false, {"MHM201"}}, {207, kMHM, false, {}},
    // MEK
    {1, kMEK, false, {"MEK001"}}, {119, kMEK, false, {"MEK119"}}, {123, kMEK, false, {"MEK123"}},
    {1232, kMEK, false, {"MEK1232"}}, {124, kMEK, false, {"MEK124"}}, {168, kMEK, false, {"MEK168"}},
    {169, kMEK, false, {}}, {180, kMEK, false, {}}, {181, kMEK, false, {"MEK181"}},
    {198, kMEK, false, {"MEK198"}}, {199, kMEK, false, {}},
    {1181, kMEK, false, {}}, {1183, kMEK, false, {}}, {1231, kMEK, false, {}}, {1233, kMEK, false, {}},
    {1182, kMTR, false, {}},
    // AYM
    {1, kAYM, false, {"AYM001"}}, {170, kAYM, false, {"AYM170"}}, {171, kAYM, false, {}},
    {182, kAYM, false, {}}, {183, kAYM, false, {"AYM183"}}, {200, kAYM, false, {"AYM200"}},
    {201, kAYM, false, {}}, {299, kAYM, false, {}}, {300, kAYM, false, {"AYM300"}},
    {301, kAYM, false, {"MST001"}},
    // NNN
    {1, kNNN, false, {"NNN001"}}, {169, kNNN, false, {"NNN169"}}, {170, kNNN, false, {}},
    {180, kNNN, false, {}}, {181, kNNN, false, {"NNN181"}}, {198, kNNN, false, {"NNN198"}},
    {199, kNNN, false, {}}, {299, kNNN, false, {}}, {300, kNNN, false, {"NNN300"}},
    {302, kNNN, false, {"MST002"}},
    // Extra, in routes 6 to 8 only
    {1178, kTEA, false, {}}, {1179, kTEA, false, {"Ma179"}},
    {1193, kYKM, false, {"Ma193"}}, {1194, kGRD, false, {}},
    {2171, kTEA, false, {}}, {2172, kTEA, false, {"MHM172"}},
    {2186, kYKM, false, {"MHM186"}}, {2187, kGRD, false, {}},
    {3168, kTEA, false, {}}, {3169, kTEA, false, {"MEK169"}},
    {3180, kYKM, false, {"MEK180"}}, {3181, kGRD, false, {}},
    {4170, kTEA, false, {}}, {4171, kTEA, false, {"AYM171"}},
    {4182, kYKM, false, {"AYM182"}}, {4183, kGRD, false, {}},
    {5168, kTEA, false, {}}, {5169, kTEA, false, {"NNN169"}},
    {5180, kYKM, false, {"NNN180"}}, {5181, kGRD, false, {}},
    {1011, kTEA, false, {}}, {1012, kTEA, false, {"YKM012"}},
    {1034, kGRD, false, {"YKM034"}}, {1035, kYKM, false, {}},
    {1179, kMTR, false, {}}, {5169, kNNN, false, {}}, {1012, kPrologue, true, {}},
};

// The MHM sheet counts codes over all its voiced lines; each speaker's numbers count only their own.
const VoiceCase kMihomiSheet[] = {
    {96, kMHM, false, {"MHM096"}},
    {97, kMHM, false, {"YKM001"}}, {104, kMHM, false, {"YKM008"}},
    {105, kMHM, false, {"MHM097"}},
    {106, kMHM, false, {"YKM009"}},
    {107, kMHM, false, {"MHM098"}},
    {108, kMHM, false, {"YKM010"}}, {109, kMHM, false, {"YKM011"}},
    {110, kMHM, false, {"MHM099"}}, {114, kMHM, false, {"MHM103"}},
    {115, kMHM, false, {"PPA001"}}, {120, kMHM, false, {"PPA006"}},
    {121, kMHM, false, {"MHM104"}},
    {122, kMHM, false, {"PPA007"}}, {123, kMHM, false, {"PPA008"}},
    {124, kMHM, false, {"MHM105"}},
    {125, kMHM, false, {"PPA009"}},
    {126, kMHM, false, {"MHM106"}}, {191, kMHM, false, {"MHM171"}},
    {192, kMHM, false, {"MHM187"}}, {206, kMHM, false, {"MHM201"}},
};
// clang-format on

// Voice1182_Route3, Voice5_Route1_DuringThePrologue …
std::string voiceName(const testing::TestParamInfo<VoiceCase>& info) {
  // A name may not hold a minus sign, so the code goes through paramName: voice -1 in route 1
  // becomes "VoiceMinus1_Route1". Route and flag are part of the name because one code appears
  // under several of them, and names within a suite must be unique.
  const VoiceCase& c = info.param;
  return "Voice" + testing_support::paramName(c.voice) + "_Route" + std::to_string(c.route) +
         (c.prologue ? "_DuringThePrologue" : "");
}

// The prefix keeps the three suites apart, so the same case may stand in two tables, as voice 105
// in route 2 does here and in MihomiSheet.
INSTANTIATE_TEST_SUITE_P(EdgeCases, VoiceCode, testing::ValuesIn(kEdgeCases), voiceName);
// A gap in a heroine's block is filled from routes 6 to 8: 179 plays nothing in route 1, while
// 1179 plays Ma179 in route 6. The leading digit alone does not pick the speaker, since 1012 plays
// YKM012.
INSTANTIATE_TEST_SUITE_P(BlockBounds, VoiceCode, testing::ValuesIn(kBlockBounds), voiceName);
// A speaker's number is the code less the lines others spoke before it: codes 97 to 104 are eight
// YKM lines, so 105 plays MHM097, and by 191 twenty have passed, giving MHM171. At 192 the number
// jumps to MHM187; the fifteen between are reached by codes 2172 to 2186 in routes 6 to 8.
INSTANTIATE_TEST_SUITE_P(MihomiSheet, VoiceCode, testing::ValuesIn(kMihomiSheet), voiceName);

struct GeneralCode {
  int voice;
  const char* object;  // null: plays nothing in any sheet
};

// The codes sit at both ends of each general range and one step beyond. All lie above 10, the last
// prologue code, so raising the prologue flag must change nothing.
TEST(VoiceTable, GeneralCodesPlayInEverySheet) {
  const GeneralCode codes[] = {
      {301, "MST001"},     {332, "MST032"},     {333, nullptr},  {8100, nullptr},
      {8101, "Master001"}, {8110, "Master010"}, {8111, nullptr}, {990, nullptr},
      {991, "Extra001"},   {999, "Extra009"},   {1000, nullptr},
  };
  for (int route = kPrologue; route <= kGRD; ++route) {
    for (bool prologue : {false, true}) {
      for (const GeneralCode& code : codes) {
        Names expected;
        if (code.object != nullptr) expected.push_back(code.object);
        // Code 301 is also the last code of the NNN sheet, so there the general object comes first
        // and the sheet's own second.
        if (code.voice == 301 && route == kNNN) expected.push_back("NNN301");
        EXPECT_EQ(scenario::voiceObjects(code.voice, route, prologue), expected)
            << code.voice << " in route " << route << (prologue ? " during the prologue" : "");
      }
    }
  }
}

// By block: 51 general, 10 prologue, 194 MTR, 206 MHM, 188 MEK, 189 AYM, 189 NNN and 89 in the
// block of routes 6 to 8, which makes 1116. A code is counted once per block, so 301 counts twice.
TEST(VoiceTable, Holds1116Codes) {
  EXPECT_EQ(scenario::kVoiceCodeCount, 1116u);

  // Counted by playing: what each block adds over the general block, block by block.
  const auto count = [](int voice, int route, bool prologue) {
    return scenario::voiceObjects(voice, route, prologue).size();
  };
  std::size_t codes = 0;
  // The range starts below zero and runs well past 8110, the highest code in use, so a stray code
  // outside the known blocks would raise the total.
  for (int voice = -10; voice <= 9999; ++voice) {
    // Route 0 with the flag off leaves only the general block, which makes it the baseline.
    // Subtracting it from the other counts keeps general codes from being added again for each
    // route: 301 in route 5 gives 2 - 1 = 1.
    const std::size_t general = count(voice, kPrologue, false);
    codes += general;
    codes += count(voice, kPrologue, true) - general;
    for (int route = kMTR; route <= kNNN; ++route) codes += count(voice, route, false) - general;
    // Routes 6 to 8 share one block, so one of them stands for all three; counting each would add
    // its 89 codes three times.
    codes += count(voice, kTEA, false) - general;
  }
  EXPECT_EQ(codes, 1116u);
}

// The declaration order of the scenes, written out speaker by speaker.
Names declaredVoiceObjects() {
  Names names;
  const auto numbered = [&](const std::string& prefix, int first, int last) {
    for (int n = first; n <= last; ++n) {
      std::string digits = std::to_string(n);
      // Pads to three digits, so 7 becomes "007" and 209 stays as it is. The size check is needed
      // because the subtraction is unsigned and would wrap to a huge count for a longer number.
      names.push_back(prefix + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits);
    }
  };
  numbered("MST", 1, 32);
  numbered("Ma", 1, 209);
  numbered("MHM", 1, 201);
  numbered("MEK", 1, 118);
  // The four-digit names sit right after the line they extend, MEK1182 after MEK118 and MEK1232
  // after MEK123, so the MEK run is split here rather than sorted by number.
  names.push_back("MEK1182");
  numbered("MEK", 119, 123);
  names.push_back("MEK1232");
  numbered("MEK", 124, 198);
  numbered("AYM", 1, 200);
  names.push_back("AYM300");
  numbered("NNN", 1, 198);
  names.push_back("NNN300");
  names.push_back("NNN301");
  numbered("YKM", 1, 34);
  numbered("PPA", 1, 9);
  numbered("Master", 1, 10);
  numbered("Extra", 1, 9);
  return names;
}

// There are eleven fewer objects than codes because some are played by two: MST001 to MST010 by
// the general and the prologue block, and NNN169 by 169 in route 5 and 5169 in routes 6 to 8.
TEST(VoiceTable, Names1105VoiceObjectsInTheScenesOrder) {
  const Names names = scenario::allVoiceObjectNames();
  EXPECT_EQ(names.size(), 1105u);
  // A set drops duplicates, so equal sizes prove that the names are unique.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name repeats";
  EXPECT_EQ(names, declaredVoiceObjects());
}

// Checks both directions: a played name missing from the list would have no object to switch on,
// and a listed name never reached would be an object without a code.
TEST(VoiceTable, EveryCodePlaysADeclaredObjectAndEveryObjectIsReached) {
  const Names names = scenario::allVoiceObjectNames();
  const std::set<std::string> declared(names.begin(), names.end());
  std::set<std::string> reached;
  // All routes are needed, with the flag both ways, because some objects have a single way in:
  // Ma179 is reached only by 1179 in routes 6 to 8.
  for (int route = kPrologue; route <= kGRD; ++route) {
    for (bool prologue : {false, true}) {
      for (int voice = 0; voice <= 9999; ++voice) {
        for (const auto& object : scenario::voiceObjects(voice, route, prologue)) {
          EXPECT_TRUE(declared.contains(object)) << object << " from " << voice << " in route " << route;
          reached.insert(object);
        }
      }
    }
  }
  for (const auto& name : names) EXPECT_TRUE(reached.contains(name)) << "no code plays " << name;
}

TEST(VoiceScene, DeclaresEveryVoiceObjectSwitchedOffInOrder) {
  const std::string voices =
      testing_support::readFile(std::filesystem::path(YAMI_CONTENT_DIR) / "scenes/shared/voices.json");
  // readFile gives an empty string for an unreadable file, so this stops the test before it parses
  // nothing.
  ASSERT_FALSE(voices.empty());
  testing_support::TempContent content;
  content.file("scenes/shared/voices.json", voices);
  // The include path is relative to the scenes folder, which is why the file is copied to
  // scenes/shared above.
  content.scene("VoiceStage", R"({"objects": [{"include": "shared/voices.json"}]})");

  platform::ComponentRegistry registry;
  platform::addPlatformComponents(registry);
  platform::HandlerRegistry noHandlers;
  const auto scene = platform::parseSceneFile(content.dir() / "scenes" / "VoiceStage.json", "VoiceStage",
                                              registry, noHandlers);

  ASSERT_FALSE(scene->objects.empty());
  EXPECT_EQ(scene->objects.front().name, "Voices");
  EXPECT_TRUE(scene->objects.front().active);
  Names declared;
  // Object 0 is the active parent "Voices", so the voice objects start at 1 and each must name
  // index 0 as its parent. With the parent on, a voice depends only on its own switch.
  for (std::size_t i = 1; i < scene->objects.size(); ++i) {
    const platform::ObjectPrototype& object = scene->objects[i];
    declared.push_back(object.name);
    EXPECT_EQ(object.parent, 0) << object.name;
    EXPECT_FALSE(object.active) << object.name;
    // The assertions here must stop the test: front() on an empty list is undefined, and the cast
    // gives null for any other component type.
    ASSERT_EQ(object.components.size(), 1u) << object.name;
    const auto* audio = dynamic_cast<const platform::AudioSource*>(object.components.front().get());
    ASSERT_NE(audio, nullptr) << object.name;
    EXPECT_EQ(audio->kind, platform::SoundKind::Voice) << object.name;
    EXPECT_EQ(audio->clip, object.name);
    EXPECT_FALSE(audio->loop) << object.name;
  }
  // Ties the scene to the table: same names, same order, nothing extra on either side.
  EXPECT_EQ(declared, scenario::allVoiceObjectNames());
}

}  // namespace
