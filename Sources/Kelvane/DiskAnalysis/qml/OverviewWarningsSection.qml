import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Warnings and Access": the banner about unreadable paths with its Permissions button, and the
// last four warnings of the scan on an orange tint. Absent, without a frame, when there is
// nothing to report.
PanelSurface {
    id: section

    required property OverviewResultPresenter result

    objectName: "overviewWarningsSection"
    visible: result.showsWarnings
    implicitHeight: result.showsWarnings ? implicitContentHeight + topPadding + bottomPadding : 0
    cornerRadius: 16
    padding: 16

    contentItem: ColumnLayout {
        spacing: 10

        Text {
            objectName: "warningsTitle"
            Layout.fillWidth: true
            text: section.result.warningsTitle
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
            Accessible.role: Accessible.Heading
        }
        KLStatusBanner {
            objectName: "accessBanner"
            Layout.fillWidth: true
            visible: section.result.showsAccessBanner
            tone: "warning"
            title: section.result.accessBannerTitle
            message: section.result.accessBannerMessage
            actions: [
                Button {
                    objectName: "permissionsButton"
                    text: section.result.permissionsButtonTitle
                    font: Theme.captionSemiboldFont
                    Accessible.name: text
                    onClicked: section.result.openPermissions()
                    KLFocusFrame {}
                }
            ]
        }
        Control {
            objectName: "warningList"
            Layout.fillWidth: true
            visible: section.result.showsWarningList
            padding: 12

            contentItem: ColumnLayout {
                spacing: 6

                Repeater {
                    model: section.result.warnings
                    // A warning in secondary caption type, wrapped to as many lines as it needs.
                    delegate: Text {
                        required property int position
                        required text

                        objectName: "warning_" + position
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        font: Theme.captionFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
            }
            background: Rectangle {
                radius: 12
                color: section.result.warningsFillColor
            }
        }
    }
}
