import QtQuick
import QtQuick.Layouts
import QtTest
import Kelvane
import KelvaneTesting
import "TestHelpers.js" as Helpers

TestCase {
    id: testCase
    name: "DesignSystemSections"
    when: windowShown
    visible: true
    width: 1200
    height: 900

    Component {
        id: headerRow
        KLSectionHeaderRow {
            width: 500
            title: "Largest folders"
        }
    }
    Component {
        id: headerWithAction
        KLSectionHeaderRow {
            title: "Größte Ergebnisse"
            message: "Nach Größe geordnet"
            Rectangle {
                objectName: "headerAction"
                implicitHeight: 28
            }
        }
    }
    Component {
        id: section
        WorkspaceSectionSurface {
            width: 700
            title: "Storage"
            Rectangle {
                objectName: "narrowContent"
                implicitWidth: 100
                implicitHeight: 20
            }
        }
    }
    Component {
        id: titleBlock
        WorkspaceTitleBlock {
            width: 1100
            title: "Settings"
            subtitle: "A subtitle long enough to wrap well before the edge of a wide window: ".repeat(6)
        }
    }
    Component {
        id: heroPanel
        KLHeroActionPanel {
            width: 600
            title: "Free up space"
            message: "Three caches can go."
            tint: "purple"
        }
    }
    Component {
        id: severityCard
        KLSeveritySummaryCard {
            tone: "warning"
            title: "Disk almost full"
            message: "Only 5\u00a0GB left."
            highlights: ["12\u00a0GB caches", "12\u00a0GB caches", "3 apps"]
        }
    }
    Component {
        id: banner
        KLStatusBanner {
            width: 500
            tone: "success"
            title: "Moved to Trash"
            message: "3 items"
        }
    }
    Component {
        id: explanation
        KLInlineExplanationCard {
            width: 300
            systemImage: "lock.shield"
            title: "Why access is needed"
            message: "Kelvane reads folder sizes only. ".repeat(12)
            messageLineLimit: 2
            tint: "blue"
        }
    }
    Component {
        id: keyValue
        WorkspaceKeyValueRow {
            width: 400
            title: "Port"
            value: "8765"
            systemImage: "gearshape.fill"
        }
    }

    function findChild(item, name) {
        return Helpers.findChild(item, name);
    }

    function test_headerShowsPillAndMessageOnlyForNonEmptyTexts() {
        const row = createTemporaryObject(headerRow, testCase);
        verify(!findChild(row, "sectionStatus").visible);
        verify(!findChild(row, "sectionMessage").visible);
        const bare = row.implicitHeight;
        row.status = "";
        row.message = "";
        compare(row.implicitHeight, bare);
        row.status = "Ready";
        row.message = "A message long enough to need more than one line in a narrow row. ".repeat(4);
        row.messageLineLimit = 1;
        waitForItemPolished(row);
        const pill = findChild(row, "sectionStatus");
        verify(pill.visible);
        // Beside a title shorter than the message the pill follows the title, 4 px after it.
        const title = findChild(row, "sectionTitle");
        const titleEnd = title.mapToItem(row, 0, 0).x + title.oneLineWidth;
        fuzzyCompare(pill.mapToItem(row, 0, 0).x, titleEnd + 4, 1);
        const message = findChild(row, "sectionMessage");
        compare(message.width, row.width);
        verify(message.visible);
        compare(message.lineCount, 1);
        verify(message.truncated);
    }

    // Beside the actions a title keeps its widest word (and its pill) on one line; where they do
    // not fit there, the actions take a line of their own under the title and message. Only a
    // row narrower than the word breaks it. `spare` is the room past the narrowest row that keeps
    // the actions beside the title.
    function test_headerActionsMoveBelowRatherThanBreakATitleWord_data() {
        return [
            {tag: "wide", status: "", spare: 200, below: false},
            {tag: "just room beside", status: "", spare: 0, below: false},
            {tag: "a pixel short", status: "", spare: -1, below: true},
            {tag: "the pill does not fit beside", status: "12 Dateien", spare: -1, below: true},
            {tag: "narrower than the word", status: "", rowWidth: 60, actionWidth: 40, below: true},
        ];
    }

    function test_headerActionsMoveBelowRatherThanBreakATitleWord(row) {
        const header = createTemporaryObject(headerWithAction, testCase, {status: row.status});
        const title = findChild(header, "sectionTitle");
        const pill = findChild(header, "sectionStatus");
        const message = findChild(header, "sectionMessage");
        const action = findChild(header, "headerAction");
        action.implicitWidth = row.actionWidth ?? 150;
        const titleLine = title.widestWordWidth + (row.status ? 4 + pill.implicitWidth : 0);
        header.width = row.rowWidth ?? titleLine + 12 + action.width + row.spare;
        TestFrames.render(header);

        const actionOrigin = action.mapToItem(header, 0, 0);
        const messageBottom = message.mapToItem(header, 0, message.height).y;
        if (row.below) {
            compare(actionOrigin.x, 0);
            verify(actionOrigin.y >= messageBottom + 8, "the action overlaps the message");
        } else {
            compare(actionOrigin.y, 0);
            compare(actionOrigin.x + action.width, header.width);
        }
        if (row.rowWidth)
            compare(title.width, header.width);
        else
            verify(title.width >= title.widestWordWidth - 1,
                   "the title breaks a word in " + title.width + " px");
        compare(header.height, row.below ? actionOrigin.y + action.height
                                         : Math.max(messageBottom, action.height));
    }

    function test_headerWithoutActionsGivesTheTitleTheWholeRow() {
        const header = createTemporaryObject(headerRow, testCase, {title: "Größte Ergebnisse"});
        const title = findChild(header, "sectionTitle");
        header.width = title.widestWordWidth + 2;
        TestFrames.render(header);
        compare(title.x, 0);
        compare(title.width, header.width);
        compare(header.height, title.height);
        verify(!findChild(header, "sectionActions").visible);
    }

    function test_sectionSpansTheWidthWithContentAtTheLeadingEdge() {
        const surface = createTemporaryObject(section, testCase);
        TestFrames.render(surface);
        const content = findChild(surface, "narrowContent");
        const origin = content.mapToItem(surface, 0, 0);
        compare(origin.x, 16);
        compare(surface.width, 700);
        const header = findChild(surface, "sectionTitle");
        const headerBottom = header.mapToItem(surface, 0, header.height).y;
        compare(origin.y - headerBottom, 12);
    }

    function test_subtitleWrapsAt760() {
        const block = createTemporaryObject(titleBlock, testCase);
        TestFrames.render(block);
        compare(findChild(block, "workspaceSubtitle").width, 760);
        compare(findChild(block, "workspaceTitle").width, 1100);
    }

    function test_heroPanelLeavesOutAnEmptyEyebrow() {
        const panel = createTemporaryObject(heroPanel, testCase);
        verify(!findChild(panel, "heroEyebrow").visible);
        compare(findChild(panel, "heroTitle").text, "Free up space");
        fuzzyCompare(findChild(panel, "heroPanelFill").color.a, 0.10, 0.01);
        panel.eyebrow = "Suggested";
        verify(findChild(panel, "heroEyebrow").visible);
    }

    function test_severityChipsMoveIntoOneColumnWhenNarrow() {
        const card = createTemporaryObject(severityCard, testCase, {width: 900});
        TestFrames.render(card);
        const chips = findChild(card, "severityHighlights");
        verify(chips.inRow);
        compare(findChild(card, "severitySymbol").iconName, "dialog-warning-symbolic");
        card.width = 150;
        TestFrames.render(card);
        verify(!chips.inRow);
        const first = chips.children[1];
        const second = chips.children[2];
        compare(second.x, first.x);
        verify(second.y >= first.y + first.height);
    }

    function test_bannerReadsAsOneElement() {
        const strip = createTemporaryObject(banner, testCase);
        const content = findChild(strip, "bannerContent");
        compare(content.Accessible.name, "Moved to Trash");
        compare(content.Accessible.description, "3 items");
        compare(findChild(strip, "bannerSymbol").iconName, "emblem-ok-symbolic");
        fuzzyCompare(findChild(strip, "bannerFill").color.a, 0.12, 0.01);
    }

    // A slice hands over its tone as the enumeration's value, a view as its case name; an
    // unknown name is reported and leaves the tone as it was.
    function test_bannerToneIsACaseNameOrASlicesTone() {
        const strip = createTemporaryObject(banner, testCase);
        const symbol = findChild(strip, "bannerSymbol");
        strip.tone = "warning";
        compare(symbol.color, Theme.orange);
        ignoreWarning(/Unable to assign QString to .*KLFeedbackTone/);
        strip.tone = "caution";
        compare(symbol.color, Theme.orange);
        strip.tone = 3;
        compare(symbol.color, Theme.red);
    }

    function test_explanationMessageStopsAtItsLineLimit() {
        const card = createTemporaryObject(explanation, testCase);
        TestFrames.render(card);
        const message = findChild(card, "explanationMessage");
        compare(message.lineCount, 2);
        verify(message.truncated);
        verify(findChild(card, "explanationSymbol").isAvailable);
    }

    function test_keyValueRowPutsTheValueAtTheTrailingEdge() {
        const row = createTemporaryObject(keyValue, testCase);
        TestFrames.render(row);
        const value = findChild(row, "keyValueValue");
        compare(value.horizontalAlignment, Text.AlignRight);
        compare(value.x + value.width, 400);
        verify(findChild(row, "keyValueSymbol").isAvailable);
    }
}
