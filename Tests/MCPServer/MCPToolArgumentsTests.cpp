/*
 * Pins down how tool arguments from JSON become offsets, limits, dates and identifiers, and how
 * results become pages and date text. Cursors and limits are lenient, falling back to a default or
 * the nearest allowed value. An unreadable date gives no value, and a bad identifier throws an
 * error naming its field. Most tests run a table of inputs, with a trace that tells which row
 * failed.
 */
#include "MCPServer/MCPDateText.h"
#include "MCPServer/MCPPagination.h"
#include "MCPServer/MCPToolArguments.h"
#include "MCPServer/MCPToolServiceError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

using namespace MCPToolArguments;
using Object = JSONValue::Object;

// A cursor that is no usable offset means the first page, not an error. Numbers lose their
// fraction, so 10.9 gives 10, but text must be a whole number, so "10.0" gives 0. Negative numbers
// and booleans also give 0.
TEST(MCPToolArgumentsTests, CursorRestartsWhenUnreadable) {
    const std::vector<std::pair<JSONValue, std::int64_t>> cases{
        {"abc", 0},  {"", 0},     {true, 0},  {-4, 0},      {10, 10},      {"10", 10},
        {"+10", 10}, {"10.0", 0}, {10.9, 10}, {nullptr, 0}, {Object{}, 0},
    };
    for (const auto& [cursor, offset] : cases) {
        SCOPED_TRACE(cursor.encoded());
        EXPECT_EQ(cursorOffset(Object{{"cursor", cursor}}), offset);
    }
    EXPECT_EQ(cursorOffset(Object{}), 0);
}

// Numbers are cut to whole ones and held within 1 to 200, so 0 gives 1 and 1000 gives 200. What
// cannot be read gives the default of 50; infinity counts as unreadable and is not clamped to 200.
TEST(MCPToolArgumentsTests, PageLimitDefaultsAndClamps) {
    const std::vector<std::pair<JSONValue, std::int64_t>> cases{
        {0, 1},     {-3, 1},   {1000, 200}, {"25", 25},
        {25.9, 25}, {"x", 50}, {false, 50}, {std::numeric_limits<double>::infinity(), 50},
    };
    for (const auto& [limit, expected] : cases) {
        // JSON has no way to write infinity, so numbers are traced by a fixed word instead of
        // their encoding.
        SCOPED_TRACE(limit.kind() == JSONValue::Kind::number ? "number" : limit.encoded());
        EXPECT_EQ(pageLimit(Object{{"limit", limit}}), expected);
    }
    EXPECT_EQ(pageLimit(Object{}), 50);
}

TEST(MCPToolArgumentsTests, DatesReadInEveryAcceptedForm) {
    const Date midnight = *Date::fromISO8601("2026-01-31T00:00:00Z");
    // 1769817600, counted from 1970; the text forms below, "1.7698176e9" included, must name this
    // same instant.
    const double seconds = midnight.secondsSince1970();
    for (const JSONValue& value :
         {JSONValue("2026-01-31T00:00:00Z"), JSONValue("2026-01-31T00:00:00.000Z"),
          JSONValue("2026-01-31T02:00:00+02:00"), JSONValue(seconds),
          JSONValue(std::to_string(static_cast<std::int64_t>(seconds))),
          JSONValue("1.7698176e9")}) {
        SCOPED_TRACE(value.encoded());
        EXPECT_EQ(parseDateArgument(&value), midnight);
    }
    // Text is not trimmed, so a leading space is enough to refuse a number that is otherwise
    // accepted above.
    for (const JSONValue& value :
         {JSONValue("31.01.2026"), JSONValue(" 1769817600"), JSONValue(true), JSONValue(nullptr),
          JSONValue("nan"), JSONValue(std::numeric_limits<double>::quiet_NaN())}) {
        SCOPED_TRACE(value.kind() == JSONValue::Kind::number ? "NaN" : value.encoded());
        EXPECT_FALSE(parseDateArgument(&value));
    }
    // A null pointer stands for an argument that was not given, unlike the JSON null in the list
    // above.
    EXPECT_FALSE(parseDateArgument(nullptr));
}

TEST(MCPToolArgumentsTests, IdentifiersAreRequiredWithTheFieldNamed) {
    const UUID id = UUID::random();
    EXPECT_EQ(requiredUUIDArgument(Object{{"id", id.uuidString()}}, "id", "m"), id);
    for (const Object& arguments :
         {Object{}, Object{{"id", 5}}, Object{{"id", "123"}}, Object{{"id", nullptr}}}) {
        try {
            // Reaching the line after this call means nothing was thrown, which has to be reported
            // as a failure explicitly.
            requiredUUIDArgument(arguments, "id", "id must be a valid UUID");
            ADD_FAILURE() << "no error";
        } catch (const MCPToolServiceError& error) {
            EXPECT_EQ(error.code(), "INVALID_ARG");
            EXPECT_EQ(error.message(), "id must be a valid UUID");
            EXPECT_EQ(error.details(), JSONValue(Object{{"field", "id"}}));
        }
    }
}

TEST(MCPToolArgumentsTests, PagesCutAtTheOffsetWithTheNextOnlyWhenItemsRemain) {
    struct Case {
        std::size_t count;
        std::int64_t offset;
        std::int64_t limit;
        MCPPage page;
    };
    // Each row is count, offset, limit and the expected start, end and next offset. With 120
    // items, offset 100 and limit 50, the end stops at 120 and no next offset follows. In the row
    // {3, -2, 0} the offset is raised to 0 and the limit to 1. The largest offset must give an
    // empty page, though adding the limit to it would overflow.
    const std::vector<Case> cases{
        {120, 0, 50, {0, 50, 50}},
        {120, 50, 50, {50, 100, 100}},
        {120, 100, 50, {100, 120, {}}},
        {50, 0, 50, {0, 50, {}}},
        {3, 3, 50, {0, 0, {}}},
        {3, 7, 50, {0, 0, {}}},
        {3, -2, 0, {0, 1, 1}},
        {3, std::numeric_limits<std::int64_t>::max(), 200, {0, 0, {}}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(std::to_string(expected.count) + "@" + std::to_string(expected.offset));
        const MCPPage page = MCPPage::slice(expected.count, expected.offset, expected.limit);
        EXPECT_EQ(page.end - page.start, expected.page.end - expected.page.start);
        // Where an empty page starts is left open, so the start is compared only when the page
        // holds items.
        if (page.end > page.start) {
            EXPECT_EQ(page.start, expected.page.start);
        }
        EXPECT_EQ(page.nextOffset, expected.page.nextOffset);
    }
    // The next offset is written as text, a form cursorOffset reads back; without one the key is
    // left out rather than set to null.
    EXPECT_EQ(JSONValue(pagedResult({1}, 50)).encoded(), R"({"items":[1],"nextCursor":"50"})");
    EXPECT_EQ(JSONValue(pagedResult({}, std::nullopt)).encoded(), R"({"items":[]})");
}

TEST(MCPToolArgumentsTests, DatesAreWrittenInUTCWithMilliseconds) {
    const Date date =
        *Date::fromISO8601("2026-01-31T09:15:02.123Z", Date::FractionalSeconds::accepted);
    EXPECT_EQ(mcpDateText(date), "2026-01-31T09:15:02.123Z");
    EXPECT_EQ(mcpDateText(Date(0)), "2001-01-01T00:00:00.000Z");
    // Half a millisecond before the reference date rounds down to .999 of the previous second;
    // cutting toward zero would give midnight.
    EXPECT_EQ(mcpDateText(Date(-0.0005)), "2000-12-31T23:59:59.999Z");
}

} // namespace
} // namespace kelvane
