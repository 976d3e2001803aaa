#include "reading/slot_words.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "platform/utf.h"
#include "scenario/chapter_rows.h"
#include "scenario/routes.h"

namespace reading {
namespace {

// By route number, in the order of scenario::kRoutes.
constexpr std::array<std::string_view, 9> kRouteNames = {
    "プロローグ", "まつり編",   "みほみ編",   "もえこ編", "あゆめ編",
    "ねねね編",   "番外編 TEA", "番外編 YKM", "GRD編",
};

// By chapter value, as the title's day buttons say them.
constexpr std::array<std::string_view, 8> kDayNames = {
    "", "一日目", "二日目", "三日目", "四日目", "四日目・影", "四日目・真", "番外",
};

int valueOf(const platform::ResumeValues& values, std::string_view name) {
  for (const auto& [key, value] : values)
    if (key == name) {
      char* end = nullptr;
      const long number = std::strtol(value.c_str(), &end, 10);
      return (value.empty() || *end != '\0') ? -1 : static_cast<int>(number);
    }
  return -1;
}

}  // namespace

int savedRoute(const platform::ResumeValues& values) {
  return valueOf(values, "Main.RootInt");
}

int savedRow(const platform::ResumeValues& values) {
  return valueOf(values, "Main.I");
}

std::string routeAndDay(const platform::ResumeValues& values) {
  const int route = savedRoute(values);
  if (route < 0 || static_cast<std::size_t>(route) >= kRouteNames.size()) return {};
  std::string words(kRouteNames[static_cast<std::size_t>(route)]);
  // The prologue opens the first day of whichever heroine was chosen.
  if (route == state::kPrologue) return words + " " + std::string(kDayNames[1]);
  if (!scenario::isHeroineRoute(route)) return words;
  // The row says the day: the chapter value kept beside it is the one of the page before.
  const int row = savedRow(values);
  const int day = row >= 0 ? scenario::chapterOfRow(route, row) : -1;
  if (day < 1 || static_cast<std::size_t>(day) >= kDayNames.size()) return words;
  return words + " " + std::string(kDayNames[static_cast<std::size_t>(day)]);
}

std::string localDate(std::int64_t secondsSince1970) {
  const std::time_t time = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y/%m/%d %H:%M", &local);
  return text.data();
}

std::string firstWords(std::u16string_view text, std::size_t letters) {
  std::u16string words;
  for (char16_t c : text) {
    if (words.size() >= letters) {
      words += u"…";
      break;
    }
    words += (c == u'\n' || c == u'\r') ? u' ' : c;
  }
  return platform::utf16ToUtf8(words);
}

}  // namespace reading
