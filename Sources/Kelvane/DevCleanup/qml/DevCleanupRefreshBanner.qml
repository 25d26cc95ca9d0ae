import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The running profile refresh stage by stage: its symbol, title and subtitle, the count and a
// bar that is determinate only with a real total, three tiles and the hints under them.
Rectangle {
    id: banner

    required property DevCleanupWorkspacePresenter presenter

    objectName: "devCleanupRefreshBanner"
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.08 : 0.35)
    Accessible.role: Accessible.StaticText
    Accessible.name: presenter.bannerTitle

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 30
                implicitHeight: 30
                radius: 9
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.15)

                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: banner.presenter.bannerSymbol
                    size: 16
                    color: Theme.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "devCleanupBannerTitle"
                    Layout.fillWidth: true
                    text: banner.presenter.bannerTitle
                    font: Theme.sectionHeadlineFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: banner.presenter.bannerSubtitle
                    font: Theme.captionFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            Text {
                objectName: "devCleanupBannerCount"
                Layout.alignment: Qt.AlignTop
                visible: text !== ""
                text: banner.presenter.bannerCountText
                font: Theme.captionFont
                color: Theme.secondaryLabel
            }
        }
        ProgressBar {
            objectName: "devCleanupBannerProgress"
            Layout.fillWidth: true
            indeterminate: !banner.presenter.isBannerProgressDeterminate
            value: banner.presenter.bannerProgress
            Accessible.name: banner.presenter.bannerTitle
        }
        Flow {
            Layout.fillWidth: true
            spacing: 10

            Repeater {
                model: banner.presenter.bannerTiles
                delegate: DevCleanupMetricTile {
                    required property var modelData
                    title: modelData.title
                    value: modelData.value
                }
            }
        }
        Text {
            Layout.fillWidth: true
            visible: text !== ""
            text: banner.presenter.latestReadyText
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            elide: Text.ElideRight
        }
        Text {
            Layout.fillWidth: true
            visible: text !== ""
            text: banner.presenter.previousResultsHint
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
}
