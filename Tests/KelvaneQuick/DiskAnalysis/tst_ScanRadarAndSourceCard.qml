import QtQuick
import QtTest
import Kelvane
import KelvaneTesting

// The scan radar idle and during a scan, and the scan-source card selected and not, primary and
// secondary, in the light and the dark scheme; saved as scan-radar-<state>-<scheme>.png and
// scan-source-card-<state>-<scheme>.png in the build's screenshots folder.
TestCase {
    id: testCase
    name: "ScanRadarAndSourceCard"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Component {
        id: radarPage

        Item {
            property alias radar: radar

            width: 520
            height: 260

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            ScanRadar {
                id: radar
                anchors.centerIn: parent
                width: 480
                height: 220
                viewModel: RootShellFixture.makeViewModel()
                localization: TestLocalization
            }
        }
    }

    Component {
        id: cardPage

        Item {
            property alias card: card

            width: 400
            implicitHeight: card.implicitHeight + 40

            WorkspaceBackgroundGradient {
                anchors.fill: parent
                dark: Theme.isDark
            }
            HomeFirstRunScanSourceCard {
                id: card
                x: 20
                y: 20
                width: 360
                height: implicitHeight
                title: "Home Folder"
                subtitle: "Recommended default. Fast and safe first scan."
                pathHint: "/home/ana"
                systemImage: "house.fill"
                tint: Qt.rgba(0.25, 0.66, 0.43, 1)
            }
        }
    }

    function schemeRows(states) {
        const rows = [];
        for (const scheme of ["light", "dark"]) {
            for (const row of states)
                rows.push(Object.assign({tag: row.state + "-" + scheme, scheme: scheme}, row));
        }
        return rows;
    }

    function save(item, name) {
        TestFrames.render(item);
        const image = grabImage(item);
        compare(image.width, item.width);
        image.save(TestFolders.screenshotFolder + "/" + name + ".png");
    }

    function test_radar_data() {
        return schemeRows([{state: "idle"}, {state: "active"}]);
    }

    function test_radar(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = createTemporaryObject(radarPage, testCase);
        const radar = item.radar;
        const canvas = findChild(radar, "scanRadarCanvas");
        if (row.state === "active") {
            DiskAnalysisFixture.setScanning(radar.viewModel, 12345, 28900, 3200000000);
            radar.isActive = true;
            radar.hasProgressFraction = true;
            radar.progressFraction = 0.426;
            radar.scannedItemsCount = 12345;
            radar.reduceMotion = false;
            compare(canvas.blipCount, 5);
            verify(canvas.isAnimating);
            compare(findChild(radar, "scanRadarProgress").text, "43%");
            compare(findChild(radar, "scanRadarItemsCount").text, "12,345 items");
            compare(radar.Accessible.description,
                    "12,345 items scanned. Live scan progress visualization.");
            // Reduced motion stops the beam but the radar still reads as live.
            radar.reduceMotion = true;
            verify(!canvas.isAnimating);
            compare(radar.Accessible.description,
                    "12,345 items scanned. Live scan progress visualization.");
            radar.reduceMotion = false;
        } else {
            compare(canvas.blipCount, 0);
            verify(!canvas.isAnimating);
            compare(findChild(radar, "scanRadarProgress").text, "READY");
            compare(findChild(radar, "scanRadarItemsCount").text, "0 items");
            compare(radar.Accessible.name, "Scan radar");
            compare(radar.Accessible.description,
                    "0 items scanned. Radar is idle until scan starts.");
        }
        const progress = findChild(radar, "scanRadarProgress");
        const centre = progress.mapToItem(radar, progress.width / 2, 0);
        fuzzyCompare(centre.x, radar.width / 2, 1);
        save(item, "scan-radar-" + row.tag);
        Theme.appearancePreference = before;
    }

    function test_card_data() {
        return schemeRows([
            {state: "primary-selected", emphasis: "primary", selected: true, minimum: 154},
            {state: "primary-unselected", emphasis: "primary", selected: false, minimum: 154},
            {state: "secondary-selected", emphasis: "secondary", selected: true, minimum: 140,
             badge: "Path Ready"},
            {state: "secondary-unselected", emphasis: "secondary", selected: false, minimum: 140,
             badge: "Path Missing"}
        ]);
    }

    function test_card(row) {
        const before = Theme.appearancePreference;
        Theme.appearancePreference = row.scheme;
        const item = createTemporaryObject(cardPage, testCase,
                                           {"card.isSelected": row.selected,
                                            "card.emphasis": row.emphasis,
                                            "card.badge": row.badge || ""});
        const card = item.card;
        compare(card.implicitHeight, row.minimum);
        compare(findChild(card, "sourceCardCheckmark").visible, row.selected);
        compare(findChild(card, "sourceCardBadge").visible, row.badge !== undefined);
        compare(findChild(card, "sourceCardShadow").visible, row.selected);
        const checkmark = findChild(card, "sourceCardCheckmark");
        if (row.selected)
            fuzzyCompare(checkmark.mapToItem(card, checkmark.width, 0).x, card.width - 16, 1);
        // The title line starts at the padding; a badge taller than the title centres it.
        const titleLine = findChild(card, "sourceCardTitle").parent;
        compare(titleLine.mapToItem(card, 0, 0).y, 16);
        save(item, "scan-source-card-" + row.tag);
        Theme.appearancePreference = before;
    }

    function test_cardLongTexts() {
        const item = createTemporaryObject(cardPage, testCase, {
            "card.width": 220,
            "card.subtitle": "A subtitle long enough to wrap over several lines of the card, "
                             + "so that the card grows taller than its minimum height, as the "
                             + "scan-source list shows it in a narrow column. It goes on a "
                             + "little longer still, so that even a wide font needs the room.",
            "card.pathHint": "/home/ana/a/very/deep/folder/structure/that/does/not/fit/on/one/line"
        });
        const card = item.card;
        // The layout wraps the subtitle in its width on the next polish.
        tryVerify(() => card.implicitHeight > 154);
        const path = findChild(card, "sourceCardPathHint");
        compare(path.lineCount, 1);
        verify(path.truncated);
        verify(findChild(card, "sourceCardSubtitle").lineCount > 1);
        compare(findChild(card, "sourceCardBadge").visible, false);
    }

    // A badge goes under the title where beside it it would run past the card's padding (the
    // German system card in a narrow grid column), and stays beside it where both fit; the
    // selected card's check mark takes its room too. At every width in between, neither the
    // badge runs past the padding nor the title is elided.
    function test_aBadgeThatDoesNotFitBesideTheTitleGoesUnderIt_data() {
        return [{tag: "unselected", selected: false}, {tag: "selected", selected: true}];
    }

    function test_aBadgeThatDoesNotFitBesideTheTitleGoesUnderIt(row) {
        const item = createTemporaryObject(cardPage, testCase, {
            "card.title": "Systemdatenträger",
            "card.badge": "Erweitert",
            "card.isSelected": row.selected
        });
        const card = item.card;
        const beside = findChild(card, "sourceCardBadge");
        const below = findChild(card, "sourceCardBadgeBelowTitle");
        const title = findChild(card, "sourceCardTitle");
        const placements = {};
        for (let width = 360; width >= 210; width -= 5) {
            card.width = width;
            TestFrames.render(item);
            compare(beside.visible, !below.visible, "one badge at " + width);
            const badge = below.visible ? below : beside;
            placements[below.visible ? "below" : "beside"] = true;
            verify(!title.truncated, "the title is elided at " + width);
            const checkmark = findChild(card, "sourceCardCheckmark");
            const limit = width - 16 - (row.selected ? checkmark.width + 10 : 0);
            const right = badge.mapToItem(card, badge.width, 0).x;
            verify(right <= limit + 0.5, "the badge ends at " + right + " past " + limit
                                         + " at " + width);
            if (below.visible)
                verify(badge.mapToItem(card, 0, 0).y >= title.mapToItem(card, 0, title.height).y);
            if (width === 360 || width === 250)
                save(item, "scan-source-card-badge-" + width + "-" + row.tag);
        }
        verify(placements.beside && placements.below, JSON.stringify(placements));
    }
}
