import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// A tile that jumps to another part of the application: symbol with an optional badge, title
// and a short explanation. The whole tile is the click target; a disabled tile is dimmed and
// never activates.
Button {
    id: card

    property string title
    property string subtitle
    property string systemImage
    property color tint
    property bool isEnabled: true
    // "emphasized" or "subdued".
    property string style: "emphasized"
    // Empty shows no badge.
    property string badge
    property bool dark: Theme.isDark

    enabled: isEnabled
    opacity: presenter.cardOpacity
    padding: presenter.padding
    hoverEnabled: true
    // With its explanation: the title alone is the sidebar's button to the same place.
    Accessible.name: title + " " + subtitle
    Accessible.description: subtitle

    HomeQuickActionCardPresenter {
        id: presenter
        tint: card.tint
        style: card.style
        isEnabled: card.isEnabled
        dark: card.dark
    }

    background: Rectangle {
        objectName: "quickActionSurface"
        radius: presenter.cornerRadius
        color: presenter.fillColor
        border.width: 1
        border.color: presenter.outlineColor
    }

    contentItem: Item {
        objectName: "quickActionContent"
        implicitWidth: column.implicitWidth
        implicitHeight: Math.max(presenter.minimumContentHeight, column.implicitHeight)

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 8

            RowLayout {
                id: iconRow
                Layout.fillWidth: true
                spacing: 8

                SymbolIcon {
                    objectName: "quickActionSymbol"
                    Layout.alignment: Qt.AlignTop
                    symbol: card.systemImage
                    color: presenter.symbolColor
                    size: 16
                }
                Item {
                    Layout.fillWidth: true
                }
                Rectangle {
                    objectName: "quickActionBadge"
                    Layout.alignment: Qt.AlignTop
                    visible: card.badge.length > 0
                    implicitWidth: badgeText.implicitWidth + 12
                    implicitHeight: badgeText.implicitHeight + 6
                    radius: height / 2
                    color: presenter.badgeFillColor
                    border.width: 1
                    border.color: presenter.badgeOutlineColor

                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: card.badge
                        font: Theme.caption2SemiboldFont
                        color: card.tint
                    }
                }
            }
            Text {
                id: titleText
                objectName: "quickActionTitle"
                Layout.fillWidth: true
                text: card.title
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                id: subtitleText
                objectName: "quickActionSubtitle"
                Layout.fillWidth: true
                text: card.subtitle
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
    }

    KLFocusFrame {
        cornerRadius: presenter.cornerRadius
    }
}
