#pragma once

#include "Support/Settings.h"

#include <cstdint>
#include <mutex>
#include <utility>

namespace kelvane {

/// Settings kept in memory only, with the same semantics as the file-backed store; the twin
/// for tests, and the core the file-backed store builds on.
class InMemorySettings : public Settings {
public:
    InMemorySettings() = default;
    explicit InMemorySettings(SettingsValue::Dictionary initialValues);

    std::optional<SettingsValue> value(const std::string& key) const override;
    void set(const std::string& key, SettingsValue value) override;
    void remove(const std::string& key) override;

    SettingsValue::Dictionary allValues() const;

protected:
    /// Runs after every change, before the observers, on the changing thread, with no lock held.
    virtual void didChange() {}

    /// All values with the number of changes made so far; a later change has a larger number.
    std::pair<std::uint64_t, SettingsValue::Dictionary> numberedSnapshot() const;

private:
    void changed(const std::string& key, const std::optional<SettingsValue>& newValue);

    mutable std::mutex mutex_;
    SettingsValue::Dictionary values_;
    std::uint64_t changeCount_ = 0;
};

} // namespace kelvane
