/*
 * Covers the sidebar from its data up to its presenters: the destination list with texts and
 * icons, the hover rule, the style derived from a row's emphasis and scheme, and the row and
 * column presenters that combine them. The free functions are checked first with tables, then the
 * presenters are driven through setters to show that they apply the same rules. Texts go through a
 * localizer and are looked up on reading. The icon check reads the Adwaita theme installed on the
 * machine, so it depends on that folder.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/SymbolIcons.h"
#include "Kelvane/EnglishTexts.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Shell/RootShell/SidebarDestinationRowPresenter.h"
#include "Kelvane/Shell/RootShell/SidebarDestinations.h"
#include "Kelvane/Shell/RootShell/SidebarPresenter.h"
#include "Kelvane/Shell/RootShell/SidebarRowStyle.h"
#include "Support/RawEnum.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

namespace kelvane {
namespace {

using testing::englishLocalizer;
using testing::englishLookup;

// Collects the icon theme's entry names without folder or extension, so an icon counts as
// installed in whatever size or format it exists. Names are cut at the first dot, not the last:
// a-symbolic.symbolic.png becomes a-symbolic. If the folder can't be opened, the error overload
// yields an empty set instead of throwing, and the icon checks that use it then fail.
std::set<std::string> installedAdwaitaIconNames() {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator("/usr/share/icons/Adwaita", error)) {
        std::string name = entry.path().filename().string();
        name = name.substr(0, name.find('.'));
        names.insert(name);
    }
    return names;
}

TEST(SidebarDestinations, EveryDestinationHasItsTitleSummaryAndAnInstalledIcon) {
    struct Case {
        SidebarDestination destination;
        const char* title;
        const char* summary;
        const char* symbol;
    };
    // Rows stand in the order of allSidebarDestinations, because the loop compares the two by
    // index. A new or moved destination needs the same change here.
    const std::array cases{
        Case{SidebarDestination::home, "Home", "Launch scan and jump to cleanup workflows.",
             "gauge.with.dots.needle.67percent"},
        Case{SidebarDestination::storageCleanup, "Disk Analysis",
             "Continue analysis, inspect disk structure and review the biggest consumers.",
             "internaldrive.fill"},
        Case{SidebarDestination::duplicates, "Duplicate Review",
             "Find exact duplicate files with local SHA-256 verification.", "doc.on.doc.fill"},
        Case{SidebarDestination::appUninstaller, "App Uninstaller",
             "Build uninstall plans with risk-aware leftovers cleanup.", "xmark.app.fill"},
        Case{SidebarDestination::devCleanup, "Dev Cleanup",
             "Run profile-based cleanup for developer toolchains.", "wrench.and.screwdriver.fill"},
        Case{SidebarDestination::reports, "Reports", "Capture snapshots, compare and export diffs.",
             "clock.arrow.trianglehead.counterclockwise.rotate.90"},
        Case{SidebarDestination::permissions, "Permissions",
             "Diagnose blocked paths and recover required access.", "lock.shield"},
        Case{SidebarDestination::integrations, "Integrations",
             "Local MCP read-only endpoint for AI agents.", "puzzlepiece.extension.fill"},
        Case{SidebarDestination::settings, "Settings",
             "Tune scanner runtime and storage preferences.", "gearshape"},
    };
    // Must stop the test on a mismatch: the loop below indexes both arrays with one counter and
    // would run past the end of a shorter destination list.
    ASSERT_EQ(cases.size(), allSidebarDestinations.size());
    const std::set<std::string> installed = installedAdwaitaIconNames();
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& expected = cases[index];
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(allSidebarDestinations[index], expected.destination);
        EXPECT_EQ(sidebarDestinationTitle(expected.destination, englishLookup), expected.title);
        EXPECT_EQ(sidebarDestinationSummary(expected.destination, englishLookup), expected.summary);
        EXPECT_EQ(sidebarDestinationSymbolName(expected.destination), expected.symbol);
        const QString icon = themeIconName(QString::fromLatin1(expected.symbol));
        // The placeholder is ruled out by name, since it would pass the installed check wherever
        // the theme ships it.
        EXPECT_NE(icon, "image-missing-symbolic");
        EXPECT_TRUE(installed.contains(icon.toStdString())) << icon.toStdString();
    }
}

TEST(SidebarDestinations, RawValuesAreTheCaseNamesExactly) {
    for (const SidebarDestination destination : allSidebarDestinations)
        EXPECT_EQ(fromRawValue<SidebarDestination>(rawValue(destination)), destination);
    // Pins one spelling literally. The round trip above would still pass if a case were renamed,
    // because both directions would change together.
    EXPECT_EQ(rawValue(SidebarDestination::storageCleanup), "storageCleanup");
    // Parsing is exact: a different case, an underscore, an empty text and a trailing space all
    // yield no destination.
    for (const char* text : {"Home", "storage_cleanup", "", "settings "})
        EXPECT_FALSE(fromRawValue<SidebarDestination>(text)) << text;
}

// Catalogue source for the language test. It returns a reference, so both tables are static and
// outlive the call. The Russian one holds just the two texts of home, which leaves the other keys
// to fall back to their defaults; any code but "ru" gets the empty table.
const LocalizationTable& russianSidebarTable(std::string_view code) {
    static const LocalizationTable russian{
        {"sidebar.destination.home.title", "Главная"},
        {"sidebar.destination.home.summary", "Запуск сканирования."},
    };
    static const LocalizationTable none;
    return code == "ru" ? russian : none;
}

TEST(SidebarDestinations, TextsFollowTheInterfaceLanguageOnTheNextRead) {
    LocalizationLookup lookup{"en_US", russianSidebarTable};
    Localizer texts{lookup};
    SidebarDestinationRowPresenter row;
    row.setLocalization(&texts);
    EXPECT_EQ(row.title(), "Home");
    // The language changes in the lookup alone and the row isn't told. The new title below shows
    // that the row reads through its localizer each time rather than keeping a finished text, so
    // lookup and localizer have to outlive the row.
    lookup.applyInterfaceLanguage("ru");
    EXPECT_EQ(row.title(), QStringLiteral("Главная"));
    EXPECT_EQ(row.summary(), QStringLiteral("Запуск сканирования."));
    // A key the Russian table lacks keeps its English default.
    EXPECT_EQ(sidebarDestinationTitle(SidebarDestination::reports, lookup), "Reports");
}

TEST(SidebarHover, ALateLeaveOfThePreviousRowKeepsTheNewHover) {
    using D = SidebarDestination;
    struct Case {
        std::optional<D> hovered;
        D row;
        bool inside;
        std::optional<D> expected;
    };
    // Entering a row always takes the hover over; leaving clears it only if that row still holds
    // it. When the pointer moves from home to reports, the enter of reports can arrive before the
    // leave of home. The third row is that late leave: reports is hovered, home reports false, and
    // reports stays.
    const std::array cases{
        Case{std::nullopt, D::home, true, D::home},
        Case{D::home, D::reports, true, D::reports},
        Case{D::reports, D::home, false, D::reports},
        Case{D::reports, D::reports, false, std::nullopt},
        Case{std::nullopt, D::home, false, std::nullopt},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(hoveredDestinationAfter(expected.hovered, expected.row, expected.inside),
                  expected.expected);

    // The same late leave played through the presenter, which keeps the hovered row between calls.
    // Home enters, duplicates enters, then home leaves without effect. Only the leave of
    // duplicates clears the hover, which reads as an empty name.
    SidebarPresenter sidebar;
    sidebar.updateHover(D::home, true);
    sidebar.updateHover(D::duplicates, true);
    sidebar.updateHover(D::home, false);
    EXPECT_EQ(sidebar.hoveredDestinationName(), "duplicates");
    sidebar.updateHover(D::duplicates, false);
    EXPECT_EQ(sidebar.hoveredDestinationName(), "");
}

TEST(SidebarRowStyle, SelectionWinsOverHoverInBothSchemes) {
    // The first argument is the selection, the second the hover. A row that is both counts as
    // selected.
    EXPECT_EQ(sidebarRowEmphasis(true, true), SidebarRowEmphasis::selected);
    EXPECT_EQ(sidebarRowEmphasis(false, true), SidebarRowEmphasis::hovered);
    EXPECT_EQ(sidebarRowEmphasis(false, false), SidebarRowEmphasis::plain);

    struct Case {
        SidebarRowEmphasis emphasis;
        ColorScheme scheme;
        QColor fill;
        QColor border;
        double tileOpacity;
        double borderWidth;
    };
    const QColor white(Qt::white);
    const QColor clear(Qt::transparent);
    // Builds expected accent colours with the same helpers the design system offers, so the table
    // fixes the opacities and not the accent's actual channel values.
    const auto accent = [](ColorScheme scheme, double opacity) {
        return withOpacity(systemColor(SystemColor::accent, scheme), opacity);
    };
    using E = SidebarRowEmphasis;
    using S = ColorScheme;
    // Selected rows tint with the accent, more strongly in dark than in light. Hovered rows use a
    // white fill in both schemes, with a border that turns black in light. Plain rows paint
    // neither, yet keep a border width of 1.
    const std::array cases{
        Case{E::selected, S::dark, accent(S::dark, 0.30), accent(S::dark, 0.46), 0.18, 1.15},
        Case{E::selected, S::light, accent(S::light, 0.16), accent(S::light, 0.26), 0.12, 1.15},
        Case{E::hovered, S::dark, withOpacity(white, 0.08), withOpacity(white, 0.16), 0.10, 1},
        Case{E::hovered, S::light, withOpacity(white, 0.48), withOpacity(QColor(Qt::black), 0.08),
             0.18, 1},
        Case{E::plain, S::dark, clear, clear, 0, 1},
        Case{E::plain, S::light, clear, clear, 0, 1},
    };
    for (const Case& expected : cases) {
        const SidebarRowStyle style = sidebarRowStyle(expected.emphasis, expected.scheme);
        EXPECT_EQ(style.fill, expected.fill);
        EXPECT_EQ(style.border, expected.border);
        EXPECT_DOUBLE_EQ(style.iconTileFillOpacity, expected.tileOpacity);
        EXPECT_DOUBLE_EQ(style.borderWidth, expected.borderWidth);
        // Compared as two booleans so that one line checks both directions: a selected row must
        // have a visible shadow and the other emphases must not.
        EXPECT_EQ(style.shadowColor.alpha() > 0, expected.emphasis == E::selected);
    }
    const QColor primary = systemColor(SystemColor::primaryLabel, S::light);
    EXPECT_EQ(sidebarRowStyle(E::selected, S::light).foreground,
              systemColor(SystemColor::accent, S::light));
    // Hover and plain titles share the primary label colour and differ in opacity alone, 0.95
    // against 0.82.
    EXPECT_EQ(sidebarRowStyle(E::hovered, S::light).titleColor, withOpacity(primary, 0.95));
    EXPECT_EQ(sidebarRowStyle(E::plain, S::light).foreground,
              systemColor(SystemColor::secondaryLabel, S::light));
    EXPECT_EQ(sidebarRowStyle(E::plain, S::light).titleColor, withOpacity(primary, 0.82));
}

TEST(SidebarDestinationRowPresenter, CollapsedSelectedRowKeepsItsAccentButDropsTheLabels) {
    SidebarDestinationRowPresenter row;
    row.setLocalization(&englishLocalizer);
    row.setDestination(SidebarDestination::storageCleanup);
    row.setSelected(true);
    // Selected and hovered together, so the fill checked below also proves that the presenter lets
    // selection win: the dark accent at 0.30 and not white at 0.08.
    row.setHovered(true);
    row.setDark(true);
    EXPECT_TRUE(row.showsSummary());
    EXPECT_DOUBLE_EQ(row.selectionBarHeight(), 34);
    EXPECT_DOUBLE_EQ(row.verticalPadding(), 6);
    EXPECT_EQ(row.fillColor(),
              withOpacity(systemColor(SystemColor::accent, ColorScheme::dark), 0.30));

    row.setCollapsed(true);
    EXPECT_FALSE(row.showsLabels());
    EXPECT_FALSE(row.showsSummary());
    EXPECT_FALSE(row.showsSelectionBar());
    // Collapsing turns off the flags that show the labels but doesn't empty the texts, so the
    // title can still be read while it isn't drawn.
    EXPECT_EQ(row.title(), "Disk Analysis");
    EXPECT_EQ(themeIconName(row.symbolName()), "drive-harddisk-symbolic");
    EXPECT_DOUBLE_EQ(row.shadowRadius(), 10);
    EXPECT_DOUBLE_EQ(row.horizontalPadding(), 6);

    // The row is still collapsed and hovered, so the shadow falling from 10 to 0 comes from losing
    // the selection; hover alone casts none.
    row.setSelected(false);
    EXPECT_DOUBLE_EQ(row.verticalPadding(), 9);
    EXPECT_DOUBLE_EQ(row.shadowRadius(), 0);
    EXPECT_EQ(row.summary(),
              "Continue analysis, inspect disk structure and review the biggest consumers.");
}

TEST(SidebarPresenter, WidthsPaddingsAndHeaderFollowCollapseAndChromeInset) {
    SidebarPresenter sidebar;
    sidebar.setLocalization(&englishLocalizer);
    EXPECT_DOUBLE_EQ(sidebar.columnWidth(), 264);
    EXPECT_EQ(themeIconName(sidebar.toggleSymbolName()), "sidebar-show-symbolic");
    EXPECT_EQ(sidebar.toggleTooltip(), "Collapse Sidebar");
    EXPECT_EQ(sidebar.navigationLabel(), "Navigate");
    EXPECT_DOUBLE_EQ(sidebar.headerSpacing(), 10);

    sidebar.setCollapsed(true);
    EXPECT_DOUBLE_EQ(sidebar.columnWidth(), 80);
    EXPECT_EQ(themeIconName(sidebar.toggleSymbolName()), "sidebar-show-right-symbolic");
    EXPECT_EQ(sidebar.toggleTooltip(), "Expand Sidebar");
    // Padding, mark, toggle and both gaps fit the collapsed column.
    EXPECT_LE(2 * sidebar.headerHorizontalPadding() + 20 + 28 + 2 * sidebar.headerSpacing(), 80);
    // Needed beside the sum above, which a negative gap would satisfy too. With 20 and 28 taken
    // from 80, 32 remain for two paddings and two gaps, so one padding plus one gap may be at most
    // 16.
    EXPECT_GE(sidebar.headerSpacing(), 0);

    struct Case {
        qreal inset;
        qreal columnTop;
        qreal headerTop;
    };
    // The column's top padding fits the inset less 28 with a floor of 0, so 28 gives 0 and 40
    // gives 12. NaN has to act like no inset, since it fails ordinary comparisons and could slip
    // through a clamp into the layout. Its row follows 40 on purpose of contrast: values left over
    // from there would be 12 and 8, not 0 and 12.
    const std::array cases{
        Case{0, 0, 12},
        Case{20, 0, 8},
        Case{28, 0, 8},
        Case{40, 12, 8},
        Case{std::numeric_limits<qreal>::quiet_NaN(), 0, 12},
    };
    for (const Case& expected : cases) {
        sidebar.setChromeTopInset(expected.inset);
        EXPECT_DOUBLE_EQ(sidebar.columnTopPadding(), expected.columnTop) << expected.inset;
        EXPECT_DOUBLE_EQ(sidebar.headerTopPadding(), expected.headerTop) << expected.inset;
    }
}

TEST(SidebarPresenter, SpringIsOffUnderReduceMotion) {
    SidebarPresenter sidebar;
    EXPECT_TRUE(sidebar.animatesCollapse());
    EXPECT_DOUBLE_EQ(sidebar.springResponse(), 0.22);
    EXPECT_DOUBLE_EQ(sidebar.springDampingFraction(), 0.85);
    // Reduced motion is reported through the flag, so a view has to ask animatesCollapse before it
    // uses the spring values.
    sidebar.setReduceMotion(true);
    EXPECT_FALSE(sidebar.animatesCollapse());
}

TEST(SidebarPresenter, BrandMarkIsTheAppIconWhenItReadsElseTheBoxSymbol) {
    testing::TemporaryFolder folder;
    const QString iconPath = QString::fromStdString(folder.path() + "/KelvaneAppIcon.png");
    // A real image is written because the presenter shows the icon only when the file can be read.
    // The fill matters as a new QImage has uninitialised pixels, and the .png suffix selects the
    // format on saving.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Without the file on disk the checks below would fail for a reason that has nothing to do
    // with the presenter, so the test stops here.
    ASSERT_TRUE(image.save(iconPath));

    SidebarPresenter sidebar;
    sidebar.setAppIconPath(iconPath);
    EXPECT_TRUE(sidebar.showsAppIcon());
    EXPECT_EQ(sidebar.appIconSource(), QUrl::fromLocalFile(iconPath));

    // Both paths are set after a working one, so the presenter must also drop the earlier icon:
    // the flag turns false and the source becomes empty rather than keeping the old URL.
    for (const char* missing : {"/no/such/icon.png", ""}) {
        sidebar.setAppIconPath(QString::fromLatin1(missing));
        EXPECT_FALSE(sidebar.showsAppIcon());
        EXPECT_TRUE(sidebar.appIconSource().isEmpty());
    }
    EXPECT_EQ(themeIconName(sidebar.brandSymbolName()), "package-x-generic-symbolic");
}

} // namespace
} // namespace kelvane
