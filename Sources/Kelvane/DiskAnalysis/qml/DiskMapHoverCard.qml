import QtQuick
import QtQuick.Layouts
import Kelvane

// The card beside the pointer while it rests on a tile or slice: name, size, share, items and
// path, and for a grouped node the items it stands for. It takes no pointer input; it fades
// (and, unless motion is reduced, scales from 0.98) in and out.
Item {
    id: cardLayer

    required property DiskMapWorkspace workspace

    objectName: "diskMapHoverCardLayer"

    DiskMapHoverCardPresenter {
        id: presenter
        workspace: cardLayer.workspace
        localization: cardLayer.workspace.localization
        canvasWidth: cardLayer.width
        canvasHeight: cardLayer.height
    }

    Rectangle {
        id: card
        objectName: "diskMapHoverCard"
        width: presenter.width
        height: content.implicitHeight + 20
        x: presenter.centreX - width / 2
        y: presenter.centreY - height / 2
        radius: 10
        opacity: presenter.shown ? 1 : 0
        scale: presenter.shown || Theme.reduceMotion ? 1 : 0.98
        visible: opacity > 0
        Accessible.ignored: true
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.62) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.48) }
        }

        Behavior on opacity {
            NumberAnimation { duration: 180; easing.type: Easing.OutQuad }
        }
        Behavior on scale {
            enabled: !Theme.reduceMotion
            SpringAnimation { spring: 6; damping: 0.85; epsilon: 0.001 }
        }
        Behavior on x {
            enabled: !Theme.reduceMotion && card.visible
            SpringAnimation { spring: 8; damping: 0.85 }
        }
        Behavior on y {
            enabled: !Theme.reduceMotion && card.visible
            SpringAnimation { spring: 8; damping: 0.85 }
        }

        RoundedOutline {
            cornerRadius: 10
            strokeColor: Qt.rgba(1, 1, 1, 0.22)
        }

        ColumnLayout {
            id: content
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 6

            Text {
                objectName: "hoverCardName"
                Layout.fillWidth: true
                text: presenter.name
                font: Theme.subheadlineSemiboldFont
                color: "white"
                elide: Text.ElideMiddle
            }
            DiskMapHoverCardRow {
                Layout.fillWidth: true
                label: presenter.sizeLabel
                value: presenter.sizeText
            }
            DiskMapHoverCardRow {
                Layout.fillWidth: true
                label: presenter.shareLabel
                value: presenter.shareText
            }
            DiskMapHoverCardRow {
                Layout.fillWidth: true
                visible: presenter.showsItems
                label: presenter.itemsLabel
                value: presenter.itemsText
            }
            Text {
                Layout.fillWidth: true
                text: presenter.path
                font: Theme.caption2Font
                color: Qt.rgba(1, 1, 1, 0.72)
                elide: Text.ElideMiddle
            }
            Rectangle {
                visible: presenter.showsHiddenItems
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Qt.rgba(1, 1, 1, 0.22)
            }
            Text {
                visible: presenter.showsHiddenItems
                Layout.fillWidth: true
                text: presenter.hiddenItemsHeading
                font: Theme.caption2SemiboldFont
                color: Qt.rgba(1, 1, 1, 0.88)
            }
            ListView {
                visible: presenter.showsHiddenItems
                Layout.fillWidth: true
                Layout.preferredHeight: presenter.listHeight
                clip: true
                interactive: false
                model: presenter.hiddenItems
                delegate: DiskMapHoverCardRow {
                    required property string name
                    required property string sizeText
                    width: ListView.view.width
                    height: 20
                    label: name
                    value: sizeText
                }
            }
        }
    }
}
