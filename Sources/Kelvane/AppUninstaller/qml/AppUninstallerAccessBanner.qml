import QtQuick
import QtQuick.Layouts
import Kelvane

// The access banner while removal access is not ready: tone icon, title, message and runtime
// hint, the actions, the numbered recovery lines, what is still blocked and the last check.
Rectangle {
    id: banner

    required property AppUninstallerAccessPresenter access

    readonly property color tone: access.isWarning ? Theme.orange : Theme.blue

    objectName: "accessBanner"
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.18)

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            SymbolIcon {
                objectName: "accessBannerIcon"
                Layout.alignment: Qt.AlignTop
                symbol: banner.access.isWarning ? "exclamationmark.triangle.fill"
                                                : "info.circle.fill"
                size: 16
                color: banner.tone
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "accessBannerTitle"
                    Layout.fillWidth: true
                    text: banner.access.bannerTitle
                    font: Theme.sectionHeadlineFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "accessBannerMessage"
                    Layout.fillWidth: true
                    text: banner.access.bannerMessage
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "accessBannerRuntimeHint"
                    Layout.fillWidth: true
                    visible: banner.access.showsRuntimeHint
                    text: banner.access.runtimeHint
                    font: Theme.caption2Font
                    color: banner.tone
                    wrapMode: Text.Wrap
                }
            }
        }
        Flow {
            objectName: "accessBannerActions"
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: banner.access.bannerActions

                AppUninstallerButton {
                    required property int index
                    required property string title
                    required property bool isProminent
                    required property bool isEnabled
                    required property bool showsLock

                    objectName: "accessBannerAction" + index
                    text: title
                    prominent: isProminent
                    enabled: isEnabled
                    symbol: showsLock ? "lock.shield" : ""
                    onClicked: banner.access.performBannerAction(index)
                }
            }
        }
        Column {
            objectName: "accessRecoverySteps"
            Layout.fillWidth: true
            spacing: 4

            Repeater {
                model: banner.access.recoverySteps

                Text {
                    required property string modelData

                    width: parent.width
                    text: modelData
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }
        AppUninstallBroaderAccessHint {
            Layout.fillWidth: true
            access: banner.access
        }
        Text {
            objectName: "accessBlockedSummary"
            Layout.fillWidth: true
            visible: text.length > 0
            text: banner.access.blockedSummary
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "accessBannerLastChecked"
            Layout.fillWidth: true
            visible: text.length > 0
            text: banner.access.lastCheckedText
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}
