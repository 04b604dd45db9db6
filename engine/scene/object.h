#pragma once
// Every engine object (scene objects and components) has a generational id. A Ref<T>
// holds that id, never a pointer: once the object is destroyed the slot's generation
// moves on and every Ref to it reads null. Ids are never reused with the same generation.
#include <cstdint>
#include <functional>

namespace ember {

struct ObjectId {
  uint32_t index = 0;       ///< 0 is the null id
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectId&) const = default;
  /// Generation and index in one number: a map key that never names a later object in the
  /// same slot.
  uint64_t key() const { return (uint64_t{generation} << 32) | index; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  /// The live object with this id, or null once it is gone.
  static Object* find(ObjectId id);
  /// How many objects are alive (for leak checks in tests).
  static size_t liveCount();

 protected:
  /// Gives the id up before the memory goes: find() and every Ref read null from now on.
  /// For an owner that must keep the memory a little longer (a walk may still read it).
  void retire();

 private:
  ObjectId id_;
  bool retired_ = false;
};

/// A weak handle to an engine object: null when unset or once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
  Ref(T& object) : id_(object.id()) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const { return static_cast<T*>(Object::find(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the handle was ever set, even if the object is gone now.
  bool isSet() const { return static_cast<bool>(id_); }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  /// The object as a more derived type, or null when it is not one.
  template <class U>
  U* as() const {
    return dynamic_cast<U*>(get());
  }

  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  ObjectId id_;
};

}  // namespace ember
