import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The manual search of a removed application: name, bundle ID and aliases, kept by the view
// model while the form is folded or the mode changes. Return in a field does not search.
Rectangle {
    id: form

    required property AppUninstallerInventoryPresenter inventory
    required property UninstallerSlice uninstaller

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Qt.rgba(1, 1, 1, Theme.isDark ? 0.05 : 0.18)

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        AbstractButton {
            id: disclosure
            objectName: "manualSearchDisclosure"
            Layout.fillWidth: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: form.inventory.manualSearchTitle
            onClicked: form.uninstaller.isRemovedAppManualSearchExpanded
                       = !form.uninstaller.isRemovedAppManualSearchExpanded
            contentItem: RowLayout {
                spacing: 6
                SymbolIcon {
                    symbol: form.uninstaller.isRemovedAppManualSearchExpanded ? "chevron.down"
                                                                               : "chevron.forward"
                    color: Theme.secondaryLabel
                    size: 12
                }
                Text {
                    Layout.fillWidth: true
                    text: form.inventory.manualSearchTitle
                    font: Theme.subheadlineSemiboldFont
                    color: Theme.primaryLabel
                }
            }
            background: Item {}
            KLFocusFrame {
                cornerRadius: 4
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: form.uninstaller.isRemovedAppManualSearchExpanded
            spacing: 10

            KLTextField {
                objectName: "manualNameField"
                Layout.fillWidth: true
                placeholderText: form.inventory.namePlaceholder
                text: form.uninstaller.removedAppSearchDisplayName
                Accessible.name: placeholderText
                onTextEdited: form.uninstaller.removedAppSearchDisplayName = text
            }
            KLTextField {
                objectName: "manualBundleIDField"
                Layout.fillWidth: true
                placeholderText: form.inventory.bundleIDPlaceholder
                text: form.uninstaller.removedAppSearchBundleID
                Accessible.name: placeholderText
                onTextEdited: form.uninstaller.removedAppSearchBundleID = text
            }
            KLTextField {
                objectName: "manualAliasesField"
                Layout.fillWidth: true
                placeholderText: form.inventory.aliasesPlaceholder
                text: form.uninstaller.removedAppSearchAliasQuery
                Accessible.name: placeholderText
                onTextEdited: form.uninstaller.removedAppSearchAliasQuery = text
            }
            Text {
                Layout.fillWidth: true
                text: form.inventory.aliasesHint
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.Wrap
            }
            AppUninstallerButton {
                objectName: "findLeftoversButton"
                prominent: true
                text: form.inventory.findLeftoversTitle
                enabled: form.inventory.canFindLeftovers
                onClicked: form.inventory.findLeftovers()
            }
        }
    }
}
