import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The sheet that confirms a removal: the application, what goes and how, the caution card, the
// running copies that will be quit (read again while the sheet is open), what is skipped, the
// notes, and Cancel and the confirm button. It opens with Cancel focused, as every destructive
// confirmation does; Return elsewhere confirms only Move to Trash; Escape cancels both. Its title
// is read out only, for assistive technology. The presenter decides everything shown; the sheet
// only reports how it was left.
Dialog {
    id: sheet

    required property UninstallerSlice uninstaller
    required property Localizer localization
    // "moveToTrash" or "deletePermanently".
    property string action: "moveToTrash"
    readonly property alias presenter: presenter

    // Confirm, Cancel or Escape ended the sheet; confirming has started the removal.
    signal finished(bool confirmed)

    property bool wasConfirmed: false

    objectName: "appUninstallConfirmationSheet"
    title: presenter.confirmTitle + ": " + presenter.appName
    header: null
    footer: null
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    readonly property real overlayWidth: Overlay.overlay ? Overlay.overlay.width : 1120
    readonly property real overlayHeight: Overlay.overlay ? Overlay.overlay.height : 720
    width: Math.min(460, overlayWidth - 48)
    height: Math.min(implicitHeight, overlayHeight - 48)
    modal: true
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: {
        wasConfirmed = false;
        presenter.isOpen = true;
    }
    onOpened: {
        // Opened again, the sheet hands Cancel back the focus it had, without the keyboard's
        // reason that shows its ring.
        cancelButton.focusReason = Qt.TabFocusReason;
        cancelButton.forceActiveFocus(Qt.TabFocusReason);
    }
    onClosed: {
        presenter.isOpen = false;
        finished(wasConfirmed);
    }

    function confirm() {
        // The removal takes the copies named now, before closing stops reading them.
        presenter.confirm();
        wasConfirmed = true;
        close();
    }

    readonly property KLFocusReturn focusReturn: KLFocusReturn {
        popup: sheet
    }

    AppUninstallConfirmationSheetPresenter {
        id: presenter
        uninstaller: sheet.uninstaller
        localization: sheet.localization
        action: sheet.action
    }

    background: Rectangle {
        radius: 16
        color: Theme.isDark ? "#242426" : "#f6f6f6"

        PanelSurface {
            anchors.fill: parent
            cornerRadius: 16
        }
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.45 : 0.25)
    }

    contentItem: ColumnLayout {
        spacing: 16
        // Return anywhere but on Cancel confirms Move to Trash; Delete Permanently has no
        // default button.
        Keys.onReturnPressed: event => sheet.confirmOnReturn(event)
        Keys.onEnterPressed: event => sheet.confirmOnReturn(event)

        Flickable {
            id: sections
            objectName: "confirmationSections"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: sectionColumn.implicitHeight
            contentHeight: sectionColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // Inset by a point, so that the clip keeps the cards' outlines.
            ColumnLayout {
                id: sectionColumn
                x: 1
                width: sections.width - 2
                spacing: 16

                RowLayout {
                    objectName: "confirmationHeader"
                    Layout.fillWidth: true
                    spacing: 12

                    Item {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        Accessible.ignored: true

                        Image {
                            objectName: "confirmationIcon"
                            anchors.fill: parent
                            visible: presenter.iconSource !== ""
                            source: presenter.iconSource
                            sourceSize: Qt.size(88, 88)
                            smooth: true
                            mipmap: true
                        }
                        Rectangle {
                            objectName: "confirmationIconPlaceholder"
                            anchors.fill: parent
                            visible: presenter.iconSource === ""
                            radius: 10
                            color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g,
                                           Theme.secondaryLabel.b, 0.15)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            objectName: "confirmationAppName"
                            Layout.fillWidth: true
                            text: presenter.appName
                            font: Theme.sectionHeadlineFont
                            color: Theme.primaryLabel
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "confirmationBundleIdentifier"
                            Layout.fillWidth: true
                            visible: presenter.bundleIdentifier !== ""
                            text: presenter.bundleIdentifier
                            font: Theme.captionFont
                            color: Theme.secondaryLabel
                            // An identifier is one word; it breaks where the sheet is narrower.
                            wrapMode: Text.WrapAnywhere
                        }
                    }
                    Rectangle {
                        objectName: "confirmationStoreBadge"
                        Layout.leftMargin: 8
                        visible: presenter.showsStoreBadge
                        implicitWidth: badgeRow.implicitWidth + 16
                        implicitHeight: badgeRow.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.16)

                        Row {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: 4

                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "bag.fill"
                                size: 9
                                color: Theme.blue
                            }
                            Text {
                                text: presenter.storeBadgeText
                                font: Theme.caption2SemiboldFont
                                color: Theme.blue
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "confirmationSummary"
                    Layout.fillWidth: true
                    spacing: 3
                    Accessible.role: Accessible.StaticText
                    Accessible.name: presenter.itemCountText + " · " + presenter.bytesText + ", "
                                     + presenter.actionSubtitle

                    Flow {
                        Layout.fillWidth: true
                        spacing: 6

                        Text {
                            objectName: "confirmationItemCount"
                            text: presenter.itemCountText
                            font.family: Theme.roundedSemibold18Font.family
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                            color: Theme.primaryLabel
                        }
                        Text {
                            text: "·"
                            font.family: Theme.roundedSemibold18Font.family
                            font.pixelSize: 22
                            color: Theme.secondaryLabel
                            opacity: 0.6
                        }
                        Text {
                            objectName: "confirmationBytes"
                            text: presenter.bytesText
                            font.family: Theme.roundedSemibold18Font.family
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                            color: Theme.secondaryLabel
                        }
                    }
                    Text {
                        objectName: "confirmationSubtitle"
                        Layout.fillWidth: true
                        text: presenter.actionSubtitle
                        font: Theme.calloutFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }

                KLInlineExplanationCard {
                    objectName: "confirmationCautionCard"
                    Layout.fillWidth: true
                    visible: presenter.showsCaution
                    systemImage: "exclamationmark.triangle.fill"
                    title: presenter.cautionTitle
                    message: presenter.cautionMessage
                    tint: Theme.orange
                }

                ColumnLayout {
                    objectName: "confirmationRunningCard"
                    Layout.fillWidth: true
                    visible: presenter.showsRunning
                    spacing: 6

                    KLInlineExplanationCard {
                        Layout.fillWidth: true
                        systemImage: "bolt.horizontal.circle.fill"
                        title: presenter.runningTitle
                        message: presenter.runningMessage
                        tint: Theme.orange
                    }
                    Repeater {
                        model: presenter.runningCopies

                        ColumnLayout {
                            required property int index
                            required property string name
                            required property var processID
                            required property string bundlePath

                            objectName: "runningCopy" + index
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            spacing: 1
                            Accessible.role: Accessible.StaticText
                            Accessible.name: name + ", " + processText.text + ", " + bundlePath

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8

                                Text {
                                    objectName: "runningCopyName"
                                    Layout.fillWidth: true
                                    text: name
                                    font: Theme.subheadlineSemiboldFont
                                    color: Theme.primaryLabel
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    id: processText
                                    objectName: "runningCopyProcess"
                                    text: presenter.processIDTemplate.arg(processID)
                                    font: Theme.captionFont
                                    color: Theme.secondaryLabel
                                }
                            }
                            Text {
                                objectName: "runningCopyPath"
                                Layout.fillWidth: true
                                text: bundlePath
                                font: Theme.captionFont
                                color: Theme.secondaryLabel
                                elide: Text.ElideMiddle
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "confirmationSkippedSection"
                    Layout.fillWidth: true
                    visible: skippedRepeater.count > 0
                    spacing: 6

                    Text {
                        objectName: "confirmationSkippedHeader"
                        text: presenter.skippedHeader
                        font: Theme.caption2SemiboldFont
                        color: Theme.secondaryLabel
                        opacity: 0.75
                    }
                    PanelSurface {
                        Layout.fillWidth: true
                        cornerRadius: 14
                        implicitHeight: skippedColumn.implicitHeight

                        Column {
                            id: skippedColumn
                            width: parent.width

                            Repeater {
                                id: skippedRepeater
                                model: presenter.skippedRows

                                Column {
                                    required property int index
                                    required property string symbol
                                    required property string text
                                    required property bool showsDivider

                                    objectName: "skippedRow" + index
                                    width: skippedColumn.width

                                    Rectangle {
                                        objectName: "skippedDivider"
                                        x: 12
                                        width: parent.width - 12
                                        height: 1
                                        visible: showsDivider
                                        color: Theme.separator
                                    }
                                    Item {
                                        width: parent.width
                                        height: skippedText.implicitHeight + 16

                                        SymbolIcon {
                                            x: 12
                                            anchors.verticalCenter: parent.verticalCenter
                                            symbol: parent.parent.symbol
                                            size: 13
                                            color: Theme.secondaryLabel
                                        }
                                        Text {
                                            id: skippedText
                                            objectName: "skippedText"
                                            x: 12 + 18 + 8
                                            width: parent.width - x - 12
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: parent.parent.text
                                            font: Theme.subheadlineFont
                                            color: Theme.secondaryLabel
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "confirmationNotes"
                    Layout.fillWidth: true
                    spacing: 6

                    AppUninstallConfirmationNote {
                        objectName: "confirmationStoreNote"
                        Layout.fillWidth: true
                        visible: presenter.storeNote !== ""
                        symbol: "bag"
                        tint: Theme.secondaryLabel
                        text: presenter.storeNote
                    }
                    AppUninstallConfirmationNote {
                        objectName: "confirmationActionNote"
                        Layout.fillWidth: true
                        symbol: presenter.actionNoteSymbol
                        tint: presenter.isDestructive ? Theme.red : Theme.secondaryLabel
                        text: presenter.actionNote
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.separator
        }

        RowLayout {
            objectName: "confirmationButtons"
            Layout.fillWidth: true
            spacing: 8

            KLButton {
                id: cancelButton
                objectName: "confirmationCancel"
                text: presenter.cancelTitle
                onClicked: sheet.close()
            }
            Item {
                Layout.fillWidth: true
            }
            KLButton {
                id: confirmButton
                objectName: "confirmationConfirm"
                prominent: true
                tint: presenter.isDestructive ? Theme.red : Theme.accent
                symbol: presenter.confirmSymbol
                text: presenter.confirmTitle
                onClicked: sheet.confirm()
            }
        }
    }

    function confirmOnReturn(event) {
        if (presenter.confirmsOnReturn && !cancelButton.activeFocus) {
            event.accepted = true;
            confirm();
        } else {
            event.accepted = false;
        }
    }
}
