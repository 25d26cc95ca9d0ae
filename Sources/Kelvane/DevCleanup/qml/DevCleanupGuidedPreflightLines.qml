import QtQuick
import QtQuick.Layouts
import Kelvane

// What the guided preflight found: its summary lines, then its warnings in orange and its
// blockers in red; with `showsCommands`, the suggested commands as text the user can select.
ColumnLayout {
    id: lines

    required property DevCleanupGuidedApplySheetPresenter presenter
    property bool showsCommands: false

    spacing: 8

    Repeater {
        model: lines.presenter.summaryLines

        Text {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            font: Theme.captionFont
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
        }
    }
    DevCleanupGuidedBulletLines {
        Layout.fillWidth: true
        heading: lines.presenter.warningsTitle
        lines: lines.presenter.warnings
        color: Theme.orange
    }
    DevCleanupGuidedBulletLines {
        objectName: "guidedBlockers"
        Layout.fillWidth: true
        heading: lines.presenter.blockersTitle
        lines: lines.presenter.blockers
        color: Theme.red
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: lines.showsCommands && lines.presenter.suggestedCommands.length > 0
        spacing: 6

        Text {
            Layout.fillWidth: true
            text: lines.presenter.suggestedCommandsTitle
            font: Theme.subheadlineSemiboldFont
            color: Theme.primaryLabel
        }
        Repeater {
            model: lines.presenter.suggestedCommands

            TextEdit {
                required property string modelData
                objectName: "guidedSuggestedCommand"
                Layout.fillWidth: true
                text: modelData
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                activeFocusOnPress: true
                font.family: "monospace"
                font.pixelSize: Theme.captionFont.pixelSize
                color: Theme.primaryLabel
                selectionColor: Theme.highlightFill
                wrapMode: TextEdit.WrapAnywhere
                Accessible.role: Accessible.EditableText
                Accessible.name: modelData
            }
        }
    }
}
