import QtQuick
import QtQuick.Layouts
import Kelvane

// Every captured snapshot as a checkpoint card, newest first.
PanelSurface {
    id: panel

    required property ReportsWorkspacePresenter presenter
    required property ShellViewModel viewModel

    signal deletionRequested(string snapshotID)

    objectName: "reportsTimeline"
    cornerRadius: 14
    padding: 14
    implicitHeight: column.implicitHeight + 28

    contentItem: ColumnLayout {
        id: column
        spacing: 10

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.timelineTitle
            message: panel.presenter.timelineMessage
            status: panel.presenter.timelineStatus
        }
        Repeater {
            model: panel.presenter.snapshotCards
            delegate: ReportsSnapshotCard {
                Layout.fillWidth: true
                presenter: panel.presenter
                viewModel: panel.viewModel
                onDeletionRequested: panel.deletionRequested(panel.presenter.snapshotIDAt(index))
            }
        }
    }
}
