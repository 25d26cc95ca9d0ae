#pragma once

#include "Support/InterfaceLocale.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

/// What joins a byte count's number to its unit.
enum class ByteCountSpacing { noBreak, plain };

/// Writes byte counts as file sizes are shown, in units of 1000: "Zero KB", "1 byte",
/// "999 bytes", then KB with no decimals, MB with one, GB, TB, PB and EB with two, trailing
/// zeros of the fraction dropped and halves rounded away from zero ("1 KB", "1.5 MB", "2 MB",
/// "1.23 GB"). A count that rounds to 1000 of a unit is written in the next unit ("1 MB", never
/// "1000 KB"). Negative counts carry a leading "-". The decimal separator and the words (zero,
/// bytes by the plural category of their count, unit symbols) are the locale's.
/// The number and its unit are joined by a no-break space ("1.5\u00a0MB", the zero text's
/// spaces as well), so that a wrapping line never parts them; `ByteCountSpacing::plain` joins
/// them by a plain space, for files other programs read.
/// Immutable, so one formatter may be shared between threads.
class ByteCountFormatter {
public:
    explicit ByteCountFormatter(InterfaceLocale locale,
                                ByteCountSpacing spacing = ByteCountSpacing::noBreak);

    std::string stringFromByteCount(std::int64_t byteCount) const;
    /// The counts of one line, each as `stringFromByteCount` writes it except that counts of one
    /// unit show one number of decimals, the most any of them needs: "53.70 GB of 270.55 GB",
    /// never "53.7 GB of 270.55 GB".
    std::vector<std::string> stringsForOneLine(std::span<const std::int64_t> byteCounts) const;

    const InterfaceLocale& locale() const { return locale_; }

private:
    InterfaceLocale locale_;
    ByteCountSpacing spacing_;
};

/// The one file-style byte count the views show.
std::string fileByteCountFormatter(std::int64_t byteCount, const InterfaceLocale& locale);
/// The file-style byte counts of one line of a view (see `stringsForOneLine`).
std::vector<std::string> fileByteCountsForOneLine(std::span<const std::int64_t> byteCounts,
                                                  const InterfaceLocale& locale);

} // namespace kelvane
