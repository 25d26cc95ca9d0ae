/*
 * Rewords English cleanup errors in the interface language by recognising the sentence each
 * message was made from. itemErrorLine tries the table here and then the caller's sentences. A
 * sentence with %@ is matched by the text around the placeholder, a counting one by rebuilding its
 * English with the number found in the message. Both ways need the English here to equal,
 * character for character, the words the messages are written with; a message that matches nothing
 * is returned unchanged.
 */
#include "Kelvane/Cleanup/CleanupItemErrorText.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kelvane {
namespace {

// The actions engine writes its item errors in English, the words the operation log and the
// diagnostics keep; the screens word the same sentences in the interface language.
constexpr ItemErrorSentence actionsEngineSentences[] = {
    {"cleanup.item_error.missing_path", "Missing path: %@"},
    {"cleanup.item_error.high_risk_root", "Refused high-risk root: %@"},
    {"cleanup.item_error.already_in_trash",
     "Already in the Trash: %@. Empty the Trash to free its space."},
    {"cleanup.item_error.undo_source_missing", "Undo source is missing: %@"},
    {"cleanup.item_error.restore_destination_exists", "Cannot restore, destination exists: %@"},
    {"cleanup.item_error.elevated_removal_failed", "Elevated removal failed: %@"},
    {"cleanup.item_error.elevated_removal_not_eligible",
     "Elevated removal only supported for .app bundles in /Applications (excluding "
     "SIP-protected)"},
    {"cleanup.item_error.elevated_removal_rejected",
     "Elevated removal rejected: path is a symlink or resolves outside /Applications"},
    {"cleanup.item_error.elevated_removal_still_exists",
     "Elevated removal command succeeded but file still exists"},
    {"cleanup.item_error.elevation_cancelled", "User cancelled administrator authentication"},
};

constexpr std::string_view itemErrorValuePlaceholder = "%@";
// Matched literally, so a plural pattern with another argument name or other spacing would be
// handled as a plain sentence.
constexpr std::string_view countArgument = "{count, plural,";

bool isCountingSentence(std::string_view english) {
    return english.find(countArgument) != std::string_view::npos;
}

// The first number of `message` as English groups it ("1,204"), which is the count a counting
// sentence was made with.
std::optional<std::int64_t> firstEnglishNumber(std::string_view message) {
    const auto isDigit = [](char character) {
        // std::isdigit is undefined for negative values other than EOF, and a plain char holding a
        // byte of a non-ASCII character can be negative.
        return std::isdigit(static_cast<unsigned char>(character)) != 0;
    };
    const auto start = std::ranges::find_if(message, isDigit);
    if (start == message.end())
        return std::nullopt;
    std::int64_t number = 0;
    // Commas are skipped, so "1,204 items" builds 1, 12, 120 and 1204; the first character that is
    // neither digit nor comma ends the number.
    for (auto at = start; at != message.end() && (isDigit(*at) || *at == ','); ++at) {
        if (*at != ',')
            number = number * 10 + (*at - '0');
    }
    return number;
}

// Whether `message` is the counting `sentence` made for its own first number.
std::optional<std::int64_t> countOfCountingSentence(std::string_view message,
                                                    const ItemErrorSentence& sentence) {
    const std::optional<std::int64_t> count = firstEnglishNumber(message);
    // A number alone proves little, since a path can hold digits too. Rebuilding the whole
    // sentence with it and comparing checks the plural form, the digit grouping and the
    // surrounding words at once.
    if (!count || englishSentence(sentence, *count) != message)
        return std::nullopt;
    return count;
}

// Built once, on first use. Matching needs English grouping and plural forms whatever the
// interface language is.
const InterfaceLocale& englishLocale() {
    static const InterfaceLocale locale("en_US");
    return locale;
}

// Whether `message` is the sentence `english`, and the value it carries in the place of its "%@".
bool isItemErrorSentence(std::string_view message, std::string_view english,
                         std::string_view& value) {
    const std::size_t placeholder = english.find(itemErrorValuePlaceholder);
    if (placeholder == std::string_view::npos)
        return message == english;
    const std::string_view before = english.substr(0, placeholder);
    const std::string_view after = english.substr(placeholder + itemErrorValuePlaceholder.size());
    // The length test comes first so that before and after cannot overlap in a short message,
    // which would make the subtraction below wrap around; <= also refuses an empty value. For
    // "Missing path: %@" before has 14 characters and after none, so the 16 characters of "Missing
    // path: /a" give "/a".
    if (message.size() <= before.size() + after.size() || !message.starts_with(before) ||
        !message.ends_with(after))
        return false;
    // A view into message, valid only as long as the text behind message is.
    value = message.substr(before.size(), message.size() - before.size() - after.size());
    return true;
}

std::optional<std::string> wordedItemErrorSentence(std::string_view message,
                                                   std::span<const ItemErrorSentence> sentences,
                                                   LocalizationLookup& lookup) {
    for (const ItemErrorSentence& sentence : sentences) {
        // A counting sentence is settled here, match or not, because its raw pattern is not what a
        // message contains and the comparison below would not fit it.
        if (isCountingSentence(sentence.english)) {
            if (const auto count = countOfCountingSentence(message, sentence))
                return pluralText(lookup, sentence.key, sentence.english, *count);
            continue;
        }
        std::string_view value;
        if (!isItemErrorSentence(message, sentence.english, value))
            continue;
        std::string text = lookup.localizedString(sentence.key, sentence.english);
        // Without a placeholder there is no value to insert, so the looked-up text is returned as
        // it is and not run through the formatter.
        if (sentence.english.find(itemErrorValuePlaceholder) == std::string_view::npos)
            return text;
        return formatString(text, lookup.interfaceLocale(), std::string(value));
    }
    return std::nullopt;
}

} // namespace

std::string englishSentence(const ItemErrorSentence& sentence, const std::string& value) {
    return formatString(std::string(sentence.english), englishLocale(), value);
}

std::string englishSentence(const ItemErrorSentence& sentence, std::int64_t count) {
    // When the pattern gives no text, its raw source is returned, which countOfCountingSentence
    // then finds unequal to an ordinary message.
    return formattedPluralPattern(sentence.english, englishLocale(), {{"count", count}})
        .value_or(std::string(sentence.english));
}

std::string itemErrorLine(std::string_view message, LocalizationLookup& lookup,
                          std::span<const ItemErrorSentence> moreSentences) {
    // The engine's sentences are tried first, so they win over a caller's sentence that would
    // match the same message.
    if (auto worded = wordedItemErrorSentence(message, actionsEngineSentences, lookup))
        return std::move(*worded);
    if (auto worded = wordedItemErrorSentence(message, moreSentences, lookup))
        return std::move(*worded);
    return std::string(message);
}

std::vector<std::string> itemErrorLines(const std::vector<CleanupItemError>& errors,
                                        std::size_t limit, LocalizationLookup& lookup,
                                        std::span<const ItemErrorSentence> moreSentences) {
    std::vector<std::string> lines;
    // Five errors with a limit of 3 give 3 lines, two errors give 2, and a limit of 0 gives none.
    // Errors past the limit leave no mark in the result, so a caller that wants to mention them
    // must compare the sizes itself.
    const std::size_t shown = std::min(errors.size(), limit);
    lines.reserve(shown);
    for (std::size_t index = 0; index < shown; ++index)
        lines.push_back(itemErrorLine(errors[index].message, lookup, moreSentences));
    return lines;
}

} // namespace kelvane
