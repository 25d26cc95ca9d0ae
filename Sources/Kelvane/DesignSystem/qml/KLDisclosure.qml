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
        implicitHeight: Math.max(20, texts.implicitHeight + 4)
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: disclosure.title
        Accessible.description: presenter.stateDescription
        onClicked: disclosure.expanded = !disclosure.expanded

        // The title and the subtitle wrap, the subtitle below the title where it does not fit
        // beside it: a summary is never cut.
        contentItem: Item {
            FontMetrics {
                id: titleMetrics
                font: disclosure.font
            }
            SymbolIcon {
                y: texts.y + (titleMetrics.height - size) / 2
                symbol: disclosure.expanded ? "chevron.down" : "chevron.forward"
                size: 11
                color: Theme.secondaryLabel
            }
            Flow {
                id: texts
                x: 17
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 17
                spacing: 8

                Text {
                    objectName: "disclosureTitle"
                    width: Math.min(implicitWidth, texts.width)
                    text: disclosure.title
                    font: disclosure.font
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "disclosureSubtitle"
                    visible: disclosure.subtitle.length > 0
                    width: Math.min(implicitWidth, texts.width)
                    text: disclosure.subtitle
                    font: Theme.caption2Font
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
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
