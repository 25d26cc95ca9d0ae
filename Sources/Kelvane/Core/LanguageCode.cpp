/*
 * Maps language identifiers of varied spelling to the codes the interface supports. Both public
 * functions try the regional folding before they fall back to the first piece of the identifier.
 * They differ in lower-casing, byte by byte in one and by the full Unicode mapping in the other,
 * and the second also compares with the listed codes before it folds.
 */
#include "Kelvane/Core/LanguageCode.h"

#include "Support/Unicode.h"

#include <algorithm>
#include <cctype>

namespace kelvane {
namespace {

// A lower-case code of the list: the eight without a region or script, since pt-BR and zh-Hans
// are listed with capitals.
bool isPlainCode(std::string_view code) {
    return std::find(supportedInterfaceLanguageCodes.begin(), supportedInterfaceLanguageCodes.end(),
                     code) != supportedInterfaceLanguageCodes.end();
}

// Trimmed of white space and line breaks, "_" as "-", lower-cased.
std::string canonicalIdentifier(std::string_view identifier) {
    std::string result(unicode::trimmedWhitespaceAndNewlines(identifier));
    // The unsigned char matters: std::tolower is undefined for a negative char, which a UTF-8 byte
    // can be.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(result.begin(), result.end(), '_', '-');
    return result;
}

// As canonicalIdentifier, with the full lower-case mapping: some letters outside ASCII lower to
// ASCII ones (the Kelvin sign to "k").
std::string normalizedIdentifier(std::string_view identifier) {
    std::string result = unicode::lowercased(unicode::trimmedWhitespaceAndNewlines(identifier));
    std::replace(result.begin(), result.end(), '_', '-');
    return result;
}

// Expects lower case and hyphens. "pt-pt" gives "pt-BR" and "zh-sg" gives "zh-Hans", while
// "zh-hant" is not folded.
std::optional<std::string> foldedRegionalCode(const std::string& canonical) {
    if (canonical.starts_with("pt"))
        return "pt-BR";
    if (canonical.starts_with("zh-hans") || canonical == "zh" || canonical.starts_with("zh-cn") ||
        canonical.starts_with("zh-sg"))
        return "zh-Hans";
    return std::nullopt;
}

std::string_view firstPiece(std::string_view canonical) {
    // Leading hyphens would otherwise make the first piece empty: "-xx-yy" gives "xx".
    while (canonical.starts_with('-'))
        canonical.remove_prefix(1);
    return canonical.substr(0, canonical.find('-'));
}

} // namespace

std::optional<std::string> normalizedLanguageCode(std::optional<std::string_view> identifier) {
    if (!identifier)
        return std::nullopt;
    const std::string canonical = canonicalIdentifier(*identifier);
    // Has to precede the plain test, as a lower-cased "pt-br" does not equal the listed "pt-BR".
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
    const std::string normalized = normalizedIdentifier(identifier);
    if (normalized.empty())
        return std::nullopt;
    for (const std::string_view code : supportedInterfaceLanguageCodes) {
        // Both sides are normalised, so "PT_br" finds "pt-BR" and the code is returned in its
        // listed spelling.
        if (normalized == normalizedIdentifier(code))
            return std::string(code);
    }
    if (auto folded = foldedRegionalCode(normalized))
        return folded;
    const std::string_view first = firstPiece(normalized);
    for (const std::string_view code : supportedInterfaceLanguageCodes) {
        // The piece has no hyphen, so a listed code with a region or script cannot match here.
        if (first == unicode::lowercased(code))
            return std::string(code);
    }
    return std::nullopt;
}

} // namespace kelvane
