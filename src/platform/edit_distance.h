// platform/edit_distance.h — how many letters must change to turn one word into another, for the
// "did you mean" hints of every error message.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform {

// Levenshtein distance; `same` decides whether two letters count as equal.
template <class Char, class Same>
std::size_t editDistance(std::basic_string_view<Char> a, std::basic_string_view<Char> b, Same same) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace platform
