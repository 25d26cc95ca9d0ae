#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <initializer_list>

namespace kelvane {

class LocalizationLookup;

/// What the presenters of the Duplicate Review screen share: the `duplicates` slice they read,
/// the lookup of their texts, the colour scheme of their tints, and one `outputsChanged` for all
/// their outputs. A subclass names the slice signals it follows and recomputes in `refresh`,
/// which runs only while both inputs are set.
class DuplicateReviewSectionPresenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    KELVANE_PROPERTY(DuplicatesSlice*, duplicates, setDuplicates, inputDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, inputDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, inputDidSet) = false;

public:
    explicit DuplicateReviewSectionPresenter(QObject* parent = nullptr) : QObject(parent) {}

Q_SIGNALS:
    void outputsChanged();

protected:
    using SliceSignal = void (DuplicatesSlice::*)();

    /// The slice signals after which `refresh` runs.
    virtual std::initializer_list<SliceSignal> followedSignals() const = 0;
    virtual void refresh() = 0;
    /// Connections of a subclass beyond the refresh, made each time the slice is followed.
    virtual void followSlice(DuplicatesSlice&, FollowedConnections&) {}

    bool hasInputs() const { return duplicates_ != nullptr && localization_ != nullptr; }
    LocalizationLookup& lookup() const { return localization_->lookup(); }
    ColorScheme colorScheme() const { return colorSchemeFor(dark_); }
    QString text(const char* key, const char* english) const;
    /// Follows the slice again and refreshes; for a subclass whose own input changed.
    void inputDidSet(const QObject* = nullptr) { follow(); }
    void inputDidSet(bool) { follow(); }

private:
    void follow();

    FollowedConnections connections_;
};

/// A std::string as QML shows it: bytes that are not UTF-8 become replacement characters.
inline QString qmlText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace kelvane
