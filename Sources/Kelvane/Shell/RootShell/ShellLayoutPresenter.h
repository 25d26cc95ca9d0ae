#pragma once

#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace kelvane {

/// The root shell's derived geometry: the footer flag, the clamped inset the layout gets, and
/// where the overlays sit beside the sidebar.
class ShellLayoutPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(bool, hasCollectorNodes, setHasCollectorNodes) = false;
    KELVANE_PROPERTY(bool, isCleanupRunning, setIsCleanupRunning) = false;
    KELVANE_PROPERTY(bool, sidebarCollapsed, setSidebarCollapsed) = false;
    /// The window chrome's height over the content, as measured (0 on the desktop's own
    /// decorations).
    KELVANE_PROPERTY(qreal, windowChromeTopInset, setWindowChromeTopInset) = 0;

    Q_PROPERTY(bool showsGlobalFooter READ showsGlobalFooter NOTIFY outputsChanged)
    Q_PROPERTY(qreal layoutTopInset READ layoutTopInset NOTIFY outputsChanged)
    Q_PROPERTY(qreal stripTopPadding READ stripTopPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal overlayLeadingPadding READ overlayLeadingPadding NOTIFY outputsChanged)
    Q_PROPERTY(qreal stripTrailingPadding READ stripTrailingPadding CONSTANT)
    Q_PROPERTY(qreal minimumWindowWidth READ minimumWindowWidth CONSTANT)
    Q_PROPERTY(qreal minimumWindowHeight READ minimumWindowHeight CONSTANT)
    Q_PROPERTY(qreal workspaceTopPadding READ workspaceTopPadding NOTIFY outputsChanged)

public:
    explicit ShellLayoutPresenter(QObject* parent = nullptr);

    bool showsGlobalFooter() const { return hasCollectorNodes() || isCleanupRunning(); }
    /// The inset clamped to 0…72.
    qreal layoutTopInset() const;
    /// From the unclamped inset: at least 14.
    qreal stripTopPadding() const;
    qreal overlayLeadingPadding() const { return sidebarCollapsed() ? 92 : 292; }
    qreal stripTrailingPadding() const { return 28; }
    qreal minimumWindowWidth() const { return 1120; }
    qreal minimumWindowHeight() const { return 720; }
    /// The workspace host's top margin: tighter while chrome reaches over the content.
    qreal workspaceTopPadding() const { return layoutTopInset() > 0 ? 6 : 12; }

Q_SIGNALS:
    /// Every output may have changed.
    void outputsChanged();
};

} // namespace kelvane
