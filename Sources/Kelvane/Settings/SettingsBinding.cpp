/*
 * Ties one key of the settings store to a QML value. The type of the default value picks how the
 * key is read and written, and observe() watches the store so that a write to the key is announced
 * as valueChanged. A change of slice or key runs observe() again.
 */
#include "Kelvane/Settings/SettingsBinding.h"

#include "Support/Settings.h"

#include <QMetaObject>
#include <QMetaType>

namespace kelvane {

// Defined here so that the header needs no definition of Settings; the destructor is defaulted in
// this file because unique_ptr needs the complete type.
struct SettingsBinding::Observation {
    Settings::Observation token;
};

SettingsBinding::SettingsBinding(QObject* parent) : QObject(parent) {}

SettingsBinding::~SettingsBinding() = default;

namespace {

Settings* storeOf(const SettingsSlice* settings) {
    return settings != nullptr ? &settings->settingsStore() : nullptr;
}

// Read as the platform's user defaults convert, by the type of the default.
QVariant storedValue(const Settings& settings, const std::string& key,
                     const QVariant& defaultValue) {
    // A missing key must be told apart from a stored false or zero.
    if (!settings.value(key))
        return defaultValue;
    switch (defaultValue.typeId()) {
    case QMetaType::Bool:
        return settings.boolForKey(key);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Whole numbers travel as doubles too, so an integer default still yields a double
        // QVariant once a value is stored.
        return settings.doubleForKey(key);
    default: {
        const std::optional<std::string> text = settings.stringForKey(key);
        return text ? QVariant(QString::fromStdString(*text)) : defaultValue;
    }
    }
}

} // namespace

void SettingsBinding::setDefaultValue(const QVariant& value) {
    if (defaultValue_ == value)
        return;
    defaultValue_ = value;
    Q_EMIT valueChanged();
}

QVariant SettingsBinding::value() const {
    const Settings* store = storeOf(settings_);
    if (store == nullptr || key().isEmpty())
        return defaultValue_;
    return storedValue(*store, key().toStdString(), defaultValue_);
}

// Emits nothing itself; the announcement comes from the observation.
void SettingsBinding::setValue(const QVariant& value) {
    Settings* store = storeOf(settings_);
    if (store == nullptr || key().isEmpty())
        return;
    const std::string storedKey = key().toStdString();
    switch (defaultValue_.typeId()) {
    case QMetaType::Bool:
        store->setBool(storedKey, value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        store->setDouble(storedKey, value.toDouble());
        break;
    default:
        store->setString(storedKey, value.toString().toStdString());
        break;
    }
}

void SettingsBinding::observe() {
    // Drops the old key's observation first, so it can no longer announce changes.
    observation_.reset();
    Settings* store = storeOf(settings_);
    if (store != nullptr && !key().isEmpty()) {
        observation_ = std::make_unique<Observation>();
        // Writes on other threads reach this object on its own.
        observation_->token = store->observe(
            key().toStdString(), [this](const std::string&, const std::optional<SettingsValue>&) {
                QMetaObject::invokeMethod(this, [this] { Q_EMIT valueChanged(); });
            });
    }
    Q_EMIT valueChanged();
}

} // namespace kelvane
