// A scene file as the game reads it, in a copy of the bundled content, then loaded and run for three
// frames: the first builds the scene, the next run what its components start.
#include <algorithm>
#include <cctype>
#include <map>

#include "fuzz/fuzz_targets.h"
#include "platform/content_error.h"
#include "runner/headless_session.h"
#include "support/files.h"

namespace fuzz {
namespace {

// The bundled content without the book's spreadsheets, copied once per process.
const std::filesystem::path& contentCopy() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path copy = scratchDir() / "content";
    std::filesystem::create_directories(copy);
    const std::filesystem::path bundled = YAMI_CONTENT_DIR;
    for (const auto& entry : std::filesystem::directory_iterator(bundled))
      if (entry.path().filename() != "book")
        std::filesystem::copy(entry.path(), copy / entry.path().filename(),
                              std::filesystem::copy_options::recursive);
    return copy;
  }();
  return dir;
}

bool plainName(std::string_view name) {
  return !name.empty() && name.size() <= 32 &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Puts the scene file back as it was, whatever the input did.
class SceneSwap {
 public:
  SceneSwap(std::filesystem::path file, std::string_view text) : file_(std::move(file)) {
    had_ = std::filesystem::exists(file_);
    if (had_) before_ = testing_support::readFile(file_);
    testing_support::writeFile(file_, text);
  }
  ~SceneSwap() {
    if (had_)
      testing_support::writeFile(file_, before_);
    else
      std::filesystem::remove(file_);
  }
  SceneSwap(const SceneSwap&) = delete;
  SceneSwap& operator=(const SceneSwap&) = delete;

 private:
  std::filesystem::path file_;
  bool had_ = false;
  std::string before_;
};

}  // namespace

void scene(std::string_view bytes) {
  const std::size_t newline = bytes.find('\n');
  std::string_view name = bytes.substr(0, std::min(newline, bytes.size()));
  std::string_view text = newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
  if (!plainName(name)) {
    name = "Fuzz";
    text = bytes;
  }
  const std::filesystem::path& content = contentCopy();
  SceneSwap swap(content / "scenes" / (std::string(name) + ".json"), text);
  try {
    game::ProgramOptions options;
    options.contentDir = content;
    options.startScene = std::string(name);
    runner::HeadlessSession session(options);
    session.frames(3);
  } catch (const platform::ContentError&) {
  }
}

}  // namespace fuzz
