import QtQuick
import QtQuick.Layouts
import Kelvane

// Title and subtitle beside the two header buttons, the buttons under them when the row is too
// narrow.
GridLayout {
    id: header

    required property AppUninstallerWorkspacePresenter workspace
    readonly property bool isWide: width >= titleBlock.implicitWidth + buttons.implicitWidth + 12

    columns: isWide ? 2 : 1
    columnSpacing: 12
    rowSpacing: 10

    ColumnLayout {
        id: titleBlock
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4

        Text {
            objectName: "appUninstallerTitle"
            Layout.fillWidth: true
            text: header.workspace.title
            font.family: Theme.workspaceTitleFont.family
            font.pixelSize: header.workspace.titleSize
            font.bold: true
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "appUninstallerSubtitle"
            Layout.fillWidth: true
            Layout.preferredWidth: Math.min(implicitWidth, 620)
            text: header.workspace.subtitle
            font: Theme.calloutFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: header.workspace.subtitleMaximumLines > 0
                              ? header.workspace.subtitleMaximumLines : 1000
            elide: Text.ElideRight
        }
    }
    RowLayout {
        id: buttons
        Layout.alignment: header.isWide ? Qt.AlignTop | Qt.AlignRight : Qt.AlignLeft
        spacing: 8

        AppUninstallerButton {
            objectName: "headerFirstButton"
            text: header.workspace.firstButtonTitle
            onClicked: header.workspace.performFirstButton()
        }
        AppUninstallerButton {
            objectName: "headerSecondButton"
            text: header.workspace.secondButtonTitle
            enabled: header.workspace.secondButtonEnabled
            onClicked: header.workspace.performSecondButton()
        }
    }
}
