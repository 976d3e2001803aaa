// platform/regular_file.h — files the game reads, opened only when they are files: a pipe, a device or
// a folder in a file's place is named and refused at once, never waited on or read as if it were empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace platform {

struct FileText {
  enum class Problem { None, Missing, NotAFile, Unreadable, TooLarge };
  Problem problem = Problem::None;
  std::string text;    // the whole file, when there is no problem
  std::string reason;  // otherwise what follows the file's name: "is a named pipe", "cannot be read (…)"
  std::string error;   // Missing and Unreadable: what the system said

  bool ok() const { return problem == Problem::None; }
};

inline constexpr std::uintmax_t kAnySize = std::numeric_limits<std::uintmax_t>::max();

// Reads `file` whole when, its links followed, it is a regular file of at most `limit` bytes. The size
// is looked at before anything is read, and a file that grows past it while read is refused too.
FileText readRegularFile(const std::filesystem::path& file, std::uintmax_t limit = kAnySize);

// The same for content: throws ContentError "FILE: REASON" unless the file was read. A file that is not
// there, or cannot be read, says `cannotRead` (with why, when the system says).
std::string readContentFile(const std::filesystem::path& file,
                            const std::string& cannotRead = "cannot be read");

}  // namespace platform
