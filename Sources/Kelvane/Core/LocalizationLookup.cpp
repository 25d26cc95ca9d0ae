#include "Kelvane/Core/LocalizationLookup.h"

#include "Kelvane/Core/LanguageCode.h"

#include <unicode/locid.h>

#include <vector>

namespace kelvane {

LocalizationLookup::LocalizationLookup(std::string systemLanguageIdentifier, TableSource tables)
    : tables_(std::move(tables)), identifier_(std::move(systemLanguageIdentifier)),
      locale_(identifier_), cachedCode_(normalizedLanguageCode(identifier_)) {}

std::string LocalizationLookup::systemLanguageIdentifier() {
    return icu::Locale::getDefault().getName();
}

std::string LocalizationLookup::localizedString(std::string_view key,
                                                std::string_view defaultText) {
    std::optional<std::string> code;
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(mutex_);
        if (const auto cached = cache_.find(std::string(key)); cached != cache_.end())
            return cached->second;
        code = cachedCode_;
        generation = generation_;
    }
    std::optional<std::string> text = tableText(key, code);
    // A key no table holds gives each caller its own default (keys with several defaults).
    if (!text)
        return std::string(defaultText);
    const std::lock_guard lock(mutex_);
    // A text resolved for a language that changed meanwhile is returned but not kept.
    if (generation == generation_)
        cache_.insert_or_assign(std::string(key), *text);
    return *text;
}

std::optional<std::string>
LocalizationLookup::tableText(std::string_view key, const std::optional<std::string>& code) const {
    for (const std::string_view language :
         {code ? std::string_view(*code) : std::string_view(), std::string_view("en")}) {
        if (language.empty())
            continue;
        const LocalizationTable& table = tables_(language);
        if (const auto found = table.find(key); found != table.end() && !found->second.empty())
            return std::string(found->second);
    }
    return std::nullopt;
}

void LocalizationLookup::applyInterfaceLanguage(const std::string& code) {
    std::vector<std::function<void()>> observers;
    {
        const std::lock_guard lock(mutex_);
        identifier_ = code;
        locale_ = InterfaceLocale(code);
        cachedCode_ = normalizedLanguageCode(code);
        ++generation_;
        cache_.clear();
        for (const auto& [id, observer] : languageObservers_)
            observers.push_back(observer);
    }
    for (const auto& observer : observers)
        observer();
}

int LocalizationLookup::addLanguageObserver(std::function<void()> observer) {
    const std::lock_guard lock(mutex_);
    languageObservers_.emplace(nextObserverID_, std::move(observer));
    return nextObserverID_++;
}

void LocalizationLookup::removeLanguageObserver(int observerID) {
    const std::lock_guard lock(mutex_);
    languageObservers_.erase(observerID);
}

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
