import QtQuick
import Kelvane

// A message in secondary caption type, wrapped to as many lines as it needs.
Text {
    property string message

    text: message
    textFormat: Text.PlainText
    font: Theme.captionFont
    color: Theme.secondaryLabel
    wrapMode: Text.Wrap
}
