import QtQuick
import Kelvane

// The header strip across the top of the window, in the sidebar's column colour with a hairline
// below. The desktop keeps its own title bar, so the status pill sits here: 20 from the trailing
// edge, vertically centred. Nothing in the strip takes input.
Rectangle {
    id: strip

    required property ShellViewModel viewModel

    readonly property alias presenter: presenter
    // How much of the strip's trailing end the pill and its margin take.
    readonly property real occupiedTrailingWidth: accessory.visible
                                                  ? accessory.width + presenter.pillTrailingMargin : 0

    WindowTitlebarStatusAccessoryPresenter {
        id: presenter
        frame: strip.viewModel.frame
        stripWidth: strip.width
        dark: Theme.isDark
    }

    objectName: "headerStrip"
    implicitHeight: presenter.headerStripHeight

    Rectangle {
        objectName: "headerStripHairline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.separator
    }

    TitlebarStatusToolbarAccessory {
        id: accessory
        objectName: "titlebarStatusAccessory"
        visible: presenter.isShown
        anchors.right: parent.right
        anchors.rightMargin: presenter.pillTrailingMargin
        anchors.verticalCenter: parent.verticalCenter
        localization: strip.viewModel.localization
        content: presenter
        enabled: false
    }
}
