// The preferences file against what other processes and the system do to it: two copies of the game
// saving at once, a file that changes while it is read, a file that cannot be read or is no file, a
// symlink, a file far too large, and a full disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/headless/recording_log.h"
#include "reading/preferences_file.h"
#include "reading/reading_aids.h"
#include "runner/headless_session.h"
#include "support/files.h"
#include "support/fixture_book.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

reading::Preferences withMusic(int volume) {
  reading::Preferences p;
  p.musicVolume = volume;
  return p;
}

int musicIn(const fs::path& file) {
  return nlohmann::json::parse(readFile(file)).at("musicVolume").get<int>();
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PreferencesFileTest : public testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "preferences.json";
  platform::headless::RecordingLog log;
};

TEST_F(PreferencesFileTest, TwoProcessesSavingNeverShowAThirdOneATornFile) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no processes to start under WebAssembly";
#endif
  reading::PreferencesFile(file, log).save(withMusic(10));
  // Of different lengths, so that a file written by both at once could not pass for either.
  reading::Preferences longer = withMusic(30);
  longer.pace.autoDelaySeconds = 12.345678901234;
  longer.textSpeed = reading::TextSpeed::Instant;
  const reading::Preferences saved[] = {withMusic(20), longer};
  std::vector<pid_t> writers;
  for (const reading::Preferences& each : saved) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      platform::headless::RecordingLog own;
      reading::PreferencesFile writer(file, own);
      for (int n = 0; n < 300; ++n) writer.save(each);
      ::_exit(own.lines().empty() ? 0 : 1);
    }
    writers.push_back(pid);
  }
  int reads = 0, torn = 0;
  std::size_t running = writers.size();
  std::vector<int> statuses;
  while (running > 0) {
    platform::headless::RecordingLog reader;
    const int music = reading::PreferencesFile(file, reader).load().musicVolume;
    ++reads;
    if (!reader.lines().empty() || (music != 10 && music != 20 && music != 30)) ++torn;
    for (pid_t& pid : writers) {
      int status = 0;
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
        statuses.push_back(status);
        pid = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  for (int status : statuses) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"preferences.json"}) << "no temporary file is left";
}

TEST_F(PreferencesFileTest, AFileThatDoesNotParseIsReadOnceMoreBeforeItIsCalledDamaged) {
  reading::PreferencesFile(file, log).save(withMusic(40));
  reading::PreferencesFile preferences(file, log);
  int reads = 0;
  // The first read comes while another program is halfway through writing the file.
  preferences.readWith([&reads](const fs::path& path, std::uintmax_t limit) {
    if (++reads == 1)
      return platform::FileText{platform::FileText::Problem::None, R"({"musicVolume": 4)", "", ""};
    return platform::readRegularFile(path, limit);
  });
  EXPECT_EQ(preferences.load().musicVolume, 40);
  EXPECT_EQ(reads, 2);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"preferences.json"});
}

// Something in the file's place that the game cannot read, each made as the test's user can.
struct Unreadable {
  const char* name;
  // False when this user cannot make it.
  bool (*make)(const fs::path& file);
  std::string message;
};

// The system's own words for an error: the web's C library words them otherwise than glibc.
std::string cannotBeRead(int error) {
  return "cannot be read (" + std::string(std::strerror(error)) + ")";
}

const Unreadable kUnreadable[] = {
    {"Folder", [](const fs::path& file) { return fs::create_directory(file); }, "is a directory"},
    {"NoPermission",
     [](const fs::path& file) {
       // Root reads whatever the permissions say.
       if (::geteuid() == 0) return false;
       writeFile(file, R"({"musicVolume": 40})");
       fs::permissions(file, fs::perms::none);
       return true;
     },
     cannotBeRead(EACCES)},
    {"ReadFails",
     [](const fs::path& file) {
       // A regular file whose reading fails for every user, root too: this process's memory, read
       // from address 0, which is never mapped.
       if (!fs::exists("/proc/self/mem")) return false;
       fs::create_symlink("/proc/self/mem", file);
       return true;
     },
     cannotBeRead(EIO)},
};

class PreferencesInThePlaceOf : public testing::TestWithParam<Unreadable> {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "preferences.json";
  platform::headless::RecordingLog log;
};

TEST_P(PreferencesInThePlaceOf, AreTheDefaultsForTheRunAndTheFileIsLeftAsItIs) {
  if (!GetParam().make(file)) GTEST_SKIP() << "this user cannot make it";
  const fs::file_type type = fs::symlink_status(file).type();
  reading::PreferencesFile preferences(file, log);
  EXPECT_EQ(reading::toJson(preferences.load()), reading::toJson(reading::Preferences()));
  preferences.save(withMusic(50));
  preferences.writePending();
  EXPECT_EQ(fs::symlink_status(file).type(), type);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"preferences.json"}) << "nothing moved aside";
  EXPECT_EQ(log.lines(), std::vector<std::string>{"preferences: " + file.string() + " " + GetParam().message +
                                                  "; it is left as it is, and the defaults are used for this "
                                                  "run without being saved"});
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesInThePlaceOf, testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesFileTest, AFileLargerThan1MiBIsNotReadAndIsMovedAside) {
  const std::string value = R"({"musicVolume": 40})";
  // Whitespace after the value: JSON the game would read, were it not so large.
  writeFile(file, value + std::string(reading::PreferencesFile::kLargestFile - value.size(), ' '));
  EXPECT_EQ(reading::PreferencesFile(file, log).load().musicVolume, 40) << "1 MiB is still read";

  writeFile(file, value + std::string(std::size_t{2} << 20, ' '));
  EXPECT_EQ(reading::PreferencesFile(file, log).load().musicVolume, 100);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"preferences.json.damaged"});
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("is damaged (is larger than 1 MiB)"));
}

TEST_F(PreferencesFileTest, SavingThroughASymlinkReplacesItsTargetAndKeepsTheLink) {
  fs::create_directories(dir.path() / "dotfiles");
  const fs::path target = dir.path() / "dotfiles" / "preferences.json";
  fs::create_symlink("dotfiles/preferences.json", file);
  reading::PreferencesFile preferences(file, log);
  preferences.save(withMusic(50));  // the target not there yet
  preferences.save(withMusic(60));  // and there
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(musicIn(target), 60);
  EXPECT_EQ(namesIn(dir.path() / "dotfiles"), std::vector<std::string>{"preferences.json"});
  EXPECT_EQ(reading::PreferencesFile(file, log).load().musicVolume, 60);
  EXPECT_TRUE(log.lines().empty());
}

// Files written past a few bytes fail as on a full disk, until it goes out of scope.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    rlimit full = before_;
    full.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &full);
    // The write then fails with EFBIG instead of ending the process.
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, oldSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before_{};
  void (*oldSignal_)(int) = nullptr;
};

testing_support::FixtureBook preferencesBook() {
  return testing_support::FixtureBook().row(1, 0, {{"MainText", "一"}}).row(1, 1, {{"MainText", "二"}});
}

class PreferencesOnAFullDisk : public testing::TestWithParam<const char*> {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "preferences.json";
};

// What the player changed while the disk was full is written once there is space again: by the next
// change, at the next scene, or when the game closes.
TEST_P(PreferencesOnAFullDisk, AreWrittenOnceThereIsSpace) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no file size limit under WebAssembly";
#endif
  writeFile(file, R"({"musicVolume": 40})");
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = preferencesBook().write(dir.path());
  options.preferences = file;
  options.startScene = "MainMTR";
  auto session = std::make_unique<runner::HeadlessSession>(options);
  reading::ReadingAids& aids = session->program().reading();
  {
    const FullDisk full;
    aids.setPreferences(withMusic(50));
  }
  EXPECT_EQ(musicIn(file), 40) << "the old file whole";
  EXPECT_THAT(testing::PrintToString(session->log().lines()),
              HasSubstr("they are kept and written at the next change, scene change or quit"));
  EXPECT_EQ(aids.preferences().musicVolume, 50);
  const std::string when = GetParam();
  if (when == "NextChange") {
    reading::Preferences next = withMusic(50);
    next.voiceVolume = 90;
    aids.setPreferences(next);
  } else if (when == "NextScene") {
    session->engine().loadScene("MainMTR");
    session->frames(2);
  } else {
    session.reset();
  }
  EXPECT_EQ(musicIn(file), 50);
}

INSTANTIATE_TEST_SUITE_P(When, PreferencesOnAFullDisk, testing::Values("NextChange", "NextScene", "Close"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
