#pragma once

#include <unicode/locid.h>

namespace kelvane::testing {

/// Sets ICU's default locale, which the localized orders follow, for the life of the value: in
/// the C locale ICU collates by code point and so cannot show case being ignored.
class PinnedCollationLocale {
public:
    explicit PinnedCollationLocale(const char* identifier) : previous_(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(identifier), status);
    }
    ~PinnedCollationLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previous_, status);
    }
    PinnedCollationLocale(const PinnedCollationLocale&) = delete;
    PinnedCollationLocale& operator=(const PinnedCollationLocale&) = delete;

private:
    icu::Locale previous_;
};

} // namespace kelvane::testing
