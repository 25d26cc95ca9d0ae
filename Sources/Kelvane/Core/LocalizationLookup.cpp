/*
 * Resolves keys to texts and holds the current interface language. The identifier, locale,
 * language code, cache and observers share one mutex, while catalogue reads and observer calls
 * happen outside it. A generation number, raised by each language change or reset, tells a lookup
 * that began earlier that its result is out of date.
 */
#include "Kelvane/Core/LocalizationLookup.h"

#include "Kelvane/Core/CatalogueByteUnitWords.h"
#include "Kelvane/Core/LanguageCode.h"

#include <unicode/locid.h>

#include <vector>

namespace kelvane {

namespace {

// The separator keeps pairs apart that would otherwise join alike: "ab" with "c" and "a" with
// "bc".
std::string cacheKey(std::string_view key, std::string_view defaultText) {
    std::string joined;
    joined.reserve(key.size() + 1 + defaultText.size());
    joined.append(key).push_back('\x1f');
    joined.append(defaultText);
    return joined;
}

} // namespace

InterfaceLocale LocalizationLookup::localeOf(const std::string& identifier) const {
    const std::optional<std::string> code = normalizedLanguageCode(identifier);
    return code ? InterfaceLocale(identifier, catalogueByteUnitWords(catalogues_(*code)))
                : InterfaceLocale(identifier);
}

// Members are initialised in declaration order, and localeOf calls catalogues_, so catalogues_ and
// identifier_ must stay declared before locale_.
LocalizationLookup::LocalizationLookup(std::string systemLanguageIdentifier,
                                       CatalogueSource catalogues)
    : catalogues_(std::move(catalogues)), identifier_(std::move(systemLanguageIdentifier)),
      locale_(localeOf(identifier_)), cachedCode_(normalizedLanguageCode(identifier_)) {}

std::string LocalizationLookup::systemLanguageIdentifier() {
    return icu::Locale::getDefault().getName();
}

std::string LocalizationLookup::localizedString(std::string_view key,
                                                std::string_view defaultText) {
    std::string cached = cacheKey(key, defaultText);
    std::optional<std::string> code;
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = cache_.find(cached); found != cache_.end())
            return found->second;
        // Code and generation are copied under the same lock, so they describe the same language
        // while the catalogue is read unlocked. If the generation goes from 3 to 4 meanwhile, the
        // text is not cached.
        code = cachedCode_;
        generation = generation_;
    }
    std::string text =
        code ? catalogues_(*code).text(key, defaultText).value_or(std::string(defaultText))
             : std::string(defaultText);
    const std::lock_guard lock(mutex_);
    // A text resolved for a language that changed meanwhile is returned but not kept.
    if (generation == generation_)
        cache_.insert_or_assign(std::move(cached), text);
    return text;
}

void LocalizationLookup::applyInterfaceLanguage(const std::string& code) {
    std::vector<std::function<void()>> observers;
    // Worked out before locking, since localeOf reads a catalogue.
    InterfaceLocale locale = localeOf(code);
    {
        const std::lock_guard lock(mutex_);
        identifier_ = code;
        locale_ = std::move(locale);
        cachedCode_ = normalizedLanguageCode(code);
        ++generation_;
        cache_.clear();
        // The observers are copied so that they can run after the unlock; the mutex is not
        // recursive, and an observer that looks up a text would otherwise deadlock. They run even
        // when the code equals the current one.
        for (const auto& [id, observer] : languageObservers_)
            observers.push_back(observer);
    }
    for (const auto& observer : observers)
        observer();
}

int LocalizationLookup::addLanguageObserver(std::function<void()> observer) {
    const std::lock_guard lock(mutex_);
    languageObservers_.emplace(nextObserverID_, std::move(observer));
    // Numbers count up and are not handed out again after a removal, so an old number cannot
    // remove a newer observer.
    return nextObserverID_++;
}

void LocalizationLookup::removeLanguageObserver(int observerID) {
    const std::lock_guard lock(mutex_);
    languageObservers_.erase(observerID);
}

// Keeps the language and calls no observer; raising the generation also stops lookups already
// under way from refilling the cache.
void LocalizationLookup::resetCache() {
    const std::lock_guard lock(mutex_);
    cachedCode_ = normalizedLanguageCode(identifier_);
    ++generation_;
    cache_.clear();
}

std::string LocalizationLookup::interfaceLanguageIdentifier() const {
    const std::lock_guard lock(mutex_);
    return identifier_;
}

InterfaceLocale LocalizationLookup::interfaceLocale() const {
    const std::lock_guard lock(mutex_);
    return locale_;
}

} // namespace kelvane
