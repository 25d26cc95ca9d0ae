import QtQuick
import Kelvane

// A message in red caption-2 type, wrapped to as many lines as it needs.
Text {
    property string message

    text: message
    textFormat: Text.PlainText
    font: Theme.caption2Font
    color: Theme.red
    wrapMode: Text.Wrap
}
