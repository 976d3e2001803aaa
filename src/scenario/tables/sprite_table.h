// scenario/tables/sprite_table.h — the shape of the character tables. A row code names a sprite group and
// one of its pose objects, switched on together, group first; a few codes name a pose object alone.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace scenario {

struct SpriteSwitch {
  std::string_view group;  // empty: the pose object alone
  std::string_view pose;

  friend bool operator==(const SpriteSwitch&, const SpriteSwitch&) = default;
};

inline constexpr std::string_view kPoseAlone{};

// Deliberately not constexpr: reaching it while a table is built at compile time stops the build, so a
// mistyped row cannot slip into the game.
inline void tableFault(const char* /*what*/) {}

struct NumberedName {
  std::string_view stem;
  int number = 0;
};

constexpr NumberedName splitNumber(std::string_view name) {
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits == name.size()) tableFault("a pose of a range must end in its number");
  int number = 0;
  for (char c : name.substr(digits)) number = number * 10 + (c - '0');
  return {name.substr(0, digits), number};
}

// One clause of a character table as written: codes firstCode … lastCode show `group` with the pose
// firstPose when both poses are the same, otherwise with poses counting up from firstPose to lastPose.
struct SpriteRow {
  int firstCode = 0;
  int lastCode = 0;
  std::string_view group;
  std::string_view firstPose;
  std::string_view lastPose;
};

constexpr SpriteRow oneCode(int code, std::string_view group, std::string_view pose) {
  if (pose.empty()) tableFault("every code shows a pose");
  return {code, code, group, pose, pose};
}

// "10, 11 → …": two neighbouring codes showing the same pose.
constexpr SpriteRow twoCodes(int code, int nextCode, std::string_view group, std::string_view pose) {
  if (nextCode != code + 1 || pose.empty()) tableFault("two neighbouring codes show one pose");
  return {code, nextCode, group, pose, pose};
}

// "12–19 → Matsuri1 + Matsuri12–Matsuri19".
constexpr SpriteRow codeRange(int firstCode, int lastCode, std::string_view group, std::string_view firstPose,
                              std::string_view lastPose) {
  const NumberedName first = splitNumber(firstPose);
  const NumberedName last = splitNumber(lastPose);
  if (lastCode <= firstCode || first.stem != last.stem ||
      last.number - first.number != lastCode - firstCode) {
    tableFault("the poses of a range count up with its codes");
  }
  return {firstCode, lastCode, group, firstPose, lastPose};
}

// A pose name held inside the expanded table, so that lookups can hand out views that live as long as the
// program, also for the names a range makes from its stem and a number.
class ObjectName {
 public:
  constexpr ObjectName() = default;
  constexpr explicit ObjectName(std::string_view name) { append(name); }
  constexpr ObjectName(std::string_view stem, int number) {
    append(stem);
    std::array<char, 10> digits{};
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0 && count < digits.size());
    while (count > 0) append(std::string_view(&digits[--count], 1));
  }

  constexpr std::string_view view() const { return {chars_.data(), size_}; }

 private:
  constexpr void append(std::string_view text) {
    for (char c : text) {
      if (size_ == chars_.size()) {
        tableFault("pose name too long");
        return;
      }
      chars_[size_++] = c;
    }
  }

  std::array<char, 16> chars_{};
  std::size_t size_ = 0;
};

struct SpriteCode {
  int code = 0;
  std::string_view group;
  ObjectName pose;
};

template <std::size_t N>
constexpr std::size_t codeCount(const std::array<SpriteRow, N>& rows) {
  std::size_t count = 0;
  for (const SpriteRow& row : rows) count += static_cast<std::size_t>(row.lastCode - row.firstCode + 1);
  return count;
}

template <std::size_t Count, std::size_t N>
constexpr std::array<SpriteCode, Count> expandRows(const std::array<SpriteRow, N>& rows) {
  std::array<SpriteCode, Count> codes{};
  std::size_t next = 0;
  for (const SpriteRow& row : rows) {
    const bool counting = row.firstPose != row.lastPose;
    const NumberedName first = counting ? splitNumber(row.firstPose) : NumberedName{};
    for (int code = row.firstCode; code <= row.lastCode; ++code) {
      const ObjectName pose = counting ? ObjectName(first.stem, first.number + (code - row.firstCode))
                                       : ObjectName(row.firstPose);
      codes[next++] = {code, row.group, pose};
    }
  }
  return codes;
}

// Every code of a table of rows, one entry per code, built at compile time.
template <const auto& Rows>
inline constexpr auto kSpriteCodes = expandRows<codeCount(Rows)>(Rows);

constexpr std::optional<SpriteSwitch> findSprite(std::span<const SpriteCode> table, int code) {
  for (const SpriteCode& entry : table) {
    if (entry.code == code) return SpriteSwitch{entry.group, entry.pose.view()};
  }
  return std::nullopt;
}

}  // namespace scenario
