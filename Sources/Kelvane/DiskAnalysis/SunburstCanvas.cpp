/*
 * Draws a folder tree as rings of slices around a centre disc, splitting the work between refresh
 * and paint. Signals from the workspace and the scan, a new size and a replaced source lead to
 * refresh, which rebuilds the geometry, slices, cut lines and centre label held in State. paint
 * reads that State and asks the look transitions how far each slice has moved towards its new
 * look. While looks are moving, the motion driver can request repaints without another refresh.
 * Slices are matched from one refresh to the next by path.
 */
#include "Kelvane/DiskAnalysis/SunburstCanvas.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasMotion.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasPainting.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"
#include "Kelvane/DiskAnalysis/SunburstCentreLabel.h"
#include "Kelvane/DiskAnalysis/SunburstLayout.h"
#include "Kelvane/DiskAnalysis/SunburstSliceShape.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <unordered_set>

namespace kelvane {

// What SunburstCanvas::State keeps between paints. A class that other files can name holds these
// records, so their types stay out of the anonymous namespace.

/// A slice's look as drawn, colours resolved, so that two looks mix component by component.
struct SunburstSliceLook {
    // The two opacities are applied to the slice's one colour, as the two ends of its diagonal
    // gradient.
    double firstFillOpacity = 0;
    double secondFillOpacity = 0;
    QColor border;
    double borderWidth = 0;
    DiskMapSoftShadow shadow;

    static SunburstSliceLook mixed(const SunburstSliceLook& from, const SunburstSliceLook& to,
                                   double progress) {
        // The namespace has to be spelled out: inside this struct a plain mixed finds the static
        // member first and hides the overloads for numbers and colours.
        return {
            kelvane::mixed(from.firstFillOpacity, to.firstFillOpacity, progress),
            kelvane::mixed(from.secondFillOpacity, to.secondFillOpacity, progress),
            kelvane::mixed(from.border, to.border, progress),
            kelvane::mixed(from.borderWidth, to.borderWidth, progress),
            DiskMapSoftShadow::mixed(from.shadow, to.shadow, progress),
        };
    }
};

/// The flags whose changes move a slice along the spring.
struct SunburstSliceMotionFlags {
    // A slice's look also depends on whether it is the hovered node or in the hover chain, but
    // those two flags are left out here. Moving the hover between two nodes can thus change a look
    // while these three flags stay equal.
    bool pointerOnSlice = false;
    bool selected = false;
    bool someNodeHovered = false;

    friend bool operator==(const SunburstSliceMotionFlags&,
                           const SunburstSliceMotionFlags&) = default;
};

// One slice as refresh prepared it. look is the target, not necessarily what is on screen, since
// paint asks the transitions for the look at the current time. color stands outside look, so a
// changed colour shows at the next paint without being mixed.
struct SunburstSliceDrawing {
    std::string path;
    SunburstSliceShape shape;
    QColor color;
    SunburstSliceLook look;
    SunburstSliceMotionFlags motion;
};

namespace {

SunburstSliceLook sliceLook(const SunburstSliceStyle& style, const QColor& accent) {
    // A style without a shadow gets a default DiskMapSoftShadow, so that mixing has a shadow on
    // both sides.
    return {style.fill.first, style.fill.second,
            inkColor(style.border.ink, style.border.opacity, accent), style.border.lineWidth,
            style.shadow ? softShadowOf(*style.shadow, accent) : DiskMapSoftShadow{}};
}

void drawCentredLine(QPainter& painter, const QFont& font, const QColor& color, double centreX,
                     double top, const QString& text) {
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    // drawText places the baseline, not the top edge, hence the added ascent. With centreX 100, a
    // text 40 wide, top 50 and an ascent of 12, the text starts at x 80 with its baseline at y 62.
    painter.drawText(QPointF(centreX - metrics.horizontalAdvance(text) / 2, top + metrics.ascent()),
                     text);
}

void drawCentreDisc(QPainter& painter, QPointF centre, double diameter) {
    const double radius = diameter / 2;
    painter.setPen(QPen(whiteAt(0.2), 1));
    painter.setBrush(withOpacity(Qt::black, 0.36));
    painter.drawEllipse(centre, radius, radius);
}

void drawCentreLabel(QPainter& painter, const SunburstCentreLabel& label,
                     const SunburstCentreFonts& canvasFonts, QPointF centre, double diameter) {
    // The layout may return other fonts than the canvas's, so measuring and drawing below both use
    // block.fonts; using canvasFonts for either could break the match with the lines it laid out.
    const SunburstCentreBlock block = layOutSunburstCentreLabel(label, canvasFonts, diameter);
    const SunburstCentreFonts& fonts = block.fonts;
    const double nameLineHeight = QFontMetricsF(fonts.name).height();
    const double sizeHeight = QFontMetricsF(fonts.size).height();
    const double shareHeight = QFontMetricsF(fonts.share).height();

    // The block is centred vertically: centre y 100 and height 60 start it at 70. The steps added
    // to top below have to agree with how the layout computed block.height, or the label drifts
    // off centre.
    double top = centre.y() - block.height / 2;
    for (const QString& line : block.nameLines) {
        drawCentredLine(painter, fonts.name, whiteAt(0.95), centre.x(), top, line);
        top += nameLineHeight;
    }
    top += sunburstCentreLabelSpacing;
    drawCentredLine(painter, fonts.size, whiteAt(0.90), centre.x(), top, label.sizeText);
    top += sizeHeight + sunburstCentreLabelSpacing;
    for (const QString& line : block.shareLines) {
        drawCentredLine(painter, fonts.share, whiteAt(0.72), centre.x(), top, line);
        top += shareHeight;
    }
    if (!block.showsBars)
        return;
    top += sunburstCentreLabelSpacing;

    const double barWidth = sunburstCentreBarColumnShare * diameter;
    const double left = centre.x() - barWidth / 2;
    // A radius of half the height gives the bars fully rounded ends.
    const double corner = sunburstCentreBarHeight / 2;
    painter.setPen(Qt::NoPen);
    // Each bar is a full-width pale track with the coloured part over it from the same left edge,
    // so the fractions can be compared down the column.
    for (const SunburstCentreBar& bar : label.bars) {
        painter.setBrush(whiteAt(0.15));
        painter.drawRoundedRect(QRectF(left, top, barWidth, sunburstCentreBarHeight), corner,
                                corner);
        painter.setBrush(withOpacity(bar.color, 0.82));
        painter.drawRoundedRect(QRectF(left, top,
                                       sunburstCentreBarFillWidth(bar.fraction, barWidth),
                                       sunburstCentreBarHeight),
                                corner, corner);
        top += sunburstCentreBarHeight + sunburstCentreBarSpacing;
    }
}

void drawCutLine(QPainter& painter, const DiskMapLine& line, const QColor& color,
                 double lineWidth) {
    QPen pen(color, lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(line.startX, line.startY), QPointF(line.endX, line.endY));
}

} // namespace

// Holds copies and plain values rather than pointers into the node tree, so paint doesn't need the
// nodes that refresh read. The driver's callback captures this, so a State must stay at one
// address; the canvas keeps it behind a unique_ptr.
struct SunburstCanvas::State {
    explicit State(SunburstCanvas* canvas)
        : motion(
              canvas, [canvas] { canvas->update(); },
              [this](double now) { return looks.isMoving(now); }) {}

    // Declared before motion so that it is built first and destroyed last, because the driver's
    // callback reads it.
    DiskMapLookTransitions<SunburstSliceLook, SunburstSliceMotionFlags> looks;
    DiskMapMotionDriver motion;
    SunburstCentreFonts fonts;
    SunburstRingGeometry geometry;
    std::vector<SunburstSliceDrawing> slices;
    std::vector<DiskMapLine> cutLines;
    SunburstCutLineStyle cutStyle;
    std::optional<SunburstCentreLabel> centreLabel;
    // Separate lists let one source be replaced without touching the connections of the other.
    std::vector<QMetaObject::Connection> workspaceConnections;
    std::vector<QMetaObject::Connection> scanConnections;
};

SunburstCanvas::SunburstCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent), state_(std::make_unique<State>(this)) {
    setAntialiasing(true);
}

// Defaulted here because destroying the unique_ptr needs the complete State type, which is defined
// in this file.
SunburstCanvas::~SunburstCanvas() = default;

// Holds the value from the latest refresh; centreDiscDiameterChanged tells bindings when to read
// it again.
double SunburstCanvas::centreDiscDiameter() const {
    return state_->geometry.centreDiscDiameter;
}

void SunburstCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The ring geometry takes just width and height, so moving the item from x 0 to x 20 at the
    // same size needs no rebuild.
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

void SunburstCanvas::workspaceDidSet(DiskMapWorkspaceView* workspace) {
    replaceConnections(state_->workspaceConnections, workspace, [&] {
        return std::vector{
            connect(workspace, &DiskMapWorkspaceView::layoutChanged, this,
                    &SunburstCanvas::refresh),
            connect(workspace, &DiskMapWorkspaceView::hoverChanged, this, &SunburstCanvas::refresh),
            connect(workspace, &DiskMapWorkspaceView::settingsChanged, this,
                    &SunburstCanvas::refresh),
            connect(workspace, &DiskMapWorkspaceView::reduceMotionChanged, this,
                    &SunburstCanvas::refresh),
        };
    });
    // Also runs when the workspace is set to null, which empties the canvas.
    refresh();
}

void SunburstCanvas::scanDidSet(ScanSlice* scan) {
    replaceConnections(state_->scanConnections, scan, [&] {
        return std::vector{
            connect(scan, &ScanSlice::diskMapSelectedPathChanged, this, &SunburstCanvas::refresh),
            connect(scan, &ScanSlice::diskMapCurrentPathChanged, this, &SunburstCanvas::refresh),
            connect(scan, &ScanSlice::diskMapRootNodeChanged, this, &SunburstCanvas::refresh),
        };
    });
    refresh();
}

namespace {

/// The hovered node, else the selected one, else the folder shown.
const DiskMapNode* centreNodeOfInterest(const DiskMapWorkspaceView& workspace,
                                        const ScanSlice* scan) {
    if (const DiskMapNode* hovered = workspace.hoveredDiskMapNode())
        return hovered;
    // Without a scan, or with nothing selected, this falls through to the current folder. That can
    // be null too, so the caller checks the result.
    if (scan != nullptr)
        if (const DiskMapNode* selected = scan->selectedDiskMapNode())
            return selected;
    return workspace.currentNode();
}

// The two proportions have different bases. For a 50 MB node in a 200 MB current folder the share
// compares 50 with 200, while the bar of its 10 MB child compares 10 with 50. Without a localizer
// the label uses the raw node name, a default locale and the English format.
SunburstCentreLabel makeCentreLabel(const DiskMapNode& node, const DiskMapNode& currentNode,
                                    const DiskMapColorTable& colors, Localizer* localization) {
    const InterfaceLocale locale =
        localization != nullptr ? localization->lookup().interfaceLocale() : InterfaceLocale();
    const std::string shareFormat =
        localization != nullptr
            ? localization->lookup().localizedString("disk_map.segment.percent_of_current",
                                                     "%@%% of current folder")
            : std::string("%@%% of current folder");
    SunburstCentreLabel label{
        .name = QString::fromStdString(
            localization != nullptr
                ? diskMapDisplayName(DiskMapNodeSnapshot::of(node), localization->lookup())
                : node.name),
        .sizeText = QString::fromStdString(fileByteCountFormatter(node.sizeInBytes, locale)),
        .shareText = QString::fromStdString(formatString(
            shareFormat, locale,
            sharePercentFigure(sunburstCentreShare(node.sizeInBytes, currentNode.sizeInBytes)))),
        .bars = {},
    };
    // Takes the first children in stored order, without sorting them here. A node with no children
    // gets no bars.
    const std::size_t barCount = std::min(node.children.size(), sunburstCentreBarLimit);
    for (std::size_t index = 0; index < barCount; ++index) {
        const DiskMapNode& child = node.children[index];
        // Uses the same path lookup and colour table as the slices, so a child's bar matches its
        // slice.
        label.bars.push_back({qColorOf(diskMapFillColor(child.path, colors)),
                              sunburstCentreBarFraction(child.sizeInBytes, node.sizeInBytes)});
    }
    return label;
}

} // namespace

void SunburstCanvas::refresh() {
    State& state = *state_;
    // Read before the geometry is overwritten, so the change signal goes out only when the
    // diameter really differs.
    const double previousDiameter = state.geometry.centreDiscDiameter;
    state.slices.clear();
    state.cutLines.clear();
    state.centreLabel.reset();
    // Slices and label are already cleared, so paint draws nothing, but the geometry still follows
    // the item's size, using a depth of 1.
    if (workspace_ == nullptr) {
        state.geometry = sunburstRingGeometry(width(), height(), 1);
        if (previousDiameter != state.geometry.centreDiscDiameter)
            Q_EMIT centreDiscDiameterChanged();
        update();
        return;
    }
    const std::vector<SunburstSegment>& segments = workspace_->cachedSunburstSegments();
    const DiskMapColorTable& colors = workspace_->cachedSunburstColorsByPath();
    const DiskMapNode* currentNode = workspace_->currentNode();
    const DiskMapNode* hoveredNode = workspace_->hoveredDiskMapNode();
    const std::optional<std::string> hoveredPath =
        hoveredNode != nullptr ? std::optional(hoveredNode->path) : std::nullopt;
    // Read separately from the hovered node: the node's path drives the hover chain and
    // someNodeHovered, while this one marks the slice under the pointer. A node can thus be
    // hovered with no slice flagged pointerOnSlice.
    const std::optional<std::string>& pointerPath = workspace_->hoveredSunburstPath();
    const std::optional<std::string> selectedPath = selectedDiskMapPath(scan_);
    const bool reduceMotion = workspace_->reduceMotion();

    // Must come before the loop, which takes every slice's radii from this geometry.
    state.geometry = sunburstRingGeometry(width(), height(), sunburstDepthCount(segments));
    const std::vector<std::string> chain =
        sunburstHoverChain(hoveredPath, workspace_->cachedSunburstParentByPath(),
                           currentNode != nullptr ? std::string_view(currentNode->path) : "");
    // A set, because each drawn slice tests its path against the chain.
    const std::unordered_set<std::string> chainPaths(chain.begin(), chain.end());

    state.slices.reserve(segments.size());
    for (const SunburstSegment& segment : segments) {
        const SunburstSliceShape shape{segment.startAngle, segment.endAngle,
                                       state.geometry.sliceInnerRadius(segment.depth),
                                       state.geometry.sliceOuterRadius(segment.depth)};
        // A skipped segment is left out of the look transitions as well as the drawing.
        if (!isDrawnSunburstSlice(shape.innerRadius, shape.outerRadius, shape.startAngle,
                                  shape.endAngle))
            continue;
        // An empty optional compares unequal to every string, so with nothing selected or hovered
        // no slice is flagged, not even one with an empty path.
        const SunburstSliceFlags flags{
            .selected = selectedPath == segment.node.path,
            .pointerOnSlice = pointerPath == segment.node.path,
            .inHoverChain = chainPaths.contains(segment.node.path),
            .hoveredNode = hoveredPath == segment.node.path,
            .someNodeHovered = hoveredPath.has_value(),
        };
        state.slices.push_back({
            .path = segment.node.path,
            .shape = shape,
            .color = qColorOf(diskMapFillColor(segment.node.path, colors)),
            .look = sliceLook(sunburstSliceStyle(flags), accent_),
            .motion = {flags.pointerOnSlice, flags.selected, flags.someNodeHovered},
        });
    }
    // Needs the finished slice list and has to precede motion.start, because the driver asks looks
    // whether anything is moving. The time comes from the same clock paint uses, which keeps the
    // two comparable.
    state.looks.update(
        state.slices,
        [](const SunburstSliceDrawing& slice) -> const std::string& { return slice.path; },
        [](const SunburstSliceDrawing& slice) { return slice.look; },
        [](const SunburstSliceDrawing& slice) { return slice.motion; }, !reduceMotion,
        state.motion.now());

    state.cutStyle =
        sunburstCutLineStyle(sunburstCutStyleNamed(workspace_->topLevelCutStyleRawValue()));
    // Each angle gives one line, placed using the ring origin and the outer radius of the new
    // geometry.
    for (const double angle : sunburstTopLevelCutAngles(segments))
        state.cutLines.push_back(
            sunburstTopLevelCutLine(angle, state.geometry.centreX, state.geometry.centreY,
                                    state.geometry.ringOrigin, state.geometry.outerRadius));

    // Even a hovered node gets no label without a current folder, since the share is computed
    // against that folder's size.
    if (currentNode != nullptr)
        if (const DiskMapNode* node = centreNodeOfInterest(*workspace_, scan_))
            state.centreLabel = makeCentreLabel(*node, *currentNode, colors, localization_);

    // Emitted once the whole State is rebuilt, so a handler that reads back from the canvas
    // doesn't meet a half-filled one.
    if (previousDiameter != state.geometry.centreDiscDiameter)
        Q_EMIT centreDiscDiameterChanged();
    state.motion.start();
    // Requested in addition to starting the driver, so that a change with no motion is painted
    // too.
    update();
}

void SunburstCanvas::paint(QPainter* painter) {
    const State& state = *state_;
    // A label without slices still gets drawn, together with the disc.
    if (state.slices.empty() && !state.centreLabel)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF canvas(0, 0, width(), height());
    // One time for the whole pass, so all slices are shown at the same moment of their motion.
    const double now = state.motion.now();
    for (const SunburstSliceDrawing& slice : state.slices) {
        const SunburstSliceLook look = state.looks.lookAt(slice.path, slice.look, now);
        const QPainterPath shape = slice.shape.path(canvas);
        drawSoftShadow(*painter, shape, look.shadow);
        // The gradient is given the whole canvas as its rectangle, not the slice's own bounds, so
        // the slices share one diagonal.
        painter->fillPath(shape, diagonalGradient(canvas, slice.color, look.firstFillOpacity,
                                                  look.secondFillOpacity));
        strokeShape(*painter, shape, look.border, look.borderWidth);
    }
    // Cut lines follow after all slices so that no fill covers them. The light line goes over the
    // dark one along the same points.
    for (const DiskMapLine& line : state.cutLines) {
        drawCutLine(*painter, line, withOpacity(Qt::black, state.cutStyle.darkOpacity),
                    state.cutStyle.darkLineWidth);
        drawCutLine(*painter, line, whiteAt(state.cutStyle.lightOpacity),
                    state.cutStyle.lightLineWidth);
    }
    const QPointF centre(state.geometry.centreX, state.geometry.centreY);
    // Drawn after the slices and cut lines so that its outline and the label stay on top of them.
    drawCentreDisc(*painter, centre, state.geometry.centreDiscDiameter);
    if (state.centreLabel)
        drawCentreLabel(*painter, *state.centreLabel, state.fonts, centre,
                        state.geometry.centreDiscDiameter);
}

} // namespace kelvane
