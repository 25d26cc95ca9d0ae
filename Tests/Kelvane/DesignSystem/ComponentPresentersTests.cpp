#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/KLContentStateCardPresenter.h"
#include "Kelvane/DesignSystem/KLHeroActionPanelPresenter.h"
#include "Kelvane/DesignSystem/KLInlineExplanationCardPresenter.h"
#include "Kelvane/DesignSystem/KLMetricCardPresenter.h"
#include "Kelvane/DesignSystem/KLSectionHeaderRowPresenter.h"
#include "Kelvane/DesignSystem/KLSeveritySummaryCardPresenter.h"
#include "Kelvane/DesignSystem/KLStatusBannerPresenter.h"
#include "Kelvane/DesignSystem/PanelSurfacePresenter.h"
#include "Kelvane/DesignSystem/SystemDiskSpaceHeroCardPresenter.h"
#include "Kelvane/EnglishTexts.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QSignalSpy>
#include <limits>
#include <optional>

namespace kelvane {
namespace {

using testing::englishLocalizer;
using VisualState = KLComponentVisualState;
const QColor cardTint(10, 120, 200);

TEST(SystemDiskSpaceHeroCardPresenter, TextsPutFreeSpaceFirstAndRoundThePercentage) {
    SystemDiskSpaceHeroCardPresenter card;
    card.setLocalization(&englishLocalizer);
    card.setTotalBytes(1'000'000'000'000);
    card.setFreeBytes(250'000'000'000);
    card.setFreeRatio(0.376);
    EXPECT_EQ(card.headline(), "250\u00a0GB free of 1\u00a0TB");
    EXPECT_EQ(card.percentageText(), "38% available");
    // Both figures of one unit show one number of decimals.
    card.setTotalBytes(270'550'000'000);
    card.setFreeBytes(53'700'000'000);
    EXPECT_EQ(card.headline(), "53.70\u00a0GB free of 270.55\u00a0GB");
}

TEST(SystemDiskSpaceHeroCardPresenter, BarSplitsAtTheUsedShare) {
    struct Case {
        double freeRatio;
        qreal usedWidth;
        qreal freeWidth;
        const char* percentage;
    };
    const std::array cases{
        Case{0.376, 312.0, 188.0, "38% available"},
        Case{0.0, 500.0, 0.0, "0% available"},
        Case{1.0, 0.0, 500.0, "100% available"},
    };
    for (const Case& expected : cases) {
        SystemDiskSpaceHeroCardPresenter card;
        card.setLocalization(&englishLocalizer);
        card.setBarWidth(500);
        card.setFreeRatio(expected.freeRatio);
        EXPECT_DOUBLE_EQ(card.usedWidth(), expected.usedWidth);
        EXPECT_DOUBLE_EQ(card.freeOffset(), expected.usedWidth);
        EXPECT_DOUBLE_EQ(card.freeWidth(), expected.freeWidth);
        EXPECT_EQ(card.percentageText(), expected.percentage);
    }
}

TEST(SystemDiskSpaceHeroCardPresenter, TextsComeFromTheGivenLookupInItsLanguage) {
    LocalizationLookup german("de_DE", [](std::string_view code) -> const LocalizationTable& {
        static const LocalizationTable texts{{"home.system_disk.hero", "%@ frei von %@"}};
        static const LocalizationTable none;
        return code == "de" ? texts : none;
    });
    Localizer germanTexts(german);
    SystemDiskSpaceHeroCardPresenter card;
    card.setTotalBytes(2'000'000'000'000);
    card.setFreeBytes(1'500'000'000'000);
    EXPECT_EQ(card.headline(), "");
    QSignalSpy changes(&card, &SystemDiskSpaceHeroCardPresenter::outputsChanged);
    card.setLocalization(&germanTexts);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(card.headline(), "1,5\u00a0TB frei von 2,0\u00a0TB");
}

TEST(SystemDiskSpaceHeroCardPresenter, ToneColoursBothSegmentsButNotTheTrack) {
    using HeroTone = SystemDiskSpaceHeroCardPresenter::Tone;
    SystemDiskSpaceHeroCardPresenter card;
    const QColor track = card.trackColor();
    const std::array cases{std::pair{HeroTone::normal, SystemColor::green},
                           std::pair{HeroTone::warning, SystemColor::orange},
                           std::pair{HeroTone::critical, SystemColor::red}};
    for (const auto& [tone, color] : cases) {
        card.setTone(tone);
        EXPECT_EQ(card.toneColor(), systemColor(color, ColorScheme::light));
        EXPECT_EQ(card.usedColor(), withOpacity(systemColor(color, ColorScheme::light), 0.6));
        EXPECT_EQ(card.trackColor(), track);
    }
}

TEST(ComponentPresenters, EveryInputChangeAnnouncesTheOutputs) {
    SystemDiskSpaceHeroCardPresenter card;
    QSignalSpy changes(&card, &ComponentPresenter::changed);
    card.setBarWidth(100);
    card.setFreeRatio(0.5);
    card.setDark(true);
    card.setFreeRatio(0.5);
    EXPECT_EQ(changes.count(), 3);
}

TEST(PanelSurfacePresenter, ReadsThePaletteOfItsSchemeAndState) {
    PanelSurfacePresenter surface;
    surface.setDark(true);
    surface.setState(VisualState::disabled);
    EXPECT_EQ(surface.fillColor(), panelSurfaceFillColor(ColorScheme::dark, VisualState::disabled));
    EXPECT_EQ(surface.strokeColor(),
              panelSurfaceStrokeColor(ColorScheme::dark, VisualState::disabled));
    EXPECT_EQ(surface.surfaceOpacity(), 0.58);
    surface.setState(VisualState::focused);
    EXPECT_EQ(surface.borderWidth(), 1.25);
}

// QML hands over case names, which it maps through the enumeration's meta-object.
template <typename E>
std::optional<E> fromCaseName(const char* name) {
    bool known = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(name, &known);
    return known ? std::optional(static_cast<E>(value)) : std::nullopt;
}

TEST(ComponentPresenters, QmlNamesTheStatesAndTonesByTheirCaseNames) {
    EXPECT_EQ(fromCaseName<VisualState>("disabled"), VisualState::disabled);
    EXPECT_EQ(fromCaseName<VisualState>("Disabled"), std::nullopt);
    EXPECT_EQ(fromCaseName<KLFeedbackTone>("warning"), KLFeedbackTone::warning);
    EXPECT_EQ(fromCaseName<KLFeedbackTone>("caution"), std::nullopt);
    EXPECT_EQ(fromCaseName<SystemDiskSpaceHeroCardPresenter::Tone>("critical"),
              SystemDiskSpaceHeroCardPresenter::Tone::critical);
    for (const auto& [state, name] : RawEnumTraits<VisualState>::cases)
        EXPECT_EQ(QMetaEnum::fromType<VisualState>().valueToKey(static_cast<int>(state)), name);
}

TEST(KLMetricCardPresenter, FillStaysAtFifteenPercentWhileTheBorderFollowsTheState) {
    KLMetricCardPresenter card;
    card.setTint(cardTint);
    for (const VisualState state :
         {VisualState::normal, VisualState::focused, VisualState::loading, VisualState::disabled}) {
        card.setState(state);
        EXPECT_EQ(card.fillColor(), withOpacity(cardTint, 0.15));
        EXPECT_EQ(card.borderColor(), withOpacity(cardTint, metricCardBorderOpacity(state)));
        EXPECT_EQ(card.showsLoadingIndicator(), state == VisualState::loading);
    }
}

TEST(KLSectionHeaderRowPresenter, EmptyTextsShowAsAbsentOnesAndLimitsAreOptional) {
    KLSectionHeaderRowPresenter row;
    EXPECT_FALSE(row.showsMessage());
    EXPECT_FALSE(row.showsStatus());
    EXPECT_EQ(row.messageMaximumLineCount(), std::numeric_limits<int>::max());
    row.setMessage(QStringLiteral("Secondary"));
    row.setStatus(QStringLiteral("Ready"));
    row.setMessageLineLimit(1);
    EXPECT_TRUE(row.showsMessage());
    EXPECT_TRUE(row.showsStatus());
    EXPECT_EQ(row.messageMaximumLineCount(), 1);
}

// A row 300 wide with actions 150 wide leaves 138 beside them for the title line.
TEST(KLSectionHeaderRowPresenter, ActionsGoBelowWhenTheTitlesWidestWordAndPillDoNotFitBeside) {
    struct Case {
        const char* name;
        qreal availableWidth;
        qreal titleWordWidth;
        const char* status;
        qreal actionsWidth;
        bool below;
    };
    const std::array cases{
        Case{"word fits", 300, 138, "", 150, false},
        Case{"word a pixel wider", 300, 139, "", 150, true},
        Case{"pill pushes the line over", 300, 100, "12", 150, true},
        Case{"no pill, its width counts for nothing", 300, 100, "", 150, false},
        Case{"no actions", 100, 400, "", 0, false},
        Case{"not laid out yet", 0, 100, "", 150, false},
        Case{"actions wider than the row", 100, 0, "", 150, true},
    };
    for (const Case& row : cases) {
        KLSectionHeaderRowPresenter header;
        header.setAvailableWidth(row.availableWidth);
        header.setTitleWordWidth(row.titleWordWidth);
        header.setStatus(QString::fromUtf8(row.status));
        header.setStatusWidth(40);
        header.setActionsWidth(row.actionsWidth);
        header.setHasActions(row.actionsWidth > 0);
        EXPECT_EQ(header.showsActionsBelow(), row.below) << row.name;
    }
}

// The width the heading asks for must not follow the width it is given: that would lay its
// parent out again and move the actions back.
TEST(KLSectionHeaderRowPresenter, TheRowsWidthMovesTheActionsAndNothingElse) {
    KLSectionHeaderRowPresenter header;
    header.setStatus(QStringLiteral("12"));
    header.setStatusWidth(40);
    header.setTitleLineWidth(200);
    header.setTitleWordWidth(120);
    header.setActionsWidth(150);
    header.setHasActions(true);
    header.setAvailableWidth(500);
    EXPECT_FALSE(header.showsActionsBelow());
    EXPECT_EQ(header.naturalWidth(), 200 + 4 + 40 + 12 + 150);
    EXPECT_EQ(header.leastWidth(), 4 + 40 + 12 + 150);
    QSignalSpy outputs(&header, &KLSectionHeaderRowPresenter::outputsChanged);
    QSignalSpy arrangement(&header, &KLSectionHeaderRowPresenter::arrangementChanged);
    header.setAvailableWidth(250);
    EXPECT_TRUE(header.showsActionsBelow());
    EXPECT_EQ(arrangement.count(), 1);
    EXPECT_EQ(outputs.count(), 0);
    // An actions slot whose items are hidden still takes its spacing beside the title.
    header.setActionsWidth(0);
    EXPECT_FALSE(header.showsActionsBelow());
    EXPECT_EQ(header.leastWidth(), 4 + 40 + 12);
}

TEST(KLHeroActionPanelPresenter, SchemeChangesTheThreeTintStrengths) {
    KLHeroActionPanelPresenter panel;
    panel.setTint(cardTint);
    const std::array schemes{std::pair{false, std::array{0.14, 0.10, 0.20}},
                             std::pair{true, std::array{0.24, 0.18, 0.34}}};
    for (const auto& [dark, strengths] : schemes) {
        panel.setDark(dark);
        EXPECT_EQ(panel.eyebrowFillColor(), withOpacity(cardTint, strengths[0]));
        EXPECT_EQ(panel.panelFillColor(), withOpacity(cardTint, strengths[1]));
        EXPECT_EQ(panel.panelBorderColor(), withOpacity(cardTint, strengths[2]));
    }
    EXPECT_FALSE(panel.showsEyebrow());
    panel.setEyebrow(QStringLiteral("New"));
    EXPECT_TRUE(panel.showsEyebrow());
}

TEST(KLSeveritySummaryCardPresenter, ShowsChipsOnlyWithHighlights) {
    KLSeveritySummaryCardPresenter card;
    EXPECT_FALSE(card.showsHighlights());
    card.setHighlights({QStringLiteral("12\u00a0GB"), QStringLiteral("12\u00a0GB")});
    EXPECT_TRUE(card.showsHighlights());
}

TEST(KLSeveritySummaryCardPresenter, ToneColoursSymbolChipsAndBorderTogether) {
    KLSeveritySummaryCardPresenter card;
    card.setTone(KLFeedbackTone::error);
    card.setDark(true);
    const QColor red = systemColor(SystemColor::red, ColorScheme::dark);
    EXPECT_EQ(card.symbolName(), "xmark.octagon.fill");
    EXPECT_EQ(card.toneColor(), red);
    EXPECT_EQ(card.chipFillColor(), withOpacity(red, 0.18));
    EXPECT_EQ(card.borderColor(), withOpacity(red, 0.24));
    card.setDark(false);
    const QColor lightRed = systemColor(SystemColor::red, ColorScheme::light);
    EXPECT_EQ(card.chipFillColor(), withOpacity(lightRed, 0.10));
    EXPECT_EQ(card.borderColor(), withOpacity(lightRed, 0.16));
}

TEST(KLStatusBannerPresenter, SameStrengthsInBothSchemes) {
    KLStatusBannerPresenter banner;
    banner.setTone(KLFeedbackTone::success);
    for (const bool dark : {false, true}) {
        banner.setDark(dark);
        EXPECT_EQ(banner.fillColor(), withOpacity(banner.toneColor(), 0.12));
        EXPECT_EQ(banner.borderColor(), withOpacity(banner.toneColor(), 0.28));
    }
    EXPECT_EQ(banner.symbolName(), "checkmark.circle.fill");
}

TEST(KLInlineExplanationCardPresenter, SchemeChangesOnlyTheBorderStrength) {
    KLInlineExplanationCardPresenter card;
    card.setTint(cardTint);
    card.setMessageLineLimit(2);
    EXPECT_EQ(card.borderColor(), withOpacity(cardTint, 0.12));
    card.setDark(true);
    EXPECT_EQ(card.borderColor(), withOpacity(cardTint, 0.18));
    EXPECT_EQ(card.messageMaximumLineCount(), 2);
}

TEST(KLContentStateCardPresenter, WhiteFillAndBorderByScheme) {
    KLContentStateCardPresenter card;
    EXPECT_EQ(card.fillColor(), QColor::fromRgbF(1, 1, 1, 0.26f));
    EXPECT_EQ(card.borderColor(), card.fillColor());
    card.setDark(true);
    EXPECT_EQ(card.fillColor(), QColor::fromRgbF(1, 1, 1, 0.10f));
    EXPECT_EQ(card.borderColor(), QColor::fromRgbF(1, 1, 1, 0.14f));
}

} // namespace
} // namespace kelvane
