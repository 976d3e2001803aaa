// platform/resources.h — packaged resources by name, each parsed once and kept for the process.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace platform {

class Resources {
 public:
  explicit Resources(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  // Serves resource `name` from `file` instead of content/NAME.json.
  void replace(const std::string& name, std::filesystem::path file) { overrides_[name] = std::move(file); }
  std::filesystem::path pathOf(const std::string& name) const;

  // From now on, load() of `name` returns `object` (a book reloaded while the game runs).
  template <class T>
  void put(const std::string& name, std::shared_ptr<const T> object) {
    cache_.insert_or_assign(name, Entry{typeid(T), std::move(object)});
  }

  // The first call parses the file; every later call returns the same object.
  template <class T>
  std::shared_ptr<const T> load(
      const std::string& name,
      const std::function<std::shared_ptr<const T>(const std::filesystem::path&)>& parse) {
    auto it = cache_.find(name);
    if (it != cache_.end() && it->second.type == typeid(T))
      return std::static_pointer_cast<const T>(it->second.object);
    auto object = parse(pathOf(name));
    cache_.insert_or_assign(name, Entry{typeid(T), object});
    return object;
  }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<const void> object;
  };
  std::filesystem::path contentDir_;
  std::map<std::string, std::filesystem::path> overrides_;
  std::map<std::string, Entry> cache_;
};

}  // namespace platform
