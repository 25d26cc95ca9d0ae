import QtQuick
import QtQuick.Layouts
import Kelvane

// The title of a workspace page with a one-paragraph subtitle wrapped at 760.
ColumnLayout {
    id: block

    property string title
    property string subtitle
    // The title's width on one line, which a header beside it leaves room for.
    readonly property real titleLineWidth: titleText.implicitWidth

    spacing: 4

    Text {
        id: titleText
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
