import QtQuick
import QtQuick.Layouts
import Kelvane

// "Next Best Views": one button per suggested destination, the primary one prominent, in a row
// when the row fits the width, else in a column.
ColumnLayout {
    id: views

    required property OverviewResultPresenter result

    objectName: "overviewNextBestViews"
    spacing: 10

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

    Text {
        objectName: "nextViewsTitle"
        Layout.fillWidth: true
        text: views.result.nextViewsTitle
        font: Theme.subheadlineSemiboldFont
        color: Theme.primaryLabel
    }
    // The row as it would stand, measured only.
    Row {
        id: measuredRow
        visible: false
        spacing: 10

        Repeater {
            model: views.result.destinations
            delegate: OverviewDestinationButton {
                required property string title
                text: title
            }
        }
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
