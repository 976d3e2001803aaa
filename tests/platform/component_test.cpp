// Looking components up by their class, a base class of theirs included, and which of them a scene
// load asks to bind their object references.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/image.h"
#include "support/engine_world.h"

namespace {

using testing_support::Probe;

// A base class of its own, as the typewriter is of the text faders.
class Shape : public platform::Component {
 public:
  using BaseComponent = platform::Component;
};
// Two sibling classes under one base, to see that a lookup by class tells them apart while a
// lookup by the base accepts either.
class Circle final : public platform::ComponentOf<Circle, Shape> {};
class Square final : public platform::ComponentOf<Square, Shape> {};

// Binds something of its own, outside any listed field.
class OwnBinding final : public platform::ComponentOf<OwnBinding> {
 public:
  // Does nothing on purpose: having the override is enough for the class to count as one that
  // binds.
  void bind(const platform::SceneInstance&) override {}
};

TEST(ComponentLookup, FindsTheFirstComponentOfTheClassOrOfAClassDerivedFromIt) {
  testing_support::EngineWorld world;
  world.content.scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                                           {"name": "B", "components": [{"type": "Probe"}]}]})");
  world.engine->loadScene("S");
  world.frames(1);
  platform::GameObject& a = *world.engine->scene()->findAny("A");
  platform::GameObject& b = *world.engine->scene()->findAny("B");
  // The order matters: both come after the scene's Probe, and Square before Circle. A lookup for
  // Shape must therefore return the Square, and one for Circle must pass over it.
  auto& square = a.addComponent<Square>();
  auto& circle = a.addComponent<Circle>();

  // Taken from the component list and not through getComponent(), so the expected value does not
  // rest on the function under test.
  const platform::Component* probe = a.components().front().get();
  struct Case {
    std::string what;
    const platform::Component* found;
    const platform::Component* expected;
  };
  // The lookups run while this table is built. All pointers are converted to the common base, so
  // one comparison serves every row, and a missing class is expected as null.
  const Case cases[] = {
      {"its own class", a.getComponent<Probe>(), probe},
      {"a final class after another of the same base", a.getComponent<Circle>(), &circle},
      {"the base class: the first subclass", a.getComponent<Shape>(), &square},
      {"any component", a.getComponent<platform::Component>(), probe},
      {"a class it lacks", a.getComponent<platform::Image>(), nullptr},
      {"a base class none of its components has", b.getComponent<Shape>(), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
  // The class test follows the same rule as the lookup: a Circle is a Shape, but not its sibling
  // Square.
  EXPECT_TRUE(circle.is<Shape>());
  EXPECT_FALSE(circle.is<Square>());
}

TEST(ComponentLookup, OnlyComponentsWithObjectReferencesOrABindingOfTheirOwnAreBound) {
  // Each row owns its component, which makes the row movable but not copyable; the loop below
  // therefore takes it by reference.
  struct Case {
    std::string what;
    std::unique_ptr<platform::Component> component;
    bool binds;
  };
  Case cases[] = {
      {"object references among its fields", std::make_unique<Probe>(), true},
      {"a bind() of its own", std::make_unique<OwnBinding>(), true},
      {"fields without references", std::make_unique<platform::Button>(), false},
      {"no fields", std::make_unique<Circle>(), false},
  };
  // The components belong to no object and no scene, so the answer has to come from the class
  // alone. Probe binds because it lists object references, OwnBinding because it overrides bind();
  // Button has fields but none that refer to objects.
  for (const Case& c : cases) EXPECT_EQ(c.component->bindsObjects(), c.binds) << c.what;
}

}  // namespace
