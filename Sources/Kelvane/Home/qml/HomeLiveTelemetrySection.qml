import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// What a running scan has done so far: the heading with the root being walked, a progress bar
// (a small spinner while the total is unknown) and five figures. Takes no space without a live
// runtime.
ColumnLayout {
    id: section

    required property HomeDashboardPresenter home
    required property ShellViewModel viewModel

    objectName: "homeLiveTelemetry"
    visible: presenter.isShown
    spacing: 10

    HomeLiveTelemetryPresenter {
        id: presenter
        scan: section.viewModel.scan
        settings: section.viewModel.settings
        localization: section.viewModel.localization
        dark: Theme.isDark
        metricsGridWidth: section.width
    }

    RowLayout {
        Layout.fillWidth: true

        Text {
            objectName: "liveTelemetryTitle"
            text: presenter.title
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
        }
        // The root takes the rest of the row, aligned to its end, and is cut there when longer.
        // Its bounds come from the row alone, and it asks for no width of its own, so that a
        // long root never widens the panels around it: one bound on the section's own width made
        // each new root lay the section out again in the same frame (a polish loop).
        TextEdit {
            objectName: "liveTelemetryRoot"
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: 0
            horizontalAlignment: TextEdit.AlignRight
            text: presenter.rootPath
            font: Theme.captionFont
            color: Theme.secondaryLabel
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.NoWrap
            clip: true
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: section.home.hasLiveScanProgressFraction ? 6 : spinner.implicitHeight

        Rectangle {
            objectName: "liveTelemetryProgressTrack"
            visible: section.home.hasLiveScanProgressFraction
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 6
            radius: 3
            color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g, Theme.secondaryLabel.b,
                           0.2)

            Rectangle {
                objectName: "liveTelemetryProgressFill"
                width: parent.width * section.home.liveScanProgressFraction
                height: parent.height
                radius: 3
                color: Theme.accent
            }
        }
        BusyIndicator {
            id: spinner
            objectName: "liveTelemetrySpinner"
            visible: !section.home.hasLiveScanProgressFraction
            running: visible
            // The spinner's colour is `dark` in the Basic style and `text` in others.
            palette.dark: Theme.secondaryLabel
            palette.text: Theme.secondaryLabel
            implicitWidth: 20
            implicitHeight: 20
        }
    }

    GridLayout {
        objectName: "liveTelemetryMetrics"
        Layout.fillWidth: true
        columns: presenter.metricsColumnCount
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: presenter.metrics

            MetricCard {
                required property var model
                Layout.preferredWidth: presenter.metricsColumnWidth
                Layout.fillHeight: true
                title: model.title
                value: model.value
                tint: model.tint
                keepsValueOnOneLine: true
            }
        }
    }
}
