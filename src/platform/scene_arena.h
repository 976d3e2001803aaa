// platform/scene_arena.h — the storage of one scene load. Its objects, their components and their lists
// are carved out of one block (more when it fills up) while the scene is made, and the block goes back
// whole once nothing made in it is left, instead of one allocation and one free per object.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class SceneArena {
 public:
  // The first block holds `expectedBytes` (at least a few kilobytes); a fuller scene adds blocks.
  static SceneArena* create(std::size_t expectedBytes);
  SceneArena(const SceneArena&) = delete;
  SceneArena& operator=(const SceneArena&) = delete;

  void* allocate(std::size_t bytes, std::size_t alignment);
  // Storage whose object is gone; it is reused only with the whole arena, and the sanitizers are told
  // so that a use of it is caught as a use after free.
  static void forget(void* memory, std::size_t bytes);
  std::size_t bytesUsed() const { return used_; }

  // Everything made here holds the arena through an ArenaAllocator: the last to let go frees it. Stage
  // objects live on the main thread only, so the count needs no atomics.
  void retain() { ++holders_; }
  void release() {
    if (--holders_ == 0) free();
  }

 private:
  explicit SceneArena(std::size_t firstBlock) : nextBlock_(firstBlock) {}
  ~SceneArena();
  void free();
  void addBlock(std::size_t atLeast);

  std::vector<std::byte*> blocks_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t nextBlock_;
  std::size_t used_ = 0;
  std::size_t holders_ = 0;
};

// Allocates from an arena, or from the heap when it has none (objects made while the game runs). Each
// copy holds the arena, so memory taken from it outlives neither.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  ArenaAllocator() = default;
  explicit ArenaAllocator(SceneArena* arena) : arena_(arena) {
    if (arena_ != nullptr) arena_->retain();
  }
  ArenaAllocator(const ArenaAllocator& other) : ArenaAllocator(other.arena_) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : ArenaAllocator(other.arena()) {}
  ArenaAllocator& operator=(const ArenaAllocator& other) {
    ArenaAllocator kept(other);
    std::swap(arena_, kept.arena_);
    return *this;
  }
  ~ArenaAllocator() {
    if (arena_ != nullptr) arena_->release();
  }

  T* allocate(std::size_t n) {
    if (arena_ == nullptr) return std::allocator<T>().allocate(n);
    return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (arena_ == nullptr)
      std::allocator<T>().deallocate(p, n);
    else
      SceneArena::forget(p, n * sizeof(T));
  }

  SceneArena* arena() const { return arena_; }

  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena_ == other.arena();
  }

 private:
  SceneArena* arena_ = nullptr;
};

}  // namespace platform
