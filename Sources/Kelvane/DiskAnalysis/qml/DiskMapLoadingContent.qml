import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// What the map card shows while a finished scan is still post-processed: a spinner, the
// progress line with its seconds and a line on what happens.
Item {
    id: loading

    required property DiskMapTabPresenter tab

    objectName: "diskMapLoadingContent"

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 10

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: loading.visible
            // The spinner's colour is `dark` in the Basic style and `text` in others.
            palette.dark: "#ebffffff"
            palette.text: "#ebffffff"
        }
        Text {
            objectName: "loadingPrimaryText"
            Layout.fillWidth: true
            text: loading.tab.loadingPrimaryText
            font: Theme.sectionHeadlineFont
            color: Qt.rgba(1, 1, 1, 0.92)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "loadingSecondaryText"
            Layout.fillWidth: true
            text: loading.tab.loadingSecondaryText
            font: Theme.captionFont
            color: Qt.rgba(1, 1, 1, 0.72)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
