#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// The interface languages, in the order the language choice lists them.
inline constexpr std::array<std::string_view, 10> supportedInterfaceLanguageCodes{
    "de", "en", "es", "fr", "ja", "ko", "nl", "pt-BR", "ru", "zh-Hans"};

/// The interface language an identifier ("de_AT", "pt-PT", " EN\n") stands for, or none:
/// Portuguese folds into pt-BR, Simplified Chinese (zh, zh-Hans, zh-CN, zh-SG) into zh-Hans,
/// Traditional Chinese is none, and a region or script is dropped (de-AT gives de).
std::optional<std::string> normalizedLanguageCode(std::optional<std::string_view> identifier);

/// The supported interface code of a preferred language: a listed code as it is; otherwise the
/// identifier trimmed, with "_" as "-" and lower-cased (fully, not only ASCII) is a listed code in
/// any letter case, folds into pt-BR or zh-Hans as normalizedLanguageCode does, or begins with a
/// listed code before its first "-"; else none.
std::optional<std::string> supportedInterfaceLanguageCode(std::string_view identifier);

} // namespace kelvane
