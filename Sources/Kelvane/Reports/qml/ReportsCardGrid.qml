import QtQuick
import QtQuick.Layouts
import Kelvane

// Metric cards in as many equal columns of at least `minimumColumnWidth` as fit.
Flow {
    id: grid

    property var cards
    property real minimumColumnWidth: 150

    readonly property int columns: Math.max(1, Math.min(cardRepeater.count,
                                                        Math.floor((width + spacing)
                                                                   / (minimumColumnWidth + spacing))))
    readonly property real columnWidth: (width - (columns - 1) * spacing) / columns

    spacing: 10
    // A width of its own for layouts that size it by its natural width.
    implicitWidth: cardRepeater.count * (minimumColumnWidth + spacing) - spacing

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
