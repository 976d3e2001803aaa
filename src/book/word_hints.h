// book/word_hints.h — the known words nearest to one the tables do not know, for "did you mean". A
// word's family is its leading letters ("cg" of "cg10"): where the field knows words of that family,
// the hints stay within it, and numbers count by how near they are, so "cg10" gives "cg09", never
// "bg10", which is one letter away but another kind of picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace book {

// Up to `count` known words, nearest first; only those close enough to be a slip of the keyboard.
std::vector<std::string> closeWords(std::string_view word, const std::vector<std::string>& known,
                                    std::size_t count = 1);
// Up to `count` known words, nearest first, however far: for the message that lists where to look.
std::vector<std::string> nearestWords(std::string_view word, const std::vector<std::string>& known,
                                      std::size_t count);

// "\"a\"", "\"a\" or \"b\"", "\"a\", \"b\" or \"c\"", with `last` before the last word.
std::string quotedChoices(const std::vector<std::string>& words, std::string_view last = "or");

}  // namespace book
