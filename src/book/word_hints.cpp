/*
 * Ranks known words by their likeness to an unknown one and formats them for a message. Both
 * lookups share one ranking, by edit distance, then by number gap, then by place in the list. One
 * of them stops at words too far away, the other only at the requested count.
 */
#include "book/word_hints.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <tuple>

#include "platform/edit_distance.h"

namespace book {
namespace {

// The cast matters: a negative char, as UTF-8 bytes outside ASCII can be, is undefined behaviour
// for the <cctype> functions.
bool isLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// "cg" of "cg05_2", "bg" of "bg_umi", "day" of "Day3"; empty for a word that begins otherwise.
std::string familyOf(std::string_view word) {
  std::string family;
  for (char c : word) {
    if (!isLetter(c)) break;
    family += lower(c);
  }
  return family;
}

// The number after the family, 5 of "cg05_2"; -1 where none follows.
int numberOf(std::string_view word) {
  std::size_t at = 0;
  while (at < word.size() && isLetter(word[at])) ++at;
  if (at == word.size() || !isDigit(word[at])) return -1;
  int number = 0;
  // Stops after six significant digits, so the value cannot overflow: "1234567" gives 123456.
  // Leading zeros do not count, so "05" is 5.
  for (; at < word.size() && isDigit(word[at]) && number < 100000; ++at)
    number = number * 10 + (word[at] - '0');
  return number;
}

// Case is ignored in the edit distance but not in the prefix test. The prefix must have at least 3
// characters, or very short known words would match too easily.
std::size_t distance(std::string_view a, std::string_view b) {
  std::size_t d = platform::editDistance(a, b, [](char x, char y) { return lower(x) == lower(y); });
  // "tint_colour" means "tint": a known word that starts the unknown one is a strong hint.
  if (b.size() >= 3 && a.size() > b.size() && a.starts_with(b)) d = std::min<std::size_t>(d, 1);
  return d;
}

// `word` points into the caller's list, so a ranking must not outlive that list or its next
// change.
struct Ranked {
  std::size_t distance;
  int numberGap;
  std::size_t order;
  const std::string* word;
};

std::vector<Ranked> ranked(std::string_view word, const std::vector<std::string>& known) {
  const std::string family = familyOf(word);
  // With no known word of the family, or no leading letters at all, every known word stays a
  // candidate.
  const bool familyKnown =
      !family.empty() &&
      std::any_of(known.begin(), known.end(), [&](const std::string& k) { return familyOf(k) == family; });
  const int number = numberOf(word);
  std::vector<Ranked> out;
  for (std::size_t i = 0; i < known.size(); ++i) {
    const std::string& candidate = known[i];
    if (familyKnown && familyOf(candidate) != family) continue;
    const int other = numberOf(candidate);
    // A word without a number gets gap 0, so numbers only count when both words have one.
    const int gap = number < 0 || other < 0 ? 0 : std::abs(number - other);
    out.push_back({distance(word, candidate), gap, i, &candidate});
  }
  // For "cg10", both "cg12" and "cg11" are one edit away; the gaps of 2 and 1 put "cg11" first.
  // The list order settles the remaining ties, since std::sort does not keep equal elements in
  // order.
  std::sort(out.begin(), out.end(), [](const Ranked& a, const Ranked& b) {
    return std::tie(a.distance, a.numberGap, a.order) < std::tie(b.distance, b.numberGap, b.order);
  });
  return out;
}

}  // namespace

std::vector<std::string> closeWords(std::string_view word, const std::vector<std::string>& known,
                                    std::size_t count) {
  // The limit is exclusive: a 4-letter word allows 2 edits, a 10-letter word 5.
  const std::size_t limit = std::max<std::size_t>(2, word.size() / 2) + 1;
  std::vector<std::string> out;
  for (const Ranked& r : ranked(word, known)) {
    // Breaking is enough, as distance is the first sort key and no later word can be closer.
    if (out.size() == count || r.distance >= limit) break;
    out.push_back(*r.word);
  }
  return out;
}

// The family filter still applies, so fewer than `count` words may come back even from a long
// list.
std::vector<std::string> nearestWords(std::string_view word, const std::vector<std::string>& known,
                                      std::size_t count) {
  std::vector<std::string> out;
  for (const Ranked& r : ranked(word, known)) {
    if (out.size() == count) break;
    out.push_back(*r.word);
  }
  return out;
}

std::string quotedChoices(const std::vector<std::string>& words, std::string_view last) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += i + 1 == words.size() ? " " + std::string(last) + " " : ", ";
    out += "\"" + words[i] + "\"";
  }
  return out;
}

}  // namespace book
