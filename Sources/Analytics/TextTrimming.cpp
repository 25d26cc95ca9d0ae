/*
 * Trims and shortens UTF-8 text, leaving the search for character boundaries to ICU.
 */
#include "Analytics/TextTrimming.h"

#include "Support/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace kelvane {

std::optional<std::string> trimmedNonEmpty(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(*text);
    if (trimmed.empty())
        return std::nullopt;
    return std::string(trimmed);
}

std::string truncatedString(std::string_view text, std::size_t maximumCharacters) {
    // A cluster takes at least one byte, so a text with no more bytes than the limit cannot exceed
    // it, and ICU is not needed.
    if (text.size() <= maximumCharacters)
        return std::string(text);
    if (maximumCharacters == 0)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UText, decltype(&utext_close)> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status),
        &utext_close);
    const std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Must precede setText, as the iterator may be null after a failure; the result is then empty.
    if (U_FAILURE(status))
        return {};
    clusters->setText(utext.get(), status);
    std::size_t count = 0;
    for (int32_t boundary = clusters->next(); boundary != icu::BreakIterator::DONE;
         boundary = clusters->next()) {
        if (++count == maximumCharacters)
            return std::string(text.substr(0, static_cast<std::size_t>(boundary)));
    }
    return std::string(text);
}

} // namespace kelvane
