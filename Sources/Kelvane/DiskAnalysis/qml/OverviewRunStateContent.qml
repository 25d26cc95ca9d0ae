import QtQuick
import QtQuick.Layouts
import Kelvane

// What the analysis is doing or last did: the title with its symbol in the state's colour, the
// radar while a scan runs, the message, and the root line of a shown session.
ColumnLayout {
    id: content

    required property OverviewResultPresenter result
    required property ShellViewModel viewModel

    objectName: "overviewRunState"
    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        spacing: 6

        SymbolIcon {
            objectName: "runStateSymbol"
            Layout.alignment: Qt.AlignVCenter
            symbol: content.result.runStateSymbol
            color: content.result.runStateTitleColor
            size: 16
        }
        Text {
            objectName: "runStateTitle"
            Layout.fillWidth: true
            text: content.result.runStateTitle
            font: Theme.sectionHeadlineFont
            color: content.result.runStateTitleColor
            wrapMode: Text.Wrap
        }
    }
    OverviewRadarFrame {
        Layout.fillWidth: true
        visible: content.result.showsRadar
        result: content.result
        viewModel: content.viewModel
    }
    SecondaryCaptionText {
        objectName: "runStateMessage"
        Layout.fillWidth: true
        message: content.result.runStateMessage
        font: Theme.subheadlineFont
    }
    SecondaryCaptionText {
        objectName: "runStateRootLine"
        Layout.fillWidth: true
        visible: content.result.showsRootLine
        message: content.result.rootLineText
    }
}
