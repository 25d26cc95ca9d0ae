import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// Stands in for content not there yet: a muted symbol, a heading and a centred explanation in
// a tall, lightly frosted card at least 180 high inside its 16 of padding. Read as one
// element: the title as its label, the message as its value.
Control {
    id: card

    property string systemImage
    property string title
    property string message

    padding: 16
    // Read through the content: a Qt Quick control replaces its own accessible role with its
    // default one when accessibility starts.
    Accessible.ignored: true

    KLContentStateCardPresenter {
        id: presenter
        dark: Theme.isDark
    }

    contentItem: Item {
        objectName: "contentStateContent"
        implicitWidth: column.implicitWidth
        implicitHeight: Math.max(180, column.implicitHeight)
        Accessible.role: Accessible.StaticText
        Accessible.name: card.title
        Accessible.description: card.message

        ColumnLayout {
            id: column
            anchors.centerIn: parent
            width: parent.width
            spacing: 8

            SymbolIcon {
                objectName: "contentStateSymbol"
                Layout.alignment: Qt.AlignHCenter
                symbol: card.systemImage
                color: Theme.secondaryLabel
                size: 24
            }
            Text {
                objectName: "contentStateTitle"
                Layout.alignment: Qt.AlignHCenter
                text: card.title
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
            }
            Text {
                objectName: "contentStateMessage"
                Layout.fillWidth: true
                text: card.message
                font: Theme.captionFont
                color: Theme.secondaryLabel
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    background: Rectangle {
        objectName: "contentStateFill"
        radius: 14
        color: presenter.fillColor
        RoundedOutline {
            objectName: "contentStateBorder"
            cornerRadius: 14
            strokeColor: presenter.borderColor
        }
    }
}
