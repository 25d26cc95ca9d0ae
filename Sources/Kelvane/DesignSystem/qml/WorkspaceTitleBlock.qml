import QtQuick
import QtQuick.Layouts
import Kelvane

// The title of a workspace page with a one-paragraph subtitle wrapped at 760.
ColumnLayout {
    id: block

    property string title
    property string subtitle

    spacing: 4

    Text {
        objectName: "workspaceTitle"
        Layout.fillWidth: true
        text: block.title
        font: Theme.workspaceTitleFont
        color: Theme.primaryLabel
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "workspaceSubtitle"
        Layout.fillWidth: true
        Layout.maximumWidth: Theme.workspaceSubtitleMaximumWidth
        text: block.subtitle
        font: Theme.calloutFont
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
}
