import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The guided first run: the main card (headline, source picker, notices, the recommended start,
// the steps) beside the side column when the Home column is wide enough, else above it.
Item {
    id: screen

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    objectName: "homeGuidedStartScreen"
    implicitWidth: presenter.mainCardWidth
    implicitHeight: arrangement.implicitHeight

    HomeFirstRunPresenter {
        id: presenter
        scan: screen.viewModel.scan
        onboarding: screen.viewModel.onboarding
        frame: screen.viewModel.frame
        settings: screen.viewModel.settings
        devCleanup: screen.viewModel.devCleanup
        localization: screen.viewModel.localization
        home: screen.home
        dark: Theme.isDark
        availableWidth: screen.width
    }

    GridLayout {
        id: arrangement
        objectName: "guidedStartArrangement"
        anchors.left: parent.left
        anchors.right: parent.right
        columns: presenter.isGuidedStartWide ? 2 : 1
        columnSpacing: 18
        rowSpacing: 18

        HomeGuidedStartMainCard {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: !presenter.isGuidedStartWide
            Layout.preferredWidth: presenter.isGuidedStartWide
                                   ? presenter.mainCardWidth : -1
            presenter: presenter
            home: screen.home
            viewModel: screen.viewModel
        }
        HomeGuidedStartSideColumn {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: !presenter.isGuidedStartWide
            Layout.preferredWidth: presenter.isGuidedStartWide
                                   ? presenter.sideColumnWidth : -1
            presenter: presenter
        }
    }
}
