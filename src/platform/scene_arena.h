// platform/scene_arena.h — the storage of one scene load. Its objects, their components and their lists
// are carved out of one block (more when it fills up) while the scene is made, and the block goes back
// whole once nothing made in it is left, instead of one allocation and one free per object.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

// Under the address sanitizer, storage whose object has gone is poisoned until the arena is freed.
#if defined(__SANITIZE_ADDRESS__)
#define YAMI_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YAMI_ARENA_POISONS 1
#endif
#endif
#ifdef YAMI_ARENA_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

class SceneArena {
 public:
  // The first block holds `expectedBytes` (at least a few kilobytes); a fuller scene adds blocks.
  static SceneArena* create(std::size_t expectedBytes);
  SceneArena(const SceneArena&) = delete;
  SceneArena& operator=(const SceneArena&) = delete;

  void* allocate(std::size_t bytes, std::size_t alignment) {
    bytes = (bytes + kGrain - 1) / kGrain * kGrain;
    if (alignment > kGrain || bytes == 0 || bytes >= kRecycledGrains * kGrain)
      return allocateSlowly(bytes, alignment);
    if (std::size_t grains = bytes / kGrain; !spare_[grains].empty()) {
      void* piece = spare_[grains].back();
      spare_[grains].pop_back();
      unpoison(piece, bytes);
      return piece;
    }
    if (static_cast<std::size_t>(end_ - next_) < bytes) return allocateSlowly(bytes, alignment);
    std::byte* piece = next_;
    next_ += bytes;
    used_ += bytes;
    unpoison(piece, bytes);
    return piece;
  }
  // Storage whose object is gone: kept for the next allocation of its size, so that a scene made again
  // in the same storage (a page turn) takes no more of it. The sanitizer is told, so that a use of it
  // before then is caught as a use after free.
  void recycle(void* memory, std::size_t bytes);
  std::size_t bytesUsed() const { return used_; }

  // Whatever lives here is held through an ArenaHold: the last to let go frees the arena. Stage objects
  // live on the main thread only, so the count needs no atomics.
  void retain() { ++holders_; }
  void release() {
    if (--holders_ == 0) free();
  }

 private:
  explicit SceneArena(std::size_t firstBlock) : nextBlock_(firstBlock) {}
  // Every piece starts on this boundary: enough for anything the stage holds, and whole granules of
  // the address sanitizer's shadow, so that a forgotten piece is poisoned without its neighbours.
  static constexpr std::size_t kGrain = alignof(std::max_align_t);
  // Pieces of fewer grains than this (objects, components and most lists) are kept by size in grains;
  // the rare larger ones (the children of a collection) by their size in bytes.
  static constexpr std::size_t kRecycledGrains = 64;

  ~SceneArena();
  void free();
  void* allocateSlowly(std::size_t bytes, std::size_t alignment);
  static void unpoison([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef YAMI_ARENA_POISONS
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
  }
  void addBlock(std::size_t atLeast);

  std::vector<std::byte*> blocks_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t nextBlock_;
  std::size_t used_ = 0;
  std::size_t holders_ = 0;
  std::vector<void*> spare_[kRecycledGrains];
  std::unordered_map<std::size_t, std::vector<void*>> spareLarge_;
};

// Allocates from an arena, or from the heap when it has none (objects made while the game runs). It
// does not hold the arena: whatever it allocates lives inside something that does (an object's lists
// inside the object, a scene's lists beside its holder).
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  ArenaAllocator() = default;
  explicit ArenaAllocator(SceneArena* arena) : arena_(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena_(other.arena()) {}

  T* allocate(std::size_t n) {
    if (arena_ == nullptr) return std::allocator<T>().allocate(n);
    return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (arena_ == nullptr)
      std::allocator<T>().deallocate(p, n);
    else
      arena_->recycle(p, n * sizeof(T));
  }

  SceneArena* arena() const { return arena_; }

  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena_ == other.arena();
  }

 protected:
  SceneArena* arena_ = nullptr;
};

// The same, holding the arena while any copy of it is kept: the allocator of each stage object's
// shared block, and the scene's own hold on its storage.
template <class T>
class ArenaHold : public ArenaAllocator<T> {
 public:
  explicit ArenaHold(SceneArena* arena) : ArenaAllocator<T>(arena) { hold(); }
  ArenaHold(const ArenaHold& other) : ArenaAllocator<T>(other) { hold(); }
  template <class U>
  ArenaHold(const ArenaHold<U>& other) : ArenaAllocator<T>(other) {
    hold();
  }
  ArenaHold& operator=(const ArenaHold& other) {
    ArenaHold kept(other);
    std::swap(this->arena_, kept.arena_);
    return *this;
  }
  ~ArenaHold() {
    if (this->arena_ != nullptr) this->arena_->release();
  }

 private:
  void hold() {
    if (this->arena_ != nullptr) this->arena_->retain();
  }
};

}  // namespace platform
