/*
 * Picks the text for an interface language by comparing the lower-cased code with known prefixes,
 * and answers in English when the code is absent, unknown or has no translation.
 */
#include "DevProfiles/DevProfileLocalizedCopy.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace kelvane {

namespace {

bool startsWithAny(std::string_view code, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return code.starts_with(prefix); });
}

std::string lowerCased(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string
DevProfileLocalizedCopy::resolved(const std::optional<std::string>& languageCode) const {
    if (!languageCode)
        return english;
    const std::string code = lowerCased(*languageCode);
    // Only an absent translation falls back to English; one that is present but empty is returned
    // as it is.
    const auto orEnglish = [&](const std::optional<std::string>& text) {
        return text.value_or(english);
    };
    if (code.starts_with("ru"))
        return russian;
    if (startsWithAny(code, {"de", "german"}))
        return orEnglish(german);
    if (startsWithAny(code, {"es", "spanish"}))
        return orEnglish(spanish);
    if (startsWithAny(code, {"fr", "french"}))
        return orEnglish(french);
    if (startsWithAny(code, {"ja", "jp", "japanese"}))
        return orEnglish(japanese);
    if (startsWithAny(code, {"ko", "korean"}))
        return orEnglish(korean);
    if (startsWithAny(code, {"nl", "dutch"}))
        return orEnglish(dutch);
    // Every Portuguese code shares the Brazilian text, so "pt-PT" gets it too.
    if (startsWithAny(code, {"pt", "portuguese"}))
        return orEnglish(portugueseBrazil);
    // A bare "zh" must match exactly, since as a prefix it would also catch "zh-Hant" and "zh-TW",
    // which go on to English.
    if (code == "zh" || startsWithAny(code, {"zh-hans", "zh-cn", "chinese"}))
        return orEnglish(chineseSimplified);
    return english;
}

} // namespace kelvane
