/*
 * Pins down how a JSON value compares, hashes, reads as a number or flag, and travels to text and
 * back. Cases parse a short text or build a value directly, then question it through readers that
 * give an empty optional or null pointer for a value of another kind. Failures in parsing and
 * encoding have to surface as exceptions. A small record near the end takes the value as an
 * optional member of a decoded type.
 */
#include "MCPServer/JSONValue.h"
#include "Support/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

// Equal values must hash alike, or a hash table could miss one of them. Member order is ignored at
// both levels, while the last check swaps two array elements to show that array order counts.
TEST(JSONValueTests, ObjectsWithMembersInAnotherOrderAreEqualAndHashAlike) {
    const JSONValue first = JSONValue::parse(R"({"a":1,"b":[true,null],"c":{"x":"y","z":2}})");
    const JSONValue second = JSONValue::parse(R"({"c":{"z":2,"x":"y"},"b":[true,null],"a":1})");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.hash(), second.hash());
    EXPECT_NE(first, JSONValue::parse(R"({"a":1,"b":[null,true],"c":{"x":"y","z":2}})"));
}

TEST(JSONValueTests, DecodesEachFormIntoItsOwnCase) {
    const JSONValue array = JSONValue::parse(R"([1,"1",true,null,2.5,{}])");
    ASSERT_NE(array.arrayValue(), nullptr);
    const auto& elements = *array.arrayValue();
    ASSERT_EQ(elements.size(), 6u);
    EXPECT_EQ(elements[0].kind(), JSONValue::Kind::number);
    EXPECT_EQ(elements[1].kind(), JSONValue::Kind::string);
    EXPECT_EQ(elements[2].kind(), JSONValue::Kind::boolean);
    EXPECT_EQ(elements[3].kind(), JSONValue::Kind::null);
    EXPECT_EQ(elements[4].kind(), JSONValue::Kind::number);
    EXPECT_EQ(elements[5].kind(), JSONValue::Kind::object);
    EXPECT_EQ(JSONValue::parse(array.encoded()), array);
}

TEST(JSONValueTests, DifferentCasesAreNeverEqual) {
    EXPECT_NE(JSONValue(1), JSONValue(true));
    EXPECT_NE(JSONValue(1), JSONValue("1"));
    EXPECT_NE(JSONValue(), JSONValue(0));
    // Zero and negative zero compare equal but differ in their bits, so a hash of the raw bits
    // would set equal values apart. NaN equals nothing, itself included.
    EXPECT_EQ(JSONValue(0.0), JSONValue(-0.0));
    EXPECT_EQ(JSONValue(0.0).hash(), JSONValue(-0.0).hash());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(JSONValue(nan), JSONValue(nan));
}

TEST(JSONValueTests, ReadersYieldOnlyForTheirCasesAndTexts) {
    struct Case {
        JSONValue value;
        std::optional<std::int64_t> integer;
        std::optional<double> number;
        std::optional<bool> flag;
    };
    // Numbers truncate toward zero, so -2.9 reads as -2, while 1e300 and infinity fit no 64-bit
    // integer. Text is stricter: "12.0" gives the double 12 but no integer, and a space on either
    // side spoils both readings. Twenty nines overflow the integer yet round to 1e20 as a double.
    const Case cases[] = {
        {JSONValue::parse("1"), 1, 1.0, std::nullopt},
        {JSONValue(true), std::nullopt, std::nullopt, true},
        {JSONValue(2.5), 2, 2.5, std::nullopt},
        {JSONValue(-2.9), -2, -2.9, std::nullopt},
        {JSONValue(-0.5), 0, -0.5, std::nullopt},
        {JSONValue(1e300), std::nullopt, 1e300, std::nullopt},
        {JSONValue(std::numeric_limits<double>::infinity()), std::nullopt,
         std::numeric_limits<double>::infinity(), std::nullopt},
        {JSONValue("12"), 12, 12.0, std::nullopt},
        {JSONValue("+7"), 7, 7.0, std::nullopt},
        {JSONValue("-3"), -3, -3.0, std::nullopt},
        {JSONValue("12.0"), std::nullopt, 12.0, std::nullopt},
        {JSONValue("1e3"), std::nullopt, 1000.0, std::nullopt},
        {JSONValue(""), std::nullopt, std::nullopt, std::nullopt},
        {JSONValue("+"), std::nullopt, std::nullopt, std::nullopt},
        {JSONValue(" 5"), std::nullopt, std::nullopt, std::nullopt},
        {JSONValue("5 "), std::nullopt, std::nullopt, std::nullopt},
        {JSONValue("99999999999999999999"), std::nullopt, 1e20, std::nullopt},
        {JSONValue("true"), std::nullopt, std::nullopt, std::nullopt},
        {JSONValue(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        const Case& item = cases[index];
        EXPECT_EQ(item.value.intValue(), item.integer);
        EXPECT_EQ(item.value.doubleValue(), item.number);
        EXPECT_EQ(item.value.boolValue(), item.flag);
    }
    EXPECT_EQ(JSONValue(std::optional<std::string>()), JSONValue());
    EXPECT_EQ(JSONValue(std::optional<std::string>("a")), JSONValue("a"));
}

TEST(JSONValueTests, EncodesNumbersInTheirShortestFormAndKeysSorted) {
    EXPECT_EQ(JSONValue(3.0).encoded(), "3");
    EXPECT_EQ(JSONValue(7).encoded(), "7");
    EXPECT_EQ(JSONValue(0.1).encoded(), "0.1");
    // This is 2^53 + 1, which lies halfway between two doubles and rounds to the even one,
    // 9007199254740992. The round trip therefore compares values, not the digits first read.
    const JSONValue large = JSONValue::parse("9007199254740993");
    EXPECT_EQ(*large.doubleValue(), 9007199254740992.0);
    EXPECT_EQ(JSONValue::parse(large.encoded()), large);
    EXPECT_EQ(JSONValue::parse(R"({"b":1,"a":[null,false,"x"]})").encoded(),
              R"({"a":[null,false,"x"],"b":1})");
}

TEST(JSONValueTests, NonFiniteNumberFailsTheWholeEncoding) {
    const JSONValue document(JSONValue::Object{{"n", JSONValue(std::nan(""))}});
    EXPECT_THROW((void)document.encoded(), JsonEncodingError);
}

TEST(JSONValueTests, RefusesTextThatIsNotJsonAndNestingBeyondTheLimit) {
    EXPECT_THROW((void)JSONValue::parse("{\"a\":"), JsonDecodingError);
    const std::size_t depth = JSONValue::maximumDepth;
    EXPECT_NO_THROW((void)JSONValue::parse(std::string(depth, '[') + std::string(depth, ']')));
    // Nesting this deep must end in an exception; a parser that recursed all the way down could
    // run out of stack.
    const std::string tooDeep = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_THROW((void)JSONValue::parse(tooDeep), JsonDecodingError);
}

struct Envelope {
    std::optional<JSONValue> id;
};

} // namespace

// A specialization belongs in the namespace of its primary template, so the unnamed namespace
// closes before it and reopens after. It must also come before the first decode of an Envelope,
// which would otherwise instantiate the primary template.
template <>
struct JsonCoding<Envelope> {
    static Envelope decode(const JsonValue& value) {
        return {JsonObject(value).optional<JSONValue>("id")};
    }
};

namespace {

// An explicit null leaves the optional empty instead of holding a JSON null, so after decoding the
// two inputs look the same.
TEST(JSONValueTests, OptionalRecordMemberIsAbsentWhenMissingOrNull) {
    EXPECT_FALSE(decodeJson<Envelope>(R"({"id":null})").id);
    EXPECT_FALSE(decodeJson<Envelope>(R"({})").id);
    EXPECT_EQ(decodeJson<Envelope>(R"({"id":7})").id, JSONValue(7));
    EXPECT_EQ(decodeJson<Envelope>(R"({"id":"a"})").id, JSONValue("a"));
}

TEST(JSONValueTests, MemberLooksUpObjectKeysOnly) {
    const JSONValue document = JSONValue::parse(R"({"name":"tools/list"})");
    ASSERT_NE(document.member("name"), nullptr);
    EXPECT_EQ(*document.member("name")->stringValue(), "tools/list");
    EXPECT_EQ(document.member("missing"), nullptr);
    EXPECT_EQ(JSONValue("name").member("name"), nullptr);
}

} // namespace
} // namespace kelvane
