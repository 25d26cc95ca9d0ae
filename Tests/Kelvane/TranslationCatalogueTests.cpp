#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationCatalogue.h"
#include "Kelvane/SourceFiles.h"
#include "Kelvane/TranslationCatalogues.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane::testing {
namespace {

std::filesystem::path translationsFolder() {
    return sourcesFolder() / ".." / "translations";
}

bool mentions(const std::vector<std::string>& faults, const std::string& fragment) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
        return fault.find(fragment) != std::string::npos;
    });
}

TEST(TranslationCatalogueTests, TheScanFindsTheLookupsAndTablesOfTheCodeAndNoDiagnostics) {
    const std::vector<SourceText> texts = scanSourceTexts(sourcesFolder());
    const auto has = [&](const std::string& key, const std::string& english) {
        return std::any_of(texts.begin(), texts.end(), [&](const SourceText& text) {
            return text.key == key && text.english == english;
        });
    };
    EXPECT_TRUE(has("workspace.reports", "Reports"));
    EXPECT_TRUE(has("collector.status.empty", "Collector is empty."));
    // Adjacent literals read as one, escapes as the compiler reads them.
    EXPECT_TRUE(has("reports.duplicates.location.subtitle",
                    "{groups, plural, =1 {# group} other {# groups}} \u00b7 {files, plural, =1 "
                    "{# file} other {# files}}"));
    // A key that is a sentence of its own, its call spread over lines; a key of mere
    // placeholders has nothing to translate.
    EXPECT_TRUE(has("For current folder, items smaller than %@ MB (%@) are grouped or hidden.",
                    "For current folder, items smaller than %@ are grouped or hidden."));
    EXPECT_TRUE(has("No scan snapshot", "No scan snapshot"));
    EXPECT_FALSE(has("+%lld", "+%lld"));
    for (const SourceText& text : texts) {
        EXPECT_FALSE(text.key.starts_with("runtime.")) << text.site;
        EXPECT_NE(text.english, "state") << text.site;
    }
}

// Every interface language besides English (whose texts are the code's defaults) has a PO file
// with its header, holding every text the code passes to the lookup, translated, and nothing
// else; and the build compiled it into a catalogue the application loads.
TEST(TranslationCatalogueTests, EveryCatalogueHoldsEveryTextOfTheCodeTranslatedAndNoOther) {
    const std::vector<SourceText> texts = scanSourceTexts(sourcesFolder());
    ASSERT_GT(texts.size(), 1000u);
    for (const std::string_view code : supportedInterfaceLanguageCodes) {
        if (code == "en")
            continue;
        const std::string language(code);
        std::vector<std::string> errors;
        Catalogue catalogue = readCatalogue(translationsFolder() / (language + ".po"), errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_FALSE(catalogue.header["Language"].empty()) << language;
        EXPECT_FALSE(catalogue.header["Plural-Forms"].empty()) << language;
        EXPECT_EQ(catalogue.header["Content-Type"], "text/plain; charset=UTF-8") << language;
        const std::vector<std::string> faults = catalogueFaults(catalogue, texts);
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;

        EXPECT_NE(CompiledLocalizationCatalogue::load(installedLocalizationCatalogueFolder() /
                                                      (language + ".qm")),
                  nullptr)
            << language;
    }
}

// Labels draw plain text, so a back-tick meant to mark code would show as it is.
TEST(TranslationCatalogueTests, NoTextOfTheCodeOrOfACatalogueCarriesCodeMarks) {
    for (const SourceText& text : scanSourceTexts(sourcesFolder()))
        EXPECT_EQ(text.english.find('`'), std::string::npos) << text.site << ": " << text.english;
    for (const std::string_view code : supportedInterfaceLanguageCodes) {
        if (code == "en")
            continue;
        std::vector<std::string> errors;
        const Catalogue catalogue =
            readCatalogue(translationsFolder() / (std::string(code) + ".po"), errors);
        for (const CatalogueEntry& entry : catalogue.entries)
            EXPECT_EQ(entry.translation.find('`'), std::string::npos)
                << code << " " << entry.key << ": " << entry.translation;
    }
}

TEST(TranslationCatalogueTests, APlantedMissingKeyWrongPlaceholderOrMissingPluralFormIsNamed) {
    const std::string files = "{count, plural, =1 {# file} other {# files}}";
    const std::vector<SourceText> texts{
        {"a.title", "Title", "A.cpp:1"},
        {"a.moved", "Moved %@ to %@", "A.cpp:2"},
        {"a.files", files, "A.cpp:3"},
        {"a.missing", "Missing", "A.cpp:4"},
    };
    Catalogue russian{
        "ru",
        {},
        {
            {"a.title", "Title", "Заголовок", 1},
            {"a.moved", "Moved %@ to %@", "Перемещено %@", 2},
            {"a.files", files, "{count, plural, one {# файл} few {# файла} other {# файлов}}", 3},
            {"a.gone", "Gone", "Нет", 4},
        }};
    const std::vector<std::string> faults = catalogueFaults(russian, texts);
    EXPECT_TRUE(mentions(faults, "\"a.missing\" (\"Missing\") of A.cpp:4 is missing"));
    EXPECT_TRUE(mentions(faults, "\"a.moved\" (\"Moved %@ to %@\") has other placeholders"));
    EXPECT_TRUE(mentions(faults, "\"a.files\"")) << "many is missing";
    EXPECT_TRUE(mentions(faults, "lacks the plural form \"many\" of \"count\""));
    EXPECT_TRUE(mentions(faults, "\"a.gone\" (\"Gone\") is used by no code"));
    EXPECT_EQ(faults.size(), 4u);

    russian.entries[2].translation = "{count, plural, one {# файл} few {# файла} many {# файлов} "
                                     "other {# файла}";
    EXPECT_TRUE(mentions(catalogueFaults(russian, texts), "is no valid plural message"));
}

TEST(TranslationCatalogueTests, PlaceholdersAndPluralFormsAreReadByKind) {
    EXPECT_EQ(placeholderKinds("%@ of %2$lld at 50%% and %1$.2f"),
              (std::map<std::string, int>{{"@", 1}, {"lld", 1}, {"f", 1}}));
    EXPECT_EQ(
        pluralSelectors("{done, plural, other {#}} / {total, plural, =1 {# a {b}} other {#}}"),
        (std::map<std::string, std::set<std::string>>{{"done", {"other"}},
                                                      {"total", {"=1", "other"}}}));
    EXPECT_EQ(pluralCategoriesNeeded("ru"), (std::set<std::string>{"one", "few", "many", "other"}));
    EXPECT_EQ(pluralCategoriesNeeded("ja"), (std::set<std::string>{"other"}));
    EXPECT_EQ(pluralCategoriesNeeded("de"), (std::set<std::string>{"one", "other"}));
}

} // namespace
} // namespace kelvane::testing
