#include "engine/data/type_info.h"

#include "engine/data/checker.h"
#include "engine/data/read_context.h"

namespace ember {

const FieldInfo* TypeInfo::findField(std::string_view fieldName, void*& object) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
    if (t->base) object = t->toBase(object);
  }
  return nullptr;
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
    void* target = object;
    const FieldInfo* field = type.findField(key, target);
    if (!field) {
      ctx.fault("unknown field");
      continue;
    }
    field->read(target, value, ctx);
  }
}

}  // namespace ember
