// tests/support/scene_description.h — every object on an engine's stage as text, one a line, for
// comparing two loads of a scene.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace testing_support {

// Each object with its activity, placement, scene order and its components' lifecycle and authored
// fields, its children indented below it, the scene's objects first and then the persistent ones.
// Components not made yet are not made by looking.
std::string describeStage(const platform::Engine& engine);

// The first line where the two differ, with the line before it; empty when they are the same.
std::string firstDifference(const std::string& a, const std::string& b);

}  // namespace testing_support
