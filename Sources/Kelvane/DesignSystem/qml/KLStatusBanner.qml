import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// An inline feedback strip: tone symbol, heading, explanation and the caller's actions on a
// softly tinted, bordered rounded rectangle. Read as one element: the title as its label, the
// message as its value.
Control {
    id: banner

    // A KLFeedbackTone: a slice's status tone, or a case name ("warning"); an unknown name is an
    // error in the log.
    property var tone: "info"
    property string title
    property string message
    property alias actions: actionsHolder.data

    padding: 12
    // Read through the content: a Qt Quick control replaces its own accessible role with its
    // default one when accessibility starts.
    Accessible.ignored: true

    KLStatusBannerPresenter {
        id: presenter
        dark: Theme.isDark
        tone: banner.tone
    }

    contentItem: RowLayout {
        objectName: "bannerContent"
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: banner.title
        Accessible.description: banner.message

        SymbolIcon {
            objectName: "bannerSymbol"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            symbol: presenter.symbolName
            color: presenter.toneColor
            size: 16
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 3

            Text {
                objectName: "bannerTitle"
                Layout.fillWidth: true
                text: banner.title
                font: Theme.sectionHeadlineFont
                color: Theme.primaryLabel
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "bannerMessage"
                Layout.fillWidth: true
                text: banner.message
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        Row {
            id: actionsHolder
            visible: children.length > 0
            Layout.alignment: Qt.AlignTop
        }
    }

    background: Rectangle {
        objectName: "bannerFill"
        radius: 14
        color: presenter.fillColor
        RoundedOutline {
            objectName: "bannerBorder"
            cornerRadius: 14
            strokeColor: presenter.borderColor
        }
    }
}
