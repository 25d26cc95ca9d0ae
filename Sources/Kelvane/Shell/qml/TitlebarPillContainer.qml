import QtQuick
import Kelvane

// The capsule the titlebar pills share: 28 high, the content padded 10 across, a light fill and
// a hairline border inside the edge. It only shows; it takes no input.
Item {
    id: container

    property string tooltipText
    property string accessibilityLabelText
    property string accessibilityValueText
    default property alias content: contentHolder.data
    property real contentWidth: contentHolder.childrenRect.width

    TitlebarPillContainerPresenter {
        id: presenter
        dark: Theme.isDark
    }

    implicitWidth: contentWidth + 2 * presenter.horizontalPadding
    implicitHeight: presenter.height
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibilityLabelText
    Accessible.description: accessibilityValueText

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: presenter.fillColor
        border.width: presenter.borderWidth
        border.color: presenter.borderColor
    }
    Item {
        id: contentHolder
        x: presenter.horizontalPadding
        width: container.width - 2 * presenter.horizontalPadding
        height: parent.height
    }
}
