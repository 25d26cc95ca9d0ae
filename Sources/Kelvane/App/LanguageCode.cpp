/*
 * Maps free-form language identifiers, such as locale names, to the language codes the application
 * uses. Input is first brought to one canonical spelling, then tried against the regional folds,
 * the plain codes and finally its first piece alone. The interface lookup adds a comparison with
 * the table of supported codes ahead of those folds.
 */
#include "Kelvane/App/LanguageCode.h"

#include <algorithm>
#include <cctype>

namespace kelvane {
namespace {

constexpr std::array<std::string_view, 8> plainCodes{"de", "en", "es", "fr",
                                                     "ja", "ko", "nl", "ru"};

bool isPlainCode(std::string_view code) {
    return std::find(plainCodes.begin(), plainCodes.end(), code) != plainCodes.end();
}

std::string lowerCased(std::string_view text) {
    std::string result(text);
    // tolower is undefined for negative values other than EOF, so each character goes in as
    // unsigned char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Trimmed of white space and line breaks, "_" as "-", lower-cased.
std::string canonicalIdentifier(std::string_view identifier) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!identifier.empty() && isSpace(static_cast<unsigned char>(identifier.front())))
        identifier.remove_prefix(1);
    while (!identifier.empty() && isSpace(static_cast<unsigned char>(identifier.back())))
        identifier.remove_suffix(1);
    std::string result = lowerCased(identifier);
    std::replace(result.begin(), result.end(), '_', '-');
    return result;
}

// Expects canonical input. Anything starting with "pt" folds, so "pt-pt" gives "pt-BR" too, while
// "zh-tw" and "zh-hant" give nothing.
std::optional<std::string> foldedRegionalCode(const std::string& canonical) {
    if (canonical.starts_with("pt"))
        return "pt-BR";
    if (canonical.starts_with("zh-hans") || canonical == "zh" || canonical.starts_with("zh-cn") ||
        canonical.starts_with("zh-sg"))
        return "zh-Hans";
    return std::nullopt;
}

// The result is a view into the argument, which must outlive it. "-en-us" gives "en"; without a
// dash the whole text is returned.
std::string_view firstPiece(std::string_view canonical) {
    while (canonical.starts_with('-'))
        canonical.remove_prefix(1);
    return canonical.substr(0, canonical.find('-'));
}

} // namespace

// "de_AT.UTF-8" becomes "de-at.utf-8", is neither folded nor plain, and ends as "de" by its first
// piece. "zh-TW" ends as nothing, because "zh" is not a plain code.
std::optional<std::string> normalizedLanguageCode(std::optional<std::string_view> identifier) {
    if (!identifier)
        return std::nullopt;
    const std::string canonical = canonicalIdentifier(*identifier);
    if (auto folded = foldedRegionalCode(canonical))
        return folded;
    if (isPlainCode(canonical))
        return canonical;
    if (const std::string_view first = firstPiece(canonical); isPlainCode(first))
        return std::string(first);
    return std::nullopt;
}

std::optional<std::string> supportedInterfaceLanguageCode(std::string_view identifier) {
    for (const std::string_view code : supportedInterfaceLanguageCodes) {
        if (identifier == code)
            return std::string(code);
    }
    const std::string canonical = canonicalIdentifier(identifier);
    if (canonical.empty())
        return std::nullopt;
    // The canonical text is lower case, so each code is lowered for the comparison but returned in
    // the table's own spelling.
    for (const std::string_view code : supportedInterfaceLanguageCodes) {
        if (canonical == lowerCased(code))
            return std::string(code);
    }
    if (auto folded = foldedRegionalCode(canonical))
        return folded;
    if (const std::string_view first = firstPiece(canonical); isPlainCode(first))
        return std::string(first);
    return std::nullopt;
}

std::string pickLanguageDefault(std::string_view languageIdentifier, std::string_view english,
                                std::string_view russian) {
    // An unrecognised identifier yields an empty optional, which never equals "ru", so it gets the
    // English text.
    return std::string(normalizedLanguageCode(languageIdentifier) == "ru" ? russian : english);
}

} // namespace kelvane
