// A component's list of authored fields: each kind is read from the scene file by its key, and the
// object references are bound to the objects of every instantiated scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "platform/authored_fields.h"
#include "platform/content_error.h"
#include "support/engine_world.h"

namespace {

using testing::HasSubstr;
using testing_support::EngineWorld;

// Two words are enough to tell an authored choice from the initial one.
enum class Shade { Light, Dark };

// One component with every kind of field under test. Its members carry the initial values that
// must survive when a key is left out.
class Sample final : public platform::ComponentOf<Sample> {
 public:
  int count = 0;
  // Starts at 1, so a left-out key that reset the field to zero would be noticed.
  float seconds = 1;
  std::string onTap;
  std::string clip;
  std::optional<platform::Color> colour;
  Shade shade = Shade::Dark;  // not the first word, so that leaving it out is seen to keep it
  platform::ObjectRef target;
  platform::ObjectRef Marker;

  // Each entry ties a key of the scene file to a member and says how it is read: plainly, refusing
  // negatives, as a handler or asset name, or as one of a set of words. The last entry is
  // different: it is looked up by object name and takes no value from the file.
  static constexpr auto kFields = std::tuple{
      platform::field("count", &Sample::count),
      platform::nonNegative("seconds", &Sample::seconds),
      platform::handler("onTap", &Sample::onTap),
      platform::asset("clip", &Sample::clip),
      platform::field("colour", &Sample::colour),
      platform::choice("shade", &Sample::shade, {{"light", Shade::Light}, {"dark", Shade::Dark}}),
      platform::field("target", &Sample::target),
      platform::found("Marker", &Sample::Marker),
  };
};

class AuthoredFields : public testing::Test {
 protected:
  // The type name must be registered before a scene that uses it is loaded.
  AuthoredFields() { world.registry.add<Sample>("Sample"); }

  // Puts the given JSON into "Bare" beside "Full", which has every authorable key set. "Bare" is
  // the fourth object, hence index 3 in error messages. The load happens in the frame, so content
  // errors come out of this call.
  void load(const std::string& sample) {
    world.content.scene("S", R"({"objects": [{"name": "T"}, {"name": "Marker"},
        {"name": "Full", "components": [{"type": "Sample", "count": 3, "seconds": 0.5, "onTap": "Probe.Tap",
            "clip": "se/bell", "colour": [1, 0, 0, 1], "shade": "light", "target": "T"}]},
        {"name": "Bare", "components": [)" +
                                 sample + "]}]}");
    world.engine->loadScene("S");
    world.frames(1);
  }
  // Refers into the loaded scene, so the result must not be used after another load.
  const Sample& sample(const char* object) { return *world.object(object).getComponent<Sample>(); }

  EngineWorld world;
};

TEST_F(AuthoredFields, AreReadByTheirKeysAndKeepTheirInitialValuesWhenLeftOut) {
  load(R"({"type": "Sample"})");
  const Sample& full = sample("Full");
  EXPECT_EQ(full.count, 3);
  // One half has an exact float value, so plain equality is enough.
  EXPECT_EQ(full.seconds, 0.5f);
  EXPECT_EQ(full.onTap, "Probe.Tap");
  EXPECT_EQ(full.clip, "se/bell");
  EXPECT_EQ(full.colour, (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(full.shade, Shade::Light);

  const Sample& bare = sample("Bare");
  EXPECT_EQ(bare.count, 0);
  EXPECT_EQ(bare.seconds, 1.0f);
  EXPECT_EQ(bare.onTap, "");
  EXPECT_EQ(bare.clip, "Bare");  // an asset not authored is named after its object
  EXPECT_EQ(bare.colour, std::nullopt);
  EXPECT_EQ(bare.shade, Shade::Dark);
  // A reference left out of the file stays empty, while the found one is bound for "Bare" too, as
  // the next test shows.
  EXPECT_FALSE(bare.target);
}

TEST_F(AuthoredFields, ReferencesAreBoundToTheObjectsOfEachLoadAndAFoundOneByItsName) {
  // The second round loads the same scene again and gets new objects. References bound once and
  // reused would then point at those of the first visit.
  for (int visit = 1; visit <= 2; ++visit) {
    load(R"({"type": "Sample"})");
    EXPECT_EQ(sample("Full").target.get(), &world.object("T")) << "visit " << visit;
    EXPECT_EQ(sample("Full").Marker.get(), &world.object("Marker")) << "visit " << visit;
    EXPECT_EQ(sample("Bare").Marker.get(), &world.object("Marker")) << "visit " << visit;
  }
}

TEST_F(AuthoredFields, AFoundReferenceIsNotAnAuthoredKey) {
  // Caught by hand to look into the message, which must name the object, the component and the
  // key. Without an exception, FAIL() ends the test as failed.
  try {
    load(R"({"type": "Sample", "Marker": "T"})");
    FAIL() << "expected a content error";
  } catch (const platform::ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr(R"(objects[3] ("Bare"): components[0]: unknown key "Marker")"));
  }
}

}  // namespace
