/*
 * Builds a list of broken content files, each paired with the part of the error message it must
 * cause. Two helpers generate the long or repeated JSON around a fault, and the rest of each text
 * is kept valid so that only the intended fault can be reported. The messages hold exact columns,
 * so changing even a space in a text or helper moves them.
 */
#include "support/bad_content.h"

namespace testing_support {

namespace {

// Both ends are closed, so depth is the only fault: nested("1", 2) gives "[[1]]". The count must
// not be negative, as the cast would make it enormous.
std::string nested(const std::string& inner, int levels) {
  return std::string(static_cast<std::size_t>(levels), '[') + inner +
         std::string(static_cast<std::size_t>(levels), ']');
}

// Puts 13 characters before the object, so its opening brace is at column 14. In each_deep_nesting
// the first bracket is then at 23, three levels down, and the 62nd, at 84, opens level 65.
std::string startScene(const std::string& object) {
  return R"({"objects": [)" + object + "]}";
}

}  // namespace

std::vector<BadContent> badContentCases() {
  // Added to the settings cases about other faults, so that a missing password is not a second
  // one.
  const std::string password = R"("clearPassword": "はるのゆめ")";
  return {
      {"settings_number_overflow", "settings.json", R"({"startupScene": 1e999, )" + password + "}",
       "settings.json:1:22: number overflow parsing '1e999'"},
      {"scene_number_overflow", "scenes/Start.json", startScene(R"({"name": "A", "size": [1e999, 1]})"),
       "Start.json:1:41: number overflow parsing '1e999'"},
      {"settings_deep_nesting", "settings.json", R"({"shareUrl": )" + nested("", 60000) + "}",
       "settings.json:1:77: values nest more than 64 levels deep"},
      {"scene_deep_nesting", "scenes/Start.json",
       startScene(R"({"name": "A", "image": {"tint": )" + nested("1", 60000) + "}}"),
       "Start.json:1:106: values nest more than 64 levels deep"},
      {"each_deep_nesting", "scenes/Start.json", startScene(R"({"each": )" + nested("", 60000) + "}"),
       "Start.json:1:84: values nest more than 64 levels deep"},
      {"whole_int_range", "scenes/Start.json", startScene(R"({"each": "X{-2147483648..2147483647}"})"),
       R"(collection "X{-2147483648..2147483647}" would make the scene hold more than 100000 objects)"},
      {"negative_letter_time", "scenes/Start.json",
       startScene(R"({"name": "T", "text": {"text": "あ"}, "components": [{"type": "TextFader",
         "CharFadeDuration": -0.5}]})"),
       R"(Start.json: objects[0] ("T"): components[0]: field "CharFadeDuration": must not be negative, got -0.5)"},
      {"no_clear_password", "settings.json", R"({"startupScene": "Start"})",
       R"(settings.json: field "clearPassword": is missing)"},
      {"empty_clear_password", "settings.json", R"({"startupScene": "Start", "clearPassword": ""})",
       R"(settings.json: field "clearPassword": must not be empty)"},
      {"unknown_handler", "scenes/Start.json",
       startScene(R"({"name": "NextPage", "button": {"handler": "BTN.NextPge"}})"),
       R"(Start.json: objects[0] ("NextPage"): button: field "handler": no handler named "BTN.NextPge" (did you mean "BTN.NextPage"?))"},
  };
}

}  // namespace testing_support
