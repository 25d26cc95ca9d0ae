import QtQuick
import QtQuick.Layouts
import Kelvane

// Title and subtitle beside the two header buttons, the buttons under them when the row is too
// narrow.
GridLayout {
    id: header

    required property AppUninstallerWorkspacePresenter workspace

    columns: workspace.isHeaderInOneRow ? 2 : 1
    columnSpacing: workspace.headerColumnSpacing
    rowSpacing: 10

    // The presenter places the buttons from these widths, measured from the words alone: the
    // wrapping texts' own implicit widths follow the width the layout gave them, and the buttons'
    // follow their words at once, while the row's implicit width is only measured as the layouts
    // are polished.
    Binding {
        target: header.workspace
        property: "headerTitleNaturalWidth"
        value: Math.max(titleMetrics.advanceWidth, Math.min(subtitleMetrics.advanceWidth, 620))
    }
    Binding {
        target: header.workspace
        property: "headerButtonsNaturalWidth"
        value: firstButton.implicitWidth + secondButton.implicitWidth + buttons.spacing
    }

    TextMetrics {
        id: titleMetrics
        text: header.workspace.title
        font.family: Theme.workspaceTitleFont.family
        font.pixelSize: header.workspace.titleSize
        font.bold: true
    }
    TextMetrics {
        id: subtitleMetrics
        text: header.workspace.subtitle
        font: Theme.calloutFont
    }

    ColumnLayout {
        id: titleBlock
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4

        // The texts' preferred widths come from the words alone: a wrapping text's own implicit
        // width follows the width this layout gives it, and a size hint that follows the size it
        // is given sets the layout polishing itself again and again.
        Text {
            objectName: "appUninstallerTitle"
            Layout.fillWidth: true
            Layout.preferredWidth: titleMetrics.advanceWidth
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
            Layout.preferredWidth: Math.min(subtitleMetrics.advanceWidth, 620)
            text: header.workspace.subtitle
            font: Theme.calloutFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
    RowLayout {
        id: buttons
        Layout.alignment: header.workspace.isHeaderInOneRow ? Qt.AlignTop | Qt.AlignRight
                                                            : Qt.AlignLeft
        spacing: 8

        AppUninstallerButton {
            id: firstButton
            objectName: "headerFirstButton"
            // A title laid out for a shorter language never squeezes the buttons' words.
            Layout.minimumWidth: implicitWidth
            text: header.workspace.firstButtonTitle
            onClicked: header.workspace.performFirstButton()
        }
        AppUninstallerButton {
            id: secondButton
            objectName: "headerSecondButton"
            Layout.minimumWidth: implicitWidth
            text: header.workspace.secondButtonTitle
            enabled: header.workspace.secondButtonEnabled
            onClicked: header.workspace.performSecondButton()
        }
    }
}
