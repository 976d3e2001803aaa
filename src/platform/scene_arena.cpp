/*
 * Hands out memory for a scene by advancing through large blocks, and releases it all when the
 * arena is destroyed. Recycled pieces are kept by size for reuse; no block goes back to the system
 * earlier.
 */
#include "platform/scene_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace platform {
namespace {

constexpr std::size_t kSmallestBlock = 4096;

// Rounds up to a multiple: 100 to 16 gives 115 / 16 = 7, so 112.
std::size_t roundUp(std::size_t bytes, std::size_t to) {
  return (bytes + to - 1) / to * to;
}

}  // namespace

SceneArena* SceneArena::create(std::size_t expectedBytes) {
  return new SceneArena(std::max(kSmallestBlock, roundUp(expectedBytes, kGrain)));
}

SceneArena::~SceneArena() {
  for (std::byte* block : blocks_) ::operator delete(block);
}

// The arena must come from create(), and its pointer is dead after this call.
void SceneArena::free() {
  delete this;
}

// What remains of the previous block is given up. With 100000 bytes used the next block is about
// 50000; below 32768 used, the floor of 16384 applies.
void SceneArena::addBlock(std::size_t atLeast) {
  std::size_t bytes = std::max(nextBlock_, roundUp(atLeast, kGrain));
  auto* block = static_cast<std::byte*>(::operator new(bytes));
  blocks_.push_back(block);
  next_ = block;
  end_ = block + bytes;
  // A scene larger than its last load grows by half of what it holds at a time.
  nextBlock_ = std::max(4 * kSmallestBlock, roundUp(used_ / 2, kGrain));
#ifdef YAMI_ARENA_POISONS
  ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

void* SceneArena::allocateSlowly(std::size_t bytes, std::size_t alignment) {
  if (alignment > kGrain) throw std::bad_alloc();
  bytes = std::max(bytes, kGrain);
  // A spare piece must match the size exactly, and reusing one leaves `used_` unchanged.
  if (auto spare = spareLarge_.find(bytes); spare != spareLarge_.end() && !spare->second.empty()) {
    void* piece = spare->second.back();
    spare->second.pop_back();
    unpoison(piece, bytes);
    return piece;
  }
  if (static_cast<std::size_t>(end_ - next_) < bytes) addBlock(bytes);
  std::byte* piece = next_;
  next_ += bytes;
  used_ += bytes;
  unpoison(piece, bytes);
  return piece;
}

void SceneArena::recycle(void* memory, std::size_t bytes) {
  // Zero bytes count as one, so the piece fills at least one grain.
  bytes = roundUp(std::max(bytes, std::size_t{1}), kGrain);
#ifdef YAMI_ARENA_POISONS
  ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
  if (std::size_t grains = bytes / kGrain; grains < kRecycledGrains)
    spare_[grains].push_back(memory);
  else
    spareLarge_[bytes].push_back(memory);
}

}  // namespace platform
