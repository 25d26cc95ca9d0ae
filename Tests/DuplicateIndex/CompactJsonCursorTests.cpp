/*
 * Runs single reads and one fixed chain of reads of CompactJsonCursor over short texts and
 * compares the outcome with a table. A row passes when isDone() after the read matches its flag,
 * so a failed read and unread leftover text look the same here. The values read are not checked,
 * just how much of the text is taken.
 */
#include "DuplicateIndex/CompactJsonCursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kelvane::duplicateindex {
namespace {

/// Whether `read` takes the whole of `text` without failing; the text is padded as the readers
/// pad theirs.
bool readsWhole(const std::string& text, const std::function<void(CompactJsonCursor&)>& read) {
    // The end handed to the cursor is text.size(), so the 64 blanks are readable memory behind the
    // text and not part of it. The cursor gets bare pointers, so padded has to stay alive until
    // isDone() has been asked.
    const std::string padded = text + std::string(64, ' ');
    CompactJsonCursor cursor(padded.data(), padded.data() + text.size());
    read(cursor);
    return cursor.isDone();
}

TEST(CompactJsonCursorTest, TakesOnlyTheStoresFormOfEachValue) {
    const auto int64 = [](CompactJsonCursor& cursor) { cursor.readInt64(); };
    const auto uint64 = [](CompactJsonCursor& cursor) { cursor.readUInt64(); };
    const auto string = [](CompactJsonCursor& cursor) { cursor.skipString(); };
    const auto plain = [](CompactJsonCursor& cursor) { cursor.readPlainString(); };
    // Member b may be missing while a and d may not. For {"a":1,"d":3} takeName("b") has to refuse
    // without consuming anything, or expectName("d") would no longer find its name.
    const auto members = [](CompactJsonCursor& cursor) {
        cursor.beginObject();
        cursor.expectName("a");
        cursor.readInt64();
        if (cursor.takeName("b")) {
            cursor.beginObject();
            cursor.expectName("c");
            cursor.readInt64();
            cursor.endObject();
        }
        cursor.expectName("d");
        cursor.readInt64();
        cursor.endObject();
    };
    // The cursor's range is narrower than its types: nineteen nines are taken as unsigned, but the
    // twenty digits of 18446744073709551615 are refused although they fit 64 bits.
    const struct {
        const char* text;
        std::function<void(CompactJsonCursor&)> read;
        bool isTaken;
    } cases[] = {
        {"0", int64, true},
        {"-9223372036854775808", int64, true},
        {"9223372036854775807", int64, true},
        {"9223372036854775808", int64, false},
        {"-9223372036854775809", int64, false},
        {"-0", int64, false},
        {"01", int64, false},
        {"1.0", int64, false},
        {"1e3", int64, false},
        {"-", int64, false},
        {"", int64, false},
        {"9999999999999999999", uint64, true},
        {"18446744073709551615", uint64, false},
        {"-1", uint64, false},
        {R"("a\"b")", string, true},
        {R"("a\\")", string, true},
        {R"("a\\\"b")", string, true},
        {R"("\udcff\ud83d\ude00")", string, true},
        {R"("a\x")", string, false},
        {R"("\ud800")", string, false},
        {"\"a\tb\"", string, false},
        {R"("abc)", string, false},
        {R"("a\")", string, false},
        {R"("valid")", plain, true},
        {R"("v\u0061lid")", plain, false},
        {R"({"a":1,"b":{"c":2},"d":3})", members, true},
        {R"({"a":1,"d":3})", members, true},
        {R"({"a":1,"b":{"c":2}"d":3})", members, false},
        {R"({"a":1,"d":3,"e":4})", members, false},
        {R"({"d":3,"a":1})", members, false},
        {R"({"a":1,"d":3} )", members, false},
        {R"({"a" :1,"d":3})", members, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readsWhole(c.text, c.read), c.isTaken) << c.text;
}

} // namespace
} // namespace kelvane::duplicateindex
