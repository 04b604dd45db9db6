#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_parse.h"

using namespace ember;

namespace {

std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

std::string nestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"a":)";
  return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

}  // namespace

TEST(JsonParseBounded, ReadsWhatFitsAndSaysWhyTheRestDoesNot) {
  struct Case {
    const char* name;
    std::string text;
    int maxDepth;
    const char* problem;  ///< part of the problem; empty when the text reads
  };
  const Case cases[] = {
      {"an object", R"({"b":[1,2,{"c":null}],"a":"x"})", kJsonMaxDepth, ""},
      {"a scalar", "12.5", kJsonMaxDepth, ""},
      {"arrays at the limit", nested(4), 4, ""},
      {"arrays past the limit", nested(5), 4, "is nested deeper than 4 levels"},
      {"objects past the limit", nestedObjects(5), 4, "is nested deeper than 4 levels"},
      {"100,000 deep", nested(100000), kJsonMaxDepth, "is nested deeper than 256 levels"},
      {"100,000 objects deep", nestedObjects(100000), kJsonMaxDepth, "is nested deeper than 256 levels"},
      {"a number no double holds", R"({"volume":1e999})", kJsonMaxDepth, "holds a number too large to read"},
      {"a negative one", "[-1e999]", kJsonMaxDepth, "holds a number too large to read"},
      {"cut short", R"({"a":)", kJsonMaxDepth, "is not JSON (parse error at line 1, column 6"},
      {"empty", "", kJsonMaxDepth, "is not JSON"},
      {"bytes that are not UTF-8", "\"\xFF\"", kJsonMaxDepth, "is not JSON"},
      {"trailing garbage", "{} x", kJsonMaxDepth, "is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const auto ordered = parseJsonBounded<nlohmann::ordered_json>(c.text, problem, c.maxDepth);
    std::string plainProblem;
    const auto plain = parseJsonBounded<nlohmann::json>(c.text, plainProblem, c.maxDepth);
    EXPECT_EQ(problem, plainProblem);
    if (std::string(c.problem).empty()) {
      ASSERT_TRUE(ordered) << problem;
      ASSERT_TRUE(plain);
      EXPECT_EQ(*plain, nlohmann::json::parse(c.text));
      EXPECT_EQ(ordered->dump(), nlohmann::ordered_json::parse(c.text).dump()) << "key order kept";
      EXPECT_TRUE(problem.empty());
    } else {
      EXPECT_FALSE(ordered);
      EXPECT_FALSE(plain);
      EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
      EXPECT_EQ(problem.find("[json.exception"), std::string::npos) << problem;
    }
  }
}
