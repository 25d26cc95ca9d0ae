#pragma once

#include <QObject>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "Support/RawEnum.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct AppLanguagePreferenceEnum {
    Q_GADGET

public:
    /// The interface language chosen in Settings; system follows the desktop's language. The raw
    /// value of every other case is its interface language code.
    enum class AppLanguagePreference { system, de, en, es, fr, ja, ko, nl, ptBR, ru, zhHans };
    Q_ENUM(AppLanguagePreference)
};

using AppLanguagePreference = AppLanguagePreferenceEnum::AppLanguagePreference;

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
