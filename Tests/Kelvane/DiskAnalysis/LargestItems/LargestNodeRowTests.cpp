/*
 * Checks how a file node or a cleanup log entry becomes a row ready for display. Nodes go through
 * makeLargestNodeRow, directly or by way of the list model, which gives texts, symbols, colours
 * and a JSON payload that is read back to test it. The flags for selected and collected are
 * separate inputs, so their combinations are tried one by one; history entries go through a list
 * model of their own.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestCleanupHistoryListModel.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestItemsColors.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestNodeRowListModel.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Support/DateTimeText.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The modification date stays unset, which the test of the "n/a" text relies on. Each node gets a
// random id, while path and name are shared by all.
FileNode nodeOf(FileNodeKind kind, std::int64_t size = 1024) {
    FileNode node;
    node.id = UUID::random();
    node.path = "/data/item";
    node.name = "item";
    node.sizeInBytes = size;
    node.kind = kind;
    return node;
}

class LargestNodeRowTests : public ::testing::Test {
protected:
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

TEST_F(LargestNodeRowTests, EachKindHasItsSymbolColourLabelAndPayloadKind) {
    const struct {
        FileNodeKind kind;
        const char* symbol;
        // The colours are looked up with the same flag that makeLargestNodeRow receives as its
        // fourth argument.
        QColor color;
        const char* title;
        const char* payloadKind;
    } cases[] = {
        {FileNodeKind::file, "doc", largestSystemColor(SystemColor::blue, false), "File", "file"},
        {FileNodeKind::directory, "folder", largestSystemColor(SystemColor::teal, false),
         "Directory", "directory"},
        {FileNodeKind::symlink, "arrow.triangle.2.circlepath",
         largestSystemColor(SystemColor::orange, false), "Symlink", "symlink"},
        {FileNodeKind::other, "questionmark.folder", largestGrayColor(), "Other", "other"},
    };
    for (const auto& expected : cases) {
        const LargestNodeRow row =
            makeLargestNodeRow(nodeOf(expected.kind), false, false, false, lookup);
        EXPECT_EQ(row.kindSymbol, expected.symbol);
        EXPECT_EQ(row.kindColor, expected.color);
        EXPECT_EQ(row.kindFillColor, withOpacity(expected.color, 0.15));
        EXPECT_EQ(row.kindTitle, expected.title);
        // Parsing the payload back tests writer and reader together and leaves the JSON layout
        // open. The assertion comes first because an empty optional must not be dereferenced.
        const auto payload = collectorDragPayloadFromJson(row.payloadJson.toStdString());
        ASSERT_TRUE(payload.has_value());
        EXPECT_EQ(payload->kindRawValue, expected.payloadKind);
    }
}

TEST_F(LargestNodeRowTests, SelectionWinsTheSurfaceWhileTheCollectedFlagKeepsItsBadgeAndMenu) {
    const QColor accent = largestSystemColor(SystemColor::accent, true);
    const QColor mint = largestMintColor(true);
    // Selected and collected at once: fill, border and shadow take the accent colour, while the
    // menu symbol, its colour and the action title still report the collected state.
    const LargestNodeRow both =
        makeLargestNodeRow(nodeOf(FileNodeKind::file), true, true, true, lookup);
    EXPECT_EQ(both.surfaceFillColor, withOpacity(accent, 0.22));
    EXPECT_EQ(both.surfaceBorderColor, withOpacity(accent, 0.4));
    EXPECT_EQ(both.shadowColor, withOpacity(accent, 0.1));
    EXPECT_EQ(both.selectionSymbol, "checkmark.circle.fill");
    EXPECT_EQ(both.menuSymbol, "tray.full.fill");
    EXPECT_EQ(both.menuColor, mint);
    EXPECT_EQ(both.collectorActionTitle, "Remove from Collector");

    // Collected but not selected: the surface turns mint and the shadow is fully transparent.
    const LargestNodeRow collected =
        makeLargestNodeRow(nodeOf(FileNodeKind::file), false, true, false, lookup);
    EXPECT_EQ(collected.surfaceFillColor, withOpacity(largestMintColor(false), 0.10));
    EXPECT_EQ(collected.shadowColor.alpha(), 0);

    // With neither flag set the surface is not drawn at all, as fill and border have zero alpha.
    const LargestNodeRow plain =
        makeLargestNodeRow(nodeOf(FileNodeKind::file), false, false, false, lookup);
    EXPECT_EQ(plain.surfaceFillColor.alpha(), 0);
    EXPECT_EQ(plain.surfaceBorderColor.alpha(), 0);
    EXPECT_EQ(plain.selectionSymbol, "circle");
    EXPECT_EQ(plain.menuSymbol, "ellipsis.circle");
    EXPECT_EQ(plain.menuFillColor, withOpacity(QColor(Qt::white), 0.22));
    EXPECT_EQ(plain.collectorActionTitle, "Add to Collector");
}

TEST_F(LargestNodeRowTests, ModificationDateAndNegativeSizeInTheRowAndItsPayload) {
    // The size of -12 becomes 0 in the payload, so a reader of the payload gets no negative size.
    FileNode node = nodeOf(FileNodeKind::file, -12);
    EXPECT_EQ(makeLargestNodeRow(node, false, false, false, lookup).modifiedText, "Modified n/a");
    node.modifiedAt = Date(763'637'400);
    const LargestNodeRow row = makeLargestNodeRow(node, false, false, false, lookup);
    // The expected date comes from the same formatter, so no literal time of day is fixed.
    EXPECT_EQ(row.modifiedText.toStdString(),
              "Modified " +
                  abbreviatedDateShortTimeText(*node.modifiedAt, lookup.interfaceLocale()));
    const auto payload = collectorDragPayloadFromJson(row.payloadJson.toStdString());
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->sizeInBytes, 0);
    EXPECT_EQ(payload->modifiedAt, node.modifiedAt);
    EXPECT_FALSE(payload->isSynthetic);
}

// Kelvane's own store stays listed with its size, labelled as the application's.
TEST_F(LargestNodeRowTests, ItemsInTheApplicationsOwnFoldersAreLabelled) {
    // A path is labelled when it equals one of these folders or lies below it. The match ends at a
    // whole path component, so KelvaneOld next to Kelvane gets no label.
    const std::vector<std::string> ownFolders{"/home/ana/.local/share/Kelvane",
                                              "/home/ana/.cache/Kelvane"};
    std::vector<FileNode> nodes;
    for (const char* path :
         {"/home/ana/.local/share/Kelvane/IndexStore/nodes.bin", "/home/ana/.cache/Kelvane",
          "/home/ana/.local/share/KelvaneOld/a.bin", "/home/ana/Videos/film.mkv"}) {
        FileNode node = nodeOf(FileNodeKind::file, 880'000'000);
        node.path = path;
        nodes.push_back(node);
    }
    LargestNodeRowListModel model;
    // The model is given pointers to locals, which live to the end of the test; two of the inputs
    // are null and the rows are still built.
    model.update({&nodes, nullptr, nullptr, &ownFolders, &lookup, false});
    std::vector<QString> labels;
    for (const LargestNodeRow& row : model.rows())
        labels.push_back(row.ownDataLabel);
    const QString own = QStringLiteral("Kelvane's own scan data");
    EXPECT_EQ(labels, (std::vector<QString>{own, own, {}, {}}));
    // The text holds a no-break space between figure and unit, which a plain space would not
    // match.
    EXPECT_EQ(model.rows().front().sizeText, QStringLiteral("880\u00a0MB"));
}

TEST_F(LargestNodeRowTests, TheHistoryShowsTheTenNewestEntries) {
    // Fourteen entries, each a minute older than the one before, so the list arrives newest first.
    // The model keeps the first ten in that order, and row 0 is history[0].
    std::vector<OperationLogEntry> history;
    for (int index = 0; index < 14; ++index)
        history.push_back(
            {UUID::random(), Date(763'637'400 - index * 60),
             index == 0 ? CleanupActionKind::deletePermanently : CleanupActionKind::moveToTrash,
             1'200 + index, 4096});
    LargestCleanupHistoryListModel model;
    // The time zone is passed in and used again for the expected timestamp, so the machine's own
    // zone plays no part.
    model.update(history, lookup, "UTC");
    ASSERT_EQ(model.count(), 10);
    EXPECT_EQ(model.rows()[0].id, history[0].id);
    EXPECT_EQ(model.rows()[0].actionText, "Delete Permanently");
    // The count of 1,200 also shows that digits are grouped.
    EXPECT_EQ(model.rows()[0].itemsText, "1,200 items");
    EXPECT_EQ(model.rows()[1].actionText, "Move to Trash");
    EXPECT_EQ(model.rows()[0].timestampText.toStdString(),
              abbreviatedDateTimeText(history[0].timestamp, lookup.interfaceLocale(), "UTC"));
}

} // namespace
} // namespace kelvane
