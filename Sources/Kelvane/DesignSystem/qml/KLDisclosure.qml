import QtQuick
import QtQuick.Controls
import Kelvane

// A title with a chevron that shows or hides the content below it. The open state is the
// control's own unless bound; Space or Return on the title toggles it.
Column {
    id: disclosure

    /// The lookup of the header's state description.
    required property Localizer localization
    property string title
    /// A quieter line beside the title, in the label.
    property string subtitle
    property bool expanded: false
    property font font: Theme.captionSemiboldFont
    default property alias content: body.data

    spacing: 8

    KLDisclosurePresenter {
        id: presenter
        localization: disclosure.localization
        expanded: disclosure.expanded
    }

    AbstractButton {
        id: header
        objectName: "disclosureHeader"
        width: disclosure.width
        implicitHeight: Math.max(20, label.implicitHeight + 4)
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: disclosure.title
        Accessible.description: presenter.stateDescription
        onClicked: disclosure.expanded = !disclosure.expanded

        contentItem: Row {
            spacing: 6

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: disclosure.expanded ? "chevron.down" : "chevron.forward"
                size: 11
                color: Theme.secondaryLabel
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, header.width - 17)
                text: disclosure.title
                font: disclosure.font
                color: Theme.primaryLabel
                elide: Text.ElideRight
            }
            Text {
                objectName: "disclosureSubtitle"
                anchors.verticalCenter: parent.verticalCenter
                visible: disclosure.subtitle.length > 0
                width: Math.max(0, header.width - 17 - label.width - 8)
                leftPadding: 2
                text: disclosure.subtitle
                font: Theme.caption2Font
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }
        background: Item {}

        KLFocusFrame {
            cornerRadius: 4
        }
    }

    Column {
        id: body
        objectName: "disclosureContent"
        width: disclosure.width
        spacing: 6
        visible: disclosure.expanded
    }
}
