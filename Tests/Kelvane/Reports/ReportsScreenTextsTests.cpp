/*
 * Checks the words, tints and cards that the Reports screen derives from its state. Most tests
 * build a ReportsScreenState with stateWith, adjust a few fields, pass it with a lookup to a free
 * function and compare the result with exact text. The state holds the diff and the kept snapshot
 * names by pointer, so the tests keep those objects alive in locals for as long as the state is
 * read. Most expected texts are English; a few checks switch to Russian.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Reports/ReportsDuplicateEvidenceTexts.h"
#include "Kelvane/Reports/ReportsScreenTexts.h"
#include "Kelvane/Reports/SnapshotDisplayName.h"
#include "Support/DateTimeText.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using ChangeKind = SnapshotDiffChangeKind;
// Decimal, as the expected texts are: 7000 * MB reads as 7 GB. The 64-bit type keeps such products
// from overflowing.
constexpr std::int64_t MB = 1'000'000;

// Each call draws a new id, so snapshots with equal labels and roots are still different ones. The
// capture time is not set here; tests that depend on it set it themselves.
SnapshotSession snapshot(const std::string& label, std::int64_t discoveredBytes) {
    SnapshotSession made;
    made.id = UUID::random();
    made.rootPath = "/r";
    made.label = label;
    made.discoveredBytes = discoveredBytes;
    return made;
}

// The old size is worked out as newBytes minus delta: growth of 3000 MB to 4000 MB gives an old
// size of 1000 MB, and a removal of 40 MB with newBytes left at 0 gives 40 MB. Pass newBytes where
// a test reads the new size, as the texts for new paths do.
SnapshotDiffEntry entry(const std::string& path, ChangeKind kind, std::int64_t delta,
                        std::int64_t newBytes = 0) {
    return {path, newBytes - delta, newBytes, delta, std::nullopt, kind};
}

// Fills in the rows only. The summary and the root paths keep their defaults, so a test that needs
// them sets them afterwards.
SnapshotDiffReport diffOf(std::vector<SnapshotDiffEntry> entries) {
    SnapshotDiffReport report;
    report.entries = std::move(entries);
    return report;
}

// For "/r/old" this gives "old". Without a slash rfind returns npos, and npos + 1 wraps to 0, so
// the whole path comes back.
std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

class ReportsScreenTextsTests : public ::testing::Test {
protected:
    // The lookup is given testing::noLocalizationTable, and the English texts are what the tests
    // of this fixture expect from it.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    InterfaceLocale locale{"en_US"};

    /// `count` snapshots; with `pair`, the first two are the target and baseline.
    ReportsScreenState stateWith(std::size_t count, bool pair = false,
                                 std::int64_t targetBytes = 700 * MB) {
        ReportsScreenState state;
        // The first snapshot is named "B" and the rest "A", so a title that runs from baseline to
        // target reads A, then B.
        for (std::size_t index = 0; index < count; ++index)
            state.snapshots.push_back(snapshot(index == 0 ? "B" : "A", 1000 * MB));
        // A pair needs a count of at least two, since the baseline is read from the second
        // snapshot.
        if (pair) {
            // The size is set in the list before the target is copied from it, so both agree. With
            // the default 700 MB against a baseline of 1000 MB the pair has a net change of -300
            // MB.
            state.snapshots[0].discoveredBytes = targetBytes;
            state.target = state.snapshots[0];
            state.baseline = state.snapshots[1];
        }
        return state;
    }
};

TEST_F(ReportsScreenTextsTests, SignedByteTextsCarryOneSignAndZeroNone) {
    // Zero is written as a word and takes no sign. The gap before the unit is a no-break space
    // here and in the other byte texts.
    EXPECT_EQ(signedByteCountText(0, locale), "Zero\u00a0KB");
    EXPECT_EQ(signedByteCountText(1'500'000, locale), "+1.5\u00a0MB");
    EXPECT_EQ(signedByteCountText(-300 * MB, locale), "-300\u00a0MB");
    // The smallest 64-bit value has no positive counterpart, so it cannot simply be negated for
    // display. Only the leading minus is checked.
    EXPECT_EQ(signedByteCountText(INT64_MIN, locale).substr(0, 1), "-");
}

TEST_F(ReportsScreenTextsTests, TheHeroFollowsTheSnapshotsThePairAndTheError) {
    // The second and third rows tie at 7000 MB in size, one down and one up, and both beat the
    // 5000 MB of the first. The tie goes to the row listed first, /r/b.
    const SnapshotDiffReport withSignal = diffOf({entry("/r/a", ChangeKind::grew, 5000 * MB),
                                                  entry("/r/b", ChangeKind::shrank, -7000 * MB),
                                                  entry("/r/c", ChangeKind::grew, 7000 * MB)});
    // The cases climb through the stages of the screen: nothing captured, one snapshot, two
    // without a choice, then a chosen pair. For a pair the tint follows the net change: green for
    // a smaller target, teal for equal totals, and orange for a larger one, as checked below the
    // table.
    const struct {
        const char* name;
        ReportsScreenState state;
        std::string title;
        std::string message;
        ReportsTint tint;
    } cases[] = {
        {"no snapshots", stateWith(0), "Turn scans into a before / after timeline",
         "Snapshots are the checkpoint layer. Capture one after a trusted scan, take another "
         "later, and Reports will show what actually changed.",
         ReportsTint::blue},
        {"one snapshot", stateWith(1), "Capture one more snapshot to unlock comparison",
         "One checkpoint is ready. Capture the same root again after cleanup, installs, or "
         "growth to make the comparison useful.",
         ReportsTint::blue},
        {"no pair", stateWith(2), "Pick a before / after pair",
         "Choose two snapshots from the same root. Reports will surface what grew, what shrank, "
         "and which areas appeared between them.",
         ReportsTint::blue},
        {"a smaller target", stateWith(2, true, 700 * MB), "A \u2192 B",
         "B is -300\u00a0MB versus A. Build or refresh the diff below to see where that change "
         "came "
         "from.",
         ReportsTint::green},
        {"equal totals", stateWith(2, true, 1000 * MB), "A \u2192 B",
         "B is Zero\u00a0KB versus A. Build or refresh the diff below to see where that change "
         "came "
         "from.",
         ReportsTint::teal},
    };
    for (const auto& hero : cases) {
        const ReportsHero made = reportsHero(hero.state, lookup, "");
        EXPECT_EQ(made.title, hero.title) << hero.name;
        EXPECT_EQ(made.message, hero.message) << hero.name;
        EXPECT_EQ(made.tint, hero.tint) << hero.name;
    }

    // 1200 MB against 1000 MB gives the +200 MB in the message. Once a diff is there, its
    // strongest row takes the place of the advice to build one.
    ReportsScreenState signalled = stateWith(2, true, 1200 * MB);
    signalled.diff = &withSignal;
    ASSERT_EQ(strongestDiffEntry(signalled)->path, "/r/b");
    EXPECT_EQ(reportsHero(signalled, lookup, "b").message,
              "B is +200\u00a0MB versus A. The strongest visible change is b at -7\u00a0GB.");
    EXPECT_EQ(reportsHero(signalled, lookup, "b").tint, ReportsTint::orange);

    // An error replaces the message and turns the tint red, although the pair and the diff are
    // still set.
    signalled.errorMessage = "Snapshot delete failed: gone";
    EXPECT_EQ(reportsHero(signalled, lookup, "b").message, "Snapshot delete failed: gone");
    EXPECT_EQ(reportsHero(signalled, lookup, "b").tint, ReportsTint::red);
    signalled.errorMessage = "";
    EXPECT_EQ(reportsHero(signalled, lookup, "b").tint, ReportsTint::orange);
}

TEST_F(ReportsScreenTextsTests, SnapshotsOfOneScanAreToldApartByTheirCaptureTime) {
    const Date nineFifteen = Date::fromSecondsSince1970(1'769'850'900); // 2026-01-31 09:15:00 UTC
    // Each result has its own id, so snapshots that share a label and even a capture time stay
    // distinct.
    auto captured = [](std::string label, Date at) {
        SnapshotSession made = snapshot(label, MB);
        made.capturedAt = at;
        return made;
    };
    const SnapshotSession first = captured("kv8 · 1/31/26, 9:14 AM", nineFifteen);
    const SnapshotSession second = captured(first.label, nineFifteen.addingSeconds(7));
    // 7.4 seconds shows the same clock second as 7, yet is later. The two can be told apart only
    // by a number.
    const SnapshotSession sameSecond = captured(first.label, nineFifteen.addingSeconds(7.4));
    // Exactly one day later, so the clock time reads the same although the date does not.
    const SnapshotSession nextDay = captured(first.label, nineFifteen.addingSeconds(86'400));
    const SnapshotSession other = captured("Projects · 1/31/26, 9:14 AM", nineFifteen);
    // The later of the two captures in one second comes first, so numbering by list position would
    // swap "1 of 2" and "2 of 2".
    const std::vector<SnapshotSession> listed{sameSecond, second, first, other};
    // A name gets only as much as it needs: the bare label if no other snapshot in the list shares
    // it, then the capture time, then a number if the time reads the same too. The time has no
    // date in it, which is why a snapshot of the next day is numbered as well.
    const struct {
        const char* name;
        const SnapshotSession& snapshot;
        std::vector<SnapshotSession> listed;
        std::string shown;
    } cases[] = {
        {"a label of its own", other, listed, "Projects · 1/31/26, 9:14 AM"},
        {"alone in the list", first, {first, other}, "kv8 · 1/31/26, 9:14 AM"},
        {"a shared label", first, listed, "kv8 · 1/31/26, 9:14 AM (captured 9:15:00\u202FAM)"},
        {"a shared second, earlier", second, listed,
         "kv8 · 1/31/26, 9:14 AM (captured 9:15:07\u202FAM, 1 of 2)"},
        {"a shared second, later", sameSecond, listed,
         "kv8 · 1/31/26, 9:14 AM (captured 9:15:07\u202FAM, 2 of 2)"},
        {"the same second a day later",
         nextDay,
         {first, nextDay},
         "kv8 · 1/31/26, 9:14 AM (captured 9:15:00\u202FAM, 2 of 2)"},
    };
    // The time zone is passed in, so the expected clock times hold on any machine.
    for (const auto& name : cases)
        EXPECT_EQ(snapshotDisplayName(name.snapshot, name.listed, lookup, "UTC"), name.shown)
            << name.name;

    // No kept names are set, so the hero has to work the names out from the snapshots in the
    // state.
    ReportsScreenState state;
    state.snapshots = {second, first};
    state.baseline = first;
    state.target = second;
    // The hero is given no time zone, so the expected time is formatted here with the same default
    // instead of being written out. Seven seconds apart, the two captures differ in any zone.
    const auto shown = [&](const SnapshotSession& made) {
        return made.label + " (captured " + standardTimeText(made.capturedAt, locale) + ")";
    };
    const ReportsHero hero = reportsHero(state, lookup, "");
    EXPECT_EQ(hero.title, shown(first) + " \u2192 " + shown(second));
    // The four extra characters are " is ", which shows that the full name, suffix included, opens
    // the message.
    EXPECT_EQ(hero.message.substr(0, shown(second).size() + 4), shown(second) + " is ");
}

// The names worked out together for a whole list, as the screen keeps them, read as each one
// worked out alone; the screen knows to work them out again after a language switch or a change
// of the list.
TEST(SnapshotDisplayNames, TheKeptNamesMatchTheListAndTheLanguage) {
    LocalizationLookup lookup("en_US");
    const Date nineFifteen = Date::fromSecondsSince1970(1'769'850'900); // 2026-01-31 09:15:00 UTC
    std::vector<SnapshotSession> listed;
    // The first, third and fourth offsets all read 9:15:07, the fourth on the next day. In order
    // of capture they are 7, 7.4 and 86407 seconds, so the first in the list becomes "2 of 3", the
    // third "1 of 3" and the fourth "3 of 3".
    for (const double after : {7.4, 0.0, 7.0, 86'407.0, 3.0}) {
        listed.push_back(snapshot("kv8 \u00b7 1/31/26, 9:14 AM", MB));
        listed.back().capturedAt = nineFifteen.addingSeconds(after);
    }
    // With a label of its own the fifth snapshot leaves the group and is shown without a time.
    listed[4].label = "Projects";
    // The result of find is dereferenced unchecked, so the names passed in must have been made for
    // this list.
    const auto namesOf = [&](const SnapshotDisplayNames& names) {
        std::vector<std::string> shown;
        for (const SnapshotSession& made : listed)
            shown.push_back(*names.find(made.id));
        return shown;
    };
    const std::string label = listed[0].label;
    const SnapshotDisplayNames english(listed, lookup, "UTC");
    EXPECT_EQ(namesOf(english), (std::vector<std::string>{
                                    label + " (captured 9:15:07\u202FAM, 2 of 3)",
                                    label + " (captured 9:15:00\u202FAM)",
                                    label + " (captured 9:15:07\u202FAM, 1 of 3)",
                                    label + " (captured 9:15:07\u202FAM, 3 of 3)",
                                    "Projects",
                                }));
    for (const SnapshotSession& made : listed)
        EXPECT_EQ(*english.find(made.id), snapshotDisplayName(made, listed, lookup, "UTC"));
    // An id outside the list gives a null pointer, not a made-up name.
    EXPECT_EQ(english.find(UUID::random()), nullptr);
    EXPECT_TRUE(english.areFor(listed, lookup));

    // The ids stay the same here and in the label case below, so comparing ids alone would miss
    // that the names are out of date.
    std::vector<SnapshotSession> changed = listed;
    changed[2].capturedAt = changed[2].capturedAt.addingSeconds(1);
    EXPECT_FALSE(english.areFor(changed, lookup));
    EXPECT_FALSE(english.areFor({listed.begin(), listed.end() - 1}, lookup));
    // Starts again from the original list, so the label is the only difference. The new label also
    // matters to the other rows, since the fifth snapshot now joins their group.
    changed = listed;
    changed[4].label = label;
    EXPECT_FALSE(english.areFor(changed, lookup));

    // The lookup is the same object as before with another language applied, so the names must
    // remember the language they were made in; comparing the lookup's address would not notice the
    // switch.
    lookup.applyInterfaceLanguage("ru");
    EXPECT_FALSE(english.areFor(listed, lookup));
    const SnapshotDisplayNames russian(listed, lookup, "UTC");
    // The Russian suffix uses a 24-hour clock, while the numbering stays as it was in English.
    EXPECT_EQ(namesOf(russian)[0], label + " (создан 09:15:07, 2 из 3)");
    EXPECT_EQ(namesOf(russian)[1], label + " (создан 09:15:00)");
}

// The hero shows the names the screen keeps for its list.
TEST_F(ReportsScreenTextsTests, TheHeroReadsTheKeptNames) {
    ReportsScreenState state = stateWith(2, true);
    // With equal labels, names worked out from the state's own list would carry a capture time.
    // The target is a copy, so it is taken again after the label has changed.
    state.snapshots[0].label = state.snapshots[1].label;
    state.target = state.snapshots[0];
    // The copy keeps the ids, and names are found by id. The baseline is renamed only in this
    // copy, so a title that begins with "Kept" can have come from the kept names alone.
    std::vector<SnapshotSession> other = state.snapshots;
    other[1].label = "Kept";
    const SnapshotDisplayNames kept(other, lookup);
    state.snapshotNames = &kept;
    EXPECT_EQ(reportsHero(state, lookup, "").title.substr(0, 4), "Kept");
}

TEST_F(ReportsScreenTextsTests, TheBannerPutsAnErrorBeforeACaptureBeforeARefresh) {
    // The third case sets an error and both flags, and the error wins; with both flags and no
    // error the capture wins. A status text becomes the message of a capture banner, but the
    // refresh banner keeps its own message even when a status such as "Building diff report..." is
    // set.
    const struct {
        std::optional<std::string> error;
        bool capturing;
        bool refreshing;
        std::string status;
        std::optional<ReportsOperationBanner> banner;
    } cases[] = {
        {std::nullopt, false, false, "", std::nullopt},
        {"", false, false, "", std::nullopt},
        {"Snapshot delete failed: x", true, true, "",
         ReportsOperationBanner{KLFeedbackTone::error, "Report operation failed",
                                "Snapshot delete failed: x"}},
        {std::nullopt, true, true, "",
         ReportsOperationBanner{KLFeedbackTone::info, "Capturing snapshot",
                                "Preparing scan data and saving snapshot."}},
        {std::nullopt, true, false, "Capturing snapshot...",
         ReportsOperationBanner{KLFeedbackTone::info, "Capturing snapshot",
                                "Capturing snapshot..."}},
        {std::nullopt, false, true, "Building diff report...",
         ReportsOperationBanner{KLFeedbackTone::info, "Refreshing reports",
                                "Loading snapshots and rebuilding comparison state."}},
    };
    for (const auto& banner : cases) {
        ReportsScreenState state;
        state.errorMessage = banner.error;
        state.isCapturing = banner.capturing;
        state.isRefreshing = banner.refreshing;
        state.statusMessage = banner.status;
        EXPECT_EQ(reportsOperationBanner(state, lookup), banner.banner);
    }
    // This lookup is made without the table argument of the fixture's, so that the Russian texts
    // can be found.
    LocalizationLookup russian{"ru_RU"};
    ReportsScreenState refreshing;
    refreshing.isRefreshing = true;
    EXPECT_EQ(reportsOperationBanner(refreshing, russian),
              (ReportsOperationBanner{KLFeedbackTone::info, "Обновление отчётов",
                                      "Загрузка снимков и пересборка сравнения."}));
}

TEST_F(ReportsScreenTextsTests, TheExportToneComesFromTheRecordedOutcome) {
    using Outcome = ReportExportOutcome;
    // The running flag outranks the recorded outcome: a failed export that is being run again
    // shows the info tone, not the error of the last attempt.
    const struct {
        bool running;
        Outcome outcome;
        KLFeedbackTone tone;
    } cases[] = {
        {false, Outcome::none, KLFeedbackTone::info},
        {false, Outcome::running, KLFeedbackTone::info},
        {false, Outcome::exported, KLFeedbackTone::success},
        {false, Outcome::failed, KLFeedbackTone::error},
        {true, Outcome::failed, KLFeedbackTone::info},
    };
    for (const auto& tone : cases)
        EXPECT_EQ(reportsExportStatusTone(tone.running, tone.outcome), tone.tone);
}

TEST_F(ReportsScreenTextsTests, PreviewSignalsPickTheStrongestRowsOrTheNetChange) {
    // Joins id, subject and value, so one text per card checks which signal was picked, for which
    // path and with what amount. The order of the cards counts too.
    const auto ids = [&](const ReportsScreenState& state) {
        std::vector<std::string> picked;
        for (const ReportsCard& card : reportsPreviewSignals(state, lookup, nameOf))
            picked.push_back(card.id + ":" + card.subject + ":" + card.value);
        return picked;
    };
    // A removed path is reported under the "shrank" signal, with its negative delta.
    const SnapshotDiffReport removedOnly = diffOf({entry("/r/old", ChangeKind::removed, -40 * MB)});
    // Both new paths have 4000 MB, and the one listed first is picked. Growth shows its signed
    // delta, +3 GB, while a new path shows its size without a sign.
    const SnapshotDiffReport grewAndNew =
        diffOf({entry("/r/a", ChangeKind::grew, 3000 * MB, 4000 * MB),
                entry("/r/n1", ChangeKind::new_, 4000 * MB, 4000 * MB),
                entry("/r/n2", ChangeKind::new_, 4000 * MB, 4000 * MB)});
    // An unchanged row is no signal. The card then falls back to the net change of the pair, and
    // without a pair there is no card.
    const SnapshotDiffReport unchanged = diffOf({entry("/r/same", ChangeKind::unchanged, 0, 5)});
    const struct {
        const char* name;
        ReportsScreenState state;
        const SnapshotDiffReport* diff;
        std::vector<std::string> signals;
    } cases[] = {
        {"no pair, no diff", stateWith(2), nullptr, {}},
        {"a larger target",
         stateWith(2, true, 3000 * MB),
         nullptr,
         {"net:Selected pair:+2\u00a0GB"}},
        {"only removals", stateWith(2, true), &removedOnly, {"shrank:old:-40\u00a0MB"}},
        {"growth and new, earliest new wins",
         stateWith(2, true),
         &grewAndNew,
         {"grew:a:+3\u00a0GB", "new:n1:4\u00a0GB"}},
        {"only unchanged rows",
         stateWith(2, true, 1000 * MB),
         &unchanged,
         {"net:Selected pair:Zero\u00a0KB"}},
        {"only unchanged rows, no pair", stateWith(2), &unchanged, {}},
    };
    // The diff is kept beside the state in the table and set on a copy, since the cases themselves
    // are const.
    for (const auto& preview : cases) {
        ReportsScreenState state = preview.state;
        state.diff = preview.diff;
        EXPECT_EQ(ids(state), preview.signals) << preview.name;
    }
    // The root (by the net delta) and Kelvane's own data grew and appeared too: the user's
    // largest changes below the root are the signals.
    SnapshotDiffReport withOwnData =
        diffOf({entry("/r", ChangeKind::grew, 85 * MB, 1085 * MB),
                entry("/r/a", ChangeKind::grew, 30 * MB, 40 * MB),
                entry("/r/.local/share/Kelvane", ChangeKind::grew, 90 * MB, 95 * MB),
                entry("/r/.local/share/Kelvane/IndexStore", ChangeKind::new_, 5 * MB, 5 * MB),
                entry("/r/old", ChangeKind::removed, -40 * MB)});
    // The root path is what lets the row for /r, +85 MB, be recognised as the root and left out.
    withOwnData.baseline.rootPath = withOwnData.target.rootPath = "/r";
    ReportsScreenState owned = stateWith(2, true);
    owned.diff = &withOwnData;
    // The folder covers what lies below it too. If its IndexStore row still counted, a third
    // signal for a new path would appear.
    owned.ownDataFolders = {"/r/.local/share/Kelvane"};
    EXPECT_EQ(ids(owned),
              (std::vector<std::string>{"grew:a:+30\u00a0MB", "shrank:old:-40\u00a0MB"}));
    // Rows are ranked by size regardless of sign, so -40 MB beats +30 MB. The root and the own
    // data, though larger, are passed over here as well.
    EXPECT_EQ(strongestDiffEntry(owned)->path, "/r/old");

    // Neither state has a diff, so the first card is the one for the net change. Equal totals give
    // orange here, where the hero uses teal.
    ReportsScreenState equal = stateWith(2, true, 1000 * MB);
    EXPECT_EQ(reportsPreviewSignals(equal, lookup, nameOf)[0].tint, ReportsTint::orange);
    EXPECT_EQ(reportsPreviewSignals(stateWith(2, true), lookup, nameOf)[0].tint,
              ReportsTint::green);
}

TEST_F(ReportsScreenTextsTests, TheNoDiffCardExplainsWhatIsMissing) {
    // The snapshot count, the same-root flag and the can-build flag decide the card. The last
    // value of a card is true only for the ready pair.
    const struct {
        const char* name;
        std::size_t snapshots;
        bool sameRoot;
        bool canBuild;
        ReportsNoDiffCard card;
    } cases[] = {
        {"one snapshot",
         1,
         true,
         false,
         {"One snapshot is not enough for comparison",
          "Capture the same folder again after cleanup or new growth. Reports becomes useful "
          "when it can compare two checkpoints from the same root.",
          false}},
        {"different roots",
         2,
         false,
         false,
         {"Choose snapshots from the same root",
          "Select baseline and target snapshots from the same scanned folder.", false}},
        {"a ready pair",
         2,
         true,
         true,
         {"No diff yet",
          "The pair is selected. Build the diff to surface the biggest growth, shrink, and new "
          "paths in one result view.",
          true}},
    };
    for (const auto& noDiff : cases) {
        // No target or baseline is set, so the card has to go by the flags and the count, not by
        // the pair.
        ReportsScreenState state = stateWith(noDiff.snapshots);
        state.isSelectedPairSameRoot = noDiff.sameRoot;
        state.canBuildDiff = noDiff.canBuild;
        EXPECT_EQ(reportsNoDiffCard(state, lookup), noDiff.card) << noDiff.name;
    }
}

TEST_F(ReportsScreenTextsTests, MetricsShowTheNetDeltaOnlyForAResolvedPair) {
    const auto titles = [](const std::vector<ReportsCard>& cards) {
        std::vector<std::string> made;
        for (const ReportsCard& card : cards)
            made.push_back(card.title + "=" + card.value);
        return made;
    };
    // Three snapshots without a chosen pair give no net delta tile, whereas a pair with equal
    // totals does get one, reading zero.
    EXPECT_EQ(titles(reportsSummaryMetrics(stateWith(3), lookup)),
              (std::vector<std::string>{"Snapshots=3", "Latest Scan=n/a"}));
    EXPECT_EQ(
        titles(reportsSummaryMetrics(stateWith(2, true, 1000 * MB), lookup)),
        (std::vector<std::string>{"Snapshots=2", "Latest Scan=n/a", "Net Delta=Zero\u00a0KB"}));

    SnapshotDiffReport diff;
    // The first four values are the counts for grew, shrank, new and removed. The tiles show new
    // before shrank, so the numbers 4, 3, 2, 1 come out as 4, 2, 3, 1.
    diff.summary = {4, 3, 2, 1, 9, 0, 0, -5 * MB};
    const std::vector<ReportsCard> cards = reportsDiffSummaryMetrics(diff, lookup);
    EXPECT_EQ(titles(cards), (std::vector<std::string>{"Grew=4", "New=2", "Shrank=3", "Removed=1",
                                                       "Net Delta=-5\u00a0MB"}));
    EXPECT_EQ(cards.back().tint, ReportsTint::green);
    // The changes the tiles add up to, not the rows listed above the smallest delta.
    diff.entries = {entry("/r/a", ChangeKind::grew, MB, 2 * MB)};
    // 4 + 3 + 2 + 1 gives the 10; the 9 in the summary is not counted, and neither is the single
    // listed row.
    EXPECT_EQ(reportsResultsStatus(diff, lookup), "10 changes");
    EXPECT_EQ(changeKindLabel(ChangeKind::unchanged, lookup), "Same");
    EXPECT_EQ(changeKindTint(ChangeKind::unchanged), ReportsTint::secondary);
    EXPECT_EQ(changeKindTint(ChangeKind::removed), ReportsTint::red);
    EXPECT_EQ(changeKindTint(ChangeKind::new_), ReportsTint::mint);
}

TEST_F(ReportsScreenTextsTests, DuplicateEvidenceTexts) {
    DuplicateReport report;
    report.summary.groupsCount = 1234;
    report.summary.logicalReclaimableBytes = 5'000'000'000;
    report.summary.savingsEstimate.confidence = DuplicateSavingsConfidence::unknown;
    // Seven locations, two more than the five that are shown, so the cut is exercised.
    for (int index = 0; index < 7; ++index)
        report.topLocations.push_back({"/l" + std::to_string(index), 1000, 1, 2});

    EXPECT_EQ(duplicateEvidenceStatusText(&report, false, lookup), "1,234 groups");
    // While loading, the count is not shown even if a report is already there.
    EXPECT_EQ(duplicateEvidenceStatusText(&report, true, lookup), "Loading");
    // Without a report and without loading there is no status at all, which is not the same as a
    // blank one.
    EXPECT_EQ(duplicateEvidenceStatusText(nullptr, false, lookup), std::nullopt);
    const std::vector<ReportsCard> metrics = duplicateEvidenceMetrics(report, lookup);
    // The third metric is the estimated saving. It reads "Unknown" as long as no estimate is set.
    EXPECT_EQ(metrics[2].value, "Unknown");
    EXPECT_EQ(metrics[2].tint, ReportsTint::grey);
    // An estimate replaces the word with an amount, but the confidence is still unknown and so the
    // tint stays grey.
    report.summary.savingsEstimate.estimatedPhysicalSavingsBytes = 2'000'000;
    EXPECT_EQ(duplicateEvidenceMetrics(report, lookup)[2].value, "2\u00a0MB");
    EXPECT_EQ(duplicateEvidenceMetrics(report, lookup)[2].tint, ReportsTint::grey);

    const std::vector<ReportsCard> locations = duplicateTopLocations(report, lookup);
    // The first five are kept in the order of the report. The size is asserted first because the
    // checks below index up to 4.
    ASSERT_EQ(locations.size(), 5U);
    EXPECT_EQ(locations[0].title, "/l0");
    // Each count has its own plural: one group but two files.
    EXPECT_EQ(locations[0].subject, "1 group \u00b7 2 files");
    EXPECT_EQ(locations[4].title, "/l4");

    EXPECT_EQ(duplicateDeltaMessage(report, lookup),
              "Only one completed duplicate scan is available, so scan-to-scan delta is not "
              "available yet.");
    // Each part deals with its own value: a rise gets a plus, no change has no sign, a drop gets a
    // minus, and the absent physical savings read "unknown" instead of zero.
    report.delta = DuplicateReportDelta{UUID::random(), 3, 0, -2'000'000, std::nullopt, {}};
    EXPECT_EQ(duplicateDeltaMessage(report, lookup),
              "Groups +3 \u00b7 logical duplicate bytes Zero\u00a0KB \u00b7 logical reclaimable "
              "-2\u00a0MB "
              "\u00b7 physical savings delta unknown.");
    EXPECT_EQ(signedCountText(0, locale), "0");
    EXPECT_EQ(signedCountText(-2, locale), "-2");
}

} // namespace
} // namespace kelvane
