import QtQuick

// A rounded-rectangle outline whose line is centred on the edge of the item it is laid over
// (half of it outside), as a stroked shape is.
Rectangle {
    property real cornerRadius: 0
    property real lineWidth: 1
    property color strokeColor: "transparent"

    anchors.fill: parent
    anchors.margins: -lineWidth / 2
    radius: cornerRadius > 0 ? cornerRadius + lineWidth / 2 : 0
    color: "transparent"
    border.width: lineWidth
    border.color: strokeColor
}
