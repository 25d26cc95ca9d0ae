#pragma once

#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace kelvane {

/// The root shell's derived geometry: the footer flag, the clamped inset the layout gets, and
/// where the overlays sit beside the sidebar, and the window's minimum size.
class ShellLayoutPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(bool, hasCollectorNodes, setHasCollectorNodes) = false;
    KELVANE_PROPERTY(bool, isCleanupRunning, setIsCleanupRunning) = false;
    /// A cleanup's error lines, which only the footer's bar shows: a move to the Trash started
    /// outside the collector (a Large Files row) would otherwise fail without a word.
    KELVANE_PROPERTY(bool, hasCleanupErrors, setHasCleanupErrors) = false;
    /// A move to the Trash can still be undone; the bar is built for it, to say whether it
    /// offers the undo itself.
    KELVANE_PROPERTY(bool, hasUndoOffer, setHasUndoOffer) = false;
    /// The bar offers to undo a move: a move of the whole collector from any screen but Large
    /// Files (which shows the offer itself) empties the collector, and the offer would go with
    /// the bar.
    KELVANE_PROPERTY(bool, footerOffersUndo, setFooterOffersUndo) = false;
    KELVANE_PROPERTY(bool, sidebarCollapsed, setSidebarCollapsed) = false;
    /// The window chrome's height over the content, as measured (0 on the desktop's own
    /// decorations).
    KELVANE_PROPERTY(qreal, windowChromeTopInset, setWindowChromeTopInset) = 0;
    /// The largest window content the screen's free area holds with the window's frame, in the
    /// same units as the layout (0 while unknown).
    KELVANE_PROPERTY(qreal, availableScreenWidth, setAvailableScreenWidth) = 0;
    KELVANE_PROPERTY(qreal, availableScreenHeight, setAvailableScreenHeight) = 0;

    Q_PROPERTY(bool showsGlobalFooter READ showsGlobalFooter NOTIFY outputsChanged)
    /// Notified apart from the other outputs, which the built bar's own answer changes.
    Q_PROPERTY(bool buildsGlobalFooter READ buildsGlobalFooter NOTIFY footerBuildChanged)
    Q_PROPERTY(qreal layoutTopInset READ layoutTopInset NOTIFY outputsChanged)
    Q_PROPERTY(qreal overlayLeadingPadding READ overlayLeadingPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal stripTrailingPadding READ stripTrailingPadding CONSTANT)
    Q_PROPERTY(qreal minimumWindowWidth READ minimumWindowWidth CONSTANT)
    Q_PROPERTY(qreal minimumWindowHeight READ minimumWindowHeight CONSTANT)
    Q_PROPERTY(qreal workspaceTopPadding READ workspaceTopPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal windowMinimumWidth READ windowMinimumWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal windowMinimumHeight READ windowMinimumHeight NOTIFY outputsChanged)

public:
    explicit ShellLayoutPresenter(QObject* parent = nullptr);

    bool showsGlobalFooter() const { return standsForTheCollector() || footerOffersUndo(); }
    /// Whenever it is shown, and while an undo offer lasts, so that the bar can tell whether it
    /// offers it; never from what the bar says, which would make the bar's own existence
    /// depend on itself.
    bool buildsGlobalFooter() const { return standsForTheCollector() || hasUndoOffer(); }
    /// The inset clamped to 0…72.
    qreal layoutTopInset() const;
    qreal overlayLeadingPadding() const { return sidebarCollapsed() ? 92 : 292; }
    /// The gap between the active-operation strip and the status pill in the header row.
    qreal stripTrailingPadding() const { return 12; }
    /// The smallest size the layout is laid out at; a smaller window scrolls over it.
    qreal minimumWindowWidth() const { return 1120; }
    qreal minimumWindowHeight() const { return 720; }
    /// The window's own minimum: the layout's, but never more than the screen offers, so that a
    /// larger text scale (which shrinks the screen in layout units) still fits the window.
    qreal windowMinimumWidth() const;
    qreal windowMinimumHeight() const;
    /// The workspace host's top margin: tighter while chrome reaches over the content.
    qreal workspaceTopPadding() const { return layoutTopInset() > 0 ? 6 : 12; }

Q_SIGNALS:
    /// Every output may have changed.
    void outputsChanged();
    void footerBuildChanged();

private:
    bool standsForTheCollector() const {
        return hasCollectorNodes() || isCleanupRunning() || hasCleanupErrors();
    }
};

} // namespace kelvane
