import QtQuick
import QtTest
import Kelvane

TestCase {
    id: testCase
    name: "SegmentedPicker"
    when: windowShown
    visible: true
    width: 400
    height: 200

    property int chosen: 0
    property var labels: ["Overview", "Disk Map", "Large Files"]

    Component {
        id: chosenByPresenter
        KLSegmentedPicker {
            width: 300
            selectedIndex: testCase.chosen

            Repeater {
                model: testCase.labels

                KLSegmentButton {
                    required property int index
                    required property string modelData
                    text: modelData
                    width: 100
                    onClicked: testCase.chosen = index
                }
            }
        }
    }

    Component {
        id: leftToTheBar
        KLSegmentedPicker {
            width: 200
            KLSegmentButton {
                text: "Sunburst"
                width: 100
            }
            KLSegmentButton {
                text: "Treemap"
                width: 100
            }
        }
    }

    function init() {
        chosen = 0;
        labels = ["Overview", "Disk Map", "Large Files"];
    }

    function checkedSegments(picker) {
        const checked = [];
        for (let index = 0; index < picker.count; ++index) {
            if (picker.itemAt(index).checked)
                checked.push(index);
        }
        return checked;
    }

    function test_theChosenSegmentIsShownHoweverThePickerWasBuilt_data() {
        return [{ tag: "at once", inBackground: false },
                { tag: "in the background", inBackground: true }];
    }

    function test_theChosenSegmentIsShownHoweverThePickerWasBuilt(data) {
        let picker;
        if (data.inBackground) {
            const incubator = chosenByPresenter.incubateObject(testCase);
            tryVerify(() => incubator.status === Component.Ready);
            picker = incubator.object;
        } else {
            picker = createTemporaryObject(chosenByPresenter, testCase);
        }
        waitForRendering(picker);
        compare(picker.currentIndex, 0);
        compare(checkedSegments(picker), [0]);
        mouseClick(picker.itemAt(2));
        compare(chosen, 2);
        compare(checkedSegments(picker), [2]);
        chosen = 1;
        compare(picker.currentIndex, 1);
        compare(checkedSegments(picker), [1]);
        if (data.inBackground)
            picker.destroy();
    }

    // A new language gives the segments new labels: the Repeater builds them again, and the
    // chosen one must still be shown as chosen.
    function test_theChosenSegmentIsShownAgainWhenItsLabelsChange() {
        const picker = createTemporaryObject(chosenByPresenter, testCase);
        waitForRendering(picker);
        for (const choice of [0, 2]) {
            chosen = choice;
            labels = ["Übersicht", "Karte", "Große Dateien"];
            waitForRendering(picker);
            compare(picker.itemAt(0).text, "Übersicht");
            compare(checkedSegments(picker), [choice]);
            labels = ["Overview", "Disk Map", "Large Files"];
            waitForRendering(picker);
            compare(checkedSegments(picker), [choice]);
        }
    }

    function test_aPickerWithoutAChoiceFollowsItsClicks() {
        const picker = createTemporaryObject(leftToTheBar, testCase);
        mouseClick(picker.itemAt(1));
        compare(picker.currentIndex, 1);
        compare(checkedSegments(picker), [1]);
    }

    Component {
        id: narrow
        KLSegmentedPicker {
            width: 240
            KLSegmentButton {
                text: "Verallgemeinert (empfohlen)"
                width: 120
            }
            KLSegmentButton {
                text: "Echte Pfade (persönlicher Gebrauch)"
                width: 120
            }
        }
    }

    // A label wider than its segment wraps inside it, and the bar grows to hold it; a label that
    // fits keeps the bar one line high.
    function test_aLongLabelWrapsInsteadOfLosingItsEnd() {
        const oneLine = createTemporaryObject(leftToTheBar, testCase);
        waitForRendering(oneLine);
        compare(oneLine.itemAt(0).height, 28);
        const picker = createTemporaryObject(narrow, testCase);
        waitForRendering(picker);
        for (let index = 0; index < picker.count; ++index) {
            const label = picker.itemAt(index).contentItem;
            verify(!label.truncated, label.text + " is cut");
            verify(label.contentWidth <= label.width + 0.5 && label.contentHeight <= label.height
                   + 0.5, label.text + " is larger than its segment");
        }
        verify(picker.height > 28, "the bar stays one line high: " + picker.height);
    }
}
