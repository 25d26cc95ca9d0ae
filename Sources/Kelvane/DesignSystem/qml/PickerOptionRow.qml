import QtQuick

// One option of a picker over an enumeration: the option's title as plain text, tagged with the
// option itself so that the picker selects the value, never the title.
Text {
    property var option
    property string title
    text: title
}
