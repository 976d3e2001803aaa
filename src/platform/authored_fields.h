// platform/authored_fields.h — a component's authored fields, listed once: the scene file's reader sets
// each by its key, and the object references among them are bound once the scene is instantiated.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/field_reader.h"
#include "platform/object_ref.h"
#include "platform/word_table.h"

namespace platform {

class GameObject;
class SceneInstance;

// How a field's value is read beyond its type.
enum class FieldRule {
  Plain,
  NonNegative,  // durations, sizes and volumes
  Handler,      // the name of a registered button handler
  Asset,        // a file below the content's assets folder; the object's own name when not authored
};

// An authored field: its key in the scene file and the member it sets.
template <class Owner, class T, FieldRule Rule = FieldRule::Plain>
struct Field {
  std::string_view key;
  T Owner::*member;
};

// One of a fixed set of words, each standing for a value of the member; left out, the member keeps its
// initial value.
template <class Owner, class T, std::size_t N>
struct ChoiceField {
  std::string_view key;
  T Owner::*member;
  std::array<WordEntry<T>, N> words;
};

// Not authored: the object of the scene with this name, found when the scene is instantiated.
template <class Owner>
struct FoundField {
  std::string_view name;
  ObjectRef Owner::*member;
};

template <class Owner, class T>
constexpr Field<Owner, T> field(std::string_view key, T Owner::*member) {
  return {key, member};
}

template <class Owner, class T>
constexpr Field<Owner, T, FieldRule::NonNegative> nonNegative(std::string_view key, T Owner::*member) {
  return {key, member};
}

template <class Owner>
constexpr Field<Owner, std::string, FieldRule::Handler> handler(std::string_view key,
                                                                std::string Owner::*member) {
  return {key, member};
}

template <class Owner>
constexpr Field<Owner, std::string, FieldRule::Asset> asset(std::string_view key,
                                                            std::string Owner::*member) {
  return {key, member};
}

template <class Owner, class T, std::size_t N>
constexpr ChoiceField<Owner, T, N> choice(std::string_view key, T Owner::*member,
                                          const WordEntry<T> (&words)[N]) {
  ChoiceField<Owner, T, N> out{key, member, {}};
  for (std::size_t i = 0; i < N; ++i) out.words[i] = words[i];
  return out;
}

template <class Owner>
constexpr FoundField<Owner> found(std::string_view name, ObjectRef Owner::*member) {
  return {name, member};
}

namespace detail {

// The object a reference reads as: its name, and whether it is the one of that name its scene shows now.
std::string describeTarget(const GameObject& target);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Self, class Owner, class T, FieldRule Rule>
void readField(FieldReader& reader, Self& self, const Field<Owner, T, Rule>& f) {
  T& value = self.*f.member;
  if constexpr (Rule == FieldRule::NonNegative) {
    reader.readNonNegative(f.key, value);
  } else if constexpr (Rule == FieldRule::Handler) {
    reader.readHandler(f.key, value);
  } else if constexpr (Rule == FieldRule::Asset) {
    value = reader.objectName();
    reader.readAsset(f.key, value);
  } else if constexpr (IsOptional<T>::value) {
    // Left out, it stays unset.
    if (!reader.has(f.key)) return;
    typename T::value_type read{};
    reader.read(f.key, read);
    value = read;
  } else {
    reader.read(f.key, value);
  }
}

// The word standing for the member's initial value is the one a scene file leaving the key out gets.
template <class Self, class Owner, class T, std::size_t N>
void readField(FieldReader& reader, Self& self, const ChoiceField<Owner, T, N>& f) {
  T& value = self.*f.member;
  std::array<std::string_view, N> words{};
  for (std::size_t i = 0; i < N; ++i) words[i] = f.words[i].word;
  std::string word(words[0]);
  for (const WordEntry<T>& entry : f.words)
    if (entry.value == value) {
      word = entry.word;
      break;
    }
  reader.readChoice(f.key, word, words);
  value = lookup(f.words, word)->value;
}

template <class Self, class Owner>
void readField(FieldReader&, Self&, const FoundField<Owner>&) {}

template <class Self, class Owner, class T, FieldRule Rule>
void bindField(const SceneInstance& scene, Self& self, const Field<Owner, T, Rule>& f) {
  if constexpr (std::is_same_v<T, ObjectRef>) (self.*f.member).bind(scene);
}

template <class Self, class Owner, class T, std::size_t N>
void bindField(const SceneInstance&, Self&, const ChoiceField<Owner, T, N>&) {}

template <class Self, class Owner>
void bindField(const SceneInstance& scene, Self& self, const FoundField<Owner>& f) {
  ObjectRef& ref = self.*f.member;
  ref.name = f.name;
  ref.bind(scene);
}

template <class F>
struct BindsObject : std::false_type {};
template <class Owner, FieldRule Rule>
struct BindsObject<Field<Owner, ObjectRef, Rule>> : std::true_type {};
template <class Owner>
struct BindsObject<FoundField<Owner>> : std::true_type {};

}  // namespace detail

namespace detail {

// One field's value as text, for comparing components: a reference by the name it was authored with and
// the object it reads as.
template <class T>
void describeValue(std::string& out, const T& value) {
  if constexpr (IsOptional<T>::value) {
    if (value)
      describeValue(out, *value);
    else
      out += "unset";
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    out += std::to_string(static_cast<long long>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    out += std::to_string(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out += value;
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    for (char16_t c : value) out += std::to_string(static_cast<unsigned>(c)) + ".";
  } else if constexpr (std::is_same_v<T, Vec2>) {
    out += std::to_string(value.x) + "," + std::to_string(value.y);
  } else if constexpr (std::is_same_v<T, Color>) {
    out += std::to_string(value.r) + "," + std::to_string(value.g) + "," + std::to_string(value.b) + "," +
           std::to_string(value.a);
  } else if constexpr (std::is_same_v<T, ObjectRef>) {
    const GameObject* target = value.get();
    out += value.name + (target == nullptr ? "->none" : "->" + describeTarget(*target));
  } else {
    static_assert(!sizeof(T), "a field of a type that cannot be described");
  }
}

template <class Self, class Owner, class T, FieldRule Rule>
void describeField(std::string& out, const Self& self, const Field<Owner, T, Rule>& f) {
  out += std::string(f.key) + "=";
  describeValue(out, self.*f.member);
  out += ";";
}

template <class Self, class Owner, class T, std::size_t N>
void describeField(std::string& out, const Self& self, const ChoiceField<Owner, T, N>& f) {
  out += std::string(f.key) + "=";
  for (const WordEntry<T>& entry : f.words)
    if (entry.value == self.*f.member) out += entry.word;
  out += ";";
}

template <class Self, class Owner>
void describeField(std::string& out, const Self& self, const FoundField<Owner>& f) {
  out += std::string(f.name) + "=";
  describeValue(out, self.*f.member);
  out += ";";
}

}  // namespace detail

// Whether any of `fields` is an object reference, to be bound when the scene is instantiated.
template <class... Fields>
constexpr bool bindsAnyField(const std::tuple<Fields...>&) {
  return (detail::BindsObject<Fields>::value || ...);
}

// Reads every field of `fields` that the scene file gives, in their order.
template <class Self, class... Fields>
void readFields(FieldReader& reader, Self& self, const std::tuple<Fields...>& fields) {
  std::apply([&](const Fields&... f) { (detail::readField(reader, self, f), ...); }, fields);
}

// Every field of `fields` with its value, "key=value;" in their order.
template <class Self, class... Fields>
void describeFields(std::string& out, const Self& self, const std::tuple<Fields...>& fields) {
  std::apply([&](const Fields&... f) { (detail::describeField(out, self, f), ...); }, fields);
}

// Binds every object reference among `fields` to its object in `scene`.
template <class Self, class... Fields>
void bindFields(const SceneInstance& scene, Self& self, const std::tuple<Fields...>& fields) {
  std::apply([&](const Fields&... f) { (detail::bindField(scene, self, f), ...); }, fields);
}

}  // namespace platform
