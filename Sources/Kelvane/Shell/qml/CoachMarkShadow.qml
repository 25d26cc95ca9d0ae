import QtQuick

// A soft shadow behind a rounded shape of the parent's size, drawn as rounded layers that
// widen and fade towards `blurRadius` (no blur effect is available without an extra module).
Item {
    id: shadow

    property real cornerRadius: 0
    property real blurRadius: 0
    property real offsetY: 0
    property color color: "transparent"
    readonly property int layerCount: 6

    anchors.fill: parent
    Accessible.ignored: true

    Repeater {
        model: shadow.layerCount

        Rectangle {
            required property int index
            readonly property real spread: shadow.blurRadius * (index + 1) / shadow.layerCount

            x: -spread / 2
            y: shadow.offsetY - spread / 2
            width: shadow.width + spread
            height: shadow.height + spread
            radius: shadow.cornerRadius + spread / 2
            color: shadow.color
            opacity: 1 / shadow.layerCount
        }
    }
}
