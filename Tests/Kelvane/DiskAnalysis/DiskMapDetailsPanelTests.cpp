/*
 * Checks what the details panel presenter says about the selected node and what its buttons do to
 * the scan. The fixture shows one tree of five children, and the presenter is wired to the same
 * view model and workspace; a test then selects a path and reads the texts, colours and flags.
 * Actions go the other way, from the presenter to the scan's current path, the collector or the
 * recorded reveal calls. The presenter also owns the contents list, which has to follow those
 * changes. Dates are tested against a real folder on disk and, separately, through the formatting
 * function.
 */
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapDetailsPanelPresenter.h"
#include "Kelvane/DiskAnalysis/DiskMapPanelFixture.h"
#include "Kelvane/PresenterSlices.h"
#include "Support/DateTimeText.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::mapNode;

// The presenter is connected once in the constructor and not refreshed by hand afterwards, so the
// tests also show that it follows selection and collector changes by itself.
class DiskMapDetailsPanelTests : public testing::DiskMapPanelFixture {
protected:
    DiskMapDetailsPanelTests() {
        // 1234 serves as both the size and the number of children: it is enough to show a rounded
        // "1 KB", a grouped "1,234" and a list cut off at 80 rows.
        DiskMapNode big = mapNode("/r/big", 1234, testing::numberedFiles("/r/big", 1234));
        showTree(mapNode(
            "/r", 5000,
            {std::move(big), mapNode("/r/Other (not expanded)", 900, {}, true),
             mapNode("/r/Other files", 800, {}, true),
             mapNode("/r/.kelvane-small-1", 300, {mapNode("/r/x", 200), mapNode("/r/y", 100)}, true,
                     "Smaller objects (2)"),
             mapNode("/r/Smaller objects", 300, {mapNode("/r/Smaller objects/z", 300)})}));
        // The tree is already shown when the presenter is wired, so it has to pick up an existing
        // map and not just later changes.
        presenter.setLocalization(viewModel->localization());
        presenter.setWorkspace(&workspace);
        testing::setSlices(presenter, viewModel.get());
    }

    DiskMapDetailsPanelPresenter presenter;
};

TEST_F(DiskMapDetailsPanelTests, ASelectedFolderIsDescribedWithItsBadgesRowsAndActions) {
    select("/r/big");
    EXPECT_EQ(presenter.name(), "big");
    EXPECT_EQ(presenter.kindBadgeText(), "Folder");
    EXPECT_EQ(presenter.kindBadgeColor(), systemColor(SystemColor::blue, ColorScheme::light));
    EXPECT_EQ(presenter.originBadgeText(), "Scanned");
    EXPECT_EQ(presenter.originBadgeColor(), systemColor(SystemColor::green, ColorScheme::light));
    EXPECT_EQ(presenter.contentsBadgeText(), "Has contents");
    // The number and its unit are joined by a no-break space, so a comparison with a plain space
    // would fail.
    EXPECT_EQ(presenter.sizeValue(), "1\u00a0KB");
    // Nothing exists at "/r/big" on disk, so there is no file date to fall back on.
    EXPECT_EQ(presenter.modifiedValue(), "n/a");
    EXPECT_EQ(presenter.itemsValue(), "1,234");
    EXPECT_EQ(presenter.groupedValue(), "no");
    EXPECT_EQ(presenter.pathText(), "/r/big");
    EXPECT_TRUE(presenter.showsOpenFolderButton());
    EXPECT_TRUE(presenter.collectorButtonEnabled());
    EXPECT_FALSE(presenter.showsCannotCollectNote());
    EXPECT_DOUBLE_EQ(presenter.pathBoxOpacity(), 0.34);
    // The same getter must give the dark value at once, without a new selection.
    presenter.setDark(true);
    EXPECT_DOUBLE_EQ(presenter.pathBoxOpacity(), 0.10);

    // Opening appends the selected folder to the breadcrumb, and focusing the root cuts it back to
    // its first entry.
    presenter.openFolder();
    EXPECT_EQ(scan.diskMapCurrentPath(), (std::vector<std::string>{"/r", "/r/big"}));
    presenter.focusRoot();
    EXPECT_EQ(scan.diskMapCurrentPath(), std::vector<std::string>{"/r"});
}

TEST_F(DiskMapDetailsPanelTests, TheMapsOwnNodesAreGroupedAndCannotBeCollected) {
    struct Case {
        const char* path;
        bool collectable;
        bool opens;
    };
    // The two flags are independent: "Other files" can be collected but not opened. The note has
    // to show exactly when the collect button is disabled, so it is compared with the negated
    // flag.
    const Case cases[] = {
        {"/r/Other (not expanded)", false, false},
        {"/r/Other files", true, false},
        {"/r/.kelvane-small-1", false, false},
        // A real folder with the group's name is an ordinary folder.
        {"/r/Smaller objects", true, true},
    };
    for (const Case& item : cases) {
        select(item.path);
        EXPECT_EQ(presenter.collectorButtonEnabled(), item.collectable) << item.path;
        EXPECT_EQ(presenter.showsCannotCollectNote(), !item.collectable) << item.path;
        EXPECT_EQ(presenter.showsOpenFolderButton(), item.opens) << item.path;
    }

    select("/r/Other (not expanded)");
    EXPECT_EQ(presenter.originBadgeText(), "Grouped");
    EXPECT_EQ(presenter.originBadgeColor(), systemColor(SystemColor::orange, ColorScheme::light));
    EXPECT_EQ(presenter.groupedValue(), "yes");
    EXPECT_EQ(presenter.contentsBadgeText(), "No contents");
    EXPECT_EQ(presenter.cannotCollectNote(), "This item cannot be added to the cleanup list");
    EXPECT_FALSE(presenter.finderButtonTitle().isEmpty());
    EXPECT_FALSE(presenter.rootButtonTitle().isEmpty());
}

TEST_F(DiskMapDetailsPanelTests, TheCollectorButtonFlipsWithTheCollector) {
    select("/r/Other files");
    EXPECT_EQ(presenter.collectorButtonTitle(), "Add to Cleanup List");
    EXPECT_EQ(presenter.collectorButtonSymbol(), "tray.and.arrow.down.fill");
    EXPECT_EQ(presenter.collectorButtonHelp(), "Add to Collector");
    // Title, symbol and help text must switch together, and the help text uses a different wording
    // from the title. The second toggle shows that the change can be undone from the same button.
    presenter.toggleCollector();
    EXPECT_EQ(presenter.collectorButtonTitle(), "Remove from Cleanup List");
    EXPECT_EQ(presenter.collectorButtonSymbol(), "tray.full.fill");
    EXPECT_EQ(presenter.collectorButtonHelp(), "Remove from Collector");
    presenter.toggleCollector();
    EXPECT_EQ(presenter.collectorButtonTitle(), "Add to Cleanup List");
}

TEST_F(DiskMapDetailsPanelTests, TheContentsOfTheFolderShownFollowSelectionAndCollectorInPlace) {
    DiskMapContentsListModel& contents = *presenter.contents();
    ASSERT_TRUE(presenter.showsContents());
    ASSERT_EQ(contents.rowCount(), 5);
    // The spies are attached after the five rows are in place, so they count just what the later
    // actions emit.
    QSignalSpy inserted(&contents, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&contents, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&contents, &QAbstractItemModel::dataChanged);

    select("/r/Other files");
    // Rows are ordered by size, 1234, 900, 800 and so on, which puts "Other files" at index 2.
    EXPECT_TRUE(contents.rows()[2].selected);
    presenter.toggleCollector();
    EXPECT_TRUE(contents.rows()[2].collected);
    // A changed selection or collector must update rows in place; inserted or removed rows would
    // mean that the list was rebuilt. At least two dataChanged signals are expected, one for each
    // action, with room for more.
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    EXPECT_GE(changed.count(), 2);

    select("/r/Smaller objects");
    presenter.openFolder();
    EXPECT_EQ(contents.rowCount(), 1);
    // Goes back to the root before the next selection, so that "/r/big" is again a child of the
    // folder shown.
    presenter.focusRoot();
    select("/r/big");
    presenter.openFolder();
    EXPECT_EQ(contents.countText(), "1,234 items");
    EXPECT_EQ(contents.rowCount(), 80);
}

TEST_F(DiskMapDetailsPanelTests, RevealingAMissingPathShowsTheErrorLine) {
    select("/r/big");
    EXPECT_FALSE(presenter.showsErrorText());
    // The tree is made up and "/r/big" isn't on disk. The path has to be checked before the
    // revealer is called, which is why its list of paths must stay empty.
    presenter.revealInFinder();
    EXPECT_TRUE(presenter.showsErrorText());
    EXPECT_EQ(presenter.errorText(), "Path does not exist: /r/big");
    EXPECT_TRUE(revealer->revealedPaths.empty());
}

TEST_F(DiskMapDetailsPanelTests, WithoutAMapOnlyThePlaceholderIsLeft) {
    // A second presenter with its own view model and no workspace: its getters must cope with
    // having no node to describe.
    DiskMapDetailsPanelPresenter empty;
    auto otherViewModel = makeViewModel();
    empty.setLocalization(otherViewModel->localization());
    testing::setSlices(empty, otherViewModel.get());
    EXPECT_FALSE(empty.hasDescribedNode());
    EXPECT_FALSE(empty.showsContents());
    EXPECT_FALSE(empty.showsHoverPreview());
    EXPECT_EQ(empty.placeholderTitle(), "Select an item");
    EXPECT_EQ(empty.placeholderMessage(), "Click an item on the map to inspect details.");
}

TEST_F(DiskMapDetailsPanelTests, AFolderTheMapHoldsNoDateForShowsTheDateOnDisk) {
    const testing::TemporaryFolder root;
    const std::string folder = root.path() + "/deep";
    std::filesystem::create_directory(folder);
    const timespec modified{1'769'851'700, 0};
    // utimensat takes the access time first and the modification time second; both are set to the
    // same value.
    const timespec times[2] = {modified, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    showTree(mapNode(root.path(), 10, {mapNode(folder, 10, {mapNode(folder + "/f", 10)})}));

    select(folder);
    // The expected text comes from the same formatter and interface locale the panel uses, so the
    // test checks which date is shown and not how it is written.
    EXPECT_EQ(presenter.modifiedValue().toStdString(),
              abbreviatedDateShortTimeText(Date::fromSecondsSince1970(1'769'851'700),
                                           viewModel->localization()->lookup().interfaceLocale()));
    // A folder that is gone since the scan has no date to show.
    std::filesystem::remove(folder);
    // Selecting the root in between makes the second selection of the folder a real change, so its
    // date is looked up again after the removal.
    select(root.path());
    select(folder);
    EXPECT_EQ(presenter.modifiedValue(), "n/a");
}

TEST(DiskMapDetailsDateTests, ModifiedDatesHaveAnAbbreviatedDateAndAShortTime) {
    const Date date = Date::fromSecondsSince1970(1'769'851'700); // 2026-01-31 09:28:20 UTC
    // The time zone is fixed to UTC, or the hour would depend on the machine. The text is checked
    // by its start and end because the space before "AM" can be a plain or a narrow no-break one,
    // depending on the locale data.
    const std::string text = abbreviatedDateShortTimeText(date, InterfaceLocale("en_US"), "UTC");
    EXPECT_TRUE(text.starts_with("Jan 31, 2026, 9:28")) << text;
    EXPECT_TRUE(text.ends_with("AM")) << text;
    // The time has 20 seconds, so ":20" would appear if a longer time style were used.
    EXPECT_EQ(text.find(":20"), std::string::npos) << text;
}

} // namespace
} // namespace kelvane
