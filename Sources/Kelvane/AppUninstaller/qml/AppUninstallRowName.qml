import QtQuick
import Kelvane

// An application's name in a list row; its row gives it the room of its widest word.
KLWordWrapText {
    font: Theme.subheadlineSemiboldFont
    color: Theme.primaryLabel
}
