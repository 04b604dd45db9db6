#include "engine/data/type_info.h"

#include "engine/data/checker.h"
#include "engine/data/read_context.h"

namespace ember {

FieldPlace TypeInfo::placeOfField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (size_t i = 0; i < t->fields.size(); ++i)
      if (t->fields[i].name == fieldName) return {t, i};
  return {};
}

void TypeInfo::readField(const FieldPlace& place, void* object, const Json& value, ReadContext& ctx) const {
  for (const TypeInfo* t = this; t != place.declaredBy; t = t->base) object = t->toBase(object);
  place.declaredBy->fields[place.index].read(object, value, ctx);
}

std::function<void(Component&)> TypeInfo::findMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const MethodInfo& m : t->methods)
      if (m.name == methodName) {
        auto call = m.call;
        auto cast = t->fromComponent;
        return [call, cast](Component& c) { call(cast(c)); };
      }
  }
  return {};
}

bool TypeInfo::isNamed(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

void TypeInfo::runChecks(const void* object, Checker& checker) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const CheckInfo& c : t->checks) c.run(object, checker);
    if (t->base) object = t->toBase(const_cast<void*>(object));
  }
}

bool TypeInfo::hasChecks() const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (!t->checks.empty()) return true;
  return false;
}

const std::string* EnumInfo::nameOf(int value) const {
  for (auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

const int* EnumInfo::valueOf(std::string_view valueName) const {
  for (auto& [n, v] : values)
    if (n == valueName) return &v;
  return nullptr;
}

void readFields(const TypeInfo& type, void* object, const Json& fields, ReadContext& ctx) {
  if (!fields.is_object()) {
    ctx.fault(std::string("expected an object of fields, found ") + jsonKind(fields));
    return;
  }
  for (auto& [key, value] : fields.items()) {
    auto scope = ctx.field(key);
    const FieldPlace place = type.placeOfField(key);
    if (!place.declaredBy) {
      ctx.fault("unknown field");
      continue;
    }
    type.readField(place, object, value, ctx);
  }
}

}  // namespace ember
