#pragma once

#include "Support/InterfaceLocale.h"

#include <cstdint>
#include <string>
#include <utility>

namespace kelvane {

/// Writes byte counts as file sizes are shown, in units of 1000: "Zero KB", "1 byte",
/// "999 bytes", then KB with no decimals, MB with one, GB, TB, PB and EB with two, trailing
/// zeros of the fraction dropped and halves rounded away from zero ("1 KB", "1.5 MB", "2 MB",
/// "1.23 GB"). A count that rounds to 1000 of a unit is written in the next unit ("1 MB", never
/// "1000 KB"). Negative counts carry a leading "-". The decimal separator is the locale's, and
/// so are the unit words where the interface has them: Russian writes "0 КБ", "1 байт",
/// "2 байта", "5 байт", "КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ"; every other language English.
/// Immutable, so one formatter may be shared between threads.
class ByteCountFormatter {
public:
    explicit ByteCountFormatter(InterfaceLocale locale);

    std::string stringFromByteCount(std::int64_t byteCount) const;

    const InterfaceLocale& locale() const { return locale_; }

    struct UnitWords;

private:
    InterfaceLocale locale_;
    const UnitWords* words_;
};

/// The one file-style byte count the views show.
std::string fileByteCountFormatter(std::int64_t byteCount, const InterfaceLocale& locale);

} // namespace kelvane
