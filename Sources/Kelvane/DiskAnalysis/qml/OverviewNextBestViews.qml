import QtQuick
import QtQuick.Layouts
import Kelvane

// "Next Best Views": one button per suggested destination, the primary one prominent, in a row
// when the row fits the width, else in a column.
Item {
    id: views

    required property OverviewResultPresenter result

    objectName: "overviewNextBestViews"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Binding {
        target: views.result
        property: "nextViewsAvailableWidth"
        value: views.width
    }
    Binding {
        target: views.result
        property: "nextViewsRowWidth"
        value: measuredRow.implicitWidth
    }

    // The buttons as a row would hold them, measured only.
    Row {
        id: measuredRow
        opacity: 0
        enabled: false
        spacing: 10
        Accessible.ignored: true

        Repeater {
            model: views.result.destinations
            // Measured only: neither in the Tab chain nor named to a screen reader.
            delegate: OverviewDestinationButton {
                required property string title
                text: title
                focusPolicy: Qt.NoFocus
                Accessible.ignored: true
            }
        }
    }
    ColumnLayout {
        id: column
        width: views.width
        spacing: 10

        Text {
            objectName: "nextViewsTitle"
            Layout.fillWidth: true
            text: views.result.nextViewsTitle
            font: Theme.subheadlineSemiboldFont
            color: Theme.primaryLabel
        }
        Grid {
            objectName: "nextViewsButtons"
            columns: views.result.nextViewsInRow ? Math.max(1, repeater.count) : 1
            spacing: 10

            Repeater {
                id: repeater
                model: views.result.destinations
                delegate: OverviewDestinationButton {
                    required property string rawValue
                    required property string title
                    required property bool isPrimary

                    objectName: "destination_" + rawValue
                    text: title
                    prominent: isPrimary
                    onClicked: views.result.openDestination(rawValue)
                }
            }
        }
    }
}
