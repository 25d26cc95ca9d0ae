/*
 * Checks the tokens clients present and the short identifiers derived from them. Made tokens are
 * random, so they are tested by form and by differing from each other, while identifiers are
 * tested against known SHA-256 digests and then on a made token.
 */
#include "MCPServer/MCPTokenFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

bool isLowerHex(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
}

// Positions counted from 1 after the prefix: the version digit and the variant digit of each of
// the two UUIDs.
char digitAt(const std::string& token, std::size_t position) {
    // Position 13 in a token with a six-character prefix is index 6 + 13 - 1 = 18.
    return token[MCPTokenFactory::tokenPrefix.size() + position - 1];
}

TEST(MCPTokenFactoryTests, TokensHaveTheFixedFormAndDiffer) {
    const std::string first = MCPTokenFactory::makeToken();
    const std::string second = MCPTokenFactory::makeToken();
    EXPECT_FALSE(first == second);
    for (const std::string& token : {first, second}) {
        // 62 is the prefix of 6 and 56 hex digits: one UUID of 32 and the first 24 of a second,
        // whose version digit is thus at 32 + 13 = 45. A wrong length ends the test here, before
        // the fixed positions below are read.
        ASSERT_EQ(token.size(), 62u);
        EXPECT_TRUE(token.starts_with("klmcp_"));
        bool allHex = true;
        for (std::size_t index = 6; index < token.size(); ++index)
            allHex = allHex && isLowerHex(token[index]);
        EXPECT_TRUE(allHex);
        EXPECT_TRUE(digitAt(token, 13) == '4' && digitAt(token, 45) == '4');
        const std::string variants = "89ab";
        EXPECT_TRUE(variants.find(digitAt(token, 17)) != std::string::npos);
        EXPECT_TRUE(variants.find(digitAt(token, 49)) != std::string::npos);
    }
}

TEST(MCPTokenFactoryTests, TokenIDIsTheStartOfTheSHA256Digest) {
    // SHA-256 of zero bytes: e3b0c442 98fc1c14 ...; of "abc": ba7816bf 8f01cfea ...
    EXPECT_EQ(MCPTokenFactory::tokenID(""), "e3b0c44298fc");
    EXPECT_EQ(MCPTokenFactory::tokenID("abc"), "ba7816bf8f01");
    // Case and surrounding spaces count: the text is hashed without being normalised first.
    EXPECT_NE(MCPTokenFactory::tokenID("ABC"), MCPTokenFactory::tokenID("abc"));
    EXPECT_NE(MCPTokenFactory::tokenID(" abc"), MCPTokenFactory::tokenID("abc"));
}

TEST(MCPTokenFactoryTests, TokenIDOfAMadeTokenIsStable) {
    const std::string token = MCPTokenFactory::makeToken();
    const std::string identifier = MCPTokenFactory::tokenID(token);
    EXPECT_EQ(identifier.size(), 12u);
    EXPECT_EQ(identifier, MCPTokenFactory::tokenID(token));
}

} // namespace
} // namespace kelvane
