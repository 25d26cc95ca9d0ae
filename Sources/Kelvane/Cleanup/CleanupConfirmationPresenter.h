#pragma once

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <optional>

#ifndef Q_MOC_RUN
#include "Kelvane/Cleanup/CleanupActionRequest.h"
#endif

namespace kelvane {

/// The cleanup a view waits to have confirmed (its `pendingCleanupAction`) and the alert's texts
/// for it. A view asks for a cleanup here; only `confirm` runs it, with the guardrail and the
/// collector's preconditions checked again by the cleanup slice. Main thread only.
class CleanupConfirmationPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The cleanup it asks for and runs, and the home folder its texts shorten paths against.
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY pendingCleanupActionChanged)
    Q_PROPERTY(QString title READ title NOTIFY pendingCleanupActionChanged)
    Q_PROPERTY(QString message READ message NOTIFY pendingCleanupActionChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY pendingCleanupActionChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY pendingCleanupActionChanged)

public:
    explicit CleanupConfirmationPresenter(QObject* parent = nullptr);

    const std::optional<CleanupActionRequest>& pendingCleanupAction() const { return pending_; }
    bool isPresented() const { return pending_.has_value(); }
    QString title() const;
    QString message() const;
    QString buttonTitle() const;
    QString cancelTitle() const;

    /// A cleanup of one item: refused by the guardrail (its text written as the status), else
    /// pending. Answers whether a confirmation is now asked for.
    bool requestSingleCleanup(CleanupActionKind action, const FileNode& node);
    /// A cleanup of the whole collector, pending only when it may start now.
    bool requestCollectorCleanup(CleanupActionKind action);
    Q_INVOKABLE bool requestCollectorMoveToTrash() {
        return requestCollectorCleanup(CleanupActionKind::moveToTrash);
    }
    Q_INVOKABLE bool requestCollectorDeletion() {
        return requestCollectorCleanup(CleanupActionKind::deletePermanently);
    }
    /// The destructive button: runs the pending cleanup (for the collector only when it may
    /// still start, on the items it holds now) and closes the alert.
    Q_INVOKABLE void confirm();
    /// Cancel, or the alert closed otherwise.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void pendingCleanupActionChanged();

private:
    void setPending(std::optional<CleanupActionRequest> request);
    bool hasSlices() const { return cleanup_ != nullptr && localization_ != nullptr; }
    LocalizationLookup& lookup() const;

    std::optional<CleanupActionRequest> pending_;
};

} // namespace kelvane
