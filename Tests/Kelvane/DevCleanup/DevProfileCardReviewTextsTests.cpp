/*
 * Checks, with GoogleTest, the text that selectionPreview and cardHint build for a profile's
 * review items, down to the punctuation and in several languages. Two of the tests walk tables of
 * PreviewCase rows; previewOf and hintOf turn a row into a slice through prepared, then ask for
 * the preview or the hint. The link between a row's selection and its items is a path built from
 * the title, so the helper that makes items and the one that selects them must agree on it. The
 * remaining tests cover empty results, large counts, a replaced translation and the order in which
 * hint sources are tried, mostly by setting up the slice by hand.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanup/DevProfileCardHint.h"
#include "Kelvane/DevCleanup/DevProfileCardSignature.h"
#include "Kelvane/DevCleanup/DevProfileSelectionPreview.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

using Item = DevProfileGuidedReviewItem;
using Kind = Item::Kind;
using ID = DevProfileID;

// The title also serves as id and as the last part of the removal path, so titles within one case
// must differ: two equal ones would share a path and be selected together.
Item cardReviewItem(std::string title, Kind kind, std::optional<std::string> runtime = std::nullopt,
                    std::optional<std::string> model = std::nullopt) {
    Item item;
    item.id = title;
    item.title = title;
    item.kind = kind;
    // Must keep the same "/review/" prefix that prepared puts before selected titles; otherwise no
    // item would match the selection.
    item.removalPaths = {"/review/" + title};
    // Tests whether an argument was given, not whether it has text. An empty string still creates
    // metadata, which lets a case tell an empty model identifier from an absent one.
    if (runtime || model) {
        item.metadata = Item::Metadata{};
        item.metadata->runtimeName = std::move(runtime);
        item.metadata->modelIdentifier = std::move(model);
    }
    return item;
}

// One table row. The fields are filled by position, and language stands last with a default so
// that English rows can leave it out. selectedTitles holds titles rather than paths, and a title
// that matches no item would simply select nothing.
struct PreviewCase {
    const char* name;
    ID id;
    std::vector<Item> items;
    std::set<std::string> selectedTitles;
    std::string expected;
    const char* language = "en_US";
};

class DevProfileCardReviewTextsTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // Reads the row's items, selection, profile and language but not its expected text, so callers
    // that compare directly can pass an empty string there.
    std::string previewOf(const PreviewCase& test) {
        DevCleanupSlice& slice = prepared(test);
        LocalizationLookup lookup(test.language);
        return selectionPreview(slice, lookup, test.id);
    }

    // Stores the preflight and the selection under the same profile id. An empty selectedTitles
    // still stores an entry with an empty set, which means that nothing is selected; storing no
    // entry at all gives a different result, as the reordered-translation check shows.
    DevCleanupSlice& prepared(const PreviewCase& test) {
        DevCleanupSlice& slice = makeSlice();
        DevProfileGuidedPreflight preflight;
        preflight.profileID = test.id;
        preflight.reviewItems = test.items;
        slice.setDevProfileGuidedPreflight({{test.id, preflight}});
        std::set<std::string> paths;
        for (const std::string& title : test.selectedTitles)
            paths.insert("/review/" + title);
        slice.setDevProfileSelectedPaths({{test.id, paths}});
        return slice;
    }

    // Gives the card both a guided hint and a status message, so that if cardHint fell back to
    // either one, its text would turn up in the result and fail the comparison.
    std::string hintOf(const PreviewCase& test, std::string guidedHint) {
        DevCleanupSlice& slice = prepared(test);
        DevProfileCardSignature card;
        card.detection = detectionOf(test.id, {"/review"});
        card.guidedHint = std::move(guidedHint);
        card.statusMessage = "status";
        LocalizationLookup lookup(test.language);
        return cardHint(slice, lookup, card);
    }
};

// Names are cut after two: A, B and C give "A, B…". Profiles differ in what they count. For
// archives, a selected dSYMs item of another kind raises only the total, giving "1 of 2", while
// for simulators a selected Caches item counts as selected and only the device count and names
// leave it out.
TEST_F(DevProfileCardReviewTextsTests, NamesCountsAndNothingSelectedPerProfile) {
    const Kind device = Kind::deviceBundle;
    // In the device support row with three bundles, the models are "iPhone15,2", the same text
    // with blanks around it, and blanks alone. Trimmed, they leave one distinct model, hence "1
    // device model". The names are "iOS 17.0", then the title "16.4 (20E)" because that runtime
    // name is empty, then an ellipsis for the third.
    const std::vector<PreviewCase> cases{
        {"one selected: its name alone",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("Pixel", Kind::folderArtifact),
          cardReviewItem("Tab", Kind::folderArtifact)},
         {"Pixel"},
         "Selected AVDs: 1 of 2 · Pixel"},
        {"two selected: joined, no ellipsis",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("A", Kind::folderArtifact), cardReviewItem("B", Kind::folderArtifact)},
         {"A", "B"},
         "Selected AVDs: 2 of 2 · A, B"},
        {"three selected: two names and the ellipsis",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("A", Kind::folderArtifact), cardReviewItem("B", Kind::folderArtifact),
          cardReviewItem("C", Kind::folderArtifact)},
         {"A", "B", "C"},
         "Selected AVDs: 3 of 3 · A, B…"},
        {"nothing selected",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("A", Kind::folderArtifact)},
         {},
         "No AVDs are selected yet. Open Review & Apply and leave only the devices you want to "
         "remove ticked."},
        {"archives: other kinds count in the total only",
         ID::xcodeArchives,
         {cardReviewItem("App.xcarchive", Kind::archiveBundle),
          cardReviewItem("dSYMs", Kind::metadata)},
         {"App.xcarchive", "dSYMs"},
         "Selected archives: 1 of 2 · App.xcarchive"},
        {"archives: only another kind selected is nothing",
         ID::xcodeArchives,
         {cardReviewItem("App.xcarchive", Kind::archiveBundle),
          cardReviewItem("dSYMs", Kind::metadata)},
         {"dSYMs"},
         "No archives are selected yet. Open Review & Apply and leave only the archives you want "
         "to remove selected."},
        {"simulators: no device selected ends at the separator",
         ID::xcodeCoreSimulator,
         {cardReviewItem("Caches", Kind::support), cardReviewItem("iPhone", device)},
         {"Caches"},
         "Selected simulator items: 1 of 2 · 0 devices · "},
        {"simulators: names only the devices, ellipsis past two devices",
         ID::xcodeCoreSimulator,
         {cardReviewItem("Caches", Kind::support), cardReviewItem("D1", device),
          cardReviewItem("D2", device), cardReviewItem("D3", device)},
         {"Caches", "D1", "D2", "D3"},
         "Selected simulator items: 4 of 4 · 3 devices · D1, D2…"},
        {"device support: runtime names, an empty one falls back, blank models not counted",
         ID::xcodeDeviceSupport,
         {cardReviewItem("17.0 (21A)", device, "iOS 17.0", "iPhone15,2"),
          cardReviewItem("16.4 (20E)", device, "", "  iPhone15,2\n"),
          cardReviewItem("15.0 (19A)", device, "iOS 15.0", "   ")},
         {"17.0 (21A)", "16.4 (20E)", "15.0 (19A)"},
         "Selected support folders: 3 of 3 · 1 device model · iOS 17.0, 16.4 (20E)…"},
        {"device support: without device bundles every selected item is named",
         ID::xcodeDeviceSupport,
         {cardReviewItem("Logs", Kind::support, std::nullopt, "iPad8,1")},
         {"Logs"},
         "Selected support folders: 1 of 1 · 1 device model · Logs"},
        {"German counts the devices in its plural",
         ID::xcodeCoreSimulator,
         {cardReviewItem("D1", device), cardReviewItem("D2", device)},
         {"D1", "D2"},
         "Ausgewählte Simulatorelemente: 2 von 2 · 2 Geräte · D1, D2",
         "de_DE"},
        {"a title with a percent sign stays literal",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("100%@ device", Kind::folderArtifact)},
         {"100%@ device"},
         "Selected AVDs: 1 of 1 · 100%@ device"},
        {"Japanese",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("A", Kind::folderArtifact), cardReviewItem("B", Kind::folderArtifact)},
         {"A"},
         "選択した AVD: 1 / 2 · A",
         "ja_JP"},
        {"Brazilian Portuguese",
         ID::xcodeArchives,
         {cardReviewItem("X", Kind::archiveBundle)},
         {"X"},
         "Arquivos selecionados: 1 de 1 · X",
         "pt_BR"},
        {"Simplified Chinese",
         ID::xcodeArchives,
         {cardReviewItem("X", Kind::archiveBundle)},
         {},
         "尚未选择任何归档。打开“检查并应用”，只保留要移除的归档处于选中状态。",
         "zh_CN"},
        {"Russian",
         ID::xcodeArchives,
         {cardReviewItem("X", Kind::archiveBundle)},
         {"X"},
         "Выбрано архивов: 1 из 1 · X",
         "ru_RU"},
        {"an unlisted language reads English",
         ID::xcodeArchives,
         {cardReviewItem("X", Kind::archiveBundle)},
         {"X"},
         "Selected archives: 1 of 1 · X",
         "it_IT"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which row
    // failed.
    for (const PreviewCase& test : cases)
        EXPECT_EQ(previewOf(test), test.expected) << test.name;
}

TEST_F(DevProfileCardReviewTextsTests, NoLineWithoutReviewItemsOrForOtherProfiles) {
    // No items at all gives no line, unlike a list with items but no selection, which gives the
    // "No archives are selected yet" sentence.
    EXPECT_EQ(previewOf({"empty review list", ID::xcodeArchives, {}, {}, ""}), "");
    // This profile has an item and a selection, so the empty result comes from the profile itself
    // and not from missing data.
    EXPECT_EQ(previewOf({"not reviewed item by item",
                         ID::xcodeDerivedData,
                         {cardReviewItem("A", Kind::folderArtifact)},
                         {"A"},
                         ""}),
              "");
    // Here the slice gets no preflight entry, a separate case from a preflight whose item list is
    // empty.
    DevCleanupSlice& slice = makeSlice();
    LocalizationLookup lookup("en", noLocalizationTable);
    EXPECT_EQ(selectionPreview(slice, lookup, ID::xcodeArchives), "") << "no preflight";
}

TEST_F(DevProfileCardReviewTextsTests, CountsAreGroupedAndATableTranslationWins) {
    std::vector<Item> items;
    // The count has to pass 999 for a thousands separator to appear: 1200 items read "1,200".
    // Selecting only D0 keeps the name part short.
    for (int index = 0; index < 1200; ++index)
        items.push_back(cardReviewItem("D" + std::to_string(index), Kind::folderArtifact));
    EXPECT_EQ(previewOf({"grouped", ID::androidEmulatorArtifacts, items, {"D0"}, ""}),
              "Selected AVDs: 1 of 1,200 · D0");

    // Built without prepared so that no selection is stored. All three items then count as
    // selected, which is where the 3/3 below comes from.
    DevCleanupSlice& slice = makeSlice();
    DevProfileGuidedPreflight preflight;
    preflight.reviewItems = {cardReviewItem("A", Kind::folderArtifact),
                             cardReviewItem("B", Kind::folderArtifact),
                             cardReviewItem("C", Kind::folderArtifact)};
    slice.setDevProfileGuidedPreflight({{ID::androidEmulatorArtifacts, preflight}});
    // Static because the lambda below returns a reference to it: it can be named without a capture
    // and stays alive for as long as the lookup may ask for it.
    static const LocalizationTable reordered{
        {"dev_cleanup.avd.card_preview", "%3$@%@ (%1$@/%2$@)"}};
    // The explicit return type matters, since a plain lambda would deduce a value and return a
    // copy of the table.
    LocalizationLookup lookup(
        "en", [](std::string_view) -> const LocalizationTable& { return reordered; });
    // The numbered placeholders let a translation change the order: the third argument, the names
    // "A, B…", comes first, followed by the two counts.
    EXPECT_EQ(selectionPreview(slice, lookup, ID::androidEmulatorArtifacts), "A, B… (3/3)");
}

// Unlike the preview, the hint counts selected items of other kinds for archives too: with only
// dSYMs selected it says "1 of 2", where the preview says nothing is selected.
TEST_F(DevProfileCardReviewTextsTests, NoticeCountsTheSelectionOfEveryKind) {
    const Kind device = Kind::deviceBundle;
    // In the device model row, A and D share "iPhone15,2", B has an empty identifier that counts
    // as a value of its own, and C has no metadata and so counts by its title. That makes 3
    // distinct models from 4 folders.
    const std::vector<PreviewCase> cases{
        {"nothing selected: the instruction, whatever the guided hint",
         ID::xcodeArchives,
         {cardReviewItem("App.xcarchive", Kind::archiveBundle)},
         {},
         "Keep only the archives you want to remove selected. Unticked archives stay in Xcode "
         "Archives."},
        {"archives: items of every kind count",
         ID::xcodeArchives,
         {cardReviewItem("App.xcarchive", Kind::archiveBundle),
          cardReviewItem("dSYMs", Kind::metadata)},
         {"dSYMs"},
         "Untick the archives you want to keep. 1 of 2 archive items are selected right now."},
        {"device models: the identifier untrimmed even when empty, else the title",
         ID::xcodeDeviceSupport,
         {cardReviewItem("A", device, std::nullopt, "iPhone15,2"),
          cardReviewItem("B", device, std::nullopt, ""), cardReviewItem("C", Kind::support),
          cardReviewItem("D", device, std::nullopt, "iPhone15,2")},
         {"A", "B", "C", "D"},
         "Untick the support versions you want to keep. 4 of 4 folders are selected across 3 "
         "device models."},
        {"French counts the selection and the devices in its plural",
         ID::xcodeCoreSimulator,
         {cardReviewItem("Caches", Kind::support), cardReviewItem("D1", device)},
         {"D1"},
         "Décochez les éléments du simulateur à conserver. 1 élément sur 2 est sélectionné, dont "
         "1 appareil du simulateur.",
         "fr_FR"},
        {"Russian",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("A", Kind::folderArtifact), cardReviewItem("B", Kind::folderArtifact)},
         {"A"},
         "Снимите флажки с устройств, которые хотите оставить. Сейчас выбрано AVD: 1 из 2.",
         "ru_RU"},
        {"German instruction",
         ID::androidEmulatorArtifacts,
         {cardReviewItem("A", Kind::folderArtifact)},
         {},
         "Wählen Sie genau die AVDs aus, die Sie entfernen möchten. Nicht markierte Geräte bleiben "
         "erhalten.",
         "de_DE"},
    };
    // The same guided hint goes into each row and appears in none of the expected texts, so the
    // text drawn from review items must take precedence over it.
    for (const PreviewCase& test : cases)
        EXPECT_EQ(hintOf(test, "Run preflight first."), test.expected) << test.name;
}

TEST_F(DevProfileCardReviewTextsTests, NoticeWithoutReviewItemsTakesTheFirstPresentSource) {
    // With no review items the sources are tried in turn. Each step below adds a stronger source
    // to the same card and leaves the weaker ones in place, so a changed result shows which one
    // wins.
    DevCleanupSlice& slice = makeSlice();
    DevProfileGuidedPreflight preflight;
    // Only the first blocker is considered. As it is empty, the expected hint moves on to the
    // warnings and not to "second blocker".
    preflight.blockers = {"", "second blocker"};
    preflight.warnings = {"first warning"};
    slice.setDevProfileGuidedPreflight({{ID::rustCargoRegistry, preflight}});
    DevProfileCardSignature card;
    card.detection = detectionOf(ID::rustCargoRegistry, {"/cargo"});
    card.statusMessage = "status";
    LocalizationLookup lookup("en", noLocalizationTable);
    // The status message is already set here and still loses to the warning, because the runtime
    // is not marked as missing.
    EXPECT_EQ(cardHint(slice, lookup, card), "first warning") << "an empty blocker is passed over";
    card.guidedHint = "Run Dry Run first.";
    EXPECT_EQ(cardHint(slice, lookup, card), "Run Dry Run first.");
    // Without its command-line tool or daemon nothing else can go on: what is missing comes first.
    card.isRuntimeMissing = true;
    // The guided hint from the previous step is still set, so this also shows that a missing
    // runtime puts the status message ahead of it.
    card.statusMessage = "Docker is not installed.";
    EXPECT_EQ(cardHint(slice, lookup, card), "Docker is not installed.");
}

} // namespace
} // namespace kelvane::testing
