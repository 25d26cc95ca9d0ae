/*
 * Checks how a language identifier becomes a supported code, and how texts, sizes and plurals are
 * then produced for that language. LocalizationLookup is the centre: it normalizes the identifier,
 * gets a catalogue for the code and supplies the locale that the formatting functions use. Tests
 * that need known translations pass greetingTables or pluralTables as the catalogue source; the
 * others read the application's own catalogues. Callers pass their English default along with the
 * key, and that default is the answer whenever no usable translation exists.
 */
#include "Kelvane/Core/CatalogueByteUnitWords.h"
#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kelvane {
namespace {

TEST(LanguageCodeTests, NormalizedCodesFoldRegionsAndScripts) {
    // Case, surrounding whitespace, underscores and a leading hyphen do not matter. Any Portuguese
    // here becomes pt-BR, and Chinese becomes zh-Hans unless the script or region points to
    // traditional characters: zh_TW and zh-Hant give no code rather than the wrong script.
    const std::map<std::string, std::optional<std::string>> cases{
        {"pt_PT", "pt-BR"},        {"zh_CN", "zh-Hans"}, {"zh-Hans-CN", "zh-Hans"},
        {"zh", "zh-Hans"},         {"zh_SG", "zh-Hans"}, {"zh_TW", std::nullopt},
        {"zh-Hant", std::nullopt}, {"de_AT", "de"},      {"it_IT", std::nullopt},
        {" EN\n", "en"},           {"", std::nullopt},   {"-fr-CA", "fr"},
    };
    for (const auto& [identifier, expected] : cases)
        EXPECT_EQ(normalizedLanguageCode(identifier), expected) << identifier;
    EXPECT_EQ(normalizedLanguageCode(std::nullopt), std::nullopt);
}

TEST(LanguageCodeTests, SupportedCodesKeepTheirListedForm) {
    // The match ignores case, but the result has the spelling of the supported list, so it can be
    // compared with listed codes directly.
    EXPECT_EQ(supportedInterfaceLanguageCode("pt-br"), "pt-BR");
    EXPECT_EQ(supportedInterfaceLanguageCode("ZH-HANS"), "zh-Hans");
    EXPECT_EQ(supportedInterfaceLanguageCode("fr-CA"), "fr");
    EXPECT_EQ(supportedInterfaceLanguageCode("zh-Hant"), std::nullopt);
    EXPECT_EQ(supportedInterfaceLanguageCode("  "), std::nullopt);
}

// Stands in as a catalogue source. The tables are static because the function returns a reference,
// which must outlive the call. It can compare with plain "de" since the lookup normalizes de_DE
// first.
const LocalizationTable& greetingTables(std::string_view code) {
    static const LocalizationTable german{{"greeting", "Hallo"}};
    static const LocalizationTable none;
    return code == "de" ? german : none;
}

TEST(LocalizationLookupTests, ResolvesInTheLanguageThenTheDefault) {
    LocalizationLookup lookup("de_DE", greetingTables);
    EXPECT_EQ(lookup.localizedString("greeting", "Hi"), "Hallo");
    EXPECT_EQ(lookup.localizedString("missing", "default"), "default");

    for (const char* other : {"en_US", "it_IT"}) {
        // en_US is supported but has an empty table, it_IT is not supported at all; both end at
        // the caller's default.
        LocalizationLookup english(other, greetingTables);
        EXPECT_EQ(english.localizedString("greeting", "Hi"), "Hi") << other;
    }
}

TEST(LocalizationLookupTests, CachesUntilTheLanguageChangesAndGivesEachDefaultItsOwnText) {
    LocalizationLookup lookup("en_US", greetingTables);
    EXPECT_EQ(lookup.localizedString("greeting", "Hi"), "Hi");
    // A cache keyed by "greeting" alone would answer "Hi" here. The third call shows that the
    // second default did not overwrite the first one's entry.
    EXPECT_EQ(lookup.localizedString("greeting", "Hello"), "Hello");
    EXPECT_EQ(lookup.localizedString("greeting", "Hi"), "Hi");

    // The cached "Hi" must go with the old language, or the last lookup would still return it.
    lookup.applyInterfaceLanguage("de");
    EXPECT_EQ(lookup.interfaceLanguageIdentifier(), "de");
    EXPECT_EQ(lookup.interfaceLocale().decimalSeparator(), ",");
    EXPECT_EQ(lookup.localizedString("greeting", "Hi"), "Hallo");
}

// The application's own catalogues, compiled from its PO files by the build.
TEST(LocalizationLookupTests, TheInstalledCataloguesHoldAnEntryPerKeyAndEnglishText) {
    LocalizationLookup lookup("ru");
    EXPECT_EQ(
        lookup.localizedString("active_operation.disk_post_processing.title", "Disk map preparing"),
        "Карта диска готовится");
    // An English text the catalogue does not hold for that key is shown as it is.
    EXPECT_EQ(lookup.localizedString("active_operation.disk_post_processing.title", "Other"),
              "Other");
    EXPECT_EQ(LocalizationLookup("en").localizedString("common.ready", "Ready"), "Ready");
    // One key, two English texts: the card's badge and the status line's sentence.
    EXPECT_EQ(LocalizationLookup("de").localizedString("common.ready", "Ready"), "Bereit");
    EXPECT_EQ(LocalizationLookup("de").localizedString("common.ready", "Ready."), "Bereit.");
    // A key that is a sentence of its own.
    EXPECT_EQ(LocalizationLookup("de").localizedString("No scan snapshot", "No scan snapshot"),
              "Kein Scan-Snapshot");
}

// Sizes take their words from the interface language's catalogue, and follow a switch at once.
TEST(LocalizationLookupTests, ByteCountsAreWrittenWithTheLanguagesOwnWords) {
    struct Case {
        std::string language;
        std::int64_t bytes;
        std::string expected;
    };
    // Units are decimal, so 1,500,000 bytes are 1.5 MB, and a no-break space keeps number and unit
    // on one line. The Russian rows cover its plural forms: 21 takes the singular, 22 the form for
    // few, 25 the form for many.
    const Case cases[] = {
        {"en", 0, "Zero\u00a0KB"},
        {"en", 1, "1\u00a0byte"},
        {"en", 22, "22\u00a0bytes"},
        // Every language but English writes a zero size as a number with its unit.
        {"de", 0, "0\u00a0KB"},
        {"es", 0, "0\u00a0KB"},
        {"fr", 0, "0\u00a0Ko"},
        {"nl", 0, "0\u00a0KB"},
        {"pt-BR", 0, "0\u00a0KB"},
        {"ja", 0, "0\u00a0KB"},
        {"ko", 0, "0\u00a0KB"},
        {"zh-Hans", 0, "0\u00a0KB"},
        {"de", 1, "1\u00a0Byte"},
        {"de", 1'500'000, "1,5\u00a0MB"},
        {"fr", 1, "1\u00a0octet"},
        {"fr", 1'500'000, "1,5\u00a0Mo"},
        {"ru", 0, "0\u00a0КБ"},
        {"ru", 21, "21\u00a0байт"},
        {"ru", 22, "22\u00a0байта"},
        {"ru", 25, "25\u00a0байт"},
        {"ru", 1'234'567'890, "1,23\u00a0ГБ"},
        {"ja", 22, "22\u00a0バイト"},
    };
    LocalizationLookup lookup("en");
    for (const auto& [language, bytes, expected] : cases) {
        // One lookup serves all rows, so a locale or unit words left over from the previous row
        // would fail the next.
        lookup.applyInterfaceLanguage(language);
        EXPECT_EQ(fileByteCountFormatter(bytes, lookup.interfaceLocale()), expected) << language;
    }
    EXPECT_EQ(fileByteCountFormatter(0, LocalizationLookup("ru_RU").interfaceLocale()),
              "0\u00a0КБ");
    EXPECT_EQ(catalogueByteUnitWords(emptyLocalizationCatalogue()), ByteUnitWords::english());
}

TEST(LocalizationLookupTests, SettingsInWholeMegabytesUseTheLanguagesUnit) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"en", "1,000\u00a0MB"}, {"ru", "1\u00A0000\u00a0МБ"}, {"fr", "1\u202F000\u00a0Mo"}};
    for (const auto& [language, expected] : cases)
        EXPECT_EQ(wholeMegabytesText(1000, LocalizationLookup(language).interfaceLocale()),
                  expected)
            << language;
}

TEST(StatusTextTests, CountsAreGroupedInTheInterfaceLocale) {
    LocalizationLookup lookup("en_US", greetingTables);
    EXPECT_EQ(permissionsStatusSummaryText(lookup, 1234, 1, 0, 2),
              "Accessible 1,234 · Needs attention 1 · Supplemental 0 · Missing 2");
    EXPECT_EQ(diffReadyStatusText(lookup, 12, "+1.5\u00a0GB"),
              "Diff ready: 12 changes, net +1.5\u00a0GB.");
    EXPECT_EQ(diffReadyStatusText(lookup, 1, "0\u00a0bytes"),
              "Diff ready: 1 change, net 0\u00a0bytes.");
    // The German table holds just "greeting", so the sentence stays English while its number
    // follows the German locale.
    lookup.applyInterfaceLanguage("de");
    EXPECT_EQ(snapshotCapturedStatusText(lookup, "Home", 1234567),
              "Snapshot captured: Home (1.234.567 footprint entries).");
}

const LocalizationTable& pluralTables(std::string_view code) {
    // The "broken" pattern never closes its braces and has no other branch, so it cannot be
    // parsed.
    static const LocalizationTable russian{
        {"items", "{count, plural, one {# элемент} few {# элемента} many {# элементов} other "
                  "{# элемента}}"},
        {"broken", "{count, plural, one {# сломан"}};
    static const LocalizationTable none;
    return code == "ru" ? russian : none;
}

// The exact =1 is needed because this English text may be formatted under another language's
// plural rules. With the keyword one, French would give "0 item", and Japanese, which has no such
// category, "1 items".
constexpr std::string_view itemsPattern = "{count, plural, =1 {# item} other {# items}}";

TEST(PluralTextTests, EachLanguageTakesItsOwnPluralForms) {
    struct Case {
        std::int64_t count;
        std::string english;
        std::string russian;
    };
    // Russian goes by the last digits, not by size: 21 is singular like 1, yet 12 takes the form
    // for many although 2 takes the one for few.
    const Case cases[]{
        {0, "0 items", "0 элементов"},
        {1, "1 item", "1 элемент"},
        {2, "2 items", "2 элемента"},
        {5, "5 items", "5 элементов"},
        {21, "21 items", "21 элемент"},
        {12, "12 items", "12 элементов"},
        {7000, "7,000 items", "7\u00a0000 элементов"},
    };
    LocalizationLookup english("en_US", pluralTables);
    LocalizationLookup russian("ru_RU", pluralTables);
    for (const Case& c : cases) {
        EXPECT_EQ(pluralText(english, "items", itemsPattern, c.count), c.english);
        EXPECT_EQ(pluralText(russian, "items", itemsPattern, c.count), c.russian) << c.count;
    }
}

TEST(PluralTextTests, EnglishTextsKeepTheirSingularUnderAnyLocaleAndLeaveFormatsToTheCaller) {
    // Japanese has no singular of its own and no table here, French counts 0 as singular.
    for (const char* identifier : {"ja_JP", "fr_FR"}) {
        LocalizationLookup lookup(identifier, pluralTables);
        EXPECT_EQ(pluralText(lookup, "items", itemsPattern, 1), "1 item") << identifier;
        EXPECT_EQ(pluralText(lookup, "items", itemsPattern, 0), "0 items") << identifier;
    }
    LocalizationLookup english("en_US", pluralTables);
    // Each placeholder picks its branch from its own argument: 3 takes other, 1 takes =1. The %@
    // passes through untouched for the caller to fill.
    EXPECT_EQ(pluralText(english, "pair",
                         "{added, plural, =1 {# added} other {# added}}, "
                         "{skipped, plural, =1 {# skip} other {# skips}} in %@",
                         {{"added", 3}, {"skipped", 1}}),
              "3 added, 1 skip in %@");
}

TEST(PluralTextTests, ABrokenTranslationFallsBackToTheDefault) {
    LocalizationLookup russian("ru", pluralTables);
    EXPECT_EQ(pluralText(russian, "broken", itemsPattern, 2), "2 items");
}

} // namespace
} // namespace kelvane
