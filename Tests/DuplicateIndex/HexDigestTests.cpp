/*
 * Checks that a digest held as hex text survives storage unchanged, compares and hashes like its
 * text, and refuses text above its capacity. The storage tests wrap a digest text in a record,
 * encode that to JSON and decode it again, so the digest passes through the record's own reader
 * and writer. The last test converts between raw bytes and hex without a record.
 */
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/HexDigest.h"
#include "DuplicateIndex/Sha256Digest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace kelvane::duplicateindex {
namespace {

// The other fields are fixed, so records from two calls differ just when their digest texts do.
DuplicateHashRecord recordWithDigest(const std::string& digestText) {
    return DuplicateHashRecord::make(
        DuplicateHashCacheKey::make(DuplicateHashScope::full, "/a", 3, 5, {{1, 2}}, "dev:1",
                                    DuplicateHashAlgorithmVersion{"sha256-full-v1"},
                                    DuplicatePolicyVersion::current),
        "sha256", digestText, 3, Date(100), Date(200));
}

// Stored files keep whatever text a digest had, also one no hash has: each reads back as the
// same record and is written as the same bytes.
TEST(HexDigest, AStoredRecordReadsAndWritesItsDigestTextAsItWas) {
    const std::string lower = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    std::string upper = lower;
    for (char& character : upper)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (const std::string& digestText : {lower, upper, std::string("ABC"), std::string()}) {
        const DuplicateHashRecord record = recordWithDigest(digestText);
        const std::string json = encodeJson(record);
        // The search includes the key and both quotes, so an empty digest must be written as an
        // empty string and not left out.
        EXPECT_NE(json.find("\"hexDigest\":\"" + digestText + "\""), std::string::npos) << json;
        const auto decoded = decodeJson<DuplicateHashRecord>(json);
        EXPECT_EQ(decoded, record) << digestText;
        EXPECT_EQ(decoded.hexDigest.view(), digestText);
        EXPECT_EQ(encodeJson(decoded), json);
    }
}

TEST(HexDigest, ADigestLongerThanSHA256sFailsAsCorruptDataAndIsNeverCut) {
    const std::string longer(HexDigest::capacity + 1, 'a');
    EXPECT_THROW(HexDigest{longer}, std::length_error);
    std::string json = encodeJson(recordWithDigest(std::string(HexDigest::capacity, 'a')));
    // Lengthening the run inside otherwise valid JSON leaves the length as the sole fault, which
    // decoding must report under the digest's key.
    json.replace(json.find(std::string(HexDigest::capacity, 'a')), HexDigest::capacity, longer);
    try {
        decodeJson<DuplicateHashRecord>(json);
        FAIL() << "an over-long digest was read";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.codingPath(), "hexDigest");
    }
}

TEST(HexDigest, ComparesAndHashesAsItsText) {
    Sha256Digest bytes{};
    // The product wraps at 256, so index 7 gives 259 - 256 = 3; as 37 is odd, the 32 bytes all
    // differ and a swapped pair would show.
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 37);
    const HexDigest hexDigest = hexOfDigest(bytes);
    EXPECT_EQ(digestOfHex(hexDigest), bytes);
    EXPECT_EQ(HexDigest(std::string(hexDigest.view())), hexDigest);
    EXPECT_NE(HexDigest(hexDigest.view().substr(0, 63)), hexDigest);
    EXPECT_EQ(std::hash<HexDigest>{}(hexDigest), std::hash<std::string_view>{}(hexDigest.view()));
    const std::unordered_set<HexDigest> digests{hexDigest, HexDigest("ab"), HexDigest("ab")};
    EXPECT_EQ(digests.size(), 2U);
}

} // namespace
} // namespace kelvane::duplicateindex
