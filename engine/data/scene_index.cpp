#include "engine/data/scene_index.h"

#include <fstream>

#include "engine/data/json.h"

namespace ember {
namespace {

constexpr int64_t kMaxBuildIndex = 999;

// Walks the file's events until the value of the top-level "buildIndex", then stops the parse.
class BuildIndexReader final : public nlohmann::json_sax<Json> {
 public:
  std::optional<int64_t> index;
  bool found = false;  ///< the key was seen and its value read
  std::string syntaxError;

  bool null() override { return value(std::nullopt); }
  bool boolean(bool) override { return value(std::nullopt); }
  bool number_integer(number_integer_t v) override { return value(v); }
  bool number_unsigned(number_unsigned_t v) override {
    return value(v <= static_cast<number_unsigned_t>(kMaxBuildIndex) ? std::optional<int64_t>(static_cast<int64_t>(v))
                                                                     : std::nullopt);
  }
  bool number_float(number_float_t, const string_t&) override { return value(std::nullopt); }
  bool string(string_t&) override { return value(std::nullopt); }
  bool binary(binary_t&) override { return value(std::nullopt); }
  bool start_object(std::size_t) override { return open(); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    atIndex_ = depth_ == 1 && name == "buildIndex";
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    syntaxError = e.what();
    return false;
  }

 private:
  // A value at the key ends the walk; a structured one is not an index.
  bool value(std::optional<int64_t> v) {
    if (!atIndex_ || depth_ != 1) return true;
    index = v;
    found = true;
    return false;
  }
  bool open() {
    if (atIndex_ && depth_ == 1) return value(std::nullopt);
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }

  int depth_ = 0;
  bool atIndex_ = false;
};

}  // namespace

std::optional<int> SceneIndex::read(const AssetFolder& folder, const std::string& assetPath, Faults& faults) {
  std::string error;
  const std::filesystem::path* file = folder.resolve(assetPath, error);
  if (!file) {
    faults.add(assetPath, "", "", error);
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    faults.add(assetPath, "", "", "cannot be read");
    return std::nullopt;
  }
  BuildIndexReader reader;
  Json::sax_parse(in, &reader);
  if (!reader.found && !reader.syntaxError.empty()) {
    faults.add(assetPath, "", "", "not valid JSON: " + reader.syntaxError);
    return std::nullopt;
  }
  if (!reader.index || *reader.index < 0 || *reader.index > kMaxBuildIndex) {
    faults.add(assetPath, "", "buildIndex", "a scene needs a build index 0-999");
    return std::nullopt;
  }
  return static_cast<int>(*reader.index);
}

}  // namespace ember
