#include "engine/scene/object.h"

#include <vector>

namespace ember {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null id
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& slot = t.slots[index];
  slot.object = this;
  ++slot.generation;
  id_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() { retire(); }

void Object::retire() {
  if (retired_) return;
  retired_ = true;
  Table& t = table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;  // every Ref to the old generation now reads null
  t.free.push_back(id_.index);
  --t.live;
}

Object* Object::find(ObjectId id) {
  if (!id) return nullptr;
  Table& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::liveCount() { return table().live; }

}  // namespace ember
