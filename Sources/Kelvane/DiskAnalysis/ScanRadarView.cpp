/*
 * Paints the radar and keeps its blips, texts and frame timer in step with the scan and the item's
 * properties. A change of the scan's found nodes rebuilds the cached blips, which hold only a
 * placement and a size; position and opacity are worked out anew for each paint from the current
 * item size and beam angle. The beam's angle comes from a clock, not from a counter, so the timer
 * does no more than ask for repaints. It runs only while the radar both animates and is visible.
 */
#include "Kelvane/DiskAnalysis/ScanRadarView.h"

#include "Kelvane/Core/FileNodeListModel.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanProgressTexts.h"
#include "Support/Date.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <optional>

namespace kelvane {

namespace {

constexpr int animatedFrameIntervalMilliseconds = 33;

double degrees(double radians) {
    return radians * 180 / scanRadarPi;
}

void paintBackground(QPainter& painter, double width, double height) {
    QLinearGradient gradient(QPointF(0, 0), QPointF(width, height));
    gradient.setColorAt(0, QColor::fromRgbF(0.03F, 0.13F, 0.12F));
    gradient.setColorAt(0.6, QColor::fromRgbF(0.02F, 0.09F, 0.10F));
    gradient.setColorAt(1, QColor::fromRgbF(0.01F, 0.06F, 0.08F));
    painter.fillRect(QRectF(0, 0, width, height), gradient);
}

// A QPainter keeps its pen and brush between calls, so this helper and fillCircle each set both
// and do not depend on what was drawn before.
void strokeCircle(QPainter& painter, QPointF centre, double radius, const QColor& color,
                  double lineWidth) {
    painter.setPen(QPen(color, lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

void fillCircle(QPainter& painter, QPointF centre, double radius, const QColor& color) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
}

/// The lit trail from σ − 0.62 to σ. Qt measures arcs counter-clockwise on screen in degrees,
/// the radar clockwise in radians.
QPainterPath beamWedge(QPointF centre, double radius, double sweepAngle) {
    // The path starts at the centre, so arcTo first draws the straight edge out to the arc's
    // start, and closing the subpath draws the edge back. With the beam at π/2, pointing down, the
    // arc runs from about -54.5 to -90 degrees, which is down in Qt's terms too.
    QPainterPath wedge(centre);
    wedge.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                -degrees(sweepAngle - scanRadarBeamTrailAngle), -degrees(scanRadarBeamTrailAngle));
    wedge.closeSubpath();
    return wedge;
}

} // namespace

ScanRadarView::ScanRadarView(QQuickItem* parent)
    : QQuickPaintedItem(parent), clock_([] { return Date::now().secondsSinceReferenceDate(); }) {
    setAntialiasing(true);
    frameTimer_.setInterval(animatedFrameIntervalMilliseconds);
    // A tick advances nothing itself. Late or dropped ticks make the beam jump further in one
    // frame but do not slow its turn.
    connect(&frameTimer_, &QTimer::timeout, this, [this] { update(); });
    updateTexts();
}

QString ScanRadarView::accessibilityDescription() const {
    // Without this case an empty value would leave the description starting with a stray full
    // stop.
    if (accessibilityValue_.isEmpty())
        return accessibilityHint_;
    return accessibilityValue_ + QStringLiteral(". ") + accessibilityHint_;
}

QFont ScanRadarView::progressFont() const {
    return makeRoundedSystemFont(28, QFont::Bold);
}

void ScanRadarView::setClock(Clock clock) {
    clock_ = std::move(clock);
    // The frame timer may be stopped, so the new clock's angle needs its own repaint request.
    update();
}

double ScanRadarView::sweepAngle() const {
    // At rest the clock is not read at all; the 0 is a filler that scanRadarSweepAngle ignores.
    return scanRadarSweepAngle(isAnimating(), isAnimating() ? clock_() : 0);
}

// The blips as paint would draw them, in the same order. The clock is read on each call, so while
// the radar animates two calls can give different opacities.
std::vector<ScanRadarBlip> ScanRadarView::blips() const {
    const ScanRadarScope scope = scanRadarScope(width(), height());
    const double sweep = sweepAngle();
    std::vector<ScanRadarBlip> drawn;
    drawn.reserve(blips_.size());
    for (const CachedBlip& blip : blips_)
        drawn.push_back(scanRadarBlip(blip.placement, blip.sizeInBytes, scope, sweep));
    return drawn;
}

void ScanRadarView::paint(QPainter* painter) {
    const double canvasWidth = width();
    const double canvasHeight = height();
    painter->setRenderHint(QPainter::Antialiasing);
    paintBackground(*painter, canvasWidth, canvasHeight);

    const ScanRadarScope scope = scanRadarScope(canvasWidth, canvasHeight);
    const QPointF centre(scope.centreX, scope.centreY);
    const double radius = scope.radius;
    const QColor green = systemColor(SystemColor::green, colorSchemeFor(dark()));
    const auto greenAt = [&green](double opacity) { return withOpacity(green, opacity); };

    strokeCircle(*painter, centre, radius, greenAt(0.55), 1.5);
    // Multiplying by the ring first keeps the division in floating point. A 200 by 200 canvas has
    // a radius of 84 and rings at 21, 42, 63 and 84, the last one on top of the outline.
    for (int ring = 1; ring <= scanRadarRangeRingCount; ++ring)
        strokeCircle(*painter, centre, radius * ring / scanRadarRangeRingCount, greenAt(0.24), 1);

    painter->setPen(QPen(greenAt(0.2), 1));
    painter->drawLine(QPointF(centre.x() - radius, centre.y()),
                      QPointF(centre.x() + radius, centre.y()));
    painter->drawLine(QPointF(centre.x(), centre.y() - radius),
                      QPointF(centre.x(), centre.y() + radius));

    // Read once per frame, so that the trail, the beam and the glow of the blips share one angle
    // even though the clock moves on during painting.
    const double sweep = sweepAngle();
    // The pen left from the cross lines would otherwise outline the wedge.
    painter->setPen(Qt::NoPen);
    painter->setBrush(greenAt(0.2));
    painter->drawPath(beamWedge(centre, radius, sweep));
    painter->setPen(QPen(greenAt(0.82), 2));
    painter->drawLine(centre, QPointF(centre.x() + radius * std::cos(sweep),
                                      centre.y() + radius * std::sin(sweep)));

    for (const CachedBlip& cached : blips_) {
        const ScanRadarBlip blip =
            scanRadarBlip(cached.placement, cached.sizeInBytes, scope, sweep);
        fillCircle(*painter, QPointF(blip.x, blip.y), blip.radius, greenAt(blip.opacity));
    }
    // Drawn last, so the dot covers the beam's inner end and the crossing of the lines.
    fillCircle(*painter, centre, scanRadarCentreDotRadius, greenAt(0.95));
}

void ScanRadarView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    // Hiding the item stops the repaints, and showing it again resumes them if the radar still
    // animates.
    if (change == ItemVisibleHasChanged)
        updateFrameTimer();
}

void ScanRadarView::scanDidSet(ScanSlice* scan) {
    // The previous scan's connections go first, so that its changes no longer reload blips that
    // now belong to another scan.
    scanConnections_.disconnectAll();
    if (scan != nullptr) {
        FileNodeListModel* nodes = scan->scanTopFoundNodes();
        const auto reload = [this] { reloadBlips(); };
        scanConnections_.followModel(nodes, this, reload);
    }
    // Runs for a null scan too, which empties the radar.
    reloadBlips();
}

void ScanRadarView::refresh() {
    updateTexts();
    updateFrameTimer();
    // Needed even when the timer is running or has just been stopped: a radar coming to rest must
    // be painted once more at its resting angle.
    update();
}

void ScanRadarView::updateTexts() {
    // With no localization the texts are emptied instead of keeping the last language's, and
    // listeners are still told.
    if (localization() == nullptr) {
        progressText_ = itemsCountText_ = accessibilityLabel_ = accessibilityValue_ =
            accessibilityHint_ = QString();
        Q_EMIT outputsChanged();
        return;
    }
    LocalizationLookup& lookup = localization()->lookup();
    // A missing fraction is passed as nullopt, so the label can tell unknown progress from a
    // progress of 0.
    progressText_ = qText(progressLabel(
        isActive(), hasProgressFraction() ? std::optional(progressFraction()) : std::nullopt,
        lookup));
    itemsCountText_ =
        qText(pluralText(lookup, "scan_radar.items_count",
                         "{count, plural, =1 {# item} other {# items}}", scannedItemsCount()));
    accessibilityLabel_ =
        qText(lookup.localizedString("scan_radar.accessibility.label", "Scan radar"));
    accessibilityValue_ = qText(pluralText(lookup, "scan_radar.accessibility.value",
                                           "{count, plural, =1 {# item} other {# items}} scanned",
                                           scannedItemsCount()));
    accessibilityHint_ =
        qText(isActive() ? lookup.localizedString("scan_radar.accessibility.hint.active",
                                                  "Live scan progress visualization.")
                         : lookup.localizedString("scan_radar.accessibility.hint.idle",
                                                  "Radar is idle until scan starts."));
    Q_EMIT outputsChanged();
}

void ScanRadarView::updateFrameTimer() {
    if (isAnimating() && isVisible())
        frameTimer_.start();
    else
        frameTimer_.stop();
}

// Rebuilds the blips from the visible top nodes. Placements of known paths are reused, which saves
// hashing them again; sizes are taken afresh, so an item that grows gets a larger blip in the same
// place.
void ScanRadarView::reloadBlips() {
    std::vector<FileNode> nodes;
    if (scan() != nullptr)
        nodes = visibleTopFoundNodes(scan()->scanTopFoundNodes()->nodes());
    // Collecting into a new map drops the paths that have left the list, so the cache does not
    // grow over a long scan.
    std::unordered_map<std::string, ScanRadarBlipPlacement> placements;
    blips_.clear();
    for (const FileNode& node : nodes) {
        const auto cached = placementsByPath_.find(node.path);
        const ScanRadarBlipPlacement placement =
            cached != placementsByPath_.end() ? cached->second : scanRadarBlipPlacement(node.path);
        placements.emplace(node.path, placement);
        blips_.push_back({placement, node.sizeInBytes});
    }
    // Replaced only after the loop, because the lookups above still read the old map.
    placementsByPath_ = std::move(placements);
    Q_EMIT blipsChanged();
    update();
}

} // namespace kelvane
