import QtQuick
import QtQuick.Controls

// A menu's entries made from a model, in the model's row order. Instantiator tells of entries
// made and dropped, not of rows that moved, and its `objectAdded` index is the row, which the
// menu takes as a place among the entries it holds so far: entries made out of turn, or rows that
// moved, would leave the menu in another order than the model. After every such change the
// entries are put back in row order.
Instantiator {
    id: entries

    required property Menu menu

    onObjectAdded: (row, entry) => {
        menu.insertItem(row, entry);
        keepRowOrder();
    }
    onObjectRemoved: (row, entry) => menu.removeItem(entry)

    function keepRowOrder() {
        let place = 0;
        for (let row = 0; row < count; ++row) {
            const entry = objectAt(row);
            if (!entry)
                continue;
            for (let at = place; at < menu.count; ++at) {
                if (menu.itemAt(at) === entry) {
                    if (at !== place)
                        menu.moveItem(at, place);
                    ++place;
                    break;
                }
            }
        }
    }

    readonly property Connections rowMoves: Connections {
        target: entries.model
        ignoreUnknownSignals: true
        // Instantiator reorders its own entries on the same signal; the menu follows after it.
        function onRowsMoved() {
            Qt.callLater(entries.keepRowOrder);
        }
    }
}
