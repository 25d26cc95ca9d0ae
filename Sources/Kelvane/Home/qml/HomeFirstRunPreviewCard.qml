import QtQuick
import QtQuick.Layouts
import Kelvane

// A feature the first scan unlocks: its symbol and optional badge, a title of at most two lines
// and a subtitle of at most three, on a pale card outlined in the feature's tint.
Item {
    id: card

    property string title
    property string subtitle
    property string systemImage
    property color tint
    // Empty shows no badge.
    property string badge

    implicitWidth: 220
    implicitHeight: Math.max(presenter.minimumContentHeight, content.implicitHeight)
                    + 2 * presenter.padding
    Accessible.role: Accessible.StaticText
    Accessible.name: title
    Accessible.description: subtitle

    HomeFirstRunPreviewCardPresenter {
        id: presenter
        dark: Theme.isDark
        tint: card.tint
    }

    Rectangle {
        objectName: "previewCardSurface"
        anchors.fill: parent
        radius: presenter.cornerRadius
        color: presenter.surfaceFillColor
        border.width: 1
        border.color: presenter.outlineColor
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: presenter.padding
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            SymbolIcon {
                objectName: "previewCardSymbol"
                Layout.alignment: Qt.AlignTop
                symbol: card.systemImage
                color: card.tint
                size: presenter.symbolFont.pixelSize
            }
            Item {
                Layout.fillWidth: true
            }
            Rectangle {
                objectName: "previewCardBadge"
                Layout.alignment: Qt.AlignTop
                visible: card.badge.length > 0
                implicitWidth: badgeLabel.implicitWidth + 12
                implicitHeight: badgeLabel.implicitHeight + 6
                radius: height / 2
                color: presenter.badgeFillColor
                border.width: 1
                border.color: presenter.badgeOutlineColor

                Text {
                    id: badgeLabel
                    anchors.centerIn: parent
                    text: card.badge
                    font: presenter.badgeFont
                    color: card.tint
                    Accessible.ignored: true
                }
            }
        }
        Text {
            objectName: "previewCardTitle"
            Layout.fillWidth: true
            text: card.title
            font: presenter.titleFont
            color: presenter.titleColor
            wrapMode: Text.Wrap
            maximumLineCount: presenter.titleMaximumLineCount
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Text {
            objectName: "previewCardSubtitle"
            Layout.fillWidth: true
            text: card.subtitle
            font: presenter.subtitleFont
            color: presenter.subtitleColor
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
