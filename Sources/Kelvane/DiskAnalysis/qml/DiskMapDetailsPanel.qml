import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The inspector: the hover preview, the described item (name, badges, rows, path, actions) or
// a placeholder, the error line, and the contents of the folder shown.
ColumnLayout {
    id: panel

    required property ShellViewModel viewModel
    required property DiskMapWorkspace workspace
    required property Localizer localization

    readonly property alias presenter: presenter

    objectName: "diskMapDetailsPanel"
    spacing: 12

    DiskMapDetailsPanelPresenter {
        id: presenter
        scan: panel.viewModel.scan
        cleanup: panel.viewModel.cleanup
        workspace: panel.workspace
        localization: panel.localization
        dark: Theme.isDark
    }

    Text {
        objectName: "detailsTitle"
        text: presenter.title
        font.family: Theme.workspaceTitleFont.family
        font.pixelSize: 22
        font.bold: true
        color: Theme.primaryLabel
    }

    Rectangle {
        objectName: "hoverPreview"
        visible: presenter.showsHoverPreview
        Layout.fillWidth: true
        implicitHeight: previewRow.implicitHeight + 16
        radius: 8
        color: Qt.rgba(presenter.hoverPreviewTint.r, presenter.hoverPreviewTint.g,
                       presenter.hoverPreviewTint.b, 0.12)

        RowLayout {
            id: previewRow
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 8

            SymbolIcon {
                symbol: presenter.hoverPreviewSymbol
                color: presenter.hoverPreviewTint
                size: 16
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    text: presenter.hoverPreviewTitle
                    font: Theme.captionSemiboldFont
                    color: Theme.secondaryLabel
                }
                Text {
                    objectName: "hoverPreviewText"
                    Layout.fillWidth: true
                    text: presenter.hoverPreviewText
                    font: Theme.captionFont
                    color: Theme.primaryLabel
                    elide: Text.ElideRight
                }
            }
        }
    }

    KLContentStateCard {
        objectName: "detailsPlaceholder"
        visible: !presenter.hasDescribedNode
        Layout.fillWidth: true
        systemImage: presenter.placeholderSymbol
        title: presenter.placeholderTitle
        message: presenter.placeholderMessage
    }

    ColumnLayout {
        objectName: "describedNode"
        visible: presenter.hasDescribedNode
        Layout.fillWidth: true
        spacing: 12

        TextEdit {
            objectName: "detailsName"
            Layout.fillWidth: true
            text: presenter.name
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
        }

        GridLayout {
            objectName: "detailsBadges"
            Layout.fillWidth: true
            columns: panel.width >= kindBadge.implicitWidth + originBadge.implicitWidth
                     + contentsBadge.implicitWidth + 16 ? 4 : 1
            columnSpacing: 8
            rowSpacing: 6

            DiskMapBadge {
                id: kindBadge
                text: presenter.kindBadgeText
                tint: presenter.kindBadgeColor
            }
            DiskMapBadge {
                id: originBadge
                text: presenter.originBadgeText
                tint: presenter.originBadgeColor
            }
            DiskMapBadge {
                id: contentsBadge
                text: presenter.contentsBadgeText
                tint: presenter.contentsBadgeColor
            }
            Item {
                visible: parent.columns > 1
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            DiskMapDetailRow { objectName: "sizeRow"; Layout.fillWidth: true; label: presenter.sizeLabel; value: presenter.sizeValue }
            DiskMapDetailRow { objectName: "typeRow"; Layout.fillWidth: true; label: presenter.typeLabel; value: presenter.typeValue }
            DiskMapDetailRow { objectName: "modifiedRow"; Layout.fillWidth: true; label: presenter.modifiedLabel; value: presenter.modifiedValue }
            DiskMapDetailRow { objectName: "itemsRow"; Layout.fillWidth: true; label: presenter.itemsLabel; value: presenter.itemsValue }
            DiskMapDetailRow { objectName: "groupedRow"; Layout.fillWidth: true; label: presenter.groupedLabel; value: presenter.groupedValue }
        }

        Text {
            text: presenter.pathLabel
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: pathText.implicitHeight + 16
            radius: 8
            color: Qt.rgba(1, 1, 1, presenter.pathBoxOpacity)

            TextEdit {
                id: pathText
                objectName: "detailsPath"
                x: 8
                y: 8
                width: parent.width - 16
                text: presenter.pathText
                font: Theme.captionFont
                color: Theme.primaryLabel
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                textFormat: TextEdit.PlainText
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            DiskMapActionButton {
                objectName: "collectorButton"
                Layout.fillWidth: true
                prominent: true
                text: presenter.collectorButtonTitle
                symbol: presenter.collectorButtonSymbol
                help: presenter.collectorButtonHelp
                enabled: presenter.collectorButtonEnabled
                onClicked: presenter.toggleCollector()
            }
            // Side by side in halves while both titles fit in one, else one above the other.
            GridLayout {
                objectName: "revealActions"
                Layout.fillWidth: true
                columnSpacing: 8
                rowSpacing: 8
                columns: 2 * Math.max(finderTitleMetrics.advanceWidth, rootTitleMetrics.advanceWidth)
                         + 2 * actionDecorationWidth + columnSpacing <= width ? 2 : 1

                // The symbol, its gap and the button's margins beside a title.
                readonly property real actionDecorationWidth: 40

                TextMetrics {
                    id: finderTitleMetrics
                    font: Theme.captionSemiboldFont
                    text: presenter.finderButtonTitle
                }
                TextMetrics {
                    id: rootTitleMetrics
                    font: Theme.captionSemiboldFont
                    text: presenter.rootButtonTitle
                }
                DiskMapActionButton {
                    objectName: "finderButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: presenter.finderButtonTitle
                    symbol: presenter.finderButtonSymbol
                    help: presenter.finderButtonHelp
                    onClicked: presenter.revealInFinder()
                }
                DiskMapActionButton {
                    objectName: "rootButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: presenter.rootButtonTitle
                    symbol: presenter.rootButtonSymbol
                    onClicked: presenter.focusRoot()
                }
            }
            DiskMapActionButton {
                objectName: "openFolderButton"
                visible: presenter.showsOpenFolderButton
                Layout.fillWidth: true
                text: presenter.openFolderButtonTitle
                symbol: presenter.openFolderButtonSymbol
                onClicked: presenter.openFolder()
            }
        }

        Text {
            visible: presenter.showsCannotCollectNote
            Layout.fillWidth: true
            text: presenter.cannotCollectNote
            font: Theme.caption2Font
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }

    Text {
        objectName: "detailsError"
        visible: presenter.showsErrorText
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: presenter.errorText
        font: Theme.captionFont
        color: Theme.red
        wrapMode: Text.Wrap
    }

    DiskMapContentsSection {
        visible: presenter.showsContents
        Layout.fillWidth: true
        Layout.topMargin: 2
        contents: presenter.contents
    }
}
