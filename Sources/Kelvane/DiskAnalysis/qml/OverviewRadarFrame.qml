import QtQuick
import Kelvane

// The live scan radar, 220 high and as wide as the card, clipped to a rounded rectangle with a
// thin white border along it. The corners outside the rounded rectangle are painted in the
// card's own fill: a rounded clip needs a shader, which the software renderer lacks.
Item {
    id: frame

    required property OverviewResultPresenter result
    required property ShellViewModel viewModel
    readonly property real cornerRadius: 14

    objectName: "overviewRadarFrame"
    implicitHeight: 220

    PanelSurfacePresenter {
        id: surface
        dark: Theme.isDark
    }
    ScanRadar {
        objectName: "overviewRadar"
        anchors.fill: parent
        viewModel: frame.viewModel
        localization: frame.result.localization
        isActive: frame.result.radarIsActive
        hasProgressFraction: frame.result.radarHasProgressFraction
        progressFraction: frame.result.radarProgressFraction
        scannedItemsCount: frame.result.radarScannedItemsCount
    }
    Canvas {
        id: corners
        objectName: "overviewRadarCorners"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const context = getContext("2d");
            const r = frame.cornerRadius;
            context.reset();
            context.fillStyle = surface.fillColor;
            context.fillRule = Qt.OddEvenFill;
            context.beginPath();
            context.rect(0, 0, width, height);
            context.roundedRect(0, 0, width, height, r, r);
            context.fill();
        }

        Connections {
            target: surface
            function onOutputsChanged() {
                corners.requestPaint();
            }
        }
    }
    RoundedOutline {
        objectName: "overviewRadarBorder"
        cornerRadius: frame.cornerRadius
        strokeColor: Qt.rgba(1, 1, 1, 0.25)
    }
}
