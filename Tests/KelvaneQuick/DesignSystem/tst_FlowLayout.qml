import QtQuick
import QtTest
import Kelvane

TestCase {
    id: testCase
    name: "FlowLayout"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: flow
        FlowLayout {
            spacing: 8
            Rectangle { implicitWidth: 40; implicitHeight: 20 }
            Rectangle { implicitWidth: 30; implicitHeight: 10 }
            Rectangle { implicitWidth: 50; implicitHeight: 30 }
            Rectangle { implicitWidth: 60; implicitHeight: 20; visible: false }
        }
    }

    function test_wrapsItsChildrenIntoRows() {
        const layout = createTemporaryObject(flow, testCase);
        tryCompare(layout, "width", 40 + 8 + 30 + 8 + 50);
        compare(layout.height, 30);
        layout.width = 100;
        waitForItemPolished(layout);
        compare(layout.implicitHeight, 20 + 8 + 30);
        const children = layout.children;
        compare(children[1].x, 48);
        compare(children[1].y, 5);
        compare(children[2].x, 0);
        compare(children[2].y, 28);
        layout.alignment = Qt.AlignRight;
        waitForItemPolished(layout);
        compare(children[0].x, 100 - 78);
        compare(children[2].x, 50);
    }
}
