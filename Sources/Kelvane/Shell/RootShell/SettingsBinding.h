#pragma once

#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace kelvane {

/// One user-defaults setting of a view, read and written through the view model's settings: the
/// stored value, or `defaultValue` while none is stored (or the stored one has another type).
/// The type of `defaultValue` (a boolean, a number or a text) is the type written. Every binding
/// of one key sees the writes of the others at once.
class SettingsBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The view model must outlive the binding or be cleared first.
    KELVANE_PROPERTY(ShellViewModel*, viewModel, setViewModel, viewModelDidSet) = nullptr;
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
    void viewModelDidSet(ShellViewModel*) { observe(); }
    void keyDidSet(const QString&) { observe(); }
    void observe();

    QVariant defaultValue_;
    struct Observation;
    std::unique_ptr<Observation> observation_;
};

} // namespace kelvane
