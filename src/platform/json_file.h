// platform/json_file.h — content files read as JSON. Every fault of the text or of a number in it is a
// ContentError naming the file, line and column; no value nests deeper than the readers can follow.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Far beyond any hand-written scene or settings file; copying, printing or walking a value nested
// deeper could run out of stack.
inline constexpr int kMaxJsonNesting = 64;

// `fileName` starts every error message.
nlohmann::json parseJson(std::string_view text, const std::string& fileName);
nlohmann::json readJsonFile(const std::filesystem::path& file);

// A value as an error message quotes it: short values whole, long ones cut after about 60 characters,
// so that a message never grows with the file.
std::string jsonExcerpt(const nlohmann::json& value);

}  // namespace platform
