/*
 * Turns the workspace's cached tiles into finished drawing records and paints them. refresh does
 * the reading and deciding (styles, colours, texts, which labels fit) and leaves the result in
 * State; paint reads only State, so a spring frame repeats none of that work. Setting the
 * workspace or the scan swaps signal connections and then refreshes, so every change takes the
 * same path. Within a refresh the cached tiles, flags and drawings share one index, while looks in
 * motion are keyed by path and outlive it.
 */
#include "Kelvane/DiskAnalysis/TreemapCanvas.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasMotion.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasPainting.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/TreemapLabelFonts.h"
#include "Kelvane/DiskAnalysis/TreemapLabelPlacement.h"
#include "Kelvane/DiskAnalysis/TreemapLayout.h"
#include "Support/ByteCountFormatter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kelvane {

// What TreemapCanvas::State keeps between paints. A class that other files can name holds these
// records, so their types stay out of the anonymous namespace.

/// A tile's look as drawn, colours resolved, so that two looks mix component by component.
struct TreemapTileLook {
    // Opacities of the two gradient stops; the colour itself is the same for both and is not
    // mixed.
    double firstFillOpacity = 0;
    double secondFillOpacity = 0;
    QColor border;
    double borderWidth = 0;
    DiskMapSoftShadow shadow;
    // Applied about the tile's centre when drawn. Layout and label placement work with the
    // unscaled rectangle.
    double scale = 1;

    static TreemapTileLook mixed(const TreemapTileLook& from, const TreemapTileLook& to,
                                 double progress) {
        // The values are positional and must follow the field order; a field missing here would
        // take its default in every mixed look. The kelvane:: prefix is needed because this
        // function's name hides the free ones.
        return {
            kelvane::mixed(from.firstFillOpacity, to.firstFillOpacity, progress),
            kelvane::mixed(from.secondFillOpacity, to.secondFillOpacity, progress),
            kelvane::mixed(from.border, to.border, progress),
            kelvane::mixed(from.borderWidth, to.borderWidth, progress),
            DiskMapSoftShadow::mixed(from.shadow, to.shadow, progress),
            kelvane::mixed(from.scale, to.scale, progress),
        };
    }
};

/// The flags whose changes move a tile along the spring.
struct TreemapTileMotionFlags {
    bool pointerOnTile = false;
    bool selected = false;

    // A look that changes while both flags stay equal, as when a node elsewhere is hovered, does
    // not count as motion.
    friend bool operator==(const TreemapTileMotionFlags&, const TreemapTileMotionFlags&) = default;
};

// One tile as refresh left it: all that drawTile needs except the look of the moment, which paint
// asks for at each frame.
struct TreemapTileDrawing {
    // The key under which State::looks follows the tile from one refresh to the next.
    std::string path;
    QRectF rect;
    double cornerRadius = 0;
    QColor color;
    // The look to settle at; paint may draw a mix on the way to it.
    TreemapTileLook look;
    TreemapTileMotionFlags motion;
    // First what treemapTileLabelForm chooses, then reset to none by keepLabelsApart if the label
    // found no place.
    TreemapTileLabelForm labelForm = TreemapTileLabelForm::none;
    // Filled as far as the first label form needs: nothing for none, the name for compact, all
    // three for detailed, where the caption may still be empty.
    QString name;
    QString sizeText;
    QString caption;
};

// A folder header laid over its tile. It carries its own texts because the tile's drawing has none
// when its label form is none.
struct TreemapChipDrawing {
    QRectF frame;
    QColor tileColor;
    DiskMapStrokeStyle border;
    QString name;
    QString sizeText;
    QString itemsText;
};

namespace {

// Between the size text and the item count, which share the chip's second line.
constexpr double chipDetailSpacing = 8;

// Resolves inks against the accent up front, so a look holds plain values that can be mixed. A new
// accent therefore shows only after a refresh.
TreemapTileLook tileLook(const TreemapTileStyle& style, const QColor& accent) {
    return {style.fill.first,
            style.fill.second,
            inkColor(style.border.ink, style.border.opacity, accent),
            style.border.lineWidth,
            softShadowOf(style.shadow, accent),
            style.scale};
}

// The heights drawTileLabel takes for each label form, measured once per refresh.
struct TreemapLabelHeights {
    explicit TreemapLabelHeights(const TreemapLabelFonts& fonts)
        : compactName(QFontMetricsF(fonts.compactName).height()),
          detailedName(QFontMetricsF(fonts.detailedName).height()),
          detailedDetail(QFontMetricsF(fonts.detailedDetail).height()) {}

    // The height of the tile's label, 0 for none.
    double of(const TreemapTileDrawing& tile) const {
        switch (tile.labelForm) {
        case TreemapTileLabelForm::none:
            return 0;
        case TreemapTileLabelForm::compact:
            return compactName;
        case TreemapTileLabelForm::detailed:
            break;
        }
        // With a name line of 15 points, detail lines of 13 and a spacing of 2, this gives 30
        // without a caption and 45 with one. It has to match the steps drawTileLabel takes.
        const double lines = detailedName + treemapDetailedLabelSpacing + detailedDetail;
        return tile.caption.isEmpty() ? lines
                                      : lines + treemapDetailedLabelSpacing + detailedDetail;
    }

    double compactName;
    double detailedName;
    double detailedDetail;
};

// Leaves out every tile label and header that would meet another or not fit its tile.
std::vector<std::size_t> keepLabelsApart(std::vector<TreemapTileDrawing>& drawings,
                                         std::span<const TreemapTile> tiles,
                                         const TreemapLabelFonts& fonts) {
    // Expects drawings and tiles in the same order, since the placed labels' tile indices are used
    // for both.
    const TreemapLabelHeights labelHeights(fonts);
    std::vector<double> heights;
    heights.reserve(drawings.size());
    for (const TreemapTileDrawing& drawing : drawings)
        heights.push_back(labelHeights.of(drawing));
    // A height of 0 asks for no own label. Headers are requested separately, so a tile without a
    // label form can still get a chip.
    const std::vector<TreemapPlacedLabel> placed =
        placeTreemapLabels(tiles, treemapChipTileIndices(tiles), treemapChipHeight(fonts), heights);
    std::vector<bool> keepsOwnLabel(drawings.size(), false);
    std::vector<std::size_t> headers;
    for (const TreemapPlacedLabel& label : placed) {
        if (label.isHeader)
            headers.push_back(label.tileIndex);
        else
            keepsOwnLabel[label.tileIndex] = true;
    }
    for (std::size_t index = 0; index < drawings.size(); ++index) {
        if (!keepsOwnLabel[index])
            drawings[index].labelForm = TreemapTileLabelForm::none;
    }
    return headers;
}

void drawTileLabel(QPainter& painter, const TreemapTileDrawing& tile,
                   const TreemapLabelFonts& fonts) {
    // Inset on the left, top and right but not at the bottom: a tile 100 points wide leaves 88 for
    // text. Placement has already checked that the label's height fits.
    const QRectF inner =
        tile.rect.adjusted(treemapLabelPadding, treemapLabelPadding, -treemapLabelPadding, 0);
    if (inner.width() <= 0)
        return;
    if (tile.labelForm == TreemapTileLabelForm::compact) {
        drawElidedLine(painter, fonts.compactName, whiteAt(0.92), inner.topLeft(), inner.width(),
                       tile.name);
        return;
    }
    // Each line's returned height plus the spacing moves the origin to the next line.
    QPointF origin = inner.topLeft();
    origin.ry() += drawElidedLine(painter, fonts.detailedName, whiteAt(0.95), origin, inner.width(),
                                  tile.name) +
                   treemapDetailedLabelSpacing;
    origin.ry() += drawElidedLine(painter, fonts.detailedDetail, whiteAt(0.86), origin,
                                  inner.width(), tile.sizeText) +
                   treemapDetailedLabelSpacing;
    if (!tile.caption.isEmpty())
        drawElidedLine(painter, fonts.detailedDetail, whiteAt(0.76), origin, inner.width(),
                       tile.caption);
}

void drawTile(QPainter& painter, const TreemapTileDrawing& tile, const TreemapTileLook& look,
              const TreemapLabelFonts& fonts) {
    painter.save();
    const QPointF centre = tile.rect.center();
    // The last call applies first: the centre goes to the origin, is scaled about it and goes
    // back, so the tile grows evenly. At scale 1.02 a width of 100 gains 1 point on each side.
    painter.translate(centre);
    painter.scale(look.scale, look.scale);
    painter.translate(-centre);

    QPainterPath shape;
    shape.addRoundedRect(tile.rect, tile.cornerRadius, tile.cornerRadius);
    // Painted from the bottom up: shadow, fill, label, border.
    drawSoftShadow(painter, tile.rect, tile.cornerRadius, look.shadow);
    painter.fillPath(shape, diagonalGradient(tile.rect, tile.color, look.firstFillOpacity,
                                             look.secondFillOpacity));
    if (tile.labelForm != TreemapTileLabelForm::none) {
        // The inner save and restore limit the clip to the label, so it does not also cut the
        // border's stroke; the scaling stays in force.
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
        drawTileLabel(painter, tile, fonts);
        painter.restore();
    }
    strokeShape(painter, shape, look.border, look.borderWidth);
    painter.restore();
}

void drawChip(QPainter& painter, const TreemapChipDrawing& chip, const TreemapLabelFonts& fonts) {
    QPainterPath shape;
    shape.addRoundedRect(chip.frame, treemapChipCornerRadius, treemapChipCornerRadius);
    QLinearGradient gradient(chip.frame.topLeft(), chip.frame.bottomRight());
    gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.6f));
    gradient.setColorAt(1, withOpacity(chip.tileColor, 0.34));
    painter.fillPath(shape, gradient);

    const QRectF content =
        chip.frame.adjusted(treemapChipHorizontalPadding, treemapChipVerticalPadding,
                            -treemapChipHorizontalPadding, -treemapChipVerticalPadding);
    QPointF origin = content.topLeft();
    origin.ry() +=
        drawElidedLine(painter, fonts.chipName, whiteAt(0.96), origin, content.width(), chip.name) +
        treemapChipLineSpacing;
    // The size text is served first and the count gets the rest. Of 100 points, a size 60 wide
    // leaves the count 32, starting at 68; a size 95 wide leaves nothing and the count is skipped.
    const double sizeWidth =
        std::min(QFontMetricsF(fonts.chipSize).horizontalAdvance(chip.sizeText), content.width());
    drawElidedLine(painter, fonts.chipSize, whiteAt(0.84), origin, sizeWidth, chip.sizeText);
    const double itemsX = sizeWidth + chipDetailSpacing;
    if (itemsX < content.width())
        drawElidedLine(painter, fonts.chipItems, whiteAt(0.84), origin + QPointF(itemsX, 0),
                       content.width() - itemsX, chip.itemsText);

    // White takes the accent's place here, so chip borders do not follow the theme's accent.
    strokeShape(painter, shape, inkColor(chip.border.ink, chip.border.opacity, Qt::white),
                chip.border.lineWidth);
}

} // namespace

// What passes from refresh to paint, plus what has to survive between refreshes: the looks in
// motion, their driver and the signal connections.
struct TreemapCanvas::State {
    // The driver's callbacks hold plain pointers to the canvas and to this State, so State must
    // keep its address; the canvas holds it by unique_ptr.
    explicit State(TreemapCanvas* canvas)
        : motion(
              canvas, [canvas] { canvas->update(); },
              [this](double now) { return looks.isMoving(now); }) {}

    // Declared before motion, so it is built before the callback that reads it and destroyed after
    // it.
    DiskMapLookTransitions<TreemapTileLook, TreemapTileMotionFlags> looks;
    DiskMapMotionDriver motion;
    TreemapLabelFonts fonts;
    // In the order of the workspace's cached tiles, parents before children, so that painting in
    // sequence puts nested tiles on top.
    std::vector<TreemapTileDrawing> tiles;
    std::vector<TreemapChipDrawing> chips;
    std::vector<QMetaObject::Connection> workspaceConnections;
    std::vector<QMetaObject::Connection> scanConnections;
};

TreemapCanvas::TreemapCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent), state_(std::make_unique<State>(this)) {
    setAntialiasing(true);
}

// Defined here because the unique_ptr can destroy State only where the type is complete.
TreemapCanvas::~TreemapCanvas() = default;

void TreemapCanvas::workspaceDidSet(DiskMapWorkspaceView* workspace) {
    // Tells the layout how tall headers and detailed labels are in this canvas's fonts, so that it
    // can keep children out of those bands.
    if (workspace != nullptr)
        workspace->setTreemapLabelBands(
            {treemapChipHeight(state_->fonts), treemapDetailedLabelHeight(state_->fonts)});
    replaceConnections(state_->workspaceConnections, workspace, [&] {
        return std::vector{
            connect(workspace, &DiskMapWorkspaceView::layoutChanged, this, &TreemapCanvas::refresh),
            connect(workspace, &DiskMapWorkspaceView::hoverChanged, this, &TreemapCanvas::refresh),
            connect(workspace, &DiskMapWorkspaceView::settingsChanged, this,
                    &TreemapCanvas::refresh),
            connect(workspace, &DiskMapWorkspaceView::reduceMotionChanged, this,
                    &TreemapCanvas::refresh),
        };
    });
    refresh();
}

void TreemapCanvas::scanDidSet(ScanSlice* scan) {
    replaceConnections(state_->scanConnections, scan, [&] {
        return std::vector{
            connect(scan, &ScanSlice::diskMapSelectedPathChanged, this, &TreemapCanvas::refresh)};
    });
    refresh();
}

void TreemapCanvas::refresh() {
    State& state = *state_;
    // Cleared ahead of the null check, so that losing the workspace leaves an empty canvas instead
    // of the old tiles.
    state.tiles.clear();
    state.chips.clear();
    if (workspace_ == nullptr) {
        update();
        return;
    }
    const std::optional<std::string> selectedPath = selectedDiskMapPath(scan_);
    const std::optional<std::string>& hoveredTilePath = workspace_->hoveredTilePath();
    const DiskMapNode* hoveredNode = workspace_->hoveredDiskMapNode();
    const std::vector<TreemapTile>& tiles = workspace_->cachedTreemapTiles();
    const DiskMapColorTable& colors = workspace_->cachedTreemapColorsByPath();
    const bool reduceMotion = workspace_->reduceMotion();
    const InterfaceLocale locale =
        localization_ != nullptr ? localization_->lookup().interfaceLocale() : InterfaceLocale();
    // Looked up once for the whole refresh, which runs again as the pointer moves.
    const std::optional<DiskMapOwnNodeNames> ownNodeNames =
        localization_ != nullptr ? std::optional(diskMapOwnNodeNames(localization_->lookup()))
                                 : std::nullopt;
    const auto displayName = [&ownNodeNames](const DiskMapNodeSnapshot& node) {
        return QString::fromStdString(ownNodeNames ? diskMapDisplayName(node, *ownNodeNames)
                                                   : node.name);
    };
    const auto itemCountCaption = [this](const DiskMapNodeSnapshot& node) {
        const std::optional<std::string> caption =
            localization_ != nullptr
                ? diskMapItemCountCaption(node, diskMapDisplayedItemCount(node),
                                          localization_->lookup())
                : std::nullopt;
        // An empty caption drops the third line of a detailed label and so lowers its measured
        // height.
        return caption ? QString::fromStdString(*caption) : QString();
    };

    // Kept beyond the loop because the chip borders look up their tile's flags by index.
    std::vector<TreemapTileFlags> flags;
    flags.reserve(tiles.size());
    state.tiles.reserve(tiles.size());
    for (const TreemapTile& tile : tiles) {
        // An empty optional equals no path, so without a selection or a hovered tile these flags
        // are false for every tile.
        const TreemapTileFlags& tileFlags = flags.emplace_back(TreemapTileFlags{
            .depth = tile.depth,
            .container = isTreemapContainer(tile.node),
            .selected = selectedPath == tile.node.path,
            .pointerOnTile = hoveredTilePath == tile.node.path,
            .hoveredNode = hoveredNode != nullptr && hoveredNode->path == tile.node.path,
            .someNodeHovered = hoveredNode != nullptr,
        });
        const TreemapTileStyle style = treemapTileStyle(tileFlags, reduceMotion);
        TreemapTileDrawing& drawing = state.tiles.emplace_back(TreemapTileDrawing{
            .path = tile.node.path,
            .rect = QRectF(tile.rect.x, tile.rect.y, tile.rect.width, tile.rect.height),
            .cornerRadius = style.cornerRadius,
            .color = qColorOf(diskMapFillColor(tile.node.path, colors)),
            .look = tileLook(style, accent_),
            .motion = {tileFlags.pointerOnTile, tileFlags.selected},
            .labelForm = treemapTileLabelForm(tile, tileFlags.emphasised()),
            .name = {},
            .sizeText = {},
            .caption = {},
        });
        // Leaves the texts empty, which saves lookups and formatting for a label that is not
        // drawn.
        if (drawing.labelForm == TreemapTileLabelForm::none)
            continue;
        drawing.name = displayName(tile.node);
        if (drawing.labelForm == TreemapTileLabelForm::detailed) {
            drawing.sizeText =
                QString::fromStdString(fileByteCountFormatter(tile.node.sizeInBytes, locale));
            drawing.caption = itemCountCaption(tile.node);
        }
    }
    // Hands over the target looks by path, timed by the same clock paint reads. The reduce-motion
    // switch decides whether changes are animated.
    state.looks.update(
        state.tiles, [](const TreemapTileDrawing& tile) -> const std::string& { return tile.path; },
        [](const TreemapTileDrawing& tile) { return tile.look; },
        [](const TreemapTileDrawing& tile) { return tile.motion; }, !reduceMotion,
        state.motion.now());

    const double height = treemapChipHeight(state.fonts);
    // This call also clears label forms in state.tiles, so it needs the finished drawings. The
    // returned indices serve tiles, state.tiles and flags alike.
    for (const std::size_t index : keepLabelsApart(state.tiles, tiles, state.fonts)) {
        const TreemapTile& tile = tiles[index];
        const DiskMapRect frame = treemapHeaderFrame(tile.rect, height);
        state.chips.push_back({
            .frame = QRectF(frame.x, frame.y, frame.width, frame.height),
            .tileColor = state.tiles[index].color,
            .border = treemapChipBorder(flags[index].selected,
                                        flags[index].pointerOnTile || flags[index].hoveredNode),
            .name = displayName(tile.node),
            .sizeText =
                QString::fromStdString(fileByteCountFormatter(tile.node.sizeInBytes, locale)),
            .itemsText = itemCountCaption(tile.node),
        });
    }
    // Comes after looks.update, whose transitions the driver's callback asks about. The update
    // below repaints even when nothing moves.
    state.motion.start();
    update();
}

void TreemapCanvas::paint(QPainter* painter) {
    const State& state = *state_;
    painter->setRenderHint(QPainter::Antialiasing);
    // One time for the whole frame keeps tiles that move together in step.
    const double now = state.motion.now();
    for (const TreemapTileDrawing& tile : state.tiles)
        drawTile(*painter, tile, state.looks.lookAt(tile.path, tile.look, now), state.fonts);
    // Drawn after all the tiles, so that no nested tile covers a chip.
    for (const TreemapChipDrawing& chip : state.chips)
        drawChip(*painter, chip, state.fonts);
}

} // namespace kelvane
