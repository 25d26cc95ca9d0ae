#pragma once

#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace kelvane {

/// The panel the plan column shows after a removal: what was freed, what it means for the disk,
/// what was left behind and the next actions. Undo is offered only while the cleanup's undo
/// offer is the one this removal made, counting down.
class AppUninstallCompletionPanelPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    /// The desktop's reduce-motion setting (the theme's).
    KELVANE_PROPERTY(bool, systemReduceMotion, setSystemReduceMotion, motionDidSet) = false;

    Q_PROPERTY(bool hasCompletion READ hasCompletion NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY outputsChanged)
    Q_PROPERTY(QString leftoversText READ leftoversText NOTIFY outputsChanged)
    Q_PROPERTY(QString viewLeftoversTitle READ viewLeftoversTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString bundlePath READ bundlePath NOTIFY outputsChanged)
    Q_PROPERTY(qint64 freedBytes READ freedBytes NOTIFY outputsChanged)
    Q_PROPERTY(QString removeAnotherTitle READ removeAnotherTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool showsUndo READ showsUndo NOTIFY outputsChanged)
    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool showsEmptyTrash READ showsEmptyTrash NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTrashTitle READ emptyTrashTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool showsOpenTrash READ showsOpenTrash NOTIFY outputsChanged)
    Q_PROPERTY(QString openTrashTitle READ openTrashTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTrashAlertTitle READ emptyTrashAlertTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTrashAlertMessage READ emptyTrashAlertMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTrashAlertCancel READ emptyTrashAlertCancel NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyTrashAlertConfirm READ emptyTrashAlertConfirm NOTIFY outputsChanged)
    /// The override when set, else the desktop's: the count-up and the bar start at the end.
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY outputsChanged)
    /// The check mark follows the desktop only.
    Q_PROPERTY(double checkScale READ checkScale NOTIFY outputsChanged)
    /// The figure and the bar to show before the count-up runs.
    Q_PROPERTY(qint64 startFreedBytes READ startFreedBytes NOTIFY outputsChanged)
    Q_PROPERTY(double startFillFraction READ startFillFraction NOTIFY outputsChanged)

public:
    explicit AppUninstallCompletionPanelPresenter(QObject* parent = nullptr);

    bool hasCompletion() const;
    QString title() const { return texts_.title; }
    QString subtitle() const { return texts_.subtitle; }
    QString explanation() const { return texts_.explanation; }
    QString leftoversText() const { return texts_.leftovers; }
    QString viewLeftoversTitle() const { return texts_.viewLeftovers; }
    QString bundlePath() const;
    qint64 freedBytes() const;
    QString removeAnotherTitle() const { return texts_.removeAnother; }
    bool showsUndo() const;
    QString undoTitle() const { return texts_.undo; }
    bool showsEmptyTrash() const;
    QString emptyTrashTitle() const { return texts_.emptyTrash; }
    bool showsOpenTrash() const;
    QString openTrashTitle() const { return texts_.openTrash; }
    QString emptyTrashAlertTitle() const;
    QString emptyTrashAlertMessage() const;
    QString emptyTrashAlertCancel() const;
    QString emptyTrashAlertConfirm() const;
    bool reduceMotion() const;
    double checkScale() const { return systemReduceMotion_ ? 1.0 : 0.92; }
    qint64 startFreedBytes() const;
    double startFillFraction() const;

    /// The figure of `bytes` as the one byte-count formatter writes it, for the count-up.
    Q_INVOKABLE QString bytesText(qint64 bytes) const;
    Q_INVOKABLE void removeAnother();
    /// Undoes and lists the application again, only while the offer is still this removal's.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void viewLeftovers();
    /// Empty Trash after its alert, or Open Trash: the cleanup slice's Trash action.
    Q_INVOKABLE void emptyOrOpenTrash();

Q_SIGNALS:
    void outputsChanged();

private:
    struct Texts {
        QString title, subtitle, explanation, leftovers, removeAnother, undo, emptyTrash, openTrash,
            viewLeftovers;
    };

    void sliceDidSet(const QObject*) { followSlices(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void motionDidSet(bool) { refresh(); }
    void followSlices();
    void refresh();
    bool hasButton(int button) const;
    QString text(std::string_view key, std::string_view english) const;
    std::optional<UUID> offeredToastID() const;

    Texts texts_;
    FollowedConnections connections_;
};

} // namespace kelvane
