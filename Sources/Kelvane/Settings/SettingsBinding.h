#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace kelvane {

/// One user-defaults setting of a view, read and written in the settings slice's store: the
/// stored value, or `defaultValue` while none is stored (or the stored one has another type).
/// The type of `defaultValue` (a boolean, a number or a text) is the type written. Every binding
/// of one key sees the writes of the others at once.
class SettingsBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The slice whose store holds the setting; it must outlive the binding or be cleared first.
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, settingsDidSet) = nullptr;
    KELVANE_PROPERTY(QString, key, setKey, keyDidSet);
    Q_PROPERTY(QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY valueChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit SettingsBinding(QObject* parent = nullptr);
    ~SettingsBinding() override;

    QVariant defaultValue() const { return defaultValue_; }
    void setDefaultValue(const QVariant& value);
    QVariant value() const;
    void setValue(const QVariant& value);

Q_SIGNALS:
    void valueChanged();

private:
    void settingsDidSet(SettingsSlice*) { observe(); }
    void keyDidSet(const QString&) { observe(); }
    void observe();

    QVariant defaultValue_;
    struct Observation;
    std::unique_ptr<Observation> observation_;
};

} // namespace kelvane
