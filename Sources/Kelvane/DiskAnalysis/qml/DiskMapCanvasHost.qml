import QtQuick
import QtQuick.Controls
import Kelvane

// The map card: its background, then the loading content, the empty state or a canvas with
// one focusable element per tile or slice over it, then the hover card and the legend. The
// pointer is tracked over the whole card; the workspace hit-tests it and measures the canvas.
Item {
    id: host

    required property ShellViewModel viewModel
    required property DiskMapWorkspace workspace
    required property DiskMapTabPresenter tab

    readonly property bool showsSunburst: workspace.contentState === DiskMapWorkspace.ContentState.sunburst
    property bool measured: false

    objectName: "diskMapCanvasHost"

    function measure() {
        if (canvasArea.width <= 0 || canvasArea.height <= 0)
            return;
        if (measured) {
            workspace.canvasResized(canvasArea.width, canvasArea.height);
        } else {
            measured = true;
            workspace.canvasAppeared(canvasArea.width, canvasArea.height);
        }
    }
    Component.onCompleted: Qt.callLater(measure)

    DiskMapCardBackground {
        anchors.fill: parent
    }

    DiskMapLoadingContent {
        anchors.fill: parent
        visible: host.workspace.contentState === DiskMapWorkspace.ContentState.loading
        tab: host.tab
    }

    DiskMapEmptyState {
        anchors.fill: parent
        visible: host.workspace.contentState === DiskMapWorkspace.ContentState.empty
        systemImage: host.tab.emptySymbol
        title: host.tab.emptyTitle
        message: host.tab.emptyMessage
    }

    // The map ends above the legend's strip, so no tile or ring lies under the legend.
    Item {
        id: canvasArea
        objectName: "diskMapCanvasArea"
        anchors.fill: parent
        anchors.bottomMargin: legend.height + 2 * legend.anchors.margins
        clip: true
        onWidthChanged: Qt.callLater(host.measure)
        onHeightChanged: Qt.callLater(host.measure)

        TreemapCanvas {
            objectName: "treemapCanvas"
            anchors.fill: parent
            visible: host.workspace.contentState === DiskMapWorkspace.ContentState.treemap
            workspace: host.workspace
            scan: host.viewModel.scan
            localization: host.workspace.localization
            accent: Theme.accent
        }

        SunburstCanvas {
            id: sunburst
            objectName: "sunburstCanvas"
            anchors.fill: parent
            visible: host.showsSunburst
            workspace: host.workspace
            scan: host.viewModel.scan
            localization: host.workspace.localization
            accent: Theme.accent
        }

        // The centre disc: a click selects the folder shown, a double click goes back to the root.
        Item {
            objectName: "sunburstCentreDisc"
            visible: host.showsSunburst
            width: sunburst.centreDiscDiameter
            height: width
            anchors.centerIn: parent
            containmentMask: QtObject {
                function contains(point: point): bool {
                    const radius = sunburst.centreDiscDiameter / 2;
                    const dx = point.x - radius;
                    const dy = point.y - radius;
                    return dx * dx + dy * dy <= radius * radius;
                }
            }

            MouseArea {
                anchors.fill: parent
                containmentMask: parent.containmentMask
                onClicked: host.workspace.selectCurrentFolder()
                onDoubleClicked: host.workspace.focusRoot()
            }
        }

        DiskMapElementLayer {
            anchors.fill: parent
            visible: host.workspace.contentState === DiskMapWorkspace.ContentState.treemap
                     || host.showsSunburst
            workspace: host.workspace
        }
    }

    HoverHandler {
        id: hover
        onPointChanged: {
            if (hovered)
                host.workspace.hover(point.position.x, point.position.y);
        }
        onHoveredChanged: {
            if (!hovered)
                host.workspace.hoverEnded();
        }
    }

    DiskMapHoverCard {
        anchors.fill: parent
        workspace: host.workspace
    }

    DiskMapLegend {
        id: legend
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 10
        tab: host.tab
    }
}
