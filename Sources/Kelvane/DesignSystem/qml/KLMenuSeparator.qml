import QtQuick
import QtQuick.Controls
import Kelvane

// The hairline between groups of a KLMenu.
MenuSeparator {
    topPadding: 3
    bottomPadding: 3
    contentItem: Rectangle {
        implicitHeight: 1
        color: Theme.separator
    }
}
