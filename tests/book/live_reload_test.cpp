// The authors' live reload on a copy of the bundled content, on a clock of the test's own: an edited
// sheet reaches the page on the stage at the same row and route, a broken one is not taken and says why
// until it is repaired, an installed content folder is not written, and the files are polled once a
// second where the system tells of no change.
#include "book/live_reload.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>

#include "book/sheet_files.h"
#include "book/text_fit.h"
#include "book/translation_sheet.h"
#include "game/page_start.h"
#include "platform/change_notice.h"
#include "platform/headless/headless_font_metrics.h"
#include "platform/line_breaker.h"
#include "platform/scene_library.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "runner/headless_session.h"
#include "scenario/page_turn.h"
#include "support/files.h"
#include "support/plain_text_setting.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing_support::readFile;
using testing_support::writeFile;
using Clock = book::LiveReload::Clock;

constexpr int kRow = 121;  // an MTR page of plain text in chapter 2, line 123 of 1_MTR.csv
constexpr Clock::duration kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
const std::string kRowLine = "121,ぼく「……わかった。はい」,bg25,,,,17,";

// The system's word on changes, as the test gives it.
class ToldChanges final : public platform::ChangeNotice {
 public:
  void watch(const std::filesystem::path& folder) override { watched.insert(folder.generic_string()); }
  bool changed() override { return std::exchange(told, false); }

  std::set<std::string> watched;
  bool told = false;
};

class LiveReloadTest : public testing::Test {
 protected:
  void SetUp() override {
    content_ = scratch_.path() / "content";
    std::filesystem::copy(YAMI_CONTENT_DIR, content_, std::filesystem::copy_options::recursive);
    game::ProgramOptions options;
    options.contentDir = content_;
    session_ = std::make_unique<runner::HeadlessSession>(options);
    game::PageStart page;
    page.route = "MTR";
    page.row = kRow;
    game::openPage(session_->program(), page);
  }

  void start(const book::LiveReloadOptions& options = {}) {
    reload_ = std::make_unique<book::LiveReload>(session_->engine(), content_, options, now_);
    frames(30);
  }

  std::filesystem::path sheet() const { return content_ / "book" / "1_MTR.csv"; }

  // The window's order: the reload looks before each frame. Each frame is 1/60 s on the test's clock.
  book::ReloadOutcome frames(int n) {
    book::ReloadOutcome looked;
    for (int i = 0; i < n; ++i) {
      book::ReloadOutcome outcome = reload_->beforeFrame(now_);
      if (outcome.looked) looked = outcome;
      session_->frames(1);
      now_ += kFrame;
    }
    return looked;
  }

  // Saved as an editor saves it; the file's time moves on, however fast the test is.
  void edit(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = readFile(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    const auto written = std::filesystem::last_write_time(file);
    writeFile(file, text);
    std::filesystem::last_write_time(file, written + std::chrono::seconds(++edits_));
  }
  void editRow(const std::string& to) { edit(sheet(), kRowLine, to); }

  // Waits out the poll interval on the test's clock, then plays on a little.
  book::ReloadOutcome afterASecond() {
    now_ += book::ContentWatcher::kPollInterval;
    return frames(10);
  }

  std::string pageText() {
    auto* object = session_->engine().scene()->findAny("MainTextObj");
    auto* label = object == nullptr ? nullptr : object->getComponent<platform::TextLabel>();
    return label == nullptr ? std::string() : platform::utf16ToUtf8(label->text);
  }

  testing_support::TempDir scratch_;
  std::filesystem::path content_;
  std::unique_ptr<runner::HeadlessSession> session_;
  std::unique_ptr<book::LiveReload> reload_;
  Clock::time_point now_{};
  int edits_ = 0;
};

TEST_F(LiveReloadTest, AnEditedSheetReachesThePageAtTheSameRowWithTheStateItWasEnteredWith) {
  start();
  ASSERT_THAT(pageText(), HasSubstr("わかった"));
  // What the page's own commands may have done since it was entered is not what it is shown again with.
  session_->state().Title.MTRInt = 6;
  editRow("121,書き直した一行,bg25,,,,17,");

  book::ReloadOutcome outcome = afterASecond();

  EXPECT_TRUE(outcome.took);
  EXPECT_EQ(pageText(), "書き直した一行");
  EXPECT_EQ(session_->engine().sceneName(), "MainMTR");
  EXPECT_EQ(session_->state().Main.RootInt, 1);
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_EQ(session_->state().Title.MTRInt, 2);
  EXPECT_THAT(reload_->panel(), IsEmpty());
  // The content folder is the authors' own: the game's book is written from the sheets, and that write
  // is no change of theirs.
  EXPECT_THAT(readFile(content_ / "book1.json"), HasSubstr("書き直した一行"));
  EXPECT_FALSE(afterASecond().looked);
}

// A translator's sheet saved while the game shows the page in English: the page shows the new English,
// and the language book is written from the sheets as book1.json is.
TEST_F(LiveReloadTest, AnEditedTranslationSheetReachesTheEnglishPage) {
  session_->program().storyLanguage().setLanguage(platform::Language::English);
  start();
  ASSERT_THAT(pageText(), HasSubstr("わかった"));
  const std::filesystem::path file = content_ / "book-en" / "1_MTR.csv";
  std::vector<book::TranslationLine> lines = book::readTranslationSheet(readFile(file), file.string());
  for (book::TranslationLine& line : lines)
    if (line.row == kRow + book::kFirstSheetRow && line.field == "MainText")
      line.translation = "Me: \"Fine. Yes.\"";
  const auto written = std::filesystem::last_write_time(file);
  writeFile(file, book::translationCsv(lines));
  std::filesystem::last_write_time(file, written + std::chrono::seconds(++edits_));

  EXPECT_TRUE(afterASecond().took);
  EXPECT_EQ(pageText(), "Me: \"Fine. Yes.\"");
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_THAT(readFile(content_ / "book1.en.json"), HasSubstr("Fine. Yes."));
  EXPECT_FALSE(afterASecond().looked);
}

TEST_F(LiveReloadTest, APageTurnedToSinceIsTheOneShownAgain) {
  start();
  scenario::NextPageGo(session_->engine());
  frames(30);
  ASSERT_EQ(session_->state().Main.I, kRow + 1);
  edit(sheet(), "122,まつり「素直でよろしい。……なんか、調子狂うなあ」", "122,次の頁を書き直した");

  EXPECT_TRUE(afterASecond().took);
  EXPECT_EQ(session_->state().Main.I, kRow + 1);
  EXPECT_EQ(pageText(), "次の頁を書き直した");
}

TEST_F(LiveReloadTest, ABookImportedElsewhereIsReadFromBook1Json) {
  start();
  const std::string sheetBefore = readFile(sheet());
  edit(content_ / "book1.json", "ぼく「……わかった。はい」", "よそで取り込んだ一行");

  EXPECT_TRUE(afterASecond().took);
  EXPECT_EQ(pageText(), "よそで取り込んだ一行");
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_EQ(readFile(sheet()), sheetBefore);
}

TEST_F(LiveReloadTest, WithoutTheSystemsNoticeTheFilesAreLookedAtOnceASecond) {
  start();
  now_ += book::ContentWatcher::kPollInterval;
  EXPECT_FALSE(reload_->beforeFrame(now_).looked);  // a look, at nothing new
  const Clock::time_point lastLook = now_;
  editRow("121,書き直した一行,bg25,,,,17,");

  EXPECT_FALSE(reload_->beforeFrame(lastLook + book::ContentWatcher::kPollInterval - 1ms).looked);
  EXPECT_TRUE(reload_->beforeFrame(lastLook + book::ContentWatcher::kPollInterval).took);
  session_->frames(2);
  EXPECT_EQ(pageText(), "書き直した一行");
}

TEST_F(LiveReloadTest, WithTheSystemsNoticeTheFilesAreLookedAtWhenItTellsOfAChange) {
  ToldChanges notice;
  book::LiveReloadOptions options;
  options.notice = &notice;
  start(options);
  for (const char* folder : {"", "/book", "/scenes", "/scenes/shared"})
    EXPECT_THAT(notice.watched, Contains((content_.generic_string() + folder))) << folder;

  editRow("121,書き直した一行,bg25,,,,17,");
  now_ += 10s;
  EXPECT_FALSE(frames(5).looked);  // the system told of nothing

  notice.told = true;
  EXPECT_TRUE(frames(5).took);
  EXPECT_EQ(pageText(), "書き直した一行");
}

TEST_F(LiveReloadTest, ABrokenSheetKeepsTheLastGoodBookAndSaysWhyUntilItIsRepaired) {
  start();
  const std::string bookBefore = readFile(content_ / "book1.json");
  editRow("121,壊れた一行,bg25,,,,17a,");

  book::ReloadOutcome broken = afterASecond();

  EXPECT_FALSE(broken.took);
  EXPECT_TRUE(broken.problems);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
  EXPECT_EQ(readFile(content_ / "book1.json"), bookBefore);
  ASSERT_GE(reload_->panel().size(), 3u);
  // Named from the content folder on, as the author knows the file.
  EXPECT_THAT(reload_->panel()[1], StartsWith("book/1_MTR.csv:123: "));
  EXPECT_THAT(reload_->panel()[1], HasSubstr("Kyara1"));

  // A page shown again meanwhile is still read from the last good book, and the panel stays.
  session_->state().Main.I = kRow;
  session_->engine().loadScene("MainMTR");
  frames(5);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
  EXPECT_FALSE(reload_->panel().empty());

  edit(sheet(), "121,壊れた一行,bg25,,,,17a,", "121,直した一行,bg25,,,,17,");
  book::ReloadOutcome repaired = afterASecond();

  EXPECT_TRUE(repaired.took);
  EXPECT_FALSE(repaired.problems);
  EXPECT_THAT(reload_->panel(), IsEmpty());
  EXPECT_EQ(pageText(), "直した一行");
}

// Every page below the deleted row moves up one: the page on the stage would turn into the next text.
TEST_F(LiveReloadTest, ADeletedRowKeepsTheLastGoodBookAndNamesWhereTheRowsMoved) {
  start();
  const std::string bookBefore = readFile(content_ / "book1.json");
  edit(sheet(), "\r\n50,,,,,,,,,,,,,,,,,\r\n", "\r\n");

  book::ReloadOutcome outcome = afterASecond();

  EXPECT_FALSE(outcome.took);
  EXPECT_TRUE(outcome.problems);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_EQ(readFile(content_ / "book1.json"), bookBefore);
  const std::vector<std::string> panel = reload_->panel();
  ASSERT_GE(panel.size(), 3u);
  EXPECT_THAT(panel[1], StartsWith("book/1_MTR.csv:52: "));
  EXPECT_THAT(panel[1], HasSubstr("Index 50 is missing between spreadsheet rows 51 and 52"));
  // Told against the book in force.
  EXPECT_THAT(panel[2], HasSubstr("the chapter 2 start of MTR (row 109) now holds 「二日目。"));
  EXPECT_THAT(panel[2], HasSubstr("it held a page without text (Haikei1 day2)"));
}

// A book with warnings is taken, and its warnings are shown apart from the problems.
TEST_F(LiveReloadTest, TheWarningsOfATakenBookReachThePanel) {
  start();
  EXPECT_THAT(reload_->warningPanel(), IsEmpty());
  editRow("121,#REF!,bg25,,,,17,");

  EXPECT_TRUE(afterASecond().took);
  EXPECT_THAT(reload_->panel(), IsEmpty());
  const std::vector<std::string> warnings = reload_->warningPanel();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "The book is taken, with warnings:");
  EXPECT_THAT(warnings[1], StartsWith("book/1_MTR.csv:123: 1 (MTR):121: warning: MainText:"));

  edit(sheet(), "121,#REF!,bg25,,,,17,", "121,直した一行,bg25,,,,17,");
  EXPECT_TRUE(afterASecond().took);
  EXPECT_THAT(reload_->warningPanel(), IsEmpty());
}

TEST_F(LiveReloadTest, ABookThatReadsButDoesNotCheckIsNotTaken) {
  start();
  // Well formed, but a scene command no table knows: the checker's problem is told, with sheet and row.
  edit(sheet(), kRowLine + ",,,,,,,", "121,どこへも行かない,bg25,,,,17,,,,,,,,NoSuchCommand");

  book::ReloadOutcome outcome = afterASecond();

  EXPECT_FALSE(outcome.took);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
  ASSERT_GE(reload_->panel().size(), 3u);
  // Where the author edits it, and as the book tool names it.
  EXPECT_THAT(reload_->panel()[1], StartsWith("book/1_MTR.csv:123: 1 (MTR):121: ManageScene"));
  EXPECT_THAT(reload_->panel().back(), HasSubstr("F5"));
}

TEST_F(LiveReloadTest, APageTooLongForItsBoxIsNotTakenWhenTheTextsAreMeasured) {
  testing_support::PlainTextSetting setting;
  platform::LineBreaker breaker;
  book::TextFit fit{setting.metrics, setting, breaker, {}};
  fit.boxes[1] = book::routeTextBoxes(session_->engine().scenes().get("MainMTR"), 1);
  book::LiveReloadOptions options;
  options.check.textFit = &fit;
  start(options);
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += "あ";
  editRow("121," + longText + ",bg25,,,,17,");

  EXPECT_FALSE(afterASecond().took);
  ASSERT_GE(reload_->panel().size(), 3u);
  EXPECT_THAT(reload_->panel()[1], HasSubstr("1_MTR.csv:123: 1 (MTR):121: MainText: needs"));
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
}

TEST_F(LiveReloadTest, AContentFolderThatIsNotWritableIsReloadedInMemoryOnly) {
  book::LiveReloadOptions options;
  options.writeBook = false;
  start(options);
  const std::string bookBefore = readFile(content_ / "book1.json");
  editRow("121,書き直した一行,bg25,,,,17,");

  EXPECT_TRUE(afterASecond().took);
  EXPECT_EQ(pageText(), "書き直した一行");
  EXPECT_EQ(readFile(content_ / "book1.json"), bookBefore);
  EXPECT_FALSE(std::filesystem::exists(content_ / "book1.json.partial"));
}

TEST_F(LiveReloadTest, ABrokenSceneFileKeepsTheScenesInForceUntilItIsRepaired) {
  start();
  const std::filesystem::path scene = content_ / "scenes" / "MainMTR.json";
  const std::string good = readFile(scene);
  edit(scene, "{", "{{");

  book::ReloadOutcome broken = afterASecond();

  EXPECT_FALSE(broken.took);
  ASSERT_GE(reload_->panel().size(), 3u);
  EXPECT_THAT(reload_->panel()[1], StartsWith("scenes/MainMTR.json"));
  EXPECT_EQ(session_->engine().sceneName(), "MainMTR");
  EXPECT_THAT(pageText(), HasSubstr("わかった"));

  edit(scene, "{{", "{");
  EXPECT_TRUE(afterASecond().took);
  EXPECT_THAT(reload_->panel(), IsEmpty());
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
}

// A scene file that is gone, or a folder in its place, is refused as a broken one is: the game would
// otherwise end at the page's next load. The last good scenes stay, the panel names what is missing, and
// the files are taken again once they are back.
struct GoneScene {
  const char* name;
  void (*remove)(const std::filesystem::path& content, const std::filesystem::path& aside);
  void (*restore)(const std::filesystem::path& content, const std::filesystem::path& aside);
  const char* told;  // what the panel says, after the content folder's path for a folder that is gone
};

std::filesystem::path mainScene(const std::filesystem::path& content) {
  return content / "scenes" / "MainMTR.json";
}

const GoneScene kGoneScenes[] = {
    {"Deleted",
     [](const auto& content, const auto& aside) {
       std::filesystem::copy_file(mainScene(content), aside);
       std::filesystem::remove(mainScene(content));
     },
     [](const auto& content, const auto& aside) { std::filesystem::copy_file(aside, mainScene(content)); },
     "scenes/MainMTR.json: is missing (deleted or moved?); the game has used that scene"},
    {"MovedOutOfScenes",
     [](const auto& content, const auto& aside) { std::filesystem::rename(mainScene(content), aside); },
     [](const auto& content, const auto& aside) { std::filesystem::rename(aside, mainScene(content)); },
     "scenes/MainMTR.json: is missing (deleted or moved?); the game has used that scene"},
    {"ReplacedByAFolder",
     [](const auto& content, const auto& aside) {
       std::filesystem::rename(mainScene(content), aside);
       std::filesystem::create_directories(mainScene(content) / "inside");
     },
     [](const auto& content, const auto& aside) {
       std::filesystem::remove_all(mainScene(content));
       std::filesystem::rename(aside, mainScene(content));
     },
     "scenes/MainMTR.json: is a folder, not a scene file"},
    {"ContentFolderMoved",
     [](const auto& content, const auto& aside) { std::filesystem::rename(content, aside); },
     [](const auto& content, const auto& aside) { std::filesystem::rename(aside, content); },
     ": the content folder is gone (moved or deleted?)"},
};

class LiveReloadGoneScene : public LiveReloadTest, public testing::WithParamInterface<GoneScene> {};

TEST_P(LiveReloadGoneScene, KeepsTheScenesInForceNamesWhatIsMissingAndTakesThemBack) {
  start();
  const std::filesystem::path aside = scratch_.path() / "aside";
  GetParam().remove(content_, aside);

  book::ReloadOutcome gone = afterASecond();

  EXPECT_FALSE(gone.took);
  EXPECT_TRUE(gone.problems);
  const std::vector<std::string> panel = reload_->panel();
  const std::string told = GetParam().told;
  EXPECT_TRUE(std::any_of(panel.begin(), panel.end(), [&](const std::string& line) {
    return line.starts_with(told) || line == content_.string() + told;
  })) << testing::PrintToString(panel);
  EXPECT_EQ(session_->engine().sceneName(), "MainMTR");
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
  // The game goes on with the scenes it has: the page is shown again, and F5 tells the same problem.
  session_->engine().loadScene("MainMTR");
  frames(5);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
  EXPECT_TRUE(reload_->reloadNow(now_).problems);
  frames(5);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
  EXPECT_FALSE(reload_->panel().empty());

  GetParam().restore(content_, aside);
  book::ReloadOutcome back = afterASecond();

  EXPECT_TRUE(back.took);
  EXPECT_THAT(reload_->panel(), IsEmpty());
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveReloadGoneScene, testing::ValuesIn(kGoneScenes),
                         [](const testing::TestParamInfo<GoneScene>& info) { return info.param.name; });

// A sheet far larger than any book's is refused by its size, before it is read.
TEST_F(LiveReloadTest, ASheetTooLargeToBeOneIsRefusedUnreadByItsSize) {
  start();
  std::filesystem::resize_file(sheet(), book::kMostSheetBytes + (1 << 20));  // sparse: no disk spent

  book::ReloadOutcome outcome = afterASecond();

  EXPECT_FALSE(outcome.took);
  ASSERT_GE(reload_->panel().size(), 3u);
  EXPECT_THAT(reload_->panel()[1],
              StartsWith("book/1_MTR.csv: 17.0 MiB (17825792 bytes), more than the 16 MiB"));
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
}

TEST_F(LiveReloadTest, F5ReloadsWhatIsThereChangedOrNot) {
  start();
  const auto framesBefore = session_->engine().frameCount();
  book::ReloadOutcome outcome = reload_->reloadNow(now_);

  EXPECT_TRUE(outcome.looked);
  EXPECT_TRUE(outcome.took);
  EXPECT_TRUE(session_->engine().loadPending());  // the page is shown anew on the next frame
  frames(5);
  EXPECT_GT(session_->engine().frameCount(), framesBefore);
  EXPECT_EQ(session_->state().Main.I, kRow);
  EXPECT_THAT(pageText(), HasSubstr("わかった"));
}

TEST_F(LiveReloadTest, NothingChangedIsNoReload) {
  start();
  EXPECT_FALSE(afterASecond().looked);
  EXPECT_FALSE(session_->engine().loadPending());
}

// Which files are the authors': each kind is told apart, and the files editors leave beside theirs are
// none of them.
struct WatchedCase {
  const char* file;  // below the content folder, made or written anew
  book::ContentChanges changes;
};

TEST(ContentWatcher, TellsWhichKindOfContentChanged) {
  const WatchedCase cases[] = {
      {"book/1_MTR.csv", {.sheets = true}},
      {"book/2_MHM.tsv", {.sheets = true}},
      {"book1.json", {.book = true}},
      {"book-en/1_MTR.csv", {.translations = true}},
      {"book1.en.json", {.translations = true}},
      {"book-en/.~lock.1_MTR.csv#", {}},
      {"scenes/MainMTR.json", {.scenes = true}},
      {"scenes/shared/voices.json", {.scenes = true}},
      {"assets/pictures/bg25.png", {.assets = true}},
      {"assets/bgm01.ogg", {.assets = true}},
      {"book/.~lock.1_MTR.csv#", {}},
      {"book/1_MTR.csv~", {}},
      {"book/notes.txt", {}},
      {"scenes/.MainMTR.json.swp", {}},
      {"book1.json.partial", {}},
      {"settings.json", {}},
  };
  for (const WatchedCase& c : cases) {
    testing_support::TempDir dir;
    for (const char* folder : {"book", "book-en", "scenes/shared", "assets/pictures"})
      std::filesystem::create_directories(dir.path() / folder);
    book::ContentWatcher watcher(dir.path(), nullptr, Clock::time_point{});
    writeFile(dir.path() / c.file, "x");
    const book::ContentChanges changes = watcher.scan(Clock::time_point{});
    EXPECT_EQ(changes.sheets, c.changes.sheets) << c.file;
    EXPECT_EQ(changes.book, c.changes.book) << c.file;
    EXPECT_EQ(changes.translations, c.changes.translations) << c.file;
    EXPECT_EQ(changes.scenes, c.changes.scenes) << c.file;
    EXPECT_EQ(changes.assets, c.changes.assets) << c.file;
    // Removing it is a change of the same kind.
    std::filesystem::remove(dir.path() / c.file);
    EXPECT_EQ(watcher.scan(Clock::time_point{}).any(), c.changes.any()) << c.file;
  }
}

}  // namespace
