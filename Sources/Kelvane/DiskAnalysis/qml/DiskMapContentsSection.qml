import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Current Folder Contents": the header with the count, then a spinner line while the folder
// is prepared, a line when it is empty, or its first 80 items as rows that select (click),
// open (double click or Open), collect and drag.
ColumnLayout {
    id: section

    required property DiskMapContentsListModel contents

    objectName: "diskMapContentsSection"
    spacing: 8

    RowLayout {
        Layout.fillWidth: true

        Text {
            objectName: "contentsTitle"
            text: section.contents.headerTitle
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "contentsCount"
            text: section.contents.countText
            font: Theme.caption2Font
            color: Theme.secondaryLabel
        }
    }

    RowLayout {
        visible: section.contents.isLoading
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        spacing: 8

        BusyIndicator {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            running: parent.visible
        }
        Text {
            text: section.contents.loadingText
            font: Theme.captionFont
            color: Theme.secondaryLabel
        }
    }

    Text {
        objectName: "contentsEmpty"
        visible: section.contents.isEmpty
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        text: section.contents.emptyText
        font: Theme.captionFont
        color: Theme.secondaryLabel
    }

    ListView {
        id: rows
        objectName: "contentsRows"
        visible: !section.contents.isLoading && !section.contents.isEmpty
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight + 4, 220)
        topMargin: 2
        bottomMargin: 2
        spacing: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: section.contents.headerTitle
        model: section.contents
        ScrollBar.vertical: ScrollBar {
            policy: rows.contentHeight + 4 > rows.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        delegate: DiskMapContentsRow {
            width: ListView.view.width
            contents: section.contents
        }
    }
}
