#pragma once

#include "Kelvane/Core/LocalizationCatalogue.h"
#include "Support/InterfaceLocale.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvane {

/// Resolves localisation keys in the interface language: the language's catalogue, then the
/// caller's default, which is the English text. A key with several defaults has an entry per
/// default, so texts are cached by key and default until the interface language changes or the
/// cache is reset.
///
/// Every member may be called from any thread; the lock is never held while catalogues are read.
class LocalizationLookup {
public:
    /// The catalogue of an interface language code; the empty one when the language has none.
    using CatalogueSource = std::function<const LocalizationCatalogue&(std::string_view code)>;

    /// Starts in the language of `systemLanguageIdentifier` ("en_US"), with that locale.
    explicit LocalizationLookup(std::string systemLanguageIdentifier,
                                CatalogueSource catalogues = installedLocalizationCatalogue);

    /// The identifier of the process's own locale ("de_DE"), as ICU reads it from the
    /// environment.
    static std::string systemLanguageIdentifier();

    std::string localizedString(std::string_view key, std::string_view defaultText);

    /// Makes `code` (a supported interface language code) the interface language and its locale
    /// the interface locale, and empties the cache.
    void applyInterfaceLanguage(const std::string& code);
    void resetCache();

    /// Runs `observer` after every change of the interface language, on the thread that changed
    /// it; the returned number removes it again.
    int addLanguageObserver(std::function<void()> observer);
    void removeLanguageObserver(int observerID);

    std::string interfaceLanguageIdentifier() const;
    /// The locale of every number and date written into a user-visible text.
    InterfaceLocale interfaceLocale() const;

private:
    /// The locale of `identifier` with the byte words of its language's catalogue.
    InterfaceLocale localeOf(const std::string& identifier) const;

    CatalogueSource catalogues_;
    mutable std::mutex mutex_;
    std::string identifier_;
    InterfaceLocale locale_;
    std::optional<std::string> cachedCode_;
    std::uint64_t generation_ = 0;
    /// Key and default, joined by a unit separator, to text.
    std::unordered_map<std::string, std::string> cache_;
    int nextObserverID_ = 0;
    std::unordered_map<int, std::function<void()>> languageObservers_;
};

} // namespace kelvane
