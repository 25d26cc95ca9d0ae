import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The current-state section on its card: the heading, then the run-state card (title with its
// symbol, the radar while a scan runs, the message and the root line).
PanelSurface {
    id: card

    required property OverviewResultPresenter result
    required property ShellViewModel viewModel

    objectName: "overviewCurrentStateCard"
    cornerRadius: 16
    padding: 16

    contentItem: ColumnLayout {
        spacing: 12

        Text {
            objectName: "currentStateTitle"
            Layout.fillWidth: true
            text: card.result.currentStateTitle
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        OverviewRunStateContent {
            Layout.fillWidth: true
            result: card.result
            viewModel: card.viewModel
        }
    }
}
