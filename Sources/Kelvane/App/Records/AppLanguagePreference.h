#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The interface language chosen in Settings; system follows the desktop's language. The raw
/// value of every other case is its interface language code.
enum class AppLanguagePreference { system, de, en, es, fr, ja, ko, nl, ptBR, ru, zhHans };

template <>
struct RawEnumTraits<AppLanguagePreference> {
    static constexpr std::array<std::pair<AppLanguagePreference, std::string_view>, 11> cases{{
        {AppLanguagePreference::system, "system"},
        {AppLanguagePreference::de, "de"},
        {AppLanguagePreference::en, "en"},
        {AppLanguagePreference::es, "es"},
        {AppLanguagePreference::fr, "fr"},
        {AppLanguagePreference::ja, "ja"},
        {AppLanguagePreference::ko, "ko"},
        {AppLanguagePreference::nl, "nl"},
        {AppLanguagePreference::ptBR, "pt-BR"},
        {AppLanguagePreference::ru, "ru"},
        {AppLanguagePreference::zhHans, "zh-Hans"},
    }};
};

} // namespace kelvane
