#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <type_traits>

namespace kelvane {

class LocalizationLookup;

/// A localisation lookup as QML hands it to the presenters it creates: the view model gives the
/// application's (`viewModel.localization`), tests their own. The lookup must outlive it.
///
/// `languageChanged` follows every change of the lookup's interface language, so that whatever
/// holds a Localizer writes its texts again at once (KELVANE_LOCALIZER_PROPERTY does so).
class Localizer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the view model")

public:
    explicit Localizer(LocalizationLookup& lookup, QObject* parent = nullptr);
    ~Localizer() override;

    LocalizationLookup& lookup() const { return lookup_; }

Q_SIGNALS:
    /// Emitted on the Localizer's thread once the new language is in place.
    void languageChanged();

private:
    LocalizationLookup& lookup_;
    int observerID_;
};

} // namespace kelvane

// Declares the Localizer property of a presenter, model or view as KELVANE_PROPERTY does
// (Q_PROPERTY, getter, setter, change signal, an optional hook taking the value), and treats a
// change of the held Localizer's language as a new Localizer: the change signal is emitted and
// the hook runs again, so every text the holder writes from its Localizer is looked up anew.
#define KELVANE_LOCALIZER_PROPERTY(name, setter, ...)                                              \
    Q_PROPERTY(::kelvane::Localizer* name READ name WRITE setter NOTIFY name##Changed)             \
public:                                                                                            \
    ::kelvane::Localizer* name() const {                                                           \
        return name##_;                                                                            \
    }                                                                                              \
    void setter(::kelvane::Localizer* value) {                                                     \
        if (name##_ != value) {                                                                    \
            if (name##_ != nullptr)                                                                \
                QObject::disconnect(name##_, &::kelvane::Localizer::languageChanged, this,         \
                                    nullptr);                                                      \
            name##_ = value;                                                                       \
            if (value != nullptr)                                                                  \
                QObject::connect(value, &::kelvane::Localizer::languageChanged, this,              \
                                 [this] { name##LanguageDidChange(); });                           \
            Q_EMIT name##Changed();                                                                \
        }                                                                                          \
        __VA_OPT__(__VA_ARGS__(name##_);)                                                          \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    void name##LanguageDidChange() {                                                               \
        Q_EMIT name##Changed();                                                                    \
        __VA_OPT__(__VA_ARGS__(name##_);)                                                          \
    }                                                                                              \
    ::kelvane::Localizer* name##_ = nullptr
