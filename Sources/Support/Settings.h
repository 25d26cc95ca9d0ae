#pragma once

#include "Support/Date.h"
#include "Support/KelvaneError.h"
#include "Support/SaveFailure.h"
#include "Support/SettingsValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// A value that the settings store cannot keep: a date outside the range a property-list date
/// holds (`Settings::earliestDate` to `Settings::latestDate`, or not finite), or a key or string
/// with a NUL character.
class SettingsError : public KelvaneError {
public:
    using KelvaneError::KelvaneError;
    std::string typeName() const override { return "SettingsError"; }
};

/// The user's persistent preferences: a typed key-value store with change observers.
/// Every member may be called from any thread.
///
/// Observers run after the change is stored, on the thread that made it, with no lock of the
/// store held (so they may read or write the store). Writing a value equal to the stored one,
/// or removing an absent key, is not a change: nothing is stored again and no observer runs.
///
/// The typed reads convert as the platform's user defaults do; each says what it accepts.
class Settings {
public:
    /// Receives the changed key and its new value (none when the key was removed).
    using Observer =
        std::function<void(const std::string& key, const std::optional<SettingsValue>& newValue)>;

    /// Keeps an observer registered; destroying or resetting it unregisters the observer. A
    /// callback already running on another thread may still finish after that. The token may
    /// outlive the store.
    class Observation {
    public:
        Observation() = default;
        Observation(Observation&&) noexcept = default;
        Observation& operator=(Observation&& other) noexcept;
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;
        ~Observation();

        void reset();

    private:
        friend class Settings;
        struct Registry;
        Observation(std::weak_ptr<Registry> registry, std::uint64_t id)
            : registry_(std::move(registry)), id_(id) {}

        std::weak_ptr<Registry> registry_;
        std::uint64_t id_ = 0;
    };

    // The range of a property-list date: whole seconds since 2001 in a signed 32-bit number.
    static constexpr Date earliestDate = Date(-2'147'483'648.0);
    static constexpr Date latestDate = Date(2'147'483'647.0);

    virtual ~Settings();

    virtual std::optional<SettingsValue> value(const std::string& key) const = 0;
    /// Throws SettingsError for a value (or a value nested in it) the store cannot keep; nothing
    /// is stored then.
    virtual void set(const std::string& key, SettingsValue value) = 0;
    virtual void remove(const std::string& key) = 0;
    /// Why the latest change could not be written to the store's file (the change is kept in
    /// memory and written by the next change that can be); none when every change is stored,
    /// and always none for a store without a file.
    virtual SaveOutcome latestSaveFailure() const { return std::nullopt; }

    [[nodiscard]] Observation observe(std::string key, Observer observer);
    [[nodiscard]] Observation observeAllKeys(Observer observer);

    /// A boolean as is; a number is true when not zero; a string is true when it is "YES" or
    /// "true" in any letter case, or a number that is not zero ("1"). Anything else is false.
    bool boolForKey(const std::string& key) const;
    /// A number (a double truncated toward zero and clamped); a boolean as 1 or 0; a string that
    /// holds a decimal number. Anything else is 0.
    std::int64_t integerForKey(const std::string& key) const;
    /// A number; a boolean as 1 or 0; a string that holds a decimal number. Anything else is 0.
    double doubleForKey(const std::string& key) const;
    /// A string; a number as its text ("42", "0.1", "3" for 3.0); a boolean as "1" or "0".
    std::optional<std::string> stringForKey(const std::string& key) const;
    /// An array whose elements are all strings; none when one is not.
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key) const;
    /// The bytes of a data value.
    std::optional<std::string> dataForKey(const std::string& key) const;
    std::optional<Date> dateForKey(const std::string& key) const;
    std::optional<SettingsValue::Array> arrayForKey(const std::string& key) const;
    std::optional<SettingsValue::Dictionary> dictionaryForKey(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, std::int64_t value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, std::string value);
    void setStringArray(const std::string& key, const std::vector<std::string>& value);
    void setData(const std::string& key, std::string bytes);
    void setDate(const std::string& key, Date value);

protected:
    Settings();

    /// Call with no lock held.
    void notifyObservers(const std::string& key, const std::optional<SettingsValue>& newValue);
    /// Throws SettingsError for a key or value that a property list cannot hold.
    static void requireStorable(const std::string& key, const SettingsValue& value);

private:
    std::shared_ptr<Observation::Registry> observers_;
};

} // namespace kelvane
