import QtQuick
import QtQuick.Controls
import Kelvane

// Preview Removal and the move of the selection to the Trash, side by side where they fit the
// section, else one under the other, so that neither reaches past the section's edge.
KLFitsHorizontally {
    id: actions

    // A selection's presenter: the copies' or the folders'.
    required property QtObject presenter
    required property string previewText
    required property string moveText
    property string previewObjectName
    property string moveObjectName

    signal moveRequested()

    spacing: actions.inRow ? 10 : 8

    KLButton {
        objectName: actions.previewObjectName
        text: actions.previewText
        enabled: actions.presenter.isPreviewEnabled
        onClicked: actions.presenter.previewRemoval()
    }
    KLButton {
        objectName: actions.moveObjectName
        prominent: true
        tint: Theme.orange
        text: actions.moveText
        enabled: actions.presenter.isMoveEnabled
        onClicked: actions.moveRequested()
    }
    BusyIndicator {
        implicitWidth: 20
        implicitHeight: 20
        running: visible
        visible: actions.presenter.showsSpinner
        // Only the row shows it; its width counts in both arrangements, so hiding it never
        // changes which one fits.
        opacity: actions.inRow ? 1 : 0
    }
}
