import QtQuick
import QtQuick.Controls
import QtTest
import Kelvane

// Whether an item is another or lies below it, as the views ask of the keyboard's item: an
// item itself counts, a parent or a sibling does not, nor a missing item; what an open popup
// shows lies in the window's popup layer.
TestCase {
    id: testCase
    name: "ItemTree"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: tree

        Item {
            property alias panel: panel
            property alias field: field
            property alias sibling: sibling
            property alias popup: popup
            property alias popupButton: popupButton

            Item {
                id: panel

                Item {
                    Item {
                        id: field
                    }
                }
            }
            Item {
                id: sibling
            }
            Popup {
                id: popup

                Button {
                    id: popupButton
                }
            }
        }
    }

    function test_liesWithin() {
        const root = createTemporaryObject(tree, testCase);
        root.popup.open();
        tryCompare(root.popup, "opened", true);
        const cases = [
            ["a grandchild", root.field, root.panel, true],
            ["the item itself", root.panel, root.panel, true],
            ["a parent", root.panel, root.field, false],
            ["a sibling", root.sibling, root.panel, false],
            ["no item", null, root.panel, false],
            ["no ancestor", root.field, null, false],
            ["in an open popup", root.popupButton, root.Overlay.overlay, true],
            ["outside the popups", root.field, root.Overlay.overlay, false],
        ];
        for (const [what, item, ancestor, expected] of cases)
            compare(ItemTree.liesWithin(item, ancestor), expected, what);
    }
}
