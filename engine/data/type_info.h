#pragma once
// What the registry knows of one authored type: its name, how to make one (components),
// its fields with their readers, its bindable methods and its authored-data rules.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/json.h"

namespace ember {

class Checker;
class Component;
class ReadContext;

struct FieldInfo {
  std::string name;
  /// Reads `value` into the field of `object`, a pointer to the type that declared the field.
  std::function<void(void* object, const Json& value, ReadContext& ctx)> read;
};

struct MethodInfo {
  std::string name;
  /// Calls the method on `object`, a pointer to the type that declared it.
  std::function<void(void* object)> call;
};

struct CheckInfo {
  std::function<void(const void* object, Checker& checker)> run;
};

class TypeInfo;

/// Where a field named in authored data lies: the type that declares it (the type searched or
/// one of its bases) and its place among that type's fields. `declaredBy` is null when no such
/// field exists.
struct FieldPlace {
  const TypeInfo* declaredBy = nullptr;
  size_t index = 0;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index type, bool component) : name(std::move(name)), type(type), component(component) {}

  std::string name;
  std::type_index type;
  bool component;
  /// Components only: a new instance; whether a component is one of this type; the
  /// pointer to this type inside a component of it.
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::function<void*(Component&)> fromComponent;
  /// Records only: a new value-initialised record.
  std::function<std::shared_ptr<void>()> makeRecord;

  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<CheckInfo> checks;
  /// The base type whose fields and methods this type inherits, and the pointer cast to it.
  const TypeInfo* base = nullptr;
  std::function<void*(void*)> toBase;

  /// Where the field named `fieldName` lies, here or in a base: looked up once, read many times.
  FieldPlace placeOfField(std::string_view fieldName) const;
  /// Reads `value` into the field at `place` (found on this type) of `object`, a pointer to this type.
  void readField(const FieldPlace& place, void* object, const Json& value, ReadContext& ctx) const;
  /// The method named `name` here or in a base, bound to be called on a component of this type;
  /// empty when there is none.
  std::function<void(Component&)> findMethod(std::string_view methodName) const;
  /// This type or one of its bases is named `typeName`.
  bool isNamed(std::string_view typeName) const;
  /// Runs this type's and its bases' rules on `object`.
  void runChecks(const void* object, Checker& checker) const;
  /// Whether this type or a base has rules at all.
  bool hasChecks() const;
};

struct EnumInfo {
  std::string name;
  std::type_index type;
  std::vector<std::pair<std::string, int>> values;

  const std::string* nameOf(int value) const;
  const int* valueOf(std::string_view valueName) const;
};

/// The registered name of a type, or its C++ name when it is not registered.
std::string typeName(std::type_index type);

/// Reads a JSON object into a registered record (or a component's fields); faults name the
/// unknown fields and what each field reader found wrong.
void readFields(const TypeInfo& type, void* object, const Json& fields, ReadContext& ctx);

}  // namespace ember
