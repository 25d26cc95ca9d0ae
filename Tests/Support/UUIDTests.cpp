/*
 * Checks that UUID text is parsed strictly but in either case, written in upper case, and that
 * random identifiers carry the version 4 marks.
 */
#include "Support/UUID.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace kelvane {
namespace {

TEST(UUIDTests, CanonicalUpperCaseTextRoundTrips) {
    const auto uuid = UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(uuid);
    EXPECT_EQ(uuid->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(UUID::fromString(uuid->uuidString()), uuid);
}

TEST(UUIDTests, RejectsMalformedText) {
    for (const char* text :
         {"", "E621E1F8C36C495A93FC0C247A3E6E5F",
          "E621E1F8-C36C-495A-93FC-0C247A3E6E5", // one digit short
          "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0", "E621E1F8-C36C-495A-93FC_0C247A3E6E5F",
          "G621E1F8-C36C-495A-93FC-0C247A3E6E5F", "{621E1F8-C36C-495A-93FC-0C247A3E6E5F}"}) {
        EXPECT_EQ(UUID::fromString(text), std::nullopt) << text;
    }
}

TEST(UUIDTests, RandomIdentifiersAreVersion4AndDistinct) {
    std::unordered_set<UUID> seen;
    for (int index = 0; index < 1000; ++index) {
        const UUID uuid = UUID::random();
        const std::string text = uuid.uuidString();
        // Index 14 is the first digit of the third group, which holds the version. Index 19 starts
        // the fourth group, where the fixed top bits 10 leave only 8, 9, A or B.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
        // Inserting reports false for a value already in the set, so a repeat fails here.
        EXPECT_TRUE(seen.insert(uuid).second);
    }
}

} // namespace
} // namespace kelvane
