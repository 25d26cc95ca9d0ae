import QtQuick
import Kelvane

// Metric cards in as many equal columns of at least `minimumColumnWidth` as fit.
Item {
    id: grid

    property var cards
    property real minimumColumnWidth: 150
    readonly property int count: cardRepeater.count

    readonly property int columns: Math.max(1, Math.min(count, Math.floor(
                                                            (width + flow.spacing)
                                                            / (minimumColumnWidth + flow.spacing))))
    readonly property real columnWidth: (width - (columns - 1) * flow.spacing) / columns

    // A width of its own for layouts that size it by its natural width.
    implicitWidth: Math.max(0, count * (minimumColumnWidth + flow.spacing) - flow.spacing)
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: grid.width
        spacing: 10

        Repeater {
            id: cardRepeater
            model: grid.cards
            delegate: KLMetricCard {
                required property var model
                objectName: "metric_" + model.id
                width: grid.columnWidth
                title: model.title
                value: model.value
                tint: model.tint
            }
        }
    }
}
