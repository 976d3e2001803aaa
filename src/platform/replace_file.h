// platform/replace_file.h — a small file written whole or not at all, safe against other processes
// writing the same file at the same time.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Where `file` really is: its links followed, though the last one points at nothing yet.
std::filesystem::path linkTarget(const std::filesystem::path& file);

// Writes `text` to a temporary file of a name no other process uses, beside the link's target when
// `file` is a link, and renames it over the target once it is on disk: a reader sees the old text or
// the new, never a part of one. False with `reason` when it could not be written (a full disk: the old
// file is as it was).
bool replaceFile(const std::filesystem::path& file, std::string_view text, std::string& reason);

}  // namespace platform
