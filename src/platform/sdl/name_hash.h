// platform/sdl/name_hash.h — a stable number from an asset name, so each placeholder keeps its own
// colour and tune from run to run.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::sdl {

// FNV-1a: tiny and well spread over names that differ only in a digit (BGM01, BGM02).
inline std::uint64_t nameHash(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace platform::sdl
