#include "Kelvane/DuplicateReview/DuplicateReviewSignature.h"

#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kelvane {

namespace {

constexpr std::string_view unitSeparator = "\x1F";

} // namespace

std::string duplicateReviewSignature(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0)
            joined += unitSeparator;
        joined += parts[index];
    }
    return DuplicateFolderPayloadDigest::sha256HexDigest(joined);
}

std::string duplicateReviewSignatureRunID(const UUID& runID) {
    return runID.uuidString();
}

std::string duplicateReviewSignatureTime(Date updatedAt) {
    const double seconds = updatedAt.secondsSince1970();
    if (!std::isfinite(seconds))
        return std::isnan(seconds) ? "nan" : (seconds > 0 ? "inf" : "-inf");
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds);
    std::string text(buffer.data(), written.ptr);
    // to_chars writes a whole number without a fraction; the part keeps the ".0" of a double's
    // text so that "12" and "12.0" never name the same update time in two builds of a part.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace kelvane
