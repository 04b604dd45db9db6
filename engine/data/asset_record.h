#pragma once
// A field naming a registered record kept in its own JSON file under assets/, shared by
// every field that names the same file:
//     {"record": "SO_Recepie", "fields": {"foodType": ["meat"], "foodCookStatus": "rare"}}
// The file's "record" must be the field's record type. Record files hold no references.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/data/assets.h"
#include "engine/data/field_codec.h"

namespace ember {

/// Reads a record file, which must hold the registered record type `type`, into `object`.
/// False after faults.
bool readRecordFile(AssetSource& source, std::type_index type, void* object, Faults& faults);

/// The loaded content of one record file, as cached by Assets.
template <class R>
struct RecordFile {
  R value{};
  static std::shared_ptr<RecordFile> load(AssetSource& source, Faults& faults) {
    auto file = std::make_shared<RecordFile>();
    return readRecordFile(source, typeid(R), &file->value, faults) ? file : nullptr;
  }
};

template <class R>
class AssetRecord {
 public:
  bool isSet() const { return file_ != nullptr; }
  explicit operator bool() const { return isSet(); }
  /// Null when unset.
  const R* get() const { return file_ ? &file_->value : nullptr; }
  const R* operator->() const { return get(); }
  const R& operator*() const { return file_->value; }
  /// The asset path it was read from.
  const std::string& path() const { return path_; }

  void set(std::string path, std::shared_ptr<const RecordFile<R>> file) {
    path_ = std::move(path);
    file_ = std::move(file);
  }
  bool operator==(const AssetRecord& other) const { return file_ == other.file_; }
  /// The record as a shared pointer that keeps its file alive; null when unset.
  std::shared_ptr<const R> shared() const {
    return file_ ? std::shared_ptr<const R>(file_, &file_->value) : nullptr;
  }

 private:
  std::string path_;
  std::shared_ptr<const RecordFile<R>> file_;
};

/// The asset path in `value` (a view of its text) if it is a readable one, else empty after a
/// fault at the field.
std::string_view readAssetPath(const Json& value, ReadContext& ctx);

template <class R>
struct FieldCodec<AssetRecord<R>> {
  static void read(AssetRecord<R>& field, const Json& value, ReadContext& ctx) {
    if (value.is_null()) {
      field.set({}, nullptr);
      return;
    }
    const std::string_view path = readAssetPath(value, ctx);
    if (path.empty()) return;
    auto file = ctx.assets().load<RecordFile<R>>(path, ctx.faults());
    if (!file) return ctx.fault("record file \"" + std::string(path) + "\" cannot be used: it has faults");
    field.set(std::string(path), std::move(file));
  }
};

/// A shared, read-only record from its own file; the pointer shares the cached file.
template <class R>
  requires std::is_class_v<R>
struct FieldCodec<std::shared_ptr<const R>> {
  static void read(std::shared_ptr<const R>& field, const Json& value, ReadContext& ctx) {
    AssetRecord<R> record;
    FieldCodec<AssetRecord<R>>::read(record, value, ctx);
    field = record.shared();
  }
};

}  // namespace ember
