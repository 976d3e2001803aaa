// tests/fuzz/fuzz_targets.h — the readers of outside input, each fed arbitrary bytes. The same bodies
// run under libFuzzer (fuzz_main.cpp) and in the tests over the inputs kept below tests/fuzz/.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

// A broken promise that no sanitizer sees: a round trip that changes the book, a value saved and not
// read back. Thrown so that the tests show the message, and fatal under libFuzzer as any uncaught
// exception is. The readers' own refusals (platform::ContentError and the like) are caught inside the
// targets: a refused input is the reader working.
class Finding : public std::logic_error {
 public:
  explicit Finding(const std::string& what) : std::logic_error(what) {}
};

using Target = void (*)(std::string_view bytes);

// A book1.json, loaded and then checked.
void bookJson(std::string_view bytes);
// A spreadsheet export, imported (first byte: even for CSV, odd for TSV), fed in two pieces split where
// the second byte says; then exported and imported again, which must give the same rows.
void sheet(std::string_view bytes);
// A book's compact image (scenario/book_image.h), read as the game's start reads it, also with its
// checksum made right; one that is taken reads back the same once written again.
void bookImage(std::string_view bytes);
// A book1.json drawn as the story map: its data stands whole inside the page's data element.
void storyMap(std::string_view bytes);
// A settings.json.
void settings(std::string_view bytes);
// A scene file ("NAME\n" first, then the file's text): read, loaded as scene NAME of a copy of the
// bundled content, then three frames.
void scene(std::string_view bytes);
// A script of the scripted runner on the bundled content, progress kept in memory.
void script(std::string_view bytes);
// A progress store's file: opened, read, written and saved, then opened again.
void store(std::string_view bytes);
// One row of tab-separated fields ("ROUTE\tIndex\tMainText\t…" in the book's field order), presented as
// a page of its route and read on for a few taps and timed frames.
void row(std::string_view bytes);
// A player's preferences.json: read, saved, then read again, which must give the same preferences.
void preferences(std::string_view bytes);
// A translators' sheet laid on a small book (first byte even), or a language book (odd): what it makes,
// written and read again, must be the same.
void translation(std::string_view bytes);

struct NamedTarget {
  const char* name;  // the folder of its seeds and regressions, and scripts/fuzz's name for it
  Target run;
};

inline constexpr NamedTarget kTargets[] = {
    {"book", bookJson},     {"sheet", sheet},
    {"settings", settings}, {"scene", scene},
    {"script", script},     {"store", store},
    {"row", row},           {"preferences", preferences},
    {"map", storyMap},      {"translation", translation},
    {"image", bookImage},
};

// Where the seeds (corpus/NAME) and the inputs that once failed (regressions/NAME) are kept.
inline std::filesystem::path inputsDir() {
  return YAMI_FUZZ_INPUTS;
}

// A folder of this process's own for the files a target writes, removed when the process ends.
const std::filesystem::path& scratchDir();

}  // namespace fuzz
