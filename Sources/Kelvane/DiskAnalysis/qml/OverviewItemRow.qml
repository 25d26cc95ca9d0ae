import QtQuick
import QtQuick.Layouts
import Kelvane

// A row of an Overview list: an optional symbol in an 18-wide frame, the name over its detail,
// the size at the trailing edge, and a divider below unless it is the last row.
ColumnLayout {
    id: row

    property string symbol
    property string name
    property string detail
    property int detailLineCount: 2
    property string sizeText
    property bool showsDivider: false

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        spacing: 12

        SymbolIcon {
            objectName: "rowSymbol"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 18
            visible: row.symbol.length > 0
            symbol: row.symbol
            color: Theme.secondaryLabel
            size: 14
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "rowName"
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                font: Theme.subheadlineSemiboldFont
                color: Theme.primaryLabel
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "rowDetail"
                Layout.fillWidth: true
                text: row.detail
                textFormat: Text.PlainText
                font: Theme.captionFont
                color: Theme.secondaryLabel
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideRight
                maximumLineCount: row.detailLineCount
            }
        }
        Text {
            objectName: "rowSize"
            Layout.alignment: Qt.AlignTop
            text: row.sizeText
            font: Theme.captionSemiboldFont
            color: Theme.secondaryLabel
        }
    }
    Rectangle {
        objectName: "rowDivider"
        Layout.fillWidth: true
        implicitHeight: 1
        visible: row.showsDivider
        color: Theme.separator
    }
}
