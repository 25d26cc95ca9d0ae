import QtQuick
import QtQuick.Controls
import Kelvane

// Title and visualization picker side by side (the picker at most 260 wide), or the picker
// under the title when both do not fit.
Item {
    id: header

    required property DiskMapWorkspace workspace
    required property DiskMapTabPresenter tab

    readonly property bool fitsOneRow:
        width >= title.implicitWidth + 12 + Math.min(260, picker.implicitWidth)

    implicitHeight: fitsOneRow ? Math.max(title.implicitHeight, picker.implicitHeight)
                               : title.implicitHeight + 8 + picker.implicitHeight

    Text {
        id: title
        objectName: "diskMapTitle"
        y: header.fitsOneRow ? (header.height - height) / 2 : 0
        text: header.tab.title
        font: Theme.workspaceTitleFont
        color: Theme.primaryLabel
    }

    KLSegmentedPicker {
        id: picker
        objectName: "diskMapVisualizationPicker"
        width: header.fitsOneRow ? Math.min(260, implicitWidth) : implicitWidth
        x: header.fitsOneRow ? header.width - width : 0
        y: header.fitsOneRow ? (header.height - height) / 2 : title.height + 8
        Accessible.name: header.tab.pickerLabel
        onCurrentIndexChanged: header.workspace.visualizationMode =
                               currentIndex === 1 ? "treemap" : "sunburst"

        KLSegmentButton {
            objectName: "sunburstOption"
            text: header.tab.sunburstOptionText
            width: implicitWidth + 16
        }
        KLSegmentButton {
            objectName: "treemapOption"
            text: header.tab.treemapOptionText
            width: implicitWidth + 16
        }
    }
}
