/*
 * Supplies the parts of a settings store that do not depend on where values are kept: observer
 * registration, checks on what may be stored, and typed reads and writes. Each typed read fetches
 * a value through the virtual `value`, then converts it by the kind it finds; a missing key or an
 * unsuitable kind gives false, zero or none instead of an error. The typed setters wrap their
 * argument and hand it to the virtual `set`, so a subclass has one place to check, store and
 * notify. Observer tokens and the store share one registry, guarded by its own mutex, which the
 * store owns and tokens reference weakly.
 */
#include "Support/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>

namespace kelvane {

// Entries are keyed by an increasing id, so walking the map visits observers in registration
// order. Each observer sits behind a shared pointer so that a notification can keep it alive after
// its entry is erased.
struct Settings::Observation::Registry {
    struct Entry {
        std::optional<std::string> key; // none: every key
        std::shared_ptr<const Observer> observer;
    };

    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Entry> entries;
};

namespace {

std::string_view trimmedAsciiWhitespace(std::string_view text) {
    constexpr std::string_view whitespace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

// `std::from_chars` rejects a leading plus, so one is dropped here. "+-5" is left whole and
// therefore fails to parse instead of being read as -5; a lone "+" fails too.
std::string_view withoutPlusSign(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// Succeeds only when the number uses up the entire text: "12abc" stops early and gives none, as do
// empty text and a value out of range for `Number`.
template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

struct ParsedNumber {
    std::optional<std::int64_t> integer;
    double real = 0;
};

// Tries an integer first, since a double cannot hold every 64-bit integer exactly. "42" fills both
// members; "1e3" stops the integer parse at the "e" and yields only the real 1000, as does an
// integer too large for 64 bits, in rounded form.
std::optional<ParsedNumber> parseDecimalNumber(std::string_view text) {
    const std::string_view digits = withoutPlusSign(trimmedAsciiWhitespace(text));
    if (const auto integer = parseWhole<std::int64_t>(digits)) {
        return ParsedNumber{integer, static_cast<double>(*integer)};
    }
    // `std::from_chars` also accepts "inf" and "nan" for a double; the finiteness test turns those
    // away.
    if (const auto real = parseWhole<double>(digits); real && std::isfinite(*real)) {
        return ParsedNumber{std::nullopt, *real};
    }
    return std::nullopt;
}

// Casting a NaN or an out-of-range double to an integer is undefined behaviour, so those cases are
// settled before the cast. The largest 64-bit integer has no exact double, hence the comparison
// with 2^63 itself, using >=. Within range the cast drops the fraction: -2.7 becomes -2.
std::int64_t clampedTowardZero(double value) {
    constexpr double limit = 9'223'372'036'854'775'808.0; // 2^63
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

// Only `text` is folded, so `word` must be given in lower case. Texts of different lengths compare
// unequal.
bool equalsIgnoringAsciiCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
    });
}

// The words must match without surrounding whitespace, while a number may have it: " 1 " is true,
// " yes " is not.
bool stringMeansTrue(const std::string& text) {
    if (equalsIgnoringAsciiCase(text, "yes") || equalsIgnoringAsciiCase(text, "true")) {
        return true;
    }
    const auto number = parseDecimalNumber(text);
    return number && number->real != 0;
}

void requireStorableText(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        throw SettingsError("a settings string or key cannot hold a NUL character");
    }
}

// Recurses through arrays and dictionaries, so one unsuitable element or nested key rejects the
// whole value. Kinds without a branch here pass unchecked.
void requireStorableValue(const SettingsValue& value) {
    if (const Date* date = value.asDate()) {
        // The upper bound is exclusive at one second past the latest date, which admits fractions
        // within the last whole second, such as 2147483647.5. Negating the in-range test also
        // refuses a date that compares false with everything.
        if (!(*date >= Settings::earliestDate && *date < Settings::latestDate.addingSeconds(1))) {
            throw SettingsError(fmt::format("the date {} lies outside what a settings file holds",
                                            date->secondsSinceReferenceDate()));
        }
    } else if (const std::string* text = value.asString()) {
        requireStorableText(*text);
    } else if (const auto* array = value.asArray()) {
        std::for_each(array->begin(), array->end(), requireStorableValue);
    } else if (const auto* dictionary = value.asDictionary()) {
        for (const auto& [key, element] : *dictionary) {
            requireStorableText(key);
            requireStorableValue(element);
        }
    }
}

} // namespace

// The current registration is ended first, or its observer would stay registered with no token
// left to remove it. Moving the weak pointer empties `other`, so its later destruction erases
// nothing. Without the self-check, assigning a token to itself would unregister it.
Settings::Observation& Settings::Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
    }
    return *this;
}

Settings::Observation::~Observation() {
    reset();
}

// When the store is already gone the lock yields null and there is nothing to erase. Dropping the
// pointer afterwards makes a second call do nothing.
void Settings::Observation::reset() {
    if (const auto registry = registry_.lock()) {
        const std::lock_guard lock(registry->mutex);
        registry->entries.erase(id_);
    }
    registry_.reset();
}

Settings::Settings() : observers_(std::make_shared<Observation::Registry>()) {}

Settings::~Settings() = default;

// Several observers may share a key, as each gets its own id. The caller must keep the returned
// token, since its destruction unregisters the observer.
Settings::Observation Settings::observe(std::string key, Observer observer) {
    const std::lock_guard lock(observers_->mutex);
    const std::uint64_t id = observers_->nextId++;
    observers_->entries.emplace(
        id, Observation::Registry::Entry{std::move(key),
                                         std::make_shared<const Observer>(std::move(observer))});
    return Observation(observers_, id);
}

Settings::Observation Settings::observeAllKeys(Observer observer) {
    const std::lock_guard lock(observers_->mutex);
    const std::uint64_t id = observers_->nextId++;
    observers_->entries.emplace(
        id, Observation::Registry::Entry{std::nullopt,
                                         std::make_shared<const Observer>(std::move(observer))});
    return Observation(observers_, id);
}

// Collects the matching observers under the lock and calls them after releasing it, because a
// callback that registers or resets an observation takes the same non-recursive mutex. One
// registered during the calls misses this change; one unregistered meanwhile still gets it. An
// exception from a callback skips those after it.
void Settings::notifyObservers(const std::string& key,
                               const std::optional<SettingsValue>& newValue) {
    std::vector<std::shared_ptr<const Observer>> interested;
    {
        const std::lock_guard lock(observers_->mutex);
        for (const auto& [id, entry] : observers_->entries) {
            if (!entry.key || *entry.key == key) {
                interested.push_back(entry.observer);
            }
        }
    }
    for (const auto& observer : interested) {
        (*observer)(key, newValue);
    }
}

void Settings::requireStorable(const std::string& key, const SettingsValue& value) {
    requireStorableText(key);
    requireStorableValue(value);
}

bool Settings::boolForKey(const std::string& key) const {
    const auto stored = value(key);
    if (!stored) {
        return false;
    }
    if (const bool* flag = stored->asBool()) {
        return *flag;
    }
    if (const auto* integer = stored->asInteger()) {
        return *integer != 0;
    }
    if (const double* real = stored->asDouble()) {
        return *real != 0;
    }
    if (const std::string* text = stored->asString()) {
        return stringMeansTrue(*text);
    }
    return false;
}

std::int64_t Settings::integerForKey(const std::string& key) const {
    const auto stored = value(key);
    if (!stored) {
        return 0;
    }
    if (const auto* integer = stored->asInteger()) {
        return *integer;
    }
    if (const double* real = stored->asDouble()) {
        return clampedTowardZero(*real);
    }
    if (const bool* flag = stored->asBool()) {
        return *flag ? 1 : 0;
    }
    if (const std::string* text = stored->asString()) {
        const auto number = parseDecimalNumber(*text);
        if (!number) {
            return 0;
        }
        // The exact integer is preferred, so "9007199254740993" survives unrounded; "2.9" gives 2
        // and "1e30" the largest 64-bit integer.
        return number->integer ? *number->integer : clampedTowardZero(number->real);
    }
    return 0;
}

double Settings::doubleForKey(const std::string& key) const {
    const auto stored = value(key);
    if (!stored) {
        return 0;
    }
    if (const double* real = stored->asDouble()) {
        return *real;
    }
    if (const auto* integer = stored->asInteger()) {
        // Integers beyond 2^53 in magnitude may be rounded here.
        return static_cast<double>(*integer);
    }
    if (const bool* flag = stored->asBool()) {
        return *flag ? 1 : 0;
    }
    if (const std::string* text = stored->asString()) {
        const auto number = parseDecimalNumber(*text);
        return number ? number->real : 0;
    }
    return 0;
}

std::optional<std::string> Settings::stringForKey(const std::string& key) const {
    const auto stored = value(key);
    if (!stored) {
        return std::nullopt;
    }
    if (const std::string* text = stored->asString()) {
        return *text;
    }
    if (const auto* integer = stored->asInteger()) {
        return fmt::format("{}", *integer);
    }
    if (const double* real = stored->asDouble()) {
        return fmt::format("{}", *real);
    }
    if (const bool* flag = stored->asBool()) {
        return *flag ? "1" : "0";
    }
    return std::nullopt;
}

// An empty array gives an empty list, not none, so callers can tell it from a missing key.
std::optional<std::vector<std::string>> Settings::stringArrayForKey(const std::string& key) const {
    const auto array = arrayForKey(key);
    if (!array) {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    strings.reserve(array->size());
    for (const SettingsValue& element : *array) {
        const std::string* text = element.asString();
        if (!text) {
            return std::nullopt;
        }
        strings.push_back(*text);
    }
    return strings;
}

std::optional<std::string> Settings::dataForKey(const std::string& key) const {
    const auto stored = value(key);
    // The pointer refers into the local `stored`, so the bytes are returned as a copy.
    if (const auto* data = stored ? stored->asData() : nullptr) {
        return data->bytes;
    }
    return std::nullopt;
}

std::optional<Date> Settings::dateForKey(const std::string& key) const {
    const auto stored = value(key);
    if (const Date* date = stored ? stored->asDate() : nullptr) {
        return *date;
    }
    return std::nullopt;
}

std::optional<SettingsValue::Array> Settings::arrayForKey(const std::string& key) const {
    auto stored = value(key);
    if (const auto* array = stored ? stored->asArray() : nullptr) {
        return *array;
    }
    return std::nullopt;
}

std::optional<SettingsValue::Dictionary> Settings::dictionaryForKey(const std::string& key) const {
    auto stored = value(key);
    if (const auto* dictionary = stored ? stored->asDictionary() : nullptr) {
        return *dictionary;
    }
    return std::nullopt;
}

void Settings::setBool(const std::string& key, bool value) {
    set(key, value);
}

void Settings::setInteger(const std::string& key, std::int64_t value) {
    set(key, value);
}

void Settings::setDouble(const std::string& key, double value) {
    set(key, value);
}

void Settings::setString(const std::string& key, std::string value) {
    set(key, std::move(value));
}

void Settings::setStringArray(const std::string& key, const std::vector<std::string>& value) {
    set(key, SettingsValue::Array(value.begin(), value.end()));
}

// The `Data` wrapper keeps the bytes distinct from text: `dataForKey` finds them, and the NUL
// check for strings does not apply.
void Settings::setData(const std::string& key, std::string bytes) {
    set(key, SettingsValue::Data{std::move(bytes)});
}

void Settings::setDate(const std::string& key, Date value) {
    set(key, value);
}

} // namespace kelvane
