#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Shell/RootShell/SystemDiskSpacePillPresenter.h"

#include <QColor>
#include <QMetaObject>

namespace kelvane {

/// The titlebar status pill in the window's header strip: whether it shows, which pill
/// (`TitlebarStatusToolbarAccessory`'s choice) with which figures, and where it sits. The
/// desktop keeps its own decorations, so the pill lives in a strip across the top of the window
/// rather than in the titlebar. Follows `frame`'s titlebar accessory content.
class WindowTitlebarStatusAccessoryPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Kind { systemDisk, devCleanupReclaimable };
    Q_ENUM(Kind)

    /// The slice must outlive the presenter or be cleared first.
    KELVANE_PROPERTY(FrameSlice*, frame, setFrame, frameDidSet) = nullptr;
    /// The width of the header strip as laid out.
    KELVANE_PROPERTY(qreal, stripWidth, setStripWidth) = 0;

    Q_PROPERTY(bool isShown READ isShown NOTIFY outputsChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY outputsChanged)
    /// Whether `kind` is the developer-cache pill (QML cannot spell the lower-case case names).
    Q_PROPERTY(bool showsDevCleanupPill READ showsDevCleanupPill NOTIFY outputsChanged)
    Q_PROPERTY(qint64 freeBytes READ freeBytes NOTIFY outputsChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY outputsChanged)
    Q_PROPERTY(double freeRatio READ freeRatio NOTIFY outputsChanged)
    Q_PROPERTY(SystemDiskSpaceTone tone READ tone NOTIFY outputsChanged)
    Q_PROPERTY(qint64 reclaimableBytes READ reclaimableBytes NOTIFY outputsChanged)
    Q_PROPERTY(qint64 safeProfileCount READ safeProfileCount NOTIFY outputsChanged)
    Q_PROPERTY(QColor devCleanupTint READ devCleanupTint NOTIFY outputsChanged)
    Q_PROPERTY(qreal pillAvailableWidth READ pillAvailableWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal headerStripHeight MEMBER headerStripHeight CONSTANT)
    Q_PROPERTY(qreal pillTrailingMargin MEMBER pillTrailingMargin CONSTANT)

public:
    static constexpr qreal headerStripHeight = 40;
    static constexpr qreal pillTrailingMargin = 20;
    /// Room kept free before the pill, where a titlebar has its window buttons and title.
    static constexpr qreal pillMinimumLeadingSpace = 220;

    explicit WindowTitlebarStatusAccessoryPresenter(QObject* parent = nullptr);

    /// While the frame has content to show.
    bool isShown() const { return content_.has_value(); }
    /// The system disk while nothing is shown.
    Kind kind() const;
    bool showsDevCleanupPill() const { return kind() == Kind::devCleanupReclaimable; }
    /// The figures of the case shown; zero for the other case.
    qint64 freeBytes() const { return systemDisk().freeBytes; }
    qint64 totalBytes() const { return systemDisk().totalBytes; }
    double freeRatio() const { return systemDisk().freeRatio; }
    SystemDiskSpaceTone tone() const { return systemDiskSpaceTone(systemDisk().tone); }
    qint64 reclaimableBytes() const { return devCleanupReclaimable().reclaimableBytes; }
    qint64 safeProfileCount() const { return devCleanupReclaimable().safeProfileCount; }
    QColor devCleanupTint() const { return systemColor(SystemColor::teal, colorScheme()); }
    /// The width the pill may take in the strip, never negative.
    qreal pillAvailableWidth() const;

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();

private:
    void frameDidSet(FrameSlice* frame);
    void readContent();
    SystemDiskSpaceStatus systemDisk() const;
    DevCleanupReclaimableStatus devCleanupReclaimable() const;

    std::optional<TitlebarAccessoryContent> content_;
    QMetaObject::Connection contentConnection_;
};

} // namespace kelvane
