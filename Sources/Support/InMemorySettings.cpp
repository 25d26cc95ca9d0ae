/*
 * Keeps settings in a dictionary guarded by one mutex and numbers its changes. A write that alters
 * something updates dictionary and count under the lock, then releases it. Only then do the
 * subclass hook and the observers run, so they can call back into these settings without
 * deadlocking on the mutex.
 */
#include "Support/InMemorySettings.h"

namespace kelvane {

InMemorySettings::InMemorySettings(SettingsValue::Dictionary initialValues)
    : values_(std::move(initialValues)) {}

std::optional<SettingsValue> InMemorySettings::value(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void InMemorySettings::set(const std::string& key, SettingsValue value) {
    requireStorable(key, value);
    {
        const std::lock_guard lock(mutex_);
        const auto found = values_.find(key);
        // Storing an equal value is no change: no new number, no hook, no notification.
        if (found != values_.end() && found->second == value) {
            return;
        }
        values_.insert_or_assign(key, value);
        ++changeCount_;
    }
    changed(key, value);
}

void InMemorySettings::remove(const std::string& key) {
    {
        const std::lock_guard lock(mutex_);
        if (values_.erase(key) == 0) {
            return;
        }
        ++changeCount_;
    }
    changed(key, std::nullopt);
}

SettingsValue::Dictionary InMemorySettings::allValues() const {
    const std::lock_guard lock(mutex_);
    return values_;
}

std::pair<std::uint64_t, SettingsValue::Dictionary> InMemorySettings::numberedSnapshot() const {
    const std::lock_guard lock(mutex_);
    // Both are copied under one lock, so the number belongs to exactly these values.
    return {changeCount_, values_};
}

void InMemorySettings::changed(const std::string& key,
                               const std::optional<SettingsValue>& newValue) {
    didChange();
    notifyObservers(key, newValue);
}

} // namespace kelvane
