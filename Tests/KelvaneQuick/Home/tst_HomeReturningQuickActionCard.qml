import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The quick-action tile alone: its minimum heights by style, the one-line title and two-line
// subtitle, the badge, and a disabled tile that is dimmed and never activates.
TestCase {
    id: testCase
    name: "HomeReturningQuickActionCard"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: tile

        HomeQuickActionCard {
            width: 240
            title: "Reports"
            subtitle: "Capture snapshots."
            systemImage: "doc.text.magnifyingglass"
            tint: Theme.blue
        }
    }

    SignalSpy {
        id: clicks
        signalName: "clicked"
    }

    function make(properties, parentItem) {
        const card = createTemporaryObject(tile, parentItem || testCase, properties);
        TestFrames.render(card);
        return card;
    }

    function test_shortTextsKeepTheMinimumHeightOfTheStyle_data() {
        return [{tag: "emphasized", style: "emphasized", height: 114, content: 90},
                {tag: "subdued", style: "subdued", height: 106, content: 82}];
    }

    function test_shortTextsKeepTheMinimumHeightOfTheStyle(row) {
        const card = make({style: row.style});
        compare(card.height, row.height);
        compare(findChild(card, "quickActionContent").height, row.content);
    }

    // The title keeps to one line; the subtitle, which a longer language needs whole, wraps and
    // the card grows with it.
    function test_longTitlesAreCutToOneLineAndSubtitlesWrapWhole() {
        const longText = "A very long text that keeps going well beyond the width of the tile, ".repeat(4);
        const card = make({title: longText, subtitle: longText});
        const title = findChild(card, "quickActionTitle");
        const subtitle = findChild(card, "quickActionSubtitle");
        verify(title.truncated);
        compare(title.lineCount, 1);
        verify(!subtitle.truncated);
        verify(subtitle.lineCount > 2, subtitle.lineCount);
        verify(card.height >= subtitle.height, card.height + " for " + subtitle.height);
    }

    function test_theBadgeShowsOnlyWithAText() {
        verify(!findChild(make({}), "quickActionBadge").visible);
        const card = make({badge: "New", style: "subdued"});
        const badge = findChild(card, "quickActionBadge");
        verify(badge.visible);
        // At the trailing edge of the icon row, the symbol at the leading one.
        compare(badge.x + badge.width, card.availableWidth);
        compare(findChild(card, "quickActionSymbol").x, 0);
    }

    function test_aDisabledTileIsDimmedAndIgnoresClicksAndKeys() {
        const card = make({isEnabled: false});
        clicks.target = card;
        clicks.clear();
        compare(card.opacity, 0.52);
        mouseClick(card);
        card.forceActiveFocus();
        keyClick(Qt.Key_Space);
        compare(clicks.count, 0);

        card.isEnabled = true;
        compare(card.opacity, 1);
        mouseClick(card);
        compare(clicks.count, 1);
    }

    function test_screenshots_data() {
        const rows = [];
        for (const scheme of ["light", "dark"])
            rows.push({tag: scheme, scheme: scheme});
        return rows;
    }

    function test_screenshots(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const holder = createTemporaryQmlObject(
            "import QtQuick; import Kelvane; Rectangle { width: 520; height: 140; color: Theme.isDark ? '#1c1c1e' : '#f2f2f7' }",
            testCase);
        make({x: 10, y: 10, style: "emphasized", badge: "New"}, holder);
        make({x: 270, y: 10, style: "subdued", isEnabled: false}, holder);
        wait(50);
        TestFrames.render(holder);
        grabImage(holder).save(TestFolders.screenshotFolder + "/home-quick-action-card-" + row.tag
                               + ".png");
        Theme.appearancePreference = before;
    }
}
