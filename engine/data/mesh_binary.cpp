#include "engine/data/mesh_binary.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace ember {
namespace {

static_assert(std::endian::native == std::endian::little, "mesh binaries are read in place as little-endian");

constexpr std::string_view kMagic = "EMBERMSH";
constexpr uint32_t kVersion = 1;

/// A cursor over the bytes that refuses to read past their end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool failed() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  size_t at() const { return at_; }

  void fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
  }
  template <class T>
  T scalar(const char* what) {
    T value{};
    if (!take(&value, sizeof value, what)) return T{};
    return value;
  }
  std::string string(const char* what) {
    const uint32_t size = scalar<uint32_t>(what);
    std::string text(size <= left() ? size : 0, '\0');
    if (size > left()) fail(std::string(what) + " runs past the end of the file");
    else take(text.data(), size, what);
    return text;
  }
  /// A u32 count, then that many fixed-size records.
  template <class T>
  std::vector<T> records(const char* what) {
    const uint32_t count = scalar<uint32_t>(what);
    std::vector<T> out;
    if (failed()) return out;
    if (count > left() / sizeof(T)) {
      fail(std::string(what) + ": " + std::to_string(count) + " entries run past the end of the file");
      return out;
    }
    out.resize(count);
    take(out.data(), count * sizeof(T), what);
    return out;
  }
  /// Records of floats (vec2, vec3), each of them finite.
  template <class Vec>
  std::vector<Vec> vectors(const char* what) {
    std::vector<Vec> out = records<Vec>(what);
    constexpr size_t kWidth = sizeof(Vec) / sizeof(float);
    const float* f = reinterpret_cast<const float*>(out.data());
    for (size_t i = 0; i < out.size() * kWidth; ++i)
      if (!std::isfinite(f[i])) {
        fail(std::string(what) + ": entry " + std::to_string(i / kWidth) + " is not a finite number");
        break;
      }
    return out;
  }

 private:
  size_t left() const { return bytes_.size() - at_; }
  bool take(void* out, size_t size, const char* what) {
    if (failed()) return false;
    if (size > left()) {
      fail(std::string(what) + " runs past the end of the file");
      return false;
    }
    if (size == 0) return true;  // an empty array's data() may be null, which memcpy may not see
    std::memcpy(out, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }

  std::string_view bytes_;
  size_t at_ = 0;
  std::string problem_;
};

static_assert(sizeof(glm::vec3) == 3 * sizeof(float) && sizeof(glm::vec2) == 2 * sizeof(float));
static_assert(sizeof(SubMesh) == 2 * sizeof(uint32_t));

}  // namespace

uint64_t meshSourceHash(std::string_view bytes) {
  // Eight bytes a step, the last step zero-padded, then the length: fast enough to check every
  // binary against its JSON at each load. It guards against edits, not against forgery.
  constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t hash = 0xcbf29ce484222325ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = std::rotl(hash ^ word, 23) * kPrime;
  }
  uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  hash = std::rotl(hash ^ tail, 23) * kPrime;
  return (hash ^ bytes.size()) * kPrime;
}

MeshBinaryRead readMeshBinary(std::string_view bytes, std::optional<std::string_view> source, Mesh& mesh) {
  MeshBinaryRead result;
  if (!bytes.starts_with(kMagic)) {
    result.problem = "does not start with \"EMBERMSH\"";
    return result;
  }
  Reader in(bytes.substr(kMagic.size()));
  const uint32_t version = in.scalar<uint32_t>("the version");
  const uint64_t sourceLength = in.scalar<uint64_t>("the source length");
  const uint64_t sourceHash = in.scalar<uint64_t>("the source hash");
  if (!in.failed() && version != kVersion) {
    result.problem = "is version " + std::to_string(version) + "; this build reads version " + std::to_string(kVersion);
    return result;
  }
  if (!in.failed() && source && (sourceLength != source->size() || sourceHash != meshSourceHash(*source))) {
    result.outcome = MeshBinaryRead::Outcome::Stale;
    return result;
  }
  Mesh read;
  read.name = in.string("the name");
  read.positions = in.vectors<glm::vec3>("positions");
  read.normals = in.vectors<glm::vec3>("normals");
  read.uvs = in.vectors<glm::vec2>("uvs");
  read.indices = in.records<uint32_t>("indices");
  read.subMeshes = in.records<SubMesh>("subMeshes");
  const uint32_t shapes = in.scalar<uint32_t>("the blend shape count");
  // Each blend shape takes at least its four counts and its weight.
  if (!in.failed() && shapes > (bytes.size() - kMagic.size() - in.at()) / 20)
    in.fail("blendShapes: " + std::to_string(shapes) + " entries run past the end of the file");
  for (uint32_t i = 0; i < shapes && !in.failed(); ++i) {
    BlendShape shape;
    shape.name = in.string("a blend shape's name");
    shape.positionDeltas = in.vectors<glm::vec3>("positionDeltas");
    shape.normalDeltas = in.vectors<glm::vec3>("normalDeltas");
    shape.fullWeight = in.scalar<float>("fullWeight");
    if (!in.failed() && !std::isfinite(shape.fullWeight)) in.fail("fullWeight is not a finite number");
    read.blendShapes.push_back(std::move(shape));
  }
  if (!in.failed() && !in.atEnd()) in.fail("goes on after the last blend shape");
  if (in.failed()) {
    result.problem = in.problem();
    return result;
  }
  mesh = std::move(read);
  result.outcome = MeshBinaryRead::Outcome::Read;
  return result;
}

}  // namespace ember
