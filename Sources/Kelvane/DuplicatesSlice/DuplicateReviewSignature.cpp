/*
 * Reduces a list of text parts to one fixed-length digest, and writes run ids and times as text
 * exact enough to serve as such parts. A caller must pass its parts in the same order each time,
 * because order changes the joined text and so the digest.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewSignature.h"

#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kelvane {

namespace {

// Marks where one part ends: without it "ab", "c" and "a", "bc" would both join to "abc" and share
// a signature.
constexpr std::string_view unitSeparator = "\x1F";

} // namespace

std::string duplicateReviewSignature(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0)
            joined += unitSeparator;
        joined += parts[index];
    }
    return std::string(DuplicateFolderPayloadDigest::sha256HexDigest(joined));
}

std::string duplicateReviewSignatureRunID(const UUID& runID) {
    return runID.uuidString();
}

std::string duplicateReviewSignatureTime(Date updatedAt) {
    const double seconds = updatedAt.secondsSince1970();
    if (!std::isfinite(seconds))
        return std::isnan(seconds) ? "nan" : (seconds > 0 ? "inf" : "-inf");
    // A double's own text: plain decimals from 1e-4 up to 1e16, exponent form outside; in both
    // the shortest digits that read back as the same value.
    const double magnitude = std::fabs(seconds);
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer.data(), written.ptr);
    // Fixed form writes a whole number without a point, so 1700000000 becomes "1700000000.0" here,
    // while 1e16 takes the exponent form and gets no suffix.
    if (plain && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

} // namespace kelvane
