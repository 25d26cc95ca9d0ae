#pragma once

#include <unicode/locid.h>

#include <QLocale>
#include <cstdlib>
#include <string_view>

namespace kelvane::testing {

/// The identifier of US English, for the functions that take the locale to work in.
inline constexpr std::string_view usEnglishLocale = "en_US";

/// Makes the process's locale US English whatever the machine's, before anything reads it: the
/// C library's (C.UTF-8, present on every system), ICU's default (the system language of the
/// localisation lookups), Qt's default, and no LANGUAGE list of preferred languages.
inline void pinLocaleToUSEnglish() {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en", "US"), status);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace kelvane::testing
