import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Run Another Scan": the message by scan state, the selected source's pill, the root of the
// shown result, the permission step, the feedback banner, and the menu of the four sources with
// Cancel while a scan runs, side by side when they fit, else stacked.
PanelSurface {
    id: card

    required property ScanWorkspacePresenter presenter
    readonly property alias rescanMenu: rescanMenu

    readonly property bool actionsFitHorizontally: rescanButton.implicitWidth
                                                   + (cancelButton.visible
                                                      ? cancelButton.implicitWidth + 10 : 0)
                                                   <= availableWidth

    objectName: "overviewRescanCard"
    cornerRadius: 16
    visualState: "normal"
    padding: 16

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "rescanTitle"
                    Layout.fillWidth: true
                    text: card.presenter.rescanTitle
                    font: Theme.sectionHeadlineFont
                    color: Theme.primaryLabel
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "rescanMessage"
                    Layout.fillWidth: true
                    text: card.presenter.rescanMessage
                    font: Theme.subheadlineFont
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            Rectangle {
                objectName: "rescanPill"
                Layout.alignment: Qt.AlignTop
                implicitWidth: pillRow.implicitWidth + 20
                implicitHeight: pillRow.implicitHeight + 12
                radius: height / 2
                color: card.presenter.rescanPillFillColor

                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 5

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: card.presenter.rescanPillSymbol
                        color: Theme.secondaryLabel
                        size: 12
                    }
                    Text {
                        objectName: "rescanPillTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.presenter.rescanPillTitle
                        font: Theme.captionSemiboldFont
                        color: Theme.secondaryLabel
                    }
                }
            }
        }

        TextEdit {
            objectName: "rescanLatestRoot"
            Layout.fillWidth: true
            visible: card.presenter.showsLatestRoot
            text: card.presenter.latestRootText
            font: Theme.captionFont
            color: Theme.secondaryLabel
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.NoWrap
            clip: true
        }

        PermissionActionPlanPanel {
            objectName: "rescanPermissionStep"
            Layout.fillWidth: true
            visible: card.presenter.showsPermissionStep
            plan: card.presenter.rescanPermissionPlan
        }

        OverviewSourceFeedbackBanner {
            Layout.fillWidth: true
            presenter: card.presenter
        }

        GridLayout {
            objectName: "rescanActionRow"
            Layout.fillWidth: true
            columns: card.actionsFitHorizontally ? 3 : 1
            columnSpacing: 10
            rowSpacing: 10

            OverviewSourceActionButton {
                id: rescanButton
                objectName: "rescanMenuButton"
                text: card.presenter.rescanActionTitle
                symbol: card.presenter.rescanActionSymbol
                enabled: card.presenter.isRescanMenuEnabled
                onClicked: rescanMenu.popup(rescanButton, 0, rescanButton.height)

                KLMenu {
                    id: rescanMenu
                    objectName: "rescanMenu"

                    KLMenuEntries {
                        menu: rescanMenu
                        model: card.presenter.sourceCards
                        delegate: KLMenuItem {
                            required property string source
                            required property string title
                            objectName: "rescanMenuEntry_" + source
                            text: title
                            onChosen: card.presenter.startFromRescanMenu(source)
                        }
                    }
                }
            }
            OverviewSourceActionButton {
                id: cancelButton
                objectName: "rescanCancelButton"
                visible: card.presenter.showsCancel
                text: card.presenter.cancelTitle
                onClicked: card.presenter.cancelScan()
            }
            Item {
                visible: card.actionsFitHorizontally
                Layout.fillWidth: true
            }
        }
    }
}
