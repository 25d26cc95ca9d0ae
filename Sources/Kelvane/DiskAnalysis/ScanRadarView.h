#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/ScanRadarGeometry.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// The Overview's scan radar: a dark scope with range rings and a beam turning once every
/// 8 seconds while a scan runs, the visible top-found nodes of the scan as green blips that
/// light up as the beam passes, and the texts of its centre and of assistive technologies.
/// Repaints up to 30 times a second while animating (active, motion not reduced); otherwise
/// the beam rests and only a change of an input repaints it.
class ScanRadarView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The scan whose top-found nodes are the blips, followed as they change.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, scanDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, inputDidSet);
    KELVANE_PROPERTY(bool, isActive, setIsActive, inputDidSet) = false;
    KELVANE_PROPERTY(bool, hasProgressFraction, setHasProgressFraction, inputDidSet) = false;
    KELVANE_PROPERTY(double, progressFraction, setProgressFraction, inputDidSet) = 0;
    KELVANE_PROPERTY(qint64, scannedItemsCount, setScannedItemsCount, inputDidSet) = 0;
    KELVANE_PROPERTY(bool, reduceMotion, setReduceMotion, inputDidSet) = false;
    /// The colour scheme of the system green.
    KELVANE_PROPERTY(bool, dark, setDark, inputDidSet) = false;

    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY outputsChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY outputsChanged)
    Q_PROPERTY(QString itemsCountText READ itemsCountText NOTIFY outputsChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString accessibilityValue READ accessibilityValue NOTIFY outputsChanged)
    Q_PROPERTY(QString accessibilityHint READ accessibilityHint NOTIFY outputsChanged)
    /// The value, then the hint: what assistive technologies read after the label.
    Q_PROPERTY(QString accessibilityDescription READ accessibilityDescription NOTIFY outputsChanged)
    Q_PROPERTY(int blipCount READ blipCount NOTIFY blipsChanged)
    /// Centre line 1: 28 pixels, bold.
    Q_PROPERTY(QFont progressFont READ progressFont CONSTANT)

public:
    /// Seconds since 2001-01-01; the sweep uses only their remainder modulo 8.
    using Clock = std::function<double()>;

    explicit ScanRadarView(QQuickItem* parent = nullptr);

    bool isAnimating() const { return isActive() && !reduceMotion(); }
    QString progressText() const { return progressText_; }
    QString itemsCountText() const { return itemsCountText_; }
    QString accessibilityLabel() const { return accessibilityLabel_; }
    QString accessibilityValue() const { return accessibilityValue_; }
    QString accessibilityHint() const { return accessibilityHint_; }
    QString accessibilityDescription() const;
    int blipCount() const { return static_cast<int>(blips_.size()); }
    QFont progressFont() const;

    /// Replaces the wall clock, for tests.
    void setClock(Clock clock);
    /// The beam's angle now.
    double sweepAngle() const;
    /// The blips as the next frame draws them, in the order of the nodes.
    std::vector<ScanRadarBlip> blips() const;
    /// True while frames are scheduled.
    bool isFrameTimerRunning() const { return frameTimer_.isActive(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void outputsChanged();
    void blipsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    struct CachedBlip {
        ScanRadarBlipPlacement placement;
        std::int64_t sizeInBytes = 0;
    };

    void scanDidSet(ScanSlice* scan);
    template <typename Input>
    void inputDidSet(const Input&) {
        refresh();
    }
    void refresh();
    void updateTexts();
    void updateFrameTimer();
    /// Places the visible top-found nodes, hashing only paths it has not placed before.
    void reloadBlips();

    Clock clock_;
    QTimer frameTimer_;
    FollowedConnections scanConnections_;
    std::unordered_map<std::string, ScanRadarBlipPlacement> placementsByPath_;
    std::vector<CachedBlip> blips_;
    QString progressText_;
    QString itemsCountText_;
    QString accessibilityLabel_;
    QString accessibilityValue_;
    QString accessibilityHint_;
};

} // namespace kelvane
