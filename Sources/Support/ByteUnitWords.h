#pragma once

#include <array>
#include <string>

namespace kelvane {

/// The words a byte count is written with in one interface language: the text of zero, the word
/// after a count of single bytes by the plural category of its number, and the unit symbols.
struct ByteUnitWords {
    std::string zero;
    std::string byteOne;
    std::string byteFew;
    std::string byteMany;
    std::string byteOther;
    std::array<std::string, 6> units; // KB, MB, GB, TB, PB, EB

    /// "Zero KB", "1 byte", "2 bytes", "KB" … "EB".
    static const ByteUnitWords& english();

    friend bool operator==(const ByteUnitWords&, const ByteUnitWords&) = default;
};

} // namespace kelvane
