#include "engine/data/field_codec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/data/registry.h"

namespace ember {
namespace {

std::string expected(const std::string& what, const Json& value) {
  return "expected " + what + ", found " + jsonKind(value);
}


template <int N>
bool readFloats(const Json& value, ReadContext& ctx, float* out) {
  if (!isNumberList(value, N)) {
    ctx.fault("expected a list of " + std::to_string(N) + " numbers, found " +
              (value.is_array() ? "a list of " + std::to_string(value.size()) : std::string(jsonKind(value))));
    return false;
  }
  const Json::array_t& list = *value.get_ptr<const Json::array_t*>();
  for (int i = 0; i < N; ++i) {
    const std::string fault = numberTooLarge(list[static_cast<size_t>(i)]);
    if (!fault.empty()) {
      ctx.fault("entry " + std::to_string(i) + ": " + fault);
      return false;
    }
  }
  for (int i = 0; i < N; ++i) out[i] = list[static_cast<size_t>(i)].get<float>();
  return true;
}

}  // namespace

bool isNumberList(const Json& value, size_t count) {
  // The list itself rather than the library's iterators, which cost a call at each step: lists
  // of numbers are many of a scene's fields.
  const auto* list = value.get_ptr<const Json::array_t*>();
  return list && list->size() == count &&
         std::all_of(list->begin(), list->end(), [](const Json& v) { return v.is_number(); });
}

std::string numberTooLarge(const Json& number) {
  const double v = number.get<double>();
  if (std::isfinite(v) && std::abs(v) <= kLargestSceneNumber) return {};
  return number.dump() + " is too large: numbers here lie within -1e6 to 1e6";
}

void FieldCodec<bool>::read(bool& field, const Json& value, ReadContext& ctx) {
  if (!value.is_boolean()) return ctx.fault(expected("true or false", value));
  field = value.get<bool>();
}

void FieldCodec<int32_t>::read(int32_t& field, const Json& value, ReadContext& ctx) {
  if (!value.is_number_integer()) return ctx.fault(expected("an integer", value));
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                        : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) return ctx.fault(value.dump() + " is outside the 32-bit integer range");
  field = value.get<int32_t>();
}

void FieldCodec<uint32_t>::read(uint32_t& field, const Json& value, ReadContext& ctx) {
  if (!value.is_number_integer()) return ctx.fault(expected("an integer", value));
  const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max()
                                               : value.get<int64_t>() >= 0;
  if (!fits) return ctx.fault(value.dump() + " is outside the unsigned 32-bit integer range");
  field = value.get<uint32_t>();
}

void FieldCodec<float>::read(float& field, const Json& value, ReadContext& ctx) {
  if (!value.is_number()) return ctx.fault(expected("a number", value));
  if (const std::string fault = numberTooLarge(value); !fault.empty()) return ctx.fault(fault);
  field = value.get<float>();
}

void FieldCodec<std::string>::read(std::string& field, const Json& value, ReadContext& ctx) {
  if (!value.is_string()) return ctx.fault(expected("a string", value));
  field = value.get<std::string>();
}

void FieldCodec<glm::vec2>::read(glm::vec2& field, const Json& value, ReadContext& ctx) {
  glm::vec2 v;
  if (readFloats<2>(value, ctx, &v.x)) field = v;
}

void FieldCodec<glm::vec3>::read(glm::vec3& field, const Json& value, ReadContext& ctx) {
  glm::vec3 v;
  if (readFloats<3>(value, ctx, &v.x)) field = v;
}

void FieldCodec<glm::vec4>::read(glm::vec4& field, const Json& value, ReadContext& ctx) {
  glm::vec4 v;
  if (readFloats<4>(value, ctx, &v.x)) field = v;
}

void FieldCodec<glm::quat>::read(glm::quat& field, const Json& value, ReadContext& ctx) {
  glm::vec3 euler;
  if (readFloats<3>(value, ctx, &euler.x)) field = math::fromEuler(euler);
}

void readRecord(std::type_index type, void* object, const Json& value, ReadContext& ctx) {
  const TypeInfo* info = Registry::instance().find(type);
  if (!info) return ctx.fault(std::string("the field's type (") + type.name() + ") is not registered");
  if (!value.is_object()) return ctx.fault(expected("an object of " + info->name + " fields", value));
  readFields(*info, object, value, ctx);
  ctx.deferCheck(*info, object);
}

bool readEnum(std::type_index type, const Json& value, ReadContext& ctx, int& out) {
  const EnumInfo* info = Registry::instance().findEnum(type);
  if (!info) {
    ctx.fault(std::string("the field's enumeration (") + type.name() + ") is not registered");
    return false;
  }
  if (value.is_string()) {
    if (const int* v = info->valueOf(value.get<std::string>())) {
      out = *v;
      return true;
    }
    ctx.fault("\"" + value.get<std::string>() + "\" is not a " + info->name + " value");
    return false;
  }
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() &&
        info->nameOf(static_cast<int>(n))) {
      out = static_cast<int>(n);
      return true;
    }
    ctx.fault(std::to_string(n) + " is not a " + info->name + " value");
    return false;
  }
  ctx.fault(expected("a " + info->name + " value name or number", value));
  return false;
}

}  // namespace ember
