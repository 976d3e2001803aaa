// Scene files: a tree of objects, each with its elements and components. Like objects are declared
// once as a collection: "each": "BGM{01..44}" makes BGM01 … BGM44, and "{n}" / "{name}" in any string
// of the declaration stand for the number and the name of each one.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/component_registry.h"
#include "platform/content_error.h"
#include "platform/field_reader.h"
#include "platform/frame_slot.h"
#include "platform/handler_registry.h"
#include "platform/json_file.h"
#include "platform/scene_library.h"

namespace platform {
namespace {

using nlohmann::json;

// Object keys that are shorthand for one element component.
constexpr std::pair<std::string_view, std::string_view> kElementKeys[] = {
    {"image", "Image"},      {"text", "Text"},         {"button", "Button"},
    {"input", "InputField"}, {"audio", "AudioSource"}, {"movie", "Movie"},
};

// One object a declaration makes. An empty `number` tells parseDeclaration to use the declaration
// as written, without filling in placeholders.
struct Expansion {
  std::string name;
  std::string number;  // the "{n}" of a collection member; empty for a single object
};

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement that contains the searched word
  // is not replaced again and the loop ends.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Returns a deep copy of the declaration with both placeholders filled in, in string values at
// every depth. Object keys and values of other kinds are copied as they are.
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

// A few ranges typed one digit too long must not make a scene that takes minutes and gigabytes to load.
constexpr std::size_t kMaxSceneObjects = 100000;

// Where the braces of a pattern stand and what they hold. The bounds are kept as text too, because
// expandPattern takes the zero padding from the way the first one is written.
struct PatternRange {
  std::size_t open = std::string::npos;  // npos: the pattern holds no range and names one object
  std::size_t close = 0;
  std::string from, to;  // the bounds as written
  int first = 0, last = 0;

  std::uint64_t members() const {
    // Widened before the subtraction, since a count can exceed an int: {0..2147483647} has
    // 2147483648 members. It relies on first <= last, which readRange has checked, so call it only
    // when readRange returned no fault.
    return open == std::string::npos ? 1 : static_cast<std::uint64_t>(std::int64_t{last} - first + 1);
  }
};

// Finds the "{01..29}" of a pattern; the fault, or empty when the pattern is sound.
std::string readRange(const std::string& pattern, PatternRange& range) {
  range.open = pattern.find('{');
  if (range.open == std::string::npos) return "";
  range.close = pattern.find('}', range.open);
  // Searched from the brace on, so dots earlier in the name do not count. Dots after the closing
  // brace are refused just below.
  auto dots = pattern.find("..", range.open);
  if (range.close == std::string::npos || dots == std::string::npos || dots > range.close)
    return "pattern \"" + pattern + "\" must hold one range like {01..29}";
  // For "Haikei{01..29}" open is 6, dots 9 and close 13: `from` is the 2 characters at 7, "01",
  // and `to` the 2 characters at 11, "29".
  range.from = pattern.substr(range.open + 1, dots - range.open - 1);
  range.to = pattern.substr(dots + 2, range.close - dots - 2);
  auto whole = [](const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so "1a" is caught only by
    // comparing `end`. A number too large for an int comes back as an error.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
  };
  if (!whole(range.from, range.first) || !whole(range.to, range.last) || range.first > range.last)
    return "pattern \"" + pattern + "\" must hold a range of whole numbers like {01..29}";
  return "";
}

// How many objects a declaration makes with all its children, counted without making them and capped
// just above the limit. The children's "{n}" and "{name}" are not filled in yet; a range that needs
// them counts as one, and is counted again when its parent's members are made.
std::uint64_t declaredObjects(const json& decl) {
  constexpr std::uint64_t cap = kMaxSceneObjects + 1;
  // An include counts as nothing here; the objects of its file are counted when include() passes
  // them to parseDeclaration.
  if (!decl.is_object() || decl.contains("include")) return 0;
  auto membersOf = [](const json& pattern) -> std::uint64_t {
    if (!pattern.is_string()) return 0;
    PatternRange range;
    // The placeholders become a plain letter so that their braces are not taken for the range:
    // "A{n}_{1..3}" is read as "Ax_{1..3}" and counts as 3.
    std::string text = replaceAll(replaceAll(pattern.get<std::string>(), "{n}", "x"), "{name}", "x");
    return readRange(text, range).empty() ? range.members() : 1;
  };
  std::uint64_t members = 1;
  if (auto each = decl.find("each"); each != decl.end() && each->is_array()) {
    members = 0;
    // Capped at each step, so a long list of huge ranges cannot overflow the sum.
    for (const json& pattern : *each) members = std::min(cap, members + membersOf(pattern));
  } else if (each != decl.end()) {
    members = membersOf(*each);
  }
  // Starts at one for the object itself. A collection of 44 with two single children counts 44 * 3
  // = 132.
  std::uint64_t perMember = 1;
  if (auto children = decl.find("children"); children != decl.end() && children->is_array())
    for (const json& child : *children) perMember = std::min(cap, perMember + declaredObjects(child));
  // The product fits in 64 bits: one range has at most 2^32 members, and perMember is at most
  // 100001.
  return std::min(cap, members * perMember);
}

// "frame": the part of the page frame the object is drawn in, one of the words of kFrameSlotNames.
void readFrameSlot(FieldReader& reader, FrameSlot& slot) {
  // Without the key the slot keeps the value it came with.
  if (!reader.has("frame")) return;
  // Built once, on first use, from the same table that frameSlotNamed stands for, so that the
  // accepted words are not listed a second time here.
  static const auto words = [] {
    std::array<std::string_view, kFrameSlotNames.size()> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = kFrameSlotNames[i].name;
    return all;
  }();
  std::string word;
  reader.readChoice("frame", word, words);
  slot = frameSlotNamed(word).value_or(FrameSlot::Stage);
}

// Turns the JSON tree into the flat list of a ScenePrototype, depth first: an object is appended
// before its children, which name it by index. SceneInstance relies on that order to find each
// parent already made. References to objects and handlers are gathered on the way and checked at
// the end. A fault is thrown as ContentError and leaves the output half filled, so the caller must
// drop it.
class SceneParser {
 public:
  SceneParser(std::filesystem::path file, const ComponentRegistry& registry, const HandlerRegistry& handlers,
              ScenePrototype& out)
      : file_(std::move(file)), registry_(registry), handlers_(handlers), out_(out) {}

  void parse(const json& root) {
    if (!root.is_object()) fail("", "a scene file holds one JSON object with the key \"objects\"");
    for (const auto& [key, value] : root.items())
      if (key != "objects" && key != "description")
        fail("", "unknown key \"" + key + "\" (expected \"objects\")");
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) fail("", "\"objects\" must be a list of objects");
    // A parent of -1 marks a root of the scene.
    for (std::size_t i = 0; i < objects->size(); ++i)
      parseDeclaration((*objects)[i], -1, "objects[" + std::to_string(i) + "]", file_);
    // Has to wait for the whole tree, since an object may refer to one declared further down or in
    // an include.
    checkReferences();
  }

 private:
  [[noreturn]] void fail(const std::string& path, const std::string& message) const {
    fail(file_, path, message);
  }
  // Takes the file explicitly, because a fault inside an include must name the included file and
  // not the scene that pulled it in.
  [[noreturn]] static void fail(const std::filesystem::path& file, const std::string& path,
                                const std::string& message) {
    throw ContentError(file.string() + (path.empty() ? "" : ": " + path) + ": " + message);
  }

  std::vector<Expansion> expand(const json& decl, const std::string& path,
                                const std::filesystem::path& file) {
    auto name = decl.find("name");
    auto each = decl.find("each");
    // The two tests are equal when both keys are present or both are absent, and either case is
    // refused.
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
    PatternRange range;
    if (std::string fault = readRange(pattern, range); !fault.empty()) fail(file, path, fault);
    if (range.open == std::string::npos) {
      // A pattern without braces is its own number, so with "each": ["Left", "Right"] both "{n}"
      // and "{name}" give "Left" for the first member. The number is not empty, so the
      // placeholders do get filled in.
      out.push_back({pattern, pattern});
      return;
    }
    // Only a leading zero asks for padding: "01" gives width 2, while "1" and a lone "0" give 0.
    // Padding never shortens, so {08..100} runs 08, 09, 10 and on to 100.
    std::size_t width = range.from.size() > 1 && range.from[0] == '0' ? range.from.size() : 0;
    // Counted in 64 bits: the last bound may be the largest int.
    for (std::int64_t n = range.first; n <= range.last; ++n) {
      std::string number = std::to_string(n);
      if (number.size() < width) number.insert(0, width - number.size(), '0');
      out.push_back({pattern.substr(0, range.open) + number + pattern.substr(range.close + 1), number});
    }
  }

  // Places one entry of an object list under `parent`: an include, a single object or every member
  // of a collection. Children come back here through parseObject, so nesting is plain recursion.
  void parseDeclaration(const json& decl, int parent, const std::string& path,
                        const std::filesystem::path& file) {
    if (!decl.is_object()) fail(file, path, "an object declaration must be a JSON object");
    if (decl.contains("include")) return include(decl, parent, path, file);
    // Checked before any of it is made: a few nested ranges can declare millions of objects.
    if (out_.objects.size() + declaredObjects(decl) > kMaxSceneObjects) {
      auto each = decl.find("each");
      auto name = decl.find("name");
      std::string what = each != decl.end()   ? "collection " + jsonExcerpt(*each)
                         : name != decl.end() ? "object " + jsonExcerpt(*name) + " with its children"
                                              : "this object with its children";
      fail(file, path,
           what + " would make the scene hold more than " + std::to_string(kMaxSceneObjects) + " objects");
    }
    for (const Expansion& e : expand(decl, path, file)) {
      if (e.number.empty()) {
        parseObject(decl, e.name, parent, path, file);
      } else {
        // The children are filled in along with their parent, before their own ranges are
        // expanded. Under member 2 of an outer collection, a child's "B{n}_{1..3}" becomes
        // "B2_{1..3}", and any "{n}" in that child's other strings is the outer 2 as well, not the
        // child's own number.
        json object = substitute(decl, e);
        parseObject(object, e.name, parent, path, file);
      }
    }
  }

  // {"include": "shared/story_stage.json"} places the objects of another file here, so that scenes
  // which show the same stage share one declaration of it.
  void include(const json& decl, int parent, const std::string& path, const std::filesystem::path& file) {
    if (decl.size() != 1 || !decl["include"].is_string())
      fail(file, path, "an include holds only \"include\": \"FILE\" (a path below the scenes folder)");
    // Normalizing moves any leftover ".." to the front: "shared/../../x.json" becomes "../x.json".
    // That is why looking at the first element is enough below.
    std::filesystem::path relative =
        std::filesystem::path(decl["include"].get<std::string>()).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
      fail(file, path, "include \"" + decl["include"].get<std::string>() + "\" is outside the scenes folder");
    // Tested before the depth is raised, so eight nested includes are accepted and the ninth
    // fails. A file that includes itself ends here instead of recursing without end.
    if (includeDepth_ >= 8) fail(file, path, "includes nest more than 8 deep (does a file include itself?)");
    // Resolved from the folder of the scene being parsed, not of the including file, so a path
    // means the same at any depth.
    std::filesystem::path included = file_.parent_path() / relative;
    json root = readJsonFile(included);
    auto objects = root.is_object() ? root.find("objects") : root.end();
    if (objects == root.end() || !objects->is_array())
      fail(included, "", "an included file holds {\"objects\": [...]}");
    ++includeDepth_;
    // The included objects go under the includer's parent, and their paths start again at
    // "objects[0]" beside the included file's name. Their text is read fresh from that file, so a
    // collection around the include does not fill in their placeholders.
    for (std::size_t i = 0; i < objects->size(); ++i)
      parseDeclaration((*objects)[i], parent, "objects[" + std::to_string(i) + "]", included);
    --includeDepth_;
  }

  void parseObject(const json& decl, const std::string& name, int parent, const std::string& path,
                   const std::filesystem::path& file) {
    std::string where = file.string() + ": " + path + " (\"" + name + "\")";
    // Names are unique over the whole scene, includes and collection members too, because lookups
    // by name go through this one index. The position stored is the one the push_back below takes.
    if (auto [it, fresh] = out_.index.emplace(name, static_cast<int>(out_.objects.size())); !fresh)
      throw ContentError(where + ": duplicate object name \"" + name + "\"");
    int self = static_cast<int>(out_.objects.size());
    out_.objects.push_back({});
    ObjectPrototype proto;
    proto.name = name;
    proto.parent = parent;

    // Each reader shares references_, which is how the names met in fields reach checkReferences.
    FieldReader reader(decl, where, name, references_);
    reader.skip("name");
    reader.skip("each");
    reader.read("active", proto.active);
    reader.read("position", proto.rect.position);
    reader.readNonNegative("size", proto.rect.size);
    // Copied after the reads, so it holds the position from the file and not the default.
    proto.rect.authoredPosition = proto.rect.position;
    readFrameSlot(reader, proto.frame);

    // Components from shorthand keys come first, in the order of kElementKeys and not of the JSON:
    // an object with "text" and then "image" gets its Image before its Text. Those of the
    // "components" list follow in their own order.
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
    // Only checked here, so that a wrong type is reported with the object's other faults. The
    // children are parsed once the object itself is complete.
    auto children = decl.find("children");
    if (children != decl.end()) {
      reader.skip("children");
      if (!children->is_array()) reader.fail("children", "expected a list of objects");
    }
    reader.finish();
    // Stored by index, and the children are given the index too: parsing them appends to the same
    // vector, which may move its elements.
    out_.objects[static_cast<std::size_t>(self)] = std::move(proto);

    if (children != decl.end())
      for (std::size_t i = 0; i < children->size(); ++i)
        parseDeclaration((*children)[i], self, path + ".children[" + std::to_string(i) + "]", file);
  }

  // Creates a component by its type name and lets it read its own settings. Both the shorthand
  // keys and the "components" list end here; "type" is skipped because the caller has already used
  // it.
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
    for (const auto& [where, target] : references_.objects) {
      if (out_.index.contains(target)) continue;
      // Gathered only for the hint of the first missing name. unknown() throws, so the list is
      // filled at most once.
      for (const auto& o : out_.objects) names.push_back(o.name);
      unknown(where, "no object named \"" + target + "\" in this scene", target, names);
    }
    for (const auto& [where, handler] : references_.handlers)
      if (handlers_.find(handler) == nullptr)
        unknown(where, "no handler named \"" + handler + "\"", handler, handlers_.names());
  }

  [[noreturn]] static void unknown(const std::string& where, const std::string& message,
                                   const std::string& name, const std::vector<std::string>& known) {
    std::string hint = nearestWord(name, known);
    throw ContentError(where + ": " + message + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
  }

  std::filesystem::path file_;
  const ComponentRegistry& registry_;
  const HandlerRegistry& handlers_;
  ScenePrototype& out_;
  // Filled by the readers during the parse and read only by checkReferences.
  SceneReferences references_;
  int includeDepth_ = 0;
};

}  // namespace

// Reads, parses and plans one scene. Any fault leaves as an exception before the return, so a
// caller never receives a partly built prototype.
std::unique_ptr<ScenePrototype> parseSceneFile(const std::filesystem::path& file, std::string name,
                                               const ComponentRegistry& registry,
                                               const HandlerRegistry& handlers) {
  json root = readJsonFile(file);
  auto prototype = std::make_unique<ScenePrototype>();
  prototype->name = std::move(name);
  prototype->file = file;
  SceneParser(file, registry, handlers, *prototype).parse(root);
  // Comes last because it works out the child lists and slots from the finished object list, and
  // asks every component whether it binds objects.
  prototype->planLoads();
  return prototype;
}

}  // namespace platform
