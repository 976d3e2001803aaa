/*
 * Reads the settings file into a Settings value and hands the engine's copy to callers.
 * loadSettings checks the root, reads the top-level keys, then gives the nested links object a
 * reader of its own; settings() runs it through the engine's resources.
 */
#include "state/settings.h"

#include <nlohmann/json.hpp>

#include "platform/content_error.h"
#include "platform/engine.h"
#include "platform/field_reader.h"
#include "platform/json_file.h"
#include "platform/resources.h"

namespace state {

Settings loadSettings(const std::filesystem::path& file) {
  Settings settings;
  nlohmann::json root = platform::readJsonFile(file);
  if (!root.is_object()) throw platform::ContentError(file.string() + ": expected one JSON object");
  platform::SceneReferences noReferences;
  platform::FieldReader reader(root, file.string(), "settings", noReferences);
  reader.read("startupScene", settings.startupScene);
  // Reading an absent key leaves the string empty, so one test catches both cases and the message
  // tells them apart.
  reader.read("clearPassword", settings.clearPassword);
  // The route endings hand out its letters; without it they would show empty pieces.
  if (settings.clearPassword.empty())
    reader.fail("clearPassword", root.contains("clearPassword") ? "must not be empty" : "is missing");
  reader.read("shareUrl", settings.shareUrl);
  // The links are optional. The test also matters because root is not const: subscripting an
  // absent key would insert a null.
  if (root.contains("links")) {
    reader.skip("links");
    const auto& links = root["links"];
    if (!links.is_object()) reader.fail("links", "expected an object of web addresses");
    platform::FieldReader linkReader(links, file.string() + ": links", "links", noReferences);
    linkReader.read("SakuyamiURL", settings.links.SakuyamiURL);
    linkReader.read("HotarubiURL", settings.links.HotarubiURL);
    linkReader.read("MyTwitterURL", settings.links.MyTwitterURL);
    linkReader.read("PraivasyURL", settings.links.PraivasyURL);
    linkReader.read("KESTRELURL", settings.links.KESTRELURL);
    linkReader.finish();
  }
  reader.finish();
  return settings;
}

const Settings& settings(platform::Engine& engine) {
  // The returned reference relies on the resources keeping the loaded object.
  return *engine.resources().load<Settings>("settings", [](const std::filesystem::path& file) {
    return std::make_shared<const Settings>(loadSettings(file));
  });
}

}  // namespace state
