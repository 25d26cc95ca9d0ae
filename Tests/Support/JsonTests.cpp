#include "Support/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kelvane {
namespace {

struct Point {
    std::int64_t x;
    std::optional<std::string> label;
};

} // namespace

template <>
struct JsonCoding<Point> {
    static Point decode(const JsonValue& value) {
        const JsonObject object = value.object();
        return {object.required<std::int64_t>("x"), object.optional<std::string>("label")};
    }
};

namespace {

void expectFailure(std::string_view json, JsonDecodingError::Kind kind, const std::string& path) {
    try {
        (void)decodeJson<std::vector<Point>>(json);
        ADD_FAILURE() << "decoded " << json;
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), kind) << json << ": " << error.what();
        EXPECT_EQ(error.codingPath(), path) << json;
    }
}

TEST(JsonTests, ErrorsNameThePathOfKeys) {
    using Kind = JsonDecodingError::Kind;
    expectFailure(R"([{"x":1},{"label":"a"}])", Kind::keyNotFound, "[1]");
    expectFailure(R"([{"x":null}])", Kind::valueNotFound, "[0].x");
    expectFailure(R"([{"x":"1"}])", Kind::typeMismatch, "[0].x");
    expectFailure(R"([{"x":1.5}])", Kind::dataCorrupted, "[0].x");
    expectFailure(R"([{"x":9223372036854775808}])", Kind::dataCorrupted, "[0].x");
    expectFailure(R"([{"x":1,"label":7}])", Kind::typeMismatch, "[0].label");
    expectFailure(R"([null])", Kind::valueNotFound, "[0]");
    expectFailure(R"({"x":1})", Kind::typeMismatch, "");
    expectFailure(R"([{"x":1})", Kind::dataCorrupted, "");
}

TEST(JsonTests, OptionalKeysMayBeMissingOrNullAndUnknownKeysAreIgnored) {
    const auto points = decodeJson<std::vector<Point>>(
        R"([{"x":-9223372036854775808,"label":null},{"x":2,"Label":"no","extra":[1]},)"
        R"({"x":3,"label":"yes"},{"x":4e2}])");
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].x, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(points[0].label, std::nullopt);
    EXPECT_EQ(points[1].label, std::nullopt);
    EXPECT_EQ(points[2].label, "yes");
    EXPECT_EQ(points[3].x, 400);
}

TEST(JsonTests, DatesFollowTheDecoderForm) {
    EXPECT_EQ(decodeJson<Date>("12.5"), Date(12.5));
    const JsonDecoderOptions iso{.dateForm = JsonDateForm::iso8601};
    EXPECT_EQ(decodeJson<Date>(R"("2001-01-01T00:00:10Z")", iso), Date(10));
    EXPECT_THROW((void)decodeJson<Date>(R"("2001-01-01T00:00:10.5Z")", iso), JsonDecodingError);
    EXPECT_THROW((void)decodeJson<Date>("10", iso), JsonDecodingError);
}

TEST(JsonTests, UuidsReadInEitherCaseAndDataAsBase64) {
    EXPECT_EQ(decodeJson<UUID>(R"("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")").uuidString(),
              "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_THROW((void)decodeJson<UUID>(R"("not-a-uuid")"), JsonDecodingError);
    const nlohmann::json document = parseJson(R"("aGkh/w==")");
    EXPECT_EQ(JsonValue(document, {}).data(), (std::vector<std::uint8_t>{'h', 'i', '!', 0xFF}));
    const nlohmann::json bad = parseJson(R"("aGk h")");
    EXPECT_THROW((void)JsonValue(bad, {}).data(), JsonDecodingError);
}

} // namespace
} // namespace kelvane
