/*
 * Checks the JSON lines that Log::trace writes, collected by a ScopedCapture, which for the Trace
 * channel is also what turns tracing on. Lines are compared as whole strings, so field order,
 * escaping and number format are all fixed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/log.h"

using namespace ember;

TEST(Log, TraceLinesWriteTheEventFirstThenEachFieldInOrderAsJson) {
  const std::string text = "say \"hi\"\n";
  const char* absent = nullptr;
  struct Row {
    const char* what;
    std::string line;
    std::string want;
  };
  ScopedCapture trace(LogChannel::Trace);
  Log::trace("empty");
  // The size is the largest 64-bit unsigned value; passing through a signed type or a double would
  // change it.
  Log::trace("scalars", {{"text", text}, {"negative", -3}, {"size", size_t{18446744073709551615u}},
                         {"half", 0.5}, {"whole", 2.0f}, {"flag", false}});
  // The byte 0xff cannot occur in UTF-8, so U+FFFD, the bytes EF BF BD, is expected instead.
  Log::trace("cText", {{"literal", "grill"}, {"absent", absent}, {"bytes", std::string("a\xff")}});
  Log::trace("order", {{"z", 1}, {"a", int64_t{-9000000000}}});
  ASSERT_EQ(trace.lines().size(), 4u);
  const Row rows[] = {
      {"no fields", trace.lines()[0], R"({"event":"empty"})"},
      {"escaped text, whole numbers of both signs, numbers, flags", trace.lines()[1],
       R"({"event":"scalars","text":"say \"hi\"\n","negative":-3,"size":18446744073709551615,"half":0.5,"whole":2.0,"flag":false})"},
      {"C text; an absent one is null; a byte that is not UTF-8 is replaced", trace.lines()[2],
       "{\"event\":\"cText\",\"literal\":\"grill\",\"absent\":null,\"bytes\":\"a\xEF\xBF\xBD\"}"},
      {"fields keep the order given", trace.lines()[3], R"({"event":"order","z":1,"a":-9000000000})"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.line, row.want) << row.what;
}

TEST(Log, TraceWithoutASinkWritesNothingAndTracingSaysSo) {
  // Must run before a Trace capture exists.
  EXPECT_FALSE(Log::tracing());
  {
    ScopedCapture debug(LogChannel::Debug);
    Log::trace("unheard", {{"n", 1}});
    EXPECT_TRUE(debug.lines().empty());
  }
  ScopedCapture trace(LogChannel::Trace);
  EXPECT_TRUE(Log::tracing());
}
