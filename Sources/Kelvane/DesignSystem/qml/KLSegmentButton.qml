import QtQuick
import QtQuick.Controls
import Kelvane

// One segment of a segmented picker (a TabBar): the chosen segment raised on a light plate, the
// others plain on the bar's track, in the theme's colours rather than the platform palette's.
// A label longer than its segment (a long language in a narrow window) takes another line, and
// the segment grows with it, rather than losing its end.
TabButton {
    id: segment

    font: Theme.captionSemiboldFont
    implicitHeight: Math.max(28, implicitContentHeight + 12)
    Accessible.name: text
    Keys.onLeftPressed: segment.chooseNeighbour(-1)
    Keys.onRightPressed: segment.chooseNeighbour(1)

    contentItem: Text {
        text: segment.text
        font: segment.font
        color: segment.checked ? Theme.primaryLabel : Theme.secondaryLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        opacity: segment.enabled ? 1 : 0.5
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: 5
            visible: segment.checked || segment.down || segment.hovered
            color: segment.checked ? (Theme.isDark ? Qt.rgba(1, 1, 1, 0.18) : "white")
                                   : Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g,
                                             Theme.primaryLabel.b, segment.down ? 0.12 : 0.06)
            border.width: segment.checked && !Theme.isDark ? 1 : 0
            border.color: Theme.separator
        }
    }

    KLFocusFrame {
        cornerRadius: 5
    }

    // The arrow keys choose the segment beside this one, as a tab bar's do.
    function chooseNeighbour(step) {
        const picker = segment.TabBar.tabBar;
        const neighbour = picker !== null ? picker.itemAt(segment.TabBar.index + step) : null;
        if (neighbour === null)
            return;
        neighbour.forceActiveFocus(Qt.TabFocusReason);
        neighbour.clicked();
    }
}
