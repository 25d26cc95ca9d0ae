import QtQuick

// A soft shadow under the rounded rectangle it is laid over: rings of the colour fading out to
// `radius`, moved down by `offsetY`. Drawn with plain rectangles, so it shows on every renderer.
Item {
    id: shadow

    property real cornerRadius: 0
    property real radius: 0
    property real offsetY: 0
    property color color: "transparent"

    readonly property int rings: 6

    anchors.fill: parent
    anchors.topMargin: offsetY
    anchors.bottomMargin: -offsetY
    visible: radius > 0 && color.a > 0
    Accessible.ignored: true

    Repeater {
        model: shadow.rings

        Rectangle {
            required property int index

            readonly property real spread: shadow.radius * (index + 1) / shadow.rings

            anchors.fill: parent
            anchors.margins: -spread / 2
            radius: shadow.cornerRadius + spread / 2
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                           shadow.color.a / shadow.rings)
        }
    }
}
