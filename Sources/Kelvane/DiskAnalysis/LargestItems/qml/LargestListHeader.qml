import QtQuick
import Kelvane

// The tab's title and, when the caller binds the Disk Analysis tab, the workspace picker at the
// trailing edge, at most 340 wide; its segments share its width equally.
Item {
    id: header

    required property LargestListPresenter presenter
    // The raw value of the bound tab; undefined without a binding.
    property var workspaceSelection
    readonly property bool showsPicker: workspaceSelection !== undefined

    signal workspaceSelectionRequested(string rawValue)

    objectName: "largestHeader"
    implicitHeight: Math.max(title.implicitHeight, showsPicker ? picker.implicitHeight : 0)

    Text {
        id: title
        objectName: "largestTitle"
        anchors.verticalCenter: parent.verticalCenter
        text: header.presenter.title
        font: Theme.workspaceTitleFont
        color: Theme.primaryLabel
    }
    KLSegmentedPicker {
        id: picker
        objectName: "largestWorkspacePicker"
        visible: header.showsPicker
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        width: Math.max(0, Math.min(header.presenter.workspacePickerMaximumWidth,
                                    header.width - title.implicitWidth - 12))
        selectedIndex: header.presenter.workspaceTabRawValues.indexOf(
                          String(header.workspaceSelection))
        Accessible.name: header.presenter.workspacePickerLabel

        Repeater {
            model: header.presenter.workspaceTabTitles

            KLSegmentButton {
                required property int index
                required property string modelData
                objectName: "largestWorkspaceTab" + index
                text: modelData
                width: picker.width / Math.max(1, header.presenter.workspaceTabTitles.length)
                onClicked: header.workspaceSelectionRequested(
                               header.presenter.workspaceTabRawValues[index])
            }
        }
    }
}
