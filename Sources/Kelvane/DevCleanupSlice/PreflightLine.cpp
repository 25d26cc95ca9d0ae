/*
 * Holds a line as a form, a text and a list of typed arguments, and turns it into a string only in
 * in(). The public constructors and plural() all end in the private constructor, which fixes how
 * many arguments each form carries. in() relies on that when it reads the single argument of a
 * verbatim or plural line. A filled line first converts each argument to text in the current
 * locale, then puts them into the localized pattern.
 */
#include "Kelvane/DevCleanupSlice/PreflightLine.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/FolderArtifactReviewItems.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <utility>

namespace kelvane {

PreflightLine::PreflightLine(Form form, KeyedText text, std::vector<Argument> arguments)
    : form_(form), text_(text), arguments_(std::move(arguments)) {}

PreflightLine::PreflightLine(KeyedText text, std::vector<Argument> arguments)
    : PreflightLine(Form::filled, text, std::move(arguments)) {}

// The text is stored as the only argument and never reaches formatString, so a percent sign in a
// tool's output stays as it is.
PreflightLine::PreflightLine(std::string verbatim)
    : PreflightLine(Form::verbatim, {}, {std::move(verbatim)}) {}

PreflightLine::PreflightLine(const char* verbatim) : PreflightLine(std::string(verbatim)) {}

PreflightLine PreflightLine::plural(KeyedText pattern, std::int64_t count) {
    return {Form::plural, pattern, {Count{count}}};
}

std::string PreflightLine::in(LocalizationLookup& lookup) const {
    const InterfaceLocale locale = lookup.interfaceLocale();
    switch (form_) {
    case Form::verbatim:
        // The verbatim constructor stores exactly one string, which front() and std::get depend
        // on; another alternative here would throw.
        return std::get<std::string>(arguments_.front());
    case Form::plural:
        return pluralText(lookup, text_.key, text_.english,
                          std::get<Count>(arguments_.front()).value);
    case Form::filled:
        break;
    }
    std::vector<FormatArgument> filled;
    filled.reserve(arguments_.size());
    // Each argument becomes a plain string here, in the order of the placeholders. Keyed texts and
    // item titles use the same lookup as the pattern, so one line does not mix languages.
    for (const Argument& argument : arguments_)
        filled.emplace_back(std::visit(
            [&](const auto& value) -> std::string {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, Count>)
                    return groupedIntegerText(value.value, locale);
                else if constexpr (std::is_same_v<Value, Bytes>)
                    return fileByteCountFormatter(std::max<std::int64_t>(0, value.value), locale);
                else if constexpr (std::is_same_v<Value, KeyedText>)
                    return value.in(lookup);
                else if constexpr (std::is_same_v<Value, ItemTitle>)
                    return folderArtifactTitle(value.profile, value.path, lookup)
                        .value_or(value.asBuilt);
                else
                    return value;
            },
            argument));
    return formatString(text_.in(lookup), std::span<const FormatArgument>(filled), locale);
}

// Gives one string for each line, in the same order.
std::vector<std::string> wordedLines(const PreflightLines& lines, LocalizationLookup& lookup) {
    std::vector<std::string> worded;
    worded.reserve(lines.size());
    for (const PreflightLine& line : lines)
        worded.push_back(line.in(lookup));
    return worded;
}

} // namespace kelvane
