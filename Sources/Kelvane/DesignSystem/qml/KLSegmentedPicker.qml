import QtQuick
import QtQuick.Controls
import Kelvane

// A segmented picker: KLSegmentButton segments on a rounded track in the theme's colours.
TabBar {
    id: picker

    spacing: 0
    padding: 0

    background: Rectangle {
        radius: 7
        color: Qt.rgba(Theme.primaryLabel.r, Theme.primaryLabel.g, Theme.primaryLabel.b,
                       Theme.isDark ? 0.1 : 0.06)
        border.width: 1
        border.color: Theme.separator
    }
}
