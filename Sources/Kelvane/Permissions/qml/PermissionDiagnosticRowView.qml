import QtQuick
import QtQuick.Layouts
import Kelvane

// One probed location: its status symbol, title and badge, path and summary, its buttons, and
// the Reason, Impact and Fix Next blocks side by side where they fit.
Rectangle {
    id: row

    required property PermissionsWorkspacePresenter presenter
    required property string groupID
    required property int index
    required property string pathText
    required property string title
    required property string summary
    required property string statusLabel
    required property string statusSymbol
    required property color statusTint
    required property string reason
    required property string impact
    required property string nextStep
    required property string primaryLabel
    required property string secondaryLabel
    required property string notice

    objectName: "permissionRow_" + groupID + "_" + index
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Qt.rgba(statusTint.r, statusTint.g, statusTint.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(statusTint.r, statusTint.g, statusTint.b, 0.16)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        // The buttons go beside the texts while those keep a readable width, else under them,
        // so that neither a label nor a button is cut in a narrow window.
        GridLayout {
            Layout.fillWidth: true
            columns: content.width - rowActions.implicitWidth - columnSpacing >= 280 ? 2 : 1
            columnSpacing: 12
            rowSpacing: 10

            RowLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 12

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                    symbol: row.statusSymbol
                    color: row.statusTint
                    size: 16
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    Flow {
                        id: titleLine
                        Layout.fillWidth: true
                        spacing: 8

                        // A wrapping text's own implicit width follows its width; the title's
                        // one-line width is measured apart, so the two do not chase each other.
                        // A text, unlike TextMetrics, measures again once a fallback font for
                        // the language is in.
                        Text {
                            id: titleOneLine
                            visible: false
                            font: Theme.subheadlineSemiboldFont
                            text: row.title
                        }
                        Text {
                            objectName: "permissionRowTitle"
                            width: Math.min(Math.ceil(titleOneLine.implicitWidth) + 1,
                                            titleLine.width)
                            height: Math.max(implicitHeight, statusBadge.implicitHeight)
                            verticalAlignment: Text.AlignVCenter
                            text: row.title
                            font: Theme.subheadlineSemiboldFont
                            color: Theme.primaryLabel
                            wrapMode: Text.Wrap
                        }
                        KLPill {
                            id: statusBadge
                            objectName: "permissionRowBadge"
                            text: row.statusLabel
                            textColor: row.statusTint
                            fillColor: Qt.rgba(row.statusTint.r, row.statusTint.g,
                                               row.statusTint.b, 0.16)
                        }
                    }
                    TextEdit {
                        objectName: "permissionRowPath"
                        Layout.fillWidth: true
                        text: row.pathText
                        font.family: "monospace"
                        font.pixelSize: Theme.captionFont.pixelSize
                        color: Theme.secondaryLabel
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.NoWrap
                        clip: true
                        activeFocusOnTab: false
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.summary
                        font: Theme.captionFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
            }
            KLFitsHorizontally {
                id: rowActions
                objectName: "permissionRowActions"
                Layout.alignment: Qt.AlignTop | (parent.columns === 2 ? Qt.AlignRight
                                                                      : Qt.AlignLeft)
                Layout.maximumWidth: content.width
                spacing: 8

                LargestActionButton {
                    objectName: "permissionRowPrimaryButton"
                    visible: row.primaryLabel !== ""
                    prominent: false
                    text: row.primaryLabel
                    Accessible.name: text + " " + row.title
                    onClicked: row.presenter.performRowAction(row.groupID, row.index, true)
                }
                LargestActionButton {
                    objectName: "permissionRowSecondaryButton"
                    visible: row.secondaryLabel !== ""
                    text: row.secondaryLabel
                    Accessible.name: text + " " + row.title
                    onClicked: row.presenter.performRowAction(row.groupID, row.index, false)
                }
            }
        }
        Text {
            objectName: "permissionRowNotice"
            Layout.fillWidth: true
            visible: row.notice !== ""
            text: row.notice
            font: Theme.captionFont
            color: Theme.orange
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        KLFitsHorizontally {
            objectName: "permissionRowDetails"
            Layout.fillWidth: true
            spacing: 12
            equalWidths: true

            DetailBlock {
                caption: row.presenter.reasonCaption
                body: row.reason
            }
            DetailBlock {
                caption: row.presenter.impactCaption
                body: row.impact
            }
            DetailBlock {
                caption: row.presenter.fixNextCaption
                body: row.nextStep
            }
        }
    }

    component DetailBlock: ColumnLayout {
        property string caption
        property string body

        spacing: 2
        Text {
            Layout.fillWidth: true
            text: parent.caption
            font: Theme.caption2SemiboldFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            Layout.preferredWidth: 220
            text: parent.body
            font: Theme.captionFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
    }
}
