#pragma once

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>

namespace kelvane {

/// The live undo offer of the last Move to Trash on the workspace that made it: what moved, the
/// countdown, Undo and Dismiss, as the Large Files list shows it; after an undo that left items in
/// the Trash, the line that says so with the undo's error lines and Open Trash.
class UndoOfferPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, inputDidSet) = nullptr;
    /// The workspace this offer is shown on, by its case name ("appUninstaller"): only its own
    /// moves are offered there.
    KELVANE_PROPERTY(QString, origin, setOrigin, originDidSet) = QStringLiteral("storageCleanup");
    /// Another control of the workspace offers this very undo (the uninstall's completion panel).
    KELVANE_PROPERTY(bool, isOfferedElsewhere, setIsOfferedElsewhere, inputDidSet) = false;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, inputDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, inputDidSet) = false;

    Q_PROPERTY(bool isShown READ isShown NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY outputsChanged)
    Q_PROPERTY(QString names READ names NOTIFY outputsChanged)
    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString dismissTitle READ dismissTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY outputsChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)
    Q_PROPERTY(bool showsFallback READ showsFallback NOTIFY outputsChanged)
    Q_PROPERTY(QString fallbackText READ fallbackText NOTIFY outputsChanged)
    Q_PROPERTY(TextListModel* fallbackErrorLines READ fallbackErrorLines NOTIFY outputsChanged)
    Q_PROPERTY(QString openTrashTitle READ openTrashTitle NOTIFY outputsChanged)
    Q_PROPERTY(QColor fallbackFillColor READ fallbackFillColor NOTIFY outputsChanged)

public:
    explicit UndoOfferPresenter(QObject* parent = nullptr) : QObject(parent) {}
    ~UndoOfferPresenter() override = default;

    bool isShown() const;
    QString title() const;
    QString summary() const;
    /// The moved items by name, on a workspace whose own names tell them apart; empty here.
    virtual QString names() const { return {}; }
    QString undoTitle() const;
    QString dismissTitle() const;
    bool canUndo() const { return isShown() && !cleanup_->isCleanupRunning(); }
    QColor fillColor() const;
    QColor borderColor() const;
    /// The offer wins over the fallback, as in the Large Files list.
    bool showsFallback() const {
        return !isShown() && cleanup_ != nullptr && cleanup_->showUndoFallbackOpenTrash();
    }
    QString fallbackText() const;
    /// While the fallback shows, the cleanup's error lines are those of that undo: every other
    /// cleanup, undo or scan clears both.
    TextListModel* fallbackErrorLines() const {
        return showsFallback() ? cleanup_->cleanupErrorMessages() : nullptr;
    }
    QString openTrashTitle() const;
    QColor fallbackFillColor() const;

    Q_INVOKABLE void undo();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void openTrash();

Q_SIGNALS:
    void outputsChanged();

private:
    void inputDidSet(const QObject* = nullptr);
    void inputDidSet(bool) { inputDidSet(); }
    void originDidSet(const QString&) { Q_EMIT outputsChanged(); }
    QString text(const char* key, const char* english) const;

    FollowedConnections connections_;
};

} // namespace kelvane
