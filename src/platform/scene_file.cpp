// Scene files: a tree of objects, each with its elements and components. Like objects are declared
// once as a collection: "each": "BGM{01..44}" makes BGM01 … BGM44, and "{n}" / "{name}" in any string
// of the declaration stand for the number and the name of each one.
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/component_registry.h"
#include "platform/content_error.h"
#include "platform/field_reader.h"
#include "platform/scene_library.h"

namespace platform {
namespace {

using nlohmann::json;

// Object keys that are shorthand for one element component.
constexpr std::pair<std::string_view, std::string_view> kElementKeys[] = {
    {"image", "Image"},      {"text", "Text"},         {"button", "Button"},
    {"input", "InputField"}, {"audio", "AudioSource"}, {"movie", "Movie"},
};

struct Expansion {
  std::string name;
  std::string number;  // the "{n}" of a collection member; empty for a single object
};

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

json substitute(const json& value, const Expansion& e) {
  if (value.is_string()) {
    std::string s = value.get<std::string>();
    if (s.find('{') == std::string::npos) return value;
    return replaceAll(replaceAll(std::move(s), "{n}", e.number), "{name}", e.name);
  }
  if (value.is_array()) {
    json out = json::array();
    for (const auto& item : value) out.push_back(substitute(item, e));
    return out;
  }
  if (value.is_object()) {
    json out = json::object();
    for (const auto& [k, v] : value.items()) out[k] = substitute(v, e);
    return out;
  }
  return value;
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

json readJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    if (auto at = what.find("]: "); at != std::string::npos) what = what.substr(at + 3);
    throw ContentError(file.string() + ":" + lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + what);
  }
}

class SceneParser {
 public:
  SceneParser(std::filesystem::path file, const ComponentRegistry& registry, ScenePrototype& out)
      : file_(std::move(file)), registry_(registry), out_(out) {}

  void parse(const json& root) {
    if (!root.is_object()) fail("", "a scene file holds one JSON object with the key \"objects\"");
    for (const auto& [key, value] : root.items())
      if (key != "objects" && key != "description")
        fail("", "unknown key \"" + key + "\" (expected \"objects\")");
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) fail("", "\"objects\" must be a list of objects");
    for (std::size_t i = 0; i < objects->size(); ++i)
      parseDeclaration((*objects)[i], -1, "objects[" + std::to_string(i) + "]", file_);
    checkReferences();
  }

 private:
  [[noreturn]] void fail(const std::string& path, const std::string& message) const {
    fail(file_, path, message);
  }
  [[noreturn]] static void fail(const std::filesystem::path& file, const std::string& path,
                                const std::string& message) {
    throw ContentError(file.string() + (path.empty() ? "" : ": " + path) + ": " + message);
  }

  std::vector<Expansion> expand(const json& decl, const std::string& path,
                                const std::filesystem::path& file) {
    auto name = decl.find("name");
    auto each = decl.find("each");
    if ((name == decl.end()) == (each == decl.end()))
      fail(file, path, "an object needs exactly one of \"name\" or \"each\" (or is an \"include\")");
    if (name != decl.end()) {
      if (!name->is_string() || name->get<std::string>().empty())
        fail(file, path, "\"name\" must be a non-empty string");
      return {{name->get<std::string>(), ""}};
    }
    std::vector<std::string> patterns;
    if (each->is_string())
      patterns.push_back(each->get<std::string>());
    else if (each->is_array())
      for (const auto& p : *each) {
        if (!p.is_string()) fail(file, path, "\"each\" must be a pattern or a list of patterns");
        patterns.push_back(p.get<std::string>());
      }
    else
      fail(file, path, "\"each\" must be a pattern or a list of patterns");
    std::vector<Expansion> out;
    for (const auto& pattern : patterns) expandPattern(pattern, path, file, out);
    return out;
  }

  // "Haikei{01..29}" → Haikei01 … Haikei29 (zero-padded like the first bound); no braces → itself.
  void expandPattern(const std::string& pattern, const std::string& path, const std::filesystem::path& file,
                     std::vector<Expansion>& out) {
    auto open = pattern.find('{');
    if (open == std::string::npos) {
      out.push_back({pattern, pattern});
      return;
    }
    auto close = pattern.find('}', open);
    auto dots = pattern.find("..", open);
    if (close == std::string::npos || dots == std::string::npos || dots > close)
      fail(file, path, "pattern \"" + pattern + "\" must hold one range like {01..29}");
    std::string from = pattern.substr(open + 1, dots - open - 1);
    std::string to = pattern.substr(dots + 2, close - dots - 2);
    int a = 0, b = 0;
    auto okA = std::from_chars(from.data(), from.data() + from.size(), a);
    auto okB = std::from_chars(to.data(), to.data() + to.size(), b);
    if (from.empty() || to.empty() || okA.ptr != from.data() + from.size() ||
        okB.ptr != to.data() + to.size() || a > b || b - a > 100000)
      fail(file, path, "pattern \"" + pattern + "\" must hold a range of whole numbers like {01..29}");
    std::size_t width = from.size() > 1 && from[0] == '0' ? from.size() : 0;
    for (int n = a; n <= b; ++n) {
      std::string number = std::to_string(n);
      if (number.size() < width) number.insert(0, width - number.size(), '0');
      out.push_back({pattern.substr(0, open) + number + pattern.substr(close + 1), number});
    }
  }

  void parseDeclaration(const json& decl, int parent, const std::string& path,
                        const std::filesystem::path& file) {
    if (!decl.is_object()) fail(file, path, "an object declaration must be a JSON object");
    if (decl.contains("include")) return include(decl, parent, path, file);
    for (const Expansion& e : expand(decl, path, file)) {
      json object = e.number.empty() ? decl : substitute(decl, e);
      parseObject(object, e.name, parent, path, file);
    }
  }

  // {"include": "shared/story_stage.json"} places the objects of another file here, so that scenes
  // which show the same stage share one declaration of it.
  void include(const json& decl, int parent, const std::string& path, const std::filesystem::path& file) {
    if (decl.size() != 1 || !decl["include"].is_string())
      fail(file, path, "an include holds only \"include\": \"FILE\" (a path below the scenes folder)");
    std::filesystem::path relative =
        std::filesystem::path(decl["include"].get<std::string>()).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
      fail(file, path, "include \"" + decl["include"].get<std::string>() + "\" is outside the scenes folder");
    if (includeDepth_ >= 8) fail(file, path, "includes nest more than 8 deep (does a file include itself?)");
    std::filesystem::path included = file_.parent_path() / relative;
    json root = readJson(included);
    auto objects = root.is_object() ? root.find("objects") : root.end();
    if (objects == root.end() || !objects->is_array())
      fail(included, "", "an included file holds {\"objects\": [...]}");
    ++includeDepth_;
    for (std::size_t i = 0; i < objects->size(); ++i)
      parseDeclaration((*objects)[i], parent, "objects[" + std::to_string(i) + "]", included);
    --includeDepth_;
  }

  void parseObject(const json& decl, const std::string& name, int parent, const std::string& path,
                   const std::filesystem::path& file) {
    std::string where = file.string() + ": " + path + " (\"" + name + "\")";
    if (auto [it, fresh] = out_.index.emplace(name, static_cast<int>(out_.objects.size())); !fresh)
      throw ContentError(where + ": duplicate object name \"" + name + "\"");
    int self = static_cast<int>(out_.objects.size());
    out_.objects.push_back({});
    ObjectPrototype proto;
    proto.name = name;
    proto.parent = parent;

    FieldReader reader(decl, where, name, references_);
    reader.skip("name");
    reader.skip("each");
    reader.read("active", proto.active);
    reader.read("position", proto.rect.position);
    reader.read("size", proto.rect.size);
    proto.rect.authoredPosition = proto.rect.position;

    for (auto [key, type] : kElementKeys)
      if (decl.contains(key)) {
        reader.skip(key);
        proto.components.push_back(makeComponent(type, decl.at(key), where + ": " + std::string(key), name));
      }
    if (auto list = decl.find("components"); list != decl.end()) {
      reader.skip("components");
      if (!list->is_array()) reader.fail("components", "expected a list of components");
      for (std::size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        std::string cwhere = where + ": components[" + std::to_string(i) + "]";
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string())
          throw ContentError(cwhere + ": a component is an object with a \"type\"");
        proto.components.push_back(makeComponent(type->get<std::string>(), c, cwhere, name));
      }
    }
    auto children = decl.find("children");
    if (children != decl.end()) {
      reader.skip("children");
      if (!children->is_array()) reader.fail("children", "expected a list of objects");
    }
    reader.finish();
    out_.objects[static_cast<std::size_t>(self)] = std::move(proto);

    if (children != decl.end())
      for (std::size_t i = 0; i < children->size(); ++i)
        parseDeclaration((*children)[i], self, path + ".children[" + std::to_string(i) + "]", file);
  }

  std::unique_ptr<Component> makeComponent(std::string_view type, const json& fields,
                                           const std::string& where, const std::string& objectName) {
    auto component = registry_.create(type);
    if (!component) {
      std::string hint = nearestWord(type, registry_.names());
      throw ContentError(where + ": unknown component type \"" + std::string(type) + "\"" +
                         (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
    }
    if (!fields.is_object()) throw ContentError(where + ": expected an object of settings");
    FieldReader reader(fields, where, objectName, references_);
    reader.skip("type");
    component->configure(reader);
    reader.finish();
    return component;
  }

  void checkReferences() const {
    std::vector<std::string> names;
    for (const auto& [where, target] : references_) {
      if (out_.index.contains(target)) continue;
      if (names.empty())
        for (const auto& o : out_.objects) names.push_back(o.name);
      std::string hint = nearestWord(target, names);
      throw ContentError(where + ": no object named \"" + target + "\" in this scene" +
                         (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
    }
  }

  std::filesystem::path file_;
  const ComponentRegistry& registry_;
  ScenePrototype& out_;
  std::vector<std::pair<std::string, std::string>> references_;
  int includeDepth_ = 0;
};

}  // namespace

std::unique_ptr<ScenePrototype> parseSceneFile(const std::filesystem::path& file, std::string name,
                                               const ComponentRegistry& registry) {
  json root = readJson(file);
  auto prototype = std::make_unique<ScenePrototype>();
  prototype->name = std::move(name);
  prototype->file = file;
  SceneParser(file, registry, *prototype).parse(root);
  return prototype;
}

}  // namespace platform
