import QtQuick

// The dashed rounded outline shown while a collector item is dragged over the bar, its line
// centred on the edge of the item it is laid over.
Canvas {
    id: outline

    property real cornerRadius: 0
    property real lineWidth: 2
    property color strokeColor: "transparent"
    property real dashLength: 6
    property real gapLength: 4

    anchors.fill: parent
    anchors.margins: -lineWidth / 2
    onStrokeColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onVisibleChanged: requestPaint()

    onPaint: {
        const context = getContext("2d");
        context.reset();
        const inset = lineWidth / 2;
        const radius = cornerRadius + inset;
        context.lineWidth = lineWidth;
        context.strokeStyle = strokeColor;
        // The pattern is counted in line widths.
        context.setLineDash([dashLength / lineWidth, gapLength / lineWidth]);
        context.beginPath();
        context.roundedRect(inset, inset, width - lineWidth, height - lineWidth, radius, radius);
        context.stroke();
    }
}
