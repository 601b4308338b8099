/*
 * Feeds small JSON texts to JsonDocument::parse and checks what comes out of root(): numbers and
 * texts converted from mixed kinds of value, lists and objects walked, and whole structs filled by
 * readRecord. A lookup that finds nothing gives a value whose exists() is false, so lookups can be
 * chained without a check at each step. Sample and kSampleFields serve the last test, where the
 * table ties each key to a struct member and to a rule for an absent key.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "data/json/JsonFields.h"
#include "data/json/JsonValue.h"

TEST(DataJson, ReadsNumbersFromNumbersAndDecimalTexts) {
    const JsonDocument document = JsonDocument::parse(R"({
        "text": "9876543210", "negative": "-42", "spaced": "  +17xyz", "huge": "99999999999999999999",
        "tiny": "-99999999999999999999", "empty": "", "word": "gold", "number": 123.9, "big": 3000000000,
        "yes": true, "no": false, "nothing": null, "list": [1, 2], "object": {"a": 1}})");
    ASSERT_TRUE(document.ok());
    const JsonValue root = document.root();
    struct Case {
        const char* key;
        int64_t wide;
        int32_t narrow;
    };
    // Each width saturates on its own: 9876543210 fits 64 bits but reads as INT32_MAX in 32. Texts
    // are read as a leading number, so "  +17xyz" skips the spaces, takes the sign and stops at x,
    // giving 17. Fractions are cut, not rounded: 123.9 gives 123.
    const Case cases[] = {
        {"text", 9876543210LL, INT32_MAX},
        {"negative", -42, -42},
        {"spaced", 17, 17},
        {"huge", INT64_MAX, INT32_MAX},
        {"tiny", INT64_MIN, INT32_MIN},
        {"empty", 0, 0},
        {"word", 0, 0},
        {"number", 123, 123},
        {"big", 3000000000LL, INT32_MAX},
        {"yes", 1, 1},
        {"no", 0, 0},
        {"nothing", 0, 0},
        {"list", 0, 0},
        {"missing", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root[c.key].toInt64(), c.wide) << c.key;
        EXPECT_EQ(root[c.key].toInt32(), c.narrow) << c.key;
    }
    EXPECT_DOUBLE_EQ(root["number"].toDouble(), 123.9);
    EXPECT_EQ(root["number"].toString(), "123.9");
    EXPECT_EQ(root["big"].toString(), "3000000000");
    // An object has no text form of its own, so it reads as empty text and not as JSON.
    EXPECT_EQ(root["object"].toString(), "");
}

TEST(DataJson, WalksListsAndObjectsNullSafely) {
    const JsonDocument document = JsonDocument::parse(R"({"list": [10, 20, 30], "object": {"a": 1, "b": 2}})");
    const JsonValue root = document.root();
    EXPECT_EQ(root["list"].size(), 3u);
    EXPECT_EQ(root["list"].at(2).toInt32(), 30);
    // Index 3 is the first past a list of three. A key on a list and an index on an object miss in
    // the same way.
    EXPECT_FALSE(root["list"].at(3).exists());
    EXPECT_FALSE(root["list"]["a"].exists());
    EXPECT_FALSE(root["object"].at(0).exists());
    EXPECT_FALSE(root["missing"]["deeper"].at(4)["x"].exists());
    std::string keys;
    for (JsonValue member : root["object"]) {
        keys += std::string(member.key()) + "=" + member.toString() + ";";
    }
    EXPECT_EQ(keys, "a=1;b=2;");
    int count = 0;
    // A loop over a value that does not exist runs zero times, so count keeps its 0.
    for (JsonValue element : root["list"]["nope"]) {
        count += element.toInt32();
    }
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(JsonDocument::parse("{\"cut\": [1, 2").ok());
    EXPECT_FALSE(JsonDocument::parse("").root().exists());
}

namespace {

struct Sample {
    int32_t a = 0;
    int64_t b = 0;
    std::string c;
    // The default differs from 0, so a kept value can be told from a zeroed one.
    int32_t kept = 7;
};
constexpr std::array<JsonField<Sample>, 4> kSampleFields{{
    {"a", &Sample::a},
    {"b", &Sample::b},
    {"c", &Sample::c},
    {"kept", &Sample::kept, JsonAbsent::Keep},
}};

}  // namespace

TEST(DataJson, FieldListsReadTheirKeysInAnyOrderAndAbsentOnesByTheirRule) {
    struct Case {
        const char* json;
        Sample expected;
    };
    // Row three lacks b and kept and has an unknown key: b reads 0, kept stays 7 and "other" is
    // passed over. In row four the first of two equal keys wins, so b is 8. A list as root counts
    // as a record with no keys.
    const Case cases[] = {
        {R"({"a": 1, "b": "9876543210", "c": "x", "kept": 2})", {1, 9876543210LL, "x", 2}},
        {R"({"kept": 3, "c": "y", "b": 5, "a": 4})", {4, 5, "y", 3}},
        {R"({"c": "z", "other": 1, "a": 6})", {6, 0, "z", 7}},
        {R"({"b": 8, "b": 9})", {0, 8, "", 7}},
        {R"([1, 2])", {0, 0, "", 7}},
    };
    for (const Case& c : cases) {
        const JsonDocument document = JsonDocument::parse(c.json);
        const Sample read = readRecord(document.root(), kSampleFields);
        EXPECT_EQ(read.a, c.expected.a) << c.json;
        EXPECT_EQ(read.b, c.expected.b) << c.json;
        EXPECT_EQ(read.c, c.expected.c) << c.json;
        EXPECT_EQ(read.kept, c.expected.kept) << c.json;
    }
}
