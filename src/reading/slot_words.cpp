/*
 * Turns the values kept in a save into the short texts of its slot: route and day, local date, and
 * first words. Values that are missing or out of range give a shorter or empty text rather than an
 * error, so a slot can still be drawn from an odd save.
 */
#include "reading/slot_words.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "platform/program_text.h"
#include "platform/translation.h"
#include "platform/utf.h"
#include "scenario/chapter_rows.h"
#include "scenario/routes.h"

namespace reading {
namespace {

// By route number, in the order of scenario::kRoutes.
using platform::N_;
constexpr std::array<std::string_view, 9> kRouteNames = {
    N_("プロローグ"), N_("まつり編"),   N_("みほみ編"),   N_("もえこ編"), N_("あゆめ編"),
    N_("ねねね編"),   N_("番外編 TEA"), N_("番外編 YKM"), N_("GRD編"),
};

// By chapter value, as the title's day buttons say them.
constexpr std::array<std::string_view, 8> kDayNames = {
    "",           N_("一日目"),     N_("二日目"),     N_("三日目"),
    N_("四日目"), N_("四日目・影"), N_("四日目・真"), N_("番外"),
};

// The whole value must be a number: "12" gives 12, while "12a", an empty value and a missing name
// give -1. The callers treat a negative number as unknown.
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

// Without a translation the names stay as written. A heroine route at index 1 whose row lies in
// chapter 2 gives "まつり編 二日目"; if the row or its day is unknown, the route stands alone.
std::string routeAndDay(const platform::ResumeValues& values, const platform::Translation* translation) {
  auto shown = [translation](std::string_view name) {
    if (translation == nullptr) return std::string(name);
    return platform::utf16ToUtf8(translation->translate(platform::utf8ToUtf16(name).value_or(u"")));
  };
  const int route = savedRoute(values);
  if (route < 0 || static_cast<std::size_t>(route) >= kRouteNames.size()) return {};
  std::string words = shown(kRouteNames[static_cast<std::size_t>(route)]);
  // The prologue opens the first day of whichever heroine was chosen.
  if (route == state::kPrologue) return words + " " + shown(kDayNames[1]);
  if (!scenario::isHeroineRoute(route)) return words;
  // The row says the day: the chapter value kept beside it is the one of the page before.
  const int row = savedRow(values);
  const int day = row >= 0 ? scenario::chapterOfRow(route, row) : -1;
  if (day < 1 || static_cast<std::size_t>(day) >= kDayNames.size()) return words;
  return words + " " + shown(kDayNames[static_cast<std::size_t>(day)]);
}

// The time zone is the system's: 0 reads "1970/01/01 09:00" in Japan. A time that cannot be
// converted gives an empty text.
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
    // The mark is added only when something is left over: with a limit of 3, "あいう" stays whole and
    // "あいうえ" becomes "あいう…", one longer than the limit.
    if (words.size() >= letters) {
      words += u"…";
      break;
    }
    words += (c == u'\n' || c == u'\r') ? u' ' : c;
  }
  return platform::utf16ToUtf8(words);
}

}  // namespace reading
