import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// Title and visualization picker side by side (the picker at most 260 wide), or the picker
// under the title when both do not fit.
GridLayout {
    id: header

    required property DiskMapWorkspace workspace
    required property DiskMapTabPresenter tab

    readonly property bool fitsOneRow: width >= title.implicitWidth + 12 + picker.implicitWidth

    columns: fitsOneRow ? 3 : 1
    columnSpacing: 12
    rowSpacing: 8

    Text {
        id: title
        objectName: "diskMapTitle"
        text: header.tab.title
        font: Theme.workspaceTitleFont
        color: Theme.primaryLabel
        Layout.alignment: Qt.AlignVCenter
    }

    Item {
        visible: header.fitsOneRow
        Layout.fillWidth: true
    }

    TabBar {
        id: picker
        objectName: "diskMapVisualizationPicker"
        Layout.preferredWidth: header.fitsOneRow ? Math.min(260, implicitWidth) : -1
        Layout.fillWidth: !header.fitsOneRow
        Accessible.name: header.tab.pickerLabel
        onCurrentIndexChanged: header.workspace.visualizationMode =
                               currentIndex === 1 ? "treemap" : "sunburst"

        TabButton {
            objectName: "sunburstOption"
            text: header.tab.sunburstOptionText
            width: implicitWidth + 16
        }
        TabButton {
            objectName: "treemapOption"
            text: header.tab.treemapOptionText
            width: implicitWidth + 16
        }
    }
}
