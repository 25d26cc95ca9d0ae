import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// Where a Home scan starts: the header with the custom path and default badges, one card per
// source in an adaptive grid (a click selects, it starts nothing), the custom folder block while
// the custom source is selected, and the row of start, cancel, folder and Disk Analysis buttons.
ColumnLayout {
    id: section

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    readonly property alias presenter: presenter

    objectName: "homeScanSourcesSection"
    spacing: 14

    HomeScanSourcesSectionPresenter {
        id: presenter
        home: section.home
        dark: Theme.isDark
    }

    Component.onCompleted: presenter.refresh()
    onVisibleChanged: if (visible) presenter.refresh()

    KLSectionHeaderRow {
        objectName: "scanSourcesHeader"
        Layout.fillWidth: true
        title: presenter.title
        message: presenter.message

        RowLayout {
            spacing: 6

            Rectangle {
                objectName: "customPathBadge"
                visible: presenter.hasCustomPathBadge
                implicitWidth: customBadgeLabel.implicitWidth + 16
                implicitHeight: customBadgeLabel.implicitHeight + 8
                radius: height / 2
                color: presenter.customPathBadgeFillColor

                Text {
                    id: customBadgeLabel
                    anchors.centerIn: parent
                    text: presenter.customPathBadge
                    font: Theme.caption2SemiboldFont
                    color: presenter.customPathBadgeTextColor
                }
            }
            Text {
                objectName: "defaultSourceBadge"
                text: presenter.defaultBadge
                font: Theme.captionSemiboldFont
                color: Theme.secondaryLabel
            }
        }
    }

    GridLayout {
        id: grid
        objectName: "scanSourcesGrid"
        Layout.fillWidth: true
        columns: presenter.columnCount(section.width)
        columnSpacing: presenter.gridSpacing
        rowSpacing: presenter.gridSpacing

        Repeater {
            model: presenter.rows

            delegate: AbstractButton {
                id: row

                required property string source
                required property string title
                required property string subtitle
                required property string pathHint
                required property string systemImage
                required property color tint
                required property bool isSelected
                required property string badge
                required property string emphasis

                objectName: "scanSourceRow_" + source
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: presenter.minimumColumnWidth
                Layout.minimumHeight: 110
                padding: 0
                hoverEnabled: true
                checked: isSelected
                Accessible.role: Accessible.RadioButton
                Accessible.name: title
                Accessible.description: subtitle

                onClicked: section.home.selectScanSource(source)

                contentItem: HomeFirstRunScanSourceCard {
                    title: row.title
                    subtitle: row.subtitle
                    pathHint: row.pathHint
                    systemImage: row.systemImage
                    tint: row.tint
                    isSelected: row.isSelected
                    badge: row.badge
                    emphasis: row.emphasis
                }
            }
        }
    }

    CustomPathCard {
        objectName: "customFolderStatusBlock"
        Layout.fillWidth: true
        visible: presenter.isCustomSourceSelected
        viewModel: section.viewModel
        onFeedbackProduced: (tone, title, message) => section.home.showActionFeedback(tone, title,
                                                                                      message)
        onFeedbackCleared: section.home.dismissActionFeedback()
    }

    RowLayout {
        objectName: "scanButtonRow"
        Layout.fillWidth: true
        spacing: 10

        OverviewSourceActionButton {
            objectName: "startSelectedScanButton"
            text: presenter.primaryButtonTitle
            prominent: true
            enabled: presenter.isPrimaryButtonEnabled
            onClicked: section.home.startSelectedScan()
        }
        OverviewSourceActionButton {
            objectName: "cancelScanButton"
            visible: presenter.showsCancel
            text: presenter.cancelTitle
            onClicked: section.home.cancelScan()
        }
        OverviewSourceActionButton {
            objectName: "chooseCustomFolderButton"
            visible: presenter.isCustomSourceSelected
            text: presenter.chooseCustomFolderTitle
            onClicked: section.home.chooseCustomFolderFromScanSources()
        }
        OverviewSourceActionButton {
            objectName: "openDiskAnalysisButton"
            text: presenter.openDiskAnalysisTitle
            onClicked: section.home.openDiskAnalysis("scan")
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
