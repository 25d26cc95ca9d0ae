#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

/// Text operations over UTF-8 strings. None of them throws or fails on ill-formed UTF-8: each
/// maximal ill-formed subsequence reads as one U+FFFD, so every text has a defined answer. This
/// is for ordering, searching and display only: a path is identified and acted on by its bytes.
///
/// Locale identifiers are ICU or POSIX ones ("de", "de_DE", "de_DE.UTF-8", "C"); an unknown one
/// falls back to the root collation. Every function may be called from any thread. A text of
/// 2 GiB or more throws std::length_error (ICU counts in 32 bits).
namespace kelvane::unicode {

bool isValidUTF8(std::string_view text);

/// Every byte below 0x80: such a text is its own NFC form, and its bytes order it canonically.
bool isASCII(std::string_view text);

/// A-Z lowered, every other byte as it is: the whole lower-case mapping of an ASCII text.
constexpr char asciiLowercased(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                : character;
}

/// The text with each ill-formed subsequence replaced by U+FFFD; for display only.
std::string displayText(std::string_view text);

/// The text without white space and line breaks (every Unicode separator, tab to carriage
/// return, NEL) at either end. Ill-formed bytes are kept; they are not white space.
std::string_view trimmedWhitespaceAndNewlines(std::string_view text);

/// Canonical composition (NFC).
std::string nfc(std::string_view text);

/// Full lower-case mapping, the same in every locale ("İ" becomes "i̇", final sigma is "ς").
std::string lowercased(std::string_view text);

/// Full case folding ("ß" becomes "ss").
std::string caseFolded(std::string_view text);

/// The system's ascending order of texts: Unicode scalar values of the NFC forms, scalar by
/// scalar, case-sensitive and locale-free. Equal exactly when the texts are canonically
/// equivalent. An ill-formed text sorts right after the well-formed text it reads as, and two
/// ill-formed texts that read alike are ordered by their bytes, so distinct byte strings never
/// tie unless they are canonically equivalent.
std::strong_ordering compareCanonical(std::string_view a, std::string_view b);

/// Case-insensitive, locale-free: scalar values of the case-folded canonical forms.
std::weak_ordering caseInsensitiveCompare(std::string_view a, std::string_view b);

/// The identifier of ICU's default locale: the system's (from the process environment) unless
/// the process chose another. The locale of the "localized" orders, which follow the system and
/// not the interface language chosen in the application.
std::string systemLocaleIdentifier();

/// Locale collation that ignores case but not accents; texts differing only in case are
/// equivalent.
std::weak_ordering localizedCaseInsensitiveCompare(std::string_view a, std::string_view b,
                                                   std::string_view localeIdentifier);

/// File-name order: locale collation that ignores case and width and compares runs of digits
/// by value ("file 2" before "file 10"). Texts it finds alike are still put in a fixed order
/// (by case, then canonical order), so only canonically equivalent texts are equivalent.
std::weak_ordering localizedStandardCompare(std::string_view a, std::string_view b,
                                            std::string_view localeIdentifier);

/// Number of user-perceived characters (extended grapheme clusters).
std::size_t graphemeCount(std::string_view text);

} // namespace kelvane::unicode
