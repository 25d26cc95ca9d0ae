import QtQuick
import QtQuick.Controls
import Kelvane

// The Duplicate Review screen: header and mode selector, the scan setup (or its summary bar),
// progress, the access and policy notes, then the groups and selection of the active mode, with
// the Move-to-Trash alert, the preset preview dialog and the preview of a copy.
Item {
    id: view

    required property ShellViewModel viewModel
    property alias isScanSetupExpanded: frame.isScanSetupExpanded
    property bool isMoveToTrashConfirmationPresented: false
    // The page, which the workspace host opens at its top when it starts the view over.
    readonly property alias scroller: scroller

    objectName: "duplicateReviewWorkspaceView"

    DuplicateReviewWorkspacePresenter {
        id: frame
        duplicates: view.viewModel.duplicates
        localization: view.viewModel.localization
        dark: Theme.isDark
    }
    DuplicateReviewProgressPresenter {
        id: progress
        duplicates: view.viewModel.duplicates
        localization: view.viewModel.localization
        dark: Theme.isDark
    }
    DuplicateReviewFileSelectionPresenter {
        id: fileSelection
        duplicates: view.viewModel.duplicates
        localization: view.viewModel.localization
        dark: Theme.isDark
    }

    DuplicateReviewFolderSelectionPresenter {
        id: folderSelection
        duplicates: view.viewModel.duplicates
        localization: view.viewModel.localization
        dark: Theme.isDark
    }
    DuplicateReviewIssuesPresenter {
        id: issues
        duplicates: view.viewModel.duplicates
        localization: view.viewModel.localization
        dark: Theme.isDark
    }
    DuplicateReviewMemberPreviewPresenter {
        id: memberPreview
        duplicates: view.viewModel.duplicates
        localization: view.viewModel.localization
        dark: Theme.isDark
    }

    DuplicateReviewUndoOfferPresenter {
        id: undoOffer
        origin: "duplicates"
        cleanup: view.viewModel.cleanup
        duplicates: view.viewModel.duplicates
        localization: view.viewModel.localization
        dark: Theme.isDark
    }

    // On every showing: the shell keeps the view, and may build it ahead, hidden.
    Component.onCompleted: {
        if (visible)
            frame.appear();
    }
    onVisibleChanged: {
        if (visible)
            frame.appear();
    }

    function revealUndoBanner() {
        if (!undoBanner.revealPending || undoBanner.y <= 0)
            return;
        undoBanner.revealPending = false;
        const flickable = view.scroller;
        const bottom = undoBanner.mapToItem(content, 0, undoBanner.height).y + content.bottomPadding;
        if (bottom > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(bottom - flickable.height,
                                          flickable.contentHeight - flickable.height);
    }

    // The undo offer went with the keyboard on it: the keyboard goes on from the groups of the
    // active mode, where an undone move puts its copies back, rather than from the window's top.
    function giveGroupsTheKeyboard(ringed) {
        const groups = frame.mode === 0 ? fileGroups : folderGroups;
        const first = groups.nextItemInFocusChain(true);
        if (first !== null && first !== undefined)
            first.forceActiveFocus(ringed ? Qt.TabFocusReason : Qt.OtherFocusReason);
    }

    // A plain Flickable rather than a ScrollView: a ScrollView takes every wheel turn, also one
    // past its end, so the window's page around it, scrolled over the footer, never got one.
    Flickable {
        id: scroller
        objectName: "duplicateReviewScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        Column {
            id: content
            objectName: "duplicateReviewContent"
            x: 28
            width: scroller.width - 56
            topPadding: 24
            bottomPadding: 24
            spacing: 18

            DuplicateReviewHeader {
                width: content.width
                presenter: frame
            }
            DuplicateReviewScopeSection {
                width: content.width
                visible: frame.isScanSetupExpanded
                presenter: frame
            }
            DuplicateReviewOptionsSection {
                width: content.width
                visible: frame.isScanSetupExpanded
                presenter: frame
            }
            Rectangle {
                objectName: "scanSetupSummaryBar"
                width: content.width
                visible: !frame.isScanSetupExpanded
                implicitHeight: Math.max(summaryColumn.implicitHeight, settingsButton.implicitHeight) + 28
                radius: 8
                color: Qt.rgba(Theme.secondaryLabel.r, Theme.secondaryLabel.g,
                               Theme.secondaryLabel.b, 0.08)

                Column {
                    id: summaryColumn
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - settingsButton.width - 40
                    spacing: 4

                    Text {
                        width: parent.width
                        text: frame.summaryBarTitle
                        font: Theme.subheadlineSemiboldFont
                        color: Theme.primaryLabel
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: frame.texts.scanSettingsSummary
                        font: Theme.captionFont
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
                KLButton {
                    id: settingsButton
                    objectName: "scanSettingsButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: frame.texts.scanSettings
                    enabled: !frame.isActiveScanRunning
                    onClicked: frame.showScanSettings()
                }
            }
            DuplicateReviewProgressSection {
                width: content.width
                visible: frame.showsProgressSection
                frame: frame
                presenter: progress
            }
            DuplicateReviewIssuesSection {
                width: content.width
                frame: frame
                presenter: issues
            }
            DuplicateReviewFileGroupsSection {
                id: fileGroups
                width: content.width
                visible: frame.mode === 0
                frame: frame
                duplicates: view.viewModel.duplicates
                scan: view.viewModel.scan
                localization: view.viewModel.localization
            }
            DuplicateReviewFileSelectionSection {
                width: content.width
                visible: frame.mode === 0
                frame: frame
                presenter: fileSelection
                onMoveToTrashRequested: view.isMoveToTrashConfirmationPresented = true
            }
            DuplicateReviewFolderGroupsSection {
                id: folderGroups
                width: content.width
                visible: frame.mode === 1
                frame: frame
                duplicates: view.viewModel.duplicates
                localization: view.viewModel.localization
            }
            DuplicateReviewFolderSelectionSection {
                width: content.width
                visible: frame.mode === 1
                frame: frame
                presenter: folderSelection
                onMoveToTrashRequested: view.isMoveToTrashConfirmationPresented = true
            }
            UndoOfferBanner {
                id: undoBanner
                objectName: "duplicateReviewUndoBanner"
                width: content.width
                presenter: undoOffer
                // The offer counts down: it is scrolled into view as it comes, once the column
                // has placed it.
                property bool revealPending: false
                onVisibleChanged: {
                    revealPending = visible;
                    if (visible)
                        Qt.callLater(view.revealUndoBanner);
                }
                onYChanged: {
                    if (revealPending)
                        Qt.callLater(view.revealUndoBanner);
                }
                onKeyboardLeft: ringed => view.giveGroupsTheKeyboard(ringed)
            }
            UndoOfferFallback {
                objectName: "duplicateReviewUndoFallback"
                width: content.width
                presenter: undoOffer
            }
        }
    }

    Dialog {
        id: moveToTrashAlert
        objectName: "moveToTrashAlert"
        anchors.centerIn: Overlay.overlay
        width: Math.min(460, view.width - 48)
        padding: 12
        modal: true
        visible: view.isMoveToTrashConfirmationPresented
        title: frame.texts.confirmTitle
        background: Rectangle {
            radius: 12
            color: Theme.controlBackground
            border.width: 1
            border.color: Theme.separator
        }
        header: DuplicateReviewDialogTitle {
            width: moveToTrashAlert.width
            text: moveToTrashAlert.title
        }
        closePolicy: Popup.CloseOnEscape
        focus: true
        onClosed: view.isMoveToTrashConfirmationPresented = false
        onOpened: alertCancel.forceActiveFocus(Qt.TabFocusReason)

        readonly property KLFocusReturn focusReturn: KLFocusReturn {
            popup: moveToTrashAlert
        }

        Text {
            objectName: "moveToTrashMessage"
            width: Math.min(460, view.width - 48) - 24
            text: frame.moveToTrashMessage
            font: Theme.calloutFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
        footer: Item {
            implicitWidth: alertButtons.implicitWidth + 24
            implicitHeight: alertButtons.implicitHeight + 24

            Row {
                id: alertButtons
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                KLButton {
                    objectName: "moveToTrashConfirmButton"
                    prominent: true
                    tint: Theme.red
                    text: frame.texts.moveToTrash
                    onClicked: {
                        frame.confirmMoveToTrash();
                        moveToTrashAlert.close();
                    }
                }
                KLButton {
                    id: alertCancel
                    objectName: "moveToTrashCancelButton"
                    text: frame.texts.cancel
                    onClicked: moveToTrashAlert.close()
                }
            }
        }
    }

    DuplicateReviewMemberPreviewDialog {
        presenter: memberPreview
        width: Math.min(640, view.width - 48)
        maximumHeight: view.height - 48
    }

    Dialog {
        id: presetDialog
        objectName: "presetPreviewDialog"
        anchors.centerIn: Overlay.overlay
        width: Math.min(460, view.width - 48)
        padding: 12
        modal: true
        visible: frame.isPresetPreviewPresented
        title: frame.texts.presetTitle
        background: Rectangle {
            radius: 12
            color: Theme.controlBackground
            border.width: 1
            border.color: Theme.separator
        }
        header: DuplicateReviewDialogTitle {
            width: presetDialog.width
            text: presetDialog.title
        }
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        focus: true
        onOpened: presetCancel.forceActiveFocus(Qt.TabFocusReason)
        onClosed: frame.dismissPresetPreview()

        readonly property KLFocusReturn focusReturn: KLFocusReturn {
            popup: presetDialog
        }

        Text {
            objectName: "presetPreviewMessage"
            width: Math.min(460, view.width - 48) - 24
            text: frame.presetPreviewMessage
            font: Theme.calloutFont
            color: Theme.primaryLabel
            wrapMode: Text.Wrap
        }
        footer: Item {
            implicitWidth: presetButtons.implicitWidth + 24
            implicitHeight: presetButtons.implicitHeight + 24

            Row {
                id: presetButtons
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                KLButton {
                    objectName: "presetApplyButton"
                    prominent: true
                    text: frame.texts.presetApply
                    onClicked: {
                        frame.applyPresetPreview();
                        presetDialog.close();
                    }
                }
                KLButton {
                    id: presetCancel
                    objectName: "presetCancelButton"
                    text: frame.texts.cancel
                    onClicked: presetDialog.close()
                }
            }
        }
    }
}
