import QtQuick
import QtTest
import Kelvane
import KelvaneTesting
import "../DesignSystem/TestHelpers.js" as Helpers

TestCase {
    id: testCase
    name: "SatisfactionPrePrompt"
    when: windowShown
    visible: true
    width: 700
    height: 200

    Component {
        id: prePrompt

        SatisfactionPrePromptView {
            localization: TestLocalization
            width: 640
        }
    }
    SignalSpy {
        id: satisfiedSpy
        signalName: "satisfied"
    }
    SignalSpy {
        id: notQuiteSpy
        signalName: "notQuite"
    }

    function findChild(item, name) {
        return Helpers.findChild(item, name);
    }

    function test_eachButtonReportsOnlyItsOwnAnswerEveryTime() {
        const card = createTemporaryObject(prePrompt, testCase);
        satisfiedSpy.target = card;
        notQuiteSpy.target = card;
        TestFrames.render(card);
        compare(findChild(card, "prePromptQuestion").text, "Are you happy with the result?");
        const yes = findChild(card, "prePromptYes");
        const notQuite = findChild(card, "prePromptNotQuite");
        compare(yes.text, "Yes");
        compare(notQuite.text, "Not quite");
        mouseClick(yes);
        mouseClick(yes);
        compare(satisfiedSpy.count, 2);
        compare(notQuiteSpy.count, 0);
        mouseClick(notQuite);
        compare(notQuiteSpy.count, 1);
        compare(satisfiedSpy.count, 2);
    }

    function test_contentStaysAtTheLeadingEdgeWithColoursByScheme_data() {
        return [{tag: "light", dark: false, fill: Qt.rgba(1, 1, 1, 0.95),
                 border: Qt.rgba(0, 0, 0, 0.08)},
                {tag: "dark", dark: true, fill: Qt.rgba(0.15, 0.17, 0.20, 0.95),
                 border: Qt.rgba(1, 1, 1, 0.12)}];
    }

    function test_contentStaysAtTheLeadingEdgeWithColoursByScheme(row) {
        const before = Theme.systemPrefersDark;
        Theme.systemPrefersDark = row.dark;
        const card = createTemporaryObject(prePrompt, testCase);
        TestFrames.render(card);
        const fill = findChild(card, "prePromptFill");
        fuzzyCompare(fill.color.r, row.fill.r, 0.01);
        fuzzyCompare(fill.color.g, row.fill.g, 0.01);
        fuzzyCompare(fill.color.b, row.fill.b, 0.01);
        fuzzyCompare(fill.color.a, 0.95, 0.01);
        fuzzyCompare(fill.border.color.a, row.border.a, 0.01);
        fuzzyCompare(fill.border.color.r, row.border.r, 0.01);
        compare(fill.radius, 14);
        const icon = findChild(card, "prePromptIcon");
        compare(icon.mapToItem(card, 0, 0).x, 12);
        verify(icon.isAvailable);
        const notQuite = findChild(card, "prePromptNotQuite");
        verify(notQuite.mapToItem(card, notQuite.width, 0).x < card.width / 2,
               "the answers stay at the leading side");
        Theme.systemPrefersDark = before;
    }
}
