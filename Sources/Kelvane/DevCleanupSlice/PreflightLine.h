#pragma once

#include "DevProfiles/DevProfileID.h"
#include "Kelvane/Core/KeyedText.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// A line of a guided preflight kept as its recipe, its keyed text and the values it fills in,
/// and worded where it is shown: a preflight run before a change of the interface language reads
/// in the new language, its counts and sizes formatted for the new locale. A line a tool printed
/// is kept as it was printed.
class PreflightLine {
public:
    /// A count, grouped as the interface locale groups digits.
    struct Count {
        std::int64_t value = 0;
        friend bool operator==(const Count&, const Count&) = default;
    };
    /// A size in bytes, written in the file count style.
    struct Bytes {
        std::int64_t value = 0;
        friend bool operator==(const Bytes&, const Bytes&) = default;
    };
    /// The title of a review item at `path` of `profile`, worded again for a folder that
    /// Kelvane titles, else `asBuilt`.
    struct ItemTitle {
        DevProfileID profile = DevProfileID::xcodeDerivedData;
        std::string path;
        std::string asBuilt;
        friend bool operator==(const ItemTitle&, const ItemTitle&) = default;
    };
    /// What a line fills in: a value shown as it is (a path, a tool's name or output, an exit
    /// code), a count, a size, a keyed text or a review item's title, worded with the line.
    using Argument = std::variant<std::string, Count, Bytes, KeyedText, ItemTitle>;

    /// `text` with its placeholders filled by `arguments`, in order.
    PreflightLine(KeyedText text, std::vector<Argument> arguments = {});
    /// A line shown as it is: a tool's own output.
    PreflightLine(std::string verbatim); // NOLINT(google-explicit-constructor)
    PreflightLine(const char* verbatim); // NOLINT(google-explicit-constructor)
    /// `pattern` is a plural message over "count".
    static PreflightLine plural(KeyedText pattern, std::int64_t count);

    /// The line in the interface language of `lookup`.
    std::string in(LocalizationLookup& lookup) const;

    friend bool operator==(const PreflightLine&, const PreflightLine&) = default;

private:
    enum class Form { verbatim, filled, plural };

    PreflightLine(Form form, KeyedText text, std::vector<Argument> arguments);

    Form form_;
    KeyedText text_;
    std::vector<Argument> arguments_;
};

using PreflightLines = std::vector<PreflightLine>;

/// Every line of `lines` in the interface language of `lookup`.
std::vector<std::string> wordedLines(const PreflightLines& lines, LocalizationLookup& lookup);

} // namespace kelvane
