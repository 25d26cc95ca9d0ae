import QtQuick
import QtQuick.Layouts
import Kelvane

// One side of the selected pair in the hero: its role tag, label, size, root and capture time
// on a card tinted with the role's colour.
Rectangle {
    id: block

    property string badge
    property color tint
    property var lines: []

    implicitWidth: Math.max(220, column.implicitWidth + 20)
    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: Qt.rgba(tint.r, tint.g, tint.b, Theme.isDark ? 0.18 : 0.10)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, Theme.isDark ? 0.30 : 0.18)
    Accessible.role: Accessible.Grouping
    Accessible.name: badge + ": " + (lines.length > 0 ? lines[0] : "")

    ColumnLayout {
        id: column
        x: 10
        y: 10
        width: block.width - 20
        spacing: 6

        ReportsTagBadge {
            text: block.badge
            tint: block.tint
        }
        Repeater {
            model: block.lines
            delegate: Text {
                required property string modelData
                required property int index
                Layout.fillWidth: true
                text: modelData
                // The name wraps: its end tells two captures of one scan apart.
                wrapMode: index === 0 ? Text.Wrap : Text.NoWrap
                elide: index === 0 ? Text.ElideNone : Text.ElideMiddle
                font: index === 0 ? Theme.subheadlineSemiboldFont
                                  : (index === 1 ? Theme.captionSemiboldFont : Theme.caption2Font)
                color: index < 2 ? Theme.primaryLabel : Theme.secondaryLabel
            }
        }
    }
}
