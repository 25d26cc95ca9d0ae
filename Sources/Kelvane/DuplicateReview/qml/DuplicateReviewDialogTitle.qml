import QtQuick
import Kelvane

// The title of a Duplicate Review dialog, level with the content below it, which the dialog's
// padding places.
Text {
    objectName: "dialogTitle"
    padding: 12
    topPadding: 16
    bottomPadding: 4
    font: Theme.sectionHeadlineFont
    color: Theme.primaryLabel
    wrapMode: Text.Wrap
}
