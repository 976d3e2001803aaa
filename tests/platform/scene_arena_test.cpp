// A scene's storage: pieces aligned for anything, new blocks when one is full, and the whole of it
// kept while anything holds it (the sanitizer build catches a use after it is freed, or a leak).
#include "platform/scene_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(SceneArena, GivesAlignedPiecesPastItsFirstBlockAndLastsWhileHeld) {
  std::vector<std::shared_ptr<std::string>> kept;
  {
    platform::ArenaHold<std::byte> scene(platform::SceneArena::create(0));
    platform::SceneArena& arena = *scene.arena();
    std::set<std::uintptr_t> pieces;
    // Well past the first block of a scene of unknown size.
    for (int i = 0; i < 2000; ++i) {
      void* piece = arena.allocate(24 + i % 40, 8);
      std::memset(piece, 0xab, 24 + i % 40);
      auto at = reinterpret_cast<std::uintptr_t>(piece);
      EXPECT_EQ(at % alignof(std::max_align_t), 0u);
      EXPECT_TRUE(pieces.insert(at).second);
    }
    EXPECT_GE(arena.bytesUsed(), 2000u * 32);
    // An object made in the arena keeps it after the scene lets go.
    kept.push_back(std::allocate_shared<std::string>(platform::ArenaHold<std::string>(&arena), "kept"));
  }
  EXPECT_EQ(*kept.front(), "kept");
  std::vector<std::string, platform::ArenaAllocator<std::string>> onTheHeap;
  onTheHeap.emplace_back("no arena: the heap");
  EXPECT_EQ(onTheHeap.front(), "no arena: the heap");
}

// A scene made again in its own storage (a page turn) takes the pieces its last objects let go of: the
// storage does not grow turn by turn.
TEST(SceneArena, GivesAPieceLetGoOfToTheNextOfItsSize) {
  platform::ArenaHold<std::byte> scene(platform::SceneArena::create(0));
  platform::SceneArena& arena = *scene.arena();
  std::vector<void*> pieces;
  // The children of a collection of hundreds of objects make a piece larger than most.
  const std::size_t sizes[] = {24, 100, 500, 17680};
  for (std::size_t bytes : sizes) pieces.push_back(arena.allocate(bytes, 8));
  const std::size_t used = arena.bytesUsed();
  for (int turn = 0; turn < 100; ++turn) {
    for (std::size_t i = 0; i < pieces.size(); ++i) arena.recycle(pieces[i], sizes[i]);
    for (std::size_t i = pieces.size(); i-- > 0;)
      EXPECT_EQ(arena.allocate(sizes[i], 8), pieces[i]) << sizes[i];
  }
  EXPECT_EQ(arena.bytesUsed(), used);
}

}  // namespace
