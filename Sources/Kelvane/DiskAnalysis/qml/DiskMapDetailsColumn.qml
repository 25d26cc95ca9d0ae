import QtQuick
import QtQuick.Controls
import Kelvane

// The inspector column on its own panel surface: the details panel, scrolling vertically.
PanelSurface {
    id: column

    required property ShellViewModel viewModel
    required property DiskMapWorkspace workspace
    required property Localizer localization
    property bool compact: false

    objectName: "diskMapDetailsColumn"
    cornerRadius: 14
    visualState: "normal"
    implicitHeight: compact ? panel.implicitHeight + 28 : 320

    contentItem: Flickable {
        id: scroller
        clip: true
        contentWidth: width
        contentHeight: panel.implicitHeight + 28
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        ScrollBar.vertical: ScrollBar {
            policy: scroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        DiskMapDetailsPanel {
            id: panel
            x: 14
            y: 14
            width: scroller.width - 28
            viewModel: column.viewModel
            workspace: column.workspace
            localization: column.localization
        }
    }
}
