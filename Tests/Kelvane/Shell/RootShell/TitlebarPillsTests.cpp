/*
 * Tests the titlebar pills at three levels: the helper functions for bar width, row choice and
 * tone colour, the two pill presenters with their localized texts, and the accessory presenter
 * that picks which pill to show. The accessory follows a FrameSlice, which holds the disk status
 * and the selected destination and is wired to the dev-cleanup slice's status. Signal counts are
 * checked along the way, because setting an unchanged value must stay silent. Localizers are built
 * on a lookup and handed to presenters by pointer, so they are declared first and outlive them.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/SymbolIcons.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Shell/RootShell/DevCleanupReclaimablePillPresenter.h"
#include "Kelvane/Shell/RootShell/SystemDiskSpacePillPresenter.h"
#include "Kelvane/Shell/RootShell/TitlebarPillContainerPresenter.h"
#include "Kelvane/Shell/RootShell/WindowTitlebarStatusAccessoryPresenter.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <array>
#include <limits>

namespace kelvane {
namespace {

using PillTone = SystemDiskSpacePillPresenter::Tone;

// Expected texts of both pills for one locale. The catalogue source defaults to the empty one, so
// a row that leaves it out gets the built-in English texts with its own locale's number format.
struct Language {
    const char* identifier;
    const char* freeText;
    const char* helpText;
    const char* label;
    const char* title;
    const char* compact;
    const char* devHelp;
    const char* devLabel;
    LocalizationLookup::CatalogueSource catalogues = testing::noLocalizationTable;
};

TEST(TitlebarPills, TextsFollowTheInterfaceLanguageAndLocale) {
    const std::array languages{
        Language{"en_US", "250\u00a0GB free", "System disk: 250\u00a0GB free of 1\u00a0TB",
                 "System disk space", "1.5\u00a0GB safe to free", "1.5\u00a0GB",
                 "Dev Cleanup: 1.5\u00a0GB safe to free across 1,234 profiles",
                 "Dev Cleanup reclaimable space"},
        Language{"ru_RU", "Свободно 250\u00a0ГБ",
                 "Системный диск: свободно 250\u00a0ГБ из 1\u00a0ТБ", "Место на системном диске",
                 "Можно безопасно освободить 1,5\u00a0ГБ", "1,5\u00a0ГБ",
                 "Очистка для разработчиков: можно безопасно освободить 1,5\u00a0ГБ в 1\u00a0234 "
                 "профилях",
                 "Место, которое может освободить очистка для разработчиков",
                 installedLocalizationCatalogue},
        // Another language without its own texts shows the English ones, in its own locale.
        Language{"de_DE", "250\u00a0GB free", "System disk: 250\u00a0GB free of 1\u00a0TB",
                 "System disk space", "1,5\u00a0GB safe to free", "1,5\u00a0GB",
                 "Dev Cleanup: 1,5\u00a0GB safe to free across 1.234 profiles",
                 "Dev Cleanup reclaimable space"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.identifier);
        LocalizationLookup lookup(language.identifier, language.catalogues);
        Localizer texts(lookup);
        SystemDiskSpacePillPresenter disk;
        disk.setLocalization(&texts);
        disk.setFreeBytes(250'000'000'000);
        disk.setTotalBytes(1'000'000'000'000);
        EXPECT_EQ(disk.freeText().toStdString(), language.freeText);
        EXPECT_EQ(disk.helpText().toStdString(), language.helpText);
        EXPECT_EQ(disk.accessibilityLabelText().toStdString(), language.label);

        DevCleanupReclaimablePillPresenter devCleanup;
        devCleanup.setLocalization(&texts);
        devCleanup.setReclaimableBytes(1'500'000'000);
        devCleanup.setSafeProfileCount(1'234);
        EXPECT_EQ(devCleanup.titleText().toStdString(), language.title);
        EXPECT_EQ(devCleanup.compactText().toStdString(), language.compact);
        EXPECT_EQ(devCleanup.helpText().toStdString(), language.devHelp);
        EXPECT_EQ(devCleanup.accessibilityLabelText().toStdString(), language.devLabel);
    }
}

TEST(TitlebarPills, TextsUseTheStringTablesOverTheDefaultsAndNeedALookup) {
    // The source returns a reference, so the table has to be static; a local one would be gone
    // before the lookup read it.
    LocalizationLookup lookup("en_US", [](std::string_view) -> const LocalizationTable& {
        static const LocalizationTable texts{{"toolbar.system_disk_space.free", "%@ left"}};
        return texts;
    });
    Localizer texts(lookup);
    SystemDiskSpacePillPresenter disk;
    disk.setFreeBytes(0);
    // Without a localizer the text is empty even though the byte count is set. Setting the
    // localizer afterwards is enough to produce it, with a single change signal.
    EXPECT_EQ(disk.freeText(), "");
    QSignalSpy changes(&disk, &SystemDiskSpacePillPresenter::outputsChanged);
    disk.setLocalization(&texts);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(disk.freeText(), "Zero\u00a0KB left");

    LocalizationLookup english("en_US", testing::noLocalizationTable);
    Localizer englishTexts(english);
    DevCleanupReclaimablePillPresenter devCleanup;
    devCleanup.setLocalization(&englishTexts);
    devCleanup.setSafeProfileCount(1);
    // Zero bytes are spelled out in English, and a count of 1 takes the singular "profile".
    EXPECT_EQ(devCleanup.helpText(), "Dev Cleanup: Zero\u00a0KB safe to free across 1 profile");
    LocalizationLookup russian("ru_RU");
    Localizer russianTexts(russian);
    devCleanup.setLocalization(&russianTexts);
    // Russian chooses the plural form by the number's ending: 21 takes the same form as 1, while
    // the 1,234 of the table test takes another. A rule that only asks whether the count is 1
    // would fail here.
    devCleanup.setSafeProfileCount(21);
    EXPECT_EQ(devCleanup.helpText(),
              "Очистка для разработчиков: можно безопасно освободить 0\u00a0КБ в 21 профиле");
}

TEST(TitlebarPills, UsageBarFillsTheUsedShareWithinTheBar) {
    // The bar is 34 wide and fills with the used share, 1 less the free ratio: 0.25 free gives
    // 0.75 × 34 = 25.5. Ratios outside 0 to 1 are clamped to an empty or full bar, and NaN draws
    // nothing.
    const std::array cases{
        std::pair{1.0, 0.0},
        std::pair{1.5, 0.0},
        std::pair{0.0, 34.0},
        std::pair{-0.5, 34.0},
        std::pair{0.25, 25.5},
        std::pair{0.9, 3.4},
        std::pair{std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& [freeRatio, width] : cases) {
        SCOPED_TRACE(freeRatio);
        // Needs a tolerance because 0.9 has no exact binary form, so 1 - 0.9 times 34 may miss 3.4
        // in the last digits. The presenter check below can be tighter, as 0.25 is exact.
        EXPECT_NEAR(usageBarFillWidth(freeRatio), width, 1e-12);
    }
    SystemDiskSpacePillPresenter disk;
    disk.setFreeRatio(0.25);
    EXPECT_DOUBLE_EQ(disk.fillWidth(), 25.5);
}

TEST(TitlebarPills, TheWideRowShowsOnlyWhileItsNaturalWidthFits) {
    // The first argument is the natural width, the second the available one. An exact fit still
    // counts as fitting, while half a unit too much doesn't.
    EXPECT_TRUE(showsWideRow(120, 120));
    EXPECT_TRUE(showsWideRow(120, 300));
    EXPECT_FALSE(showsWideRow(120.5, 120));
    EXPECT_FALSE(showsWideRow(120, 0));

    SystemDiskSpacePillPresenter disk;
    DevCleanupReclaimablePillPresenter devCleanup;
    QSignalSpy diskChanges(&disk, &SystemDiskSpacePillPresenter::outputsChanged);
    for (const qreal available : {200.0, 150.0}) {
        disk.setWideRowImplicitWidth(160);
        disk.setAvailableWidth(available);
        devCleanup.setWideRowImplicitWidth(160);
        devCleanup.setAvailableWidth(available);
        EXPECT_EQ(disk.showsWideRow(), available >= 160);
        EXPECT_EQ(devCleanup.showsWideRow(), available >= 160);
    }
    // Four setter calls on the disk pill give three signals: 160 and 200 in the first pass, then
    // 150 in the second, where setting 160 again changes nothing.
    EXPECT_EQ(diskChanges.count(), 3);
}

TEST(TitlebarPills, ToneColoursReachTheIconAndFillButNotTheText) {
    // The presenter has its own tone enum beside the one in the status, so the pairs state which
    // values correspond.
    const std::array tones{std::pair{PillTone::normal, SystemDiskSpaceStatus::Tone::normal},
                           std::pair{PillTone::warning, SystemDiskSpaceStatus::Tone::warning},
                           std::pair{PillTone::critical, SystemDiskSpaceStatus::Tone::critical}};
    for (const bool dark : {false, true}) {
        const ColorScheme scheme = colorSchemeFor(dark);
        SystemDiskSpacePillPresenter disk;
        disk.setDark(dark);
        for (const auto& [tone, statusTone] : tones) {
            disk.setTone(tone);
            EXPECT_EQ(disk.toneColor(), systemDiskToneColor(statusTone, scheme));
            EXPECT_EQ(disk.textColor(), systemColor(SystemColor::primaryLabel, scheme));
        }
        EXPECT_EQ(systemDiskToneColor(SystemDiskSpaceStatus::Tone::normal, scheme),
                  systemColor(SystemColor::teal, scheme));
        EXPECT_EQ(systemDiskToneColor(SystemDiskSpaceStatus::Tone::warning, scheme),
                  systemColor(SystemColor::orange, scheme));
        EXPECT_EQ(systemDiskToneColor(SystemDiskSpaceStatus::Tone::critical, scheme),
                  systemColor(SystemColor::red, scheme));
    }
    // Guards the checks above: if teal were equal in both schemes, a tone colour that ignored the
    // scheme would pass them unnoticed.
    EXPECT_NE(systemColor(SystemColor::teal, ColorScheme::light),
              systemColor(SystemColor::teal, ColorScheme::dark));
}

TEST(TitlebarPills, CapsuleAndTrackColoursPerScheme) {
    struct Case {
        bool dark;
        QColor fill;
        QColor border;
        QColor track;
    };
    const std::array cases{
        Case{false, QColor::fromRgbF(1, 1, 1, 0.92f), QColor::fromRgbF(0, 0, 0, 0.05f),
             QColor::fromRgbF(0, 0, 0, 0.10f)},
        Case{true, QColor::fromRgbF(1, 1, 1, 0.12f), QColor::fromRgbF(1, 1, 1, 0.14f),
             QColor::fromRgbF(1, 1, 1, 0.16f)},
    };
    for (const Case& expected : cases) {
        TitlebarPillContainerPresenter container;
        SystemDiskSpacePillPresenter disk;
        container.setDark(expected.dark);
        disk.setDark(expected.dark);
        // Comparing rgba() reduces both colours to eight bits a channel, so small differences in
        // how an opacity was stored don't count.
        EXPECT_EQ(container.fillColor().rgba(), expected.fill.rgba());
        EXPECT_EQ(container.borderColor().rgba(), expected.border.rgba());
        EXPECT_EQ(disk.trackColor().rgba(), expected.track.rgba());
    }
}

TEST(TitlebarPills, SymbolsAreInTheIconTable) {
    for (const QString& symbol : {SystemDiskSpacePillPresenter::symbolName(),
                                  DevCleanupReclaimablePillPresenter::symbolName()})
        EXPECT_NE(themeIconName(symbol), "image-missing-symbolic") << symbol.toStdString();
}

// Wires a frame to the dev-cleanup slice of a real view model, so the tests can change either
// source and watch the accessory. Members are built in declaration order and destroyed in reverse:
// the lookup exists before the frame that takes it, and the frame goes before the slice it listens
// to.
class WindowTitlebarStatusAccessoryTests : public ::testing::Test {
protected:
    // Runs after all members are built, so slice and frame both exist when the frame is connected
    // to the slice's change signal.
    WindowTitlebarStatusAccessoryTests() {
        frame.showDevCleanupReclaimableStatusOf(
            devCleanup, &DevCleanupSlice::devCleanupReclaimableStatusChanged);
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    // The dev-cleanup slice is a part of the view model.
    testing::ViewModelFixture viewModelFixture;
    std::unique_ptr<ShellViewModel> viewModel = viewModelFixture.makeViewModel();
    // A reference into the view model, so viewModel must not be reset or replaced while a test
    // uses it.
    DevCleanupSlice& devCleanup = *viewModel->devCleanup();
    FrameSlice frame{lookup, 2};
};

TEST_F(WindowTitlebarStatusAccessoryTests, FollowsTheFramesContentAndPicksThePill) {
    WindowTitlebarStatusAccessoryPresenter accessory;
    accessory.setFrame(&frame);
    EXPECT_FALSE(accessory.isShown());

    QSignalSpy changes(&accessory, &WindowTitlebarStatusAccessoryPresenter::outputsChanged);
    frame.setSystemDiskSpaceStatus(
        SystemDiskSpaceStatus{20, 100, 0.2, SystemDiskSpaceStatus::Tone::warning});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(accessory.isShown());
    EXPECT_EQ(accessory.kind(), WindowTitlebarStatusAccessoryPresenter::Kind::systemDisk);
    EXPECT_EQ(accessory.freeBytes(), 20);
    EXPECT_EQ(accessory.totalBytes(), 100);
    EXPECT_DOUBLE_EQ(accessory.freeRatio(), 0.2);
    EXPECT_EQ(accessory.tone(), PillTone::warning);

    // The disk status from above stays set. The accessory switches pills because the dev-cleanup
    // destination is selected and its slice has a status to show.
    frame.setSelectedDestination(SidebarDestination::devCleanup);
    devCleanup.setDevCleanupReclaimableStatus(DevCleanupReclaimableStatus{1'000, 3});
    EXPECT_EQ(accessory.kind(),
              WindowTitlebarStatusAccessoryPresenter::Kind::devCleanupReclaimable);
    EXPECT_EQ(accessory.reclaimableBytes(), 1'000);
    EXPECT_EQ(accessory.safeProfileCount(), 3);
    // The values of the pill not chosen read as zero, although the frame still holds 20 free
    // bytes.
    EXPECT_EQ(accessory.freeBytes(), 0);
    EXPECT_EQ(accessory.devCleanupTint(), systemColor(SystemColor::teal, ColorScheme::light));

    // The reclaimable status is still 1'000 bytes in 3 profiles, but it isn't shown for another
    // destination. With the disk status cleared as well, nothing is left to show.
    frame.setSelectedDestination(SidebarDestination::reports);
    frame.setSystemDiskSpaceStatus(std::nullopt);
    EXPECT_FALSE(accessory.isShown());

    // A presenter let go of its frame no longer follows it.
    accessory.setFrame(nullptr);
    // Read after the frame is released, so a signal sent by the release itself doesn't count. The
    // next status would make an attached accessory visible.
    const qsizetype before = changes.count();
    frame.setSystemDiskSpaceStatus(SystemDiskSpaceStatus{});
    EXPECT_EQ(changes.count(), before);
    EXPECT_FALSE(accessory.isShown());
}

TEST_F(WindowTitlebarStatusAccessoryTests, ThePillKeepsItsMarginsInTheHeaderStrip) {
    WindowTitlebarStatusAccessoryPresenter accessory;
    EXPECT_EQ(accessory.headerStripHeight, 40);
    EXPECT_EQ(accessory.pillTrailingMargin, 20);
    // The pill gets the strip less 240, never below 0: 1440 leaves 1200, 240 leaves exactly 0, and
    // 100 would be negative without the floor.
    accessory.setStripWidth(1440);
    EXPECT_EQ(accessory.pillAvailableWidth(), 1200);
    accessory.setStripWidth(240);
    EXPECT_EQ(accessory.pillAvailableWidth(), 0);
    accessory.setStripWidth(100);
    EXPECT_EQ(accessory.pillAvailableWidth(), 0);
}

} // namespace
} // namespace kelvane
