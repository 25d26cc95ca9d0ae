import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The first-run cards alone: a checklist row in each status, its buttons on one line or stacked,
// the preview card's minimum height and cut texts, the step card that grows.
TestCase {
    id: testCase
    name: "HomeFirstRunCards"
    when: windowShown
    visible: true
    width: 600
    height: 600

    Component {
        id: rowComponent

        HomeFirstRunChecklistRow {
            width: 340
            title: "Review Disk Map and Large Files"
            message: "Inspect the biggest folders and files before collecting anything for cleanup."
            systemImage: "chart.pie"
            tint: Theme.blue
            statusTitle: "Ready"
            actionTargets: ["diskMap", "largest"]
            actionTitles: ["Disk Map", "Large Files"]
            actionSymbols: ["chart.pie", "list.bullet.rectangle.portrait"]
        }
    }

    Component {
        id: previewComponent

        HomeFirstRunPreviewCard {
            width: 160
            title: "Disk Map"
            subtitle: "See where the biggest folders live."
            systemImage: "chart.pie"
            tint: Theme.blue
        }
    }

    Component {
        id: stepComponent

        HomeFirstRunStepCard {
            width: 160
            stepNumber: 2
            title: "Review Disk Map & Large Files"
            subtitle: "Inspect the biggest consumers and blocked paths before making decisions."
        }
    }

    SignalSpy {
        id: actionSpy
        signalName: "actionTriggered"
    }

    function child(item, name) {
        const found = findChild(item, name);
        verify(found, name);
        return found;
    }

    function test_statusDecidesTheDiscThePillTheOpacityAndTheActionLine_data() {
        return [
            {tag: "completed", symbol: "checkmark.circle.fill", opacity: 1, actions: false},
            {tag: "available", symbol: "chart.pie", opacity: 1, actions: true},
            {tag: "locked", symbol: "chart.pie", opacity: 0.78, actions: false}
        ];
    }

    function test_statusDecidesTheDiscThePillTheOpacityAndTheActionLine(row) {
        const item = createTemporaryObject(rowComponent, testCase, {status: row.tag});
        compare(child(item, "checklistRowDiscSymbol").symbol, row.symbol);
        compare(item.opacity, row.opacity);
        compare(child(item, "checklistRowActions").visible, row.actions);
    }

    function test_anAvailableRowWithoutActionsLeavesNoSpaceForThem() {
        const withActions = createTemporaryObject(rowComponent, testCase, {});
        const without = createTemporaryObject(rowComponent, testCase,
                                              {actionTargets: [], actionTitles: [],
                                               actionSymbols: []});
        verify(!child(without, "checklistRowActions").visible);
        verify(without.height < withActions.height);
    }

    function test_actionsStackWhenTheyDoNotFitAndPressReportsTheTarget() {
        const item = createTemporaryObject(rowComponent, testCase, {});
        const diskMap = child(item, "checklistRowAction_diskMap");
        const largest = child(item, "checklistRowAction_largest");
        compare(largest.y, diskMap.y);

        item.actionTitles = ["Open the Disk Map of the first scan", "Open Large Files"];
        tryVerify(() => largest.y > diskMap.y);
        compare(largest.x, diskMap.x);

        item.width = 600;
        tryCompare(largest, "y", diskMap.y);

        actionSpy.target = item;
        mouseClick(largest);
        compare(actionSpy.count, 1);
        compare(actionSpy.signalArguments[0][0], "largest");
    }

    // A long title stops at two lines; the subtitle stays whole and the card grows with it.
    function test_previewCardIsAtLeast140TallAndCutsLongTitles() {
        const compact = createTemporaryObject(previewComponent, testCase, {});
        compare(compact.height, 140);
        verify(!child(compact, "previewCardBadge").visible);

        const lengthy = createTemporaryObject(previewComponent, testCase, {
            title: "A very long feature title that keeps going well past two lines of text",
            subtitle: "A subtitle long enough to need many lines: ".repeat(6),
            badge: "New"
        });
        verify(child(lengthy, "previewCardBadge").visible);
        tryCompare(child(lengthy, "previewCardTitle"), "lineCount", 2);
        verify(child(lengthy, "previewCardTitle").truncated);
        const subtitle = child(lengthy, "previewCardSubtitle");
        verify(!subtitle.truncated);
        verify(subtitle.lineCount > 3, subtitle.lineCount);
    }

    function test_stepCardGrowsWithItsSubtitle() {
        const item = createTemporaryObject(stepComponent, testCase, {});
        const subtitle = child(item, "stepCardSubtitle");
        tryVerify(() => subtitle.lineCount > 2);
        verify(!subtitle.truncated);
        tryVerify(() => item.height >= subtitle.mapToItem(item, 0, 0).y + subtitle.height + 12);
        compare(child(item, "stepCardNumber").children[0].text, "2");
    }
}
