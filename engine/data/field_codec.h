#pragma once
// Field codecs: how a JSON value is read into a field of each supported C++ type.
//   bool; int32_t and uint32_t (range-checked); float; std::string; glm::vec2/vec3/vec4 as [x, y, ...];
//   glm::quat as Euler degrees [x, y, z]; registered enumerations by value name or number;
//   registered records as objects; std::vector<X> of any of these as lists.
// References, layer masks, prefab and asset-record fields have their codecs next to their
// types, bindings in binding_codec.h; meshes, materials and animator controllers in
// mesh_file.h, material_file.h and controller_file.h. Every reader reports what it found wrong
// through the ReadContext and leaves the field as it was.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/json.h"
#include "engine/data/read_context.h"

namespace ember {

/// No position, scale, speed or time of a scene comes near this; a value past it (or one a float
/// cannot hold) would leave an object where no level can reach it.
inline constexpr double kLargestSceneNumber = 1e6;

/// Whether `value` is a list of exactly `count` numbers.
bool isNumberList(const Json& value, size_t count);

/// The fault for a JSON number past kLargestSceneNumber either way, or empty.
std::string numberTooLarge(const Json& number);

/// Reads a registered record (a JSON object of its fields) into `object`.
void readRecord(std::type_index type, void* object, const Json& value, ReadContext& ctx);
/// Reads a registered enumeration value; false (after a fault) when it is not one.
bool readEnum(std::type_index type, const Json& value, ReadContext& ctx, int& out);

/// The primary template covers registered records.
template <class T>
struct FieldCodec {
  static_assert(std::is_class_v<T>, "no field codec for this type; use int, float, bool, an enum or a record");
  static void read(T& field, const Json& value, ReadContext& ctx) { readRecord(typeid(T), &field, value, ctx); }
};

template <>
struct FieldCodec<bool> {
  static void read(bool& field, const Json& value, ReadContext& ctx);
};
template <>
struct FieldCodec<int32_t> {
  static void read(int32_t& field, const Json& value, ReadContext& ctx);
};
template <>
struct FieldCodec<uint32_t> {
  static void read(uint32_t& field, const Json& value, ReadContext& ctx);
};
template <>
struct FieldCodec<float> {
  static void read(float& field, const Json& value, ReadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
  static void read(std::string& field, const Json& value, ReadContext& ctx);
};
template <>
struct FieldCodec<glm::vec2> {
  static void read(glm::vec2& field, const Json& value, ReadContext& ctx);
};
template <>
struct FieldCodec<glm::vec3> {
  static void read(glm::vec3& field, const Json& value, ReadContext& ctx);
};
template <>
struct FieldCodec<glm::vec4> {
  static void read(glm::vec4& field, const Json& value, ReadContext& ctx);
};
/// Authored as Euler degrees [x, y, z], applied z, then x, then y.
template <>
struct FieldCodec<glm::quat> {
  static void read(glm::quat& field, const Json& value, ReadContext& ctx);
};

template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  static void read(E& field, const Json& value, ReadContext& ctx) {
    int v = 0;
    if (readEnum(typeid(E), value, ctx, v)) field = static_cast<E>(v);
  }
};

/// A list; it replaces the field's entries. Its size is fixed before the entries are read so
/// that references deferred into them keep their place.
template <class X>
struct FieldCodec<std::vector<X>> {
  static void read(std::vector<X>& field, const Json& value, ReadContext& ctx) {
    if (!value.is_array()) {
      ctx.fault(std::string("expected a list, found ") + jsonKind(value));
      return;
    }
    field.clear();
    field.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      auto scope = ctx.index(i);
      FieldCodec<X>::read(field[i], value[i], ctx);
    }
  }
};

}  // namespace ember
