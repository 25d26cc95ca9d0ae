#include "NodeStream/BraceScanner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {
namespace {

struct FoundBrace {
    std::size_t offset;
    bool opens;
    friend bool operator==(const FoundBrace&, const FoundBrace&) = default;
};

struct Reading {
    std::vector<FoundBrace> braces;
    /// The first backslash outside strings.
    std::optional<std::size_t> strayBackslash;
};

/// The text read a byte at a time, a backslash in a string escaping the byte after it.
Reading readBytewise(std::string_view text) {
    Reading reading;
    bool inString = false;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        const char byte = text[offset];
        if (inString) {
            if (byte == '\\')
                ++offset;
            else if (byte == '"')
                inString = false;
        } else if (byte == '"') {
            inString = true;
        } else if (byte == '{' || byte == '}') {
            reading.braces.push_back({offset, byte == '{'});
        } else if (byte == '\\' && !reading.strayBackslash) {
            reading.strayBackslash = offset;
        }
    }
    return reading;
}

struct Scanned {
    std::vector<FoundBrace> braces;
    bool undecided = false;
};

Scanned scan(std::string_view text) {
    BraceScanner scanner(text);
    Scanned scanned;
    while (const auto brace = scanner.next())
        scanned.braces.push_back({brace->offset, brace->opens});
    scanned.undecided = scanner.isUndecided();
    return scanned;
}

/// The scanner finds what the bytewise reading finds; with a stray backslash it stops at the
/// block that holds it, having found the braces before that block.
void expectScanAgrees(const std::string& text) {
    const Reading expected = readBytewise(text);
    const Scanned scanned = scan(text);
    EXPECT_EQ(scanned.undecided, expected.strayBackslash.has_value()) << text;
    std::vector<FoundBrace> braces = expected.braces;
    if (expected.strayBackslash) {
        const std::size_t blockStart =
            *expected.strayBackslash / BraceScanner::blockSize * BraceScanner::blockSize;
        std::erase_if(braces, [&](const FoundBrace& brace) { return brace.offset >= blockStart; });
    }
    EXPECT_EQ(scanned.braces, braces) << text;
}

// Strings whose escapes, quotes and braces fall on every place in a block and across the edges
// between blocks, run-length escapes included.
TEST(BraceScannerTests, FindsTheBracesOutsideStringsWhereverTheBlocksEnd) {
    const std::vector<std::string> names{
        R"(a},{b)",    R"(q\"}{\")",   R"(b\\)",     R"(\\\"{)", R"(\\\\\\\\\\\\\\\\\\\\\\)",
        R"(\\\\\"}{)", R"(\/\u00e9})", R"({"x":1})", "",         R"(\\\\\\\\\\\\\\\\\\\\\\\")",
    };
    for (const std::string& name : names) {
        for (std::size_t padding = 0; padding <= 2 * BraceScanner::blockSize; ++padding) {
            const std::string text = R"({"flags":{"a":true},"name":")" + std::string(padding, 'x') +
                                     name + R"("},{"name":")" + name + R"("})";
            expectScanAgrees(text);
        }
    }
}

// Random texts of quotes, backslashes, braces and fillers: those whose backslashes all lie in
// strings are read as a byte at a time reads them, the others up to the block that parts them.
TEST(BraceScannerTests, AgreesWithTheBytewiseReadingOnRandomTexts) {
    std::mt19937 random(20261219);
    const std::string strayAlphabet = "\"\\{},a";
    const std::string stringAlphabet = "\\{}\",a";
    int decided = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const auto length = std::uniform_int_distribution<std::size_t>(0, 300)(random);
        const bool strays = round % 2 == 0;
        while (text.size() < length) {
            if (strays) {
                text += strayAlphabet[random() % strayAlphabet.size()];
                continue;
            }
            // A whole string, its content escaped only where it has to be, or a structural byte.
            if (random() % 3 == 0) {
                text += '"';
                for (std::size_t count = random() % 90; count > 0; --count) {
                    const char byte = stringAlphabet[random() % stringAlphabet.size()];
                    if (byte == '\\' || byte == '"')
                        text += '\\';
                    text += byte;
                }
                text += '"';
            } else {
                text += "{},a"[random() % 4];
            }
        }
        decided += readBytewise(text).strayBackslash ? 0 : 1;
        expectScanAgrees(text);
    }
    EXPECT_GE(decided, 2000);
}

} // namespace
} // namespace kelvane
