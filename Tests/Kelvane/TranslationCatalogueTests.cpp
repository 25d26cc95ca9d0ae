/*
 * Checks that the texts the code passes to its lookups and the PO catalogues of the translations
 * folder agree. The real sources are scanned into pairs of key and English, the catalogues are
 * read, and the comparing functions return their faults as strings, so that each fault becomes a
 * test failure of its own. Other tests feed planted sources or hand-built catalogues to the same
 * functions, to show that a fault is found and how it is worded. The tests share no state: each
 * scans or reads afresh what it needs, so their order does not matter.
 */
#include "DevProfiles/DevProfileID.h"
#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationCatalogue.h"
#include "Kelvane/SourceFiles.h"
#include "Kelvane/TranslationCatalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace kelvane::testing {
namespace {

// The path runs through the Sources folder ("Tests/../Sources/../translations" without the
// environment variable), so it is relative to the working directory unless the variable gives an
// absolute path.
std::filesystem::path translationsFolder() {
    return sourcesFolder() / ".." / "translations";
}

// The catalogue of each language besides English, with what reading it found wrong.
struct TranslatedCatalogue {
    // The code as supportedInterfaceLanguageCodes spells it, which is also the stem of the
    // language's .po, .md and .qm files.
    std::string language;
    Catalogue catalogue;
    // One message per line the reader could not parse. A file that cannot be opened reads as empty
    // text and adds nothing here; it shows as a catalogue without header or entries.
    std::vector<std::string> errors;
};

std::vector<TranslatedCatalogue> translatedCatalogues() {
    std::vector<TranslatedCatalogue> catalogues;
    for (const std::string_view code : supportedInterfaceLanguageCodes) {
        if (code == "en")
            continue;
        // The reference stays valid because nothing is appended to the vector while it is in use;
        // the reader writes its errors straight into the stored element.
        TranslatedCatalogue& read = catalogues.emplace_back();
        read.language = std::string(code);
        read.catalogue = readCatalogue(translationsFolder() / (read.language + ".po"), read.errors);
    }
    return catalogues;
}

// Matches a fragment, not the whole message, so a test pins only the part of the wording it cares
// about.
bool mentions(const std::vector<std::string>& faults, const std::string& fragment) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
        return fault.find(fragment) != std::string::npos;
    });
}

TEST(TranslationCatalogueTests, TheScanFindsTheLookupsAndTablesOfTheCodeAndNoDiagnostics) {
    const std::vector<SourceText> texts = scanSourceTexts(sourcesFolder());
    // Key and English must match in the same scanned text; the right key with another default does
    // not count.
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
    // Without its placeholder "+%lld" is a bare "+", with no letter left to translate, so the scan
    // drops it.
    EXPECT_FALSE(has("+%lld", "+%lld"));
    // Keys under "runtime." and the one-word category of a breadcrumb have the shape of a key with
    // its default, yet no user reads them; one found here means the diagnostics filter let it
    // through.
    for (const SourceText& text : texts) {
        EXPECT_FALSE(text.key.starts_with("runtime.")) << text.site;
        EXPECT_NE(text.english, "state") << text.site;
    }
}

// The key families the code builds at run time, with their members as the code makes them.
std::map<std::string, std::vector<std::string>> registeredKeyFamilies() {
    // Each family is named by its prefix with the closing dot, exactly as the scan captures it
    // from the literal before the "+"; hiddenKeyFaults looks it up by that string.
    std::map<std::string, std::vector<std::string>> families;
    for (const DevProfileID id : allCases<DevProfileID>()) {
        families["dev_profile.title."].push_back(titleLocalizationKey(id));
        // A profile without guidance has no key, so it adds no member and no literal is asked for
        // it.
        if (const auto guidance = guidanceLocalizationKey(id))
            families["dev_profile.guidance."].push_back(*guidance);
    }
    return families;
}

// A key built at run time or looked up with its default kept elsewhere has a literal key and
// default in a table of the code, which the catalogue check sees.
TEST(TranslationCatalogueTests, EveryKeyBuiltAtRunTimeOrLookedUpAwayFromItsDefaultIsInATable) {
    const HiddenKeys hidden = scanHiddenKeys(sourcesFolder());
    // With no families found, the loop below would have no built key to check and could pass
    // without testing anything.
    EXPECT_FALSE(hidden.builtFamilies.empty());
    for (const std::string& fault :
         hiddenKeyFaults(hidden, scanSourceTexts(sourcesFolder()), registeredKeyFamilies()))
        ADD_FAILURE() << fault;
}

// The planted file holds a family nobody registered, a default kept in a variable, and a
// registered family of which only "planted.known.one" has a literal in the table. The third is
// wrapped in std::string, the other form of joining the scan has to recognise.
TEST(TranslationCatalogueTests, APlantedRunTimeKeyOrDetachedDefaultIsNamed) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "planted-run-time-keys";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the scan reads it.
    std::ofstream(folder / "Planted.cpp")
        << "std::string a(Lookup& lookup, const std::string& name) {\n"
           "    return lookup.localizedString(\"planted.family.\" + name, \"Planted\");\n"
           "}\n"
           "std::string b(Lookup& lookup, const Texts& texts) {\n"
           "    return lookup.localizedString(\"planted.detached\", texts.planted);\n"
           "}\n"
           "std::string c(Lookup& lookup, const std::string& name) {\n"
           "    return lookup.localizedString(std::string(\"planted.known.\") + name, name);\n"
           "}\n"
           "const Row rows[] = {{\"planted.known.one\", \"One\"}};\n";
    const HiddenKeys hidden = scanHiddenKeys(folder);
    const std::vector<std::string> faults =
        hiddenKeyFaults(hidden, scanSourceTexts(folder),
                        {{"planted.known.", {"planted.known.one", "planted.known.two"}}});
    EXPECT_TRUE(
        mentions(faults, "\"planted.family.…\" of Planted.cpp:2 builds its key at run time"));
    EXPECT_TRUE(mentions(faults, "\"planted.detached\" of Planted.cpp:5 keeps its default away"));
    EXPECT_TRUE(mentions(faults, "\"planted.known.two\", built at Planted.cpp:8, has no literal"));
    // The exact count shows that "planted.known.one", which has its literal, is not reported along
    // with its sibling.
    EXPECT_EQ(faults.size(), 3u);
    // EXPECT checks let the test run on after a failure, so the folder is removed then too.
    std::filesystem::remove_all(folder);
}

// Every interface language besides English (whose texts are the code's defaults) has a PO file
// with its header, holding every text the code passes to the lookup, translated, and nothing
// else; and the build compiled it into a catalogue the application loads.
TEST(TranslationCatalogueTests, EveryCatalogueHoldsEveryTextOfTheCodeTranslatedAndNoOther) {
    const std::vector<SourceText> texts = scanSourceTexts(sourcesFolder());
    // A floor for the scan itself: if its patterns stopped matching the code, nearly every
    // catalogue entry would be reported as unused, so the test stops here instead.
    ASSERT_GT(texts.size(), 1000u);
    // The binding is not const because the header is a map read with operator[], which inserts an
    // empty string for a missing field; a missing field and a blank one therefore fail alike.
    for (auto& [language, catalogue, errors] : translatedCatalogues()) {
        // The message after the check is evaluated only when the check fails, so front() is not
        // reached with an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_FALSE(catalogue.header["Language"].empty()) << language;
        EXPECT_FALSE(catalogue.header["Plural-Forms"].empty()) << language;
        EXPECT_EQ(catalogue.header["Content-Type"], "text/plain; charset=UTF-8") << language;
        const std::vector<std::string> faults = catalogueFaults(catalogue, texts);
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
        // Empty when the glossary is missing or has no such line. That has to fail by itself,
        // because informalAddressFaults returns no faults for any address other than "formal".
        const std::string address =
            glossaryFormOfAddress(translationsFolder() / "glossary" / (language + ".md"));
        EXPECT_FALSE(address.empty()) << language << "'s glossary names no form of address";
        for (const std::string& fault : informalAddressFaults(catalogue, address))
            ADD_FAILURE() << fault;

        // This reads the built .qm file, not the PO source, so the catalogues must have been
        // compiled and put in the installed folder before the test runs.
        EXPECT_NE(CompiledLocalizationCatalogue::load(installedLocalizationCatalogueFolder() /
                                                      (language + ".qm")),
                  nullptr)
            << language;
    }
}

// A screen goes by one name: a text that leads there, or says where items come from, calls it by
// the name the tab or sidebar shows ("Grote bestanden", "Dev-opschoning"), never by another
// ("Grootste", "Ontwikkelaarsopschoning").
TEST(TranslationCatalogueTests, TextsThatNameAScreenCallItByItsOwnName) {
    struct Screen {
        // The text of this key is the reference, taken anew in each language, English included.
        std::string nameKey;
        // Texts that are the name alone, and sentences that hold it.
        std::vector<std::string> titles;
        // Here the name may stand anywhere in the text, in its plain form or in one of the
        // declined ones.
        std::vector<std::string> sentences;
        // The forms a language declines the name into inside a sentence.
        std::map<std::string, std::vector<std::string>> declinedNames;
    };
    // The declined forms loosen only the check of the sentences; the Russian titles must still
    // equal the undeclined name.
    const std::vector<Screen> screens{
        {"workspace.largest",
         {"home.first_run.result.card.largest.title", "home.first_run.result.open_largest",
          "home.first_run.preview.largest.title"},
         {"collector.bridge.message.empty", "collector.bridge.message.ready",
          "collector.drop_hint.default", "home.first_run.checklist.review.title",
          "home.first_run.step.review.title", "home.first_run.recommendation.message.home"},
         {{"ru", {"Больших файлов"}}}},
        {"sidebar.destination.dev_cleanup.title",
         {"home.quick_action.dev_cleanup.title", "home.first_run.result.card.dev_cleanup.title",
          "home.first_run.result.open_dev_cleanup", "home.first_run.preview.dev_cleanup.title"},
         {"home.dev_profiles.title", "home.dev_profiles.open_button",
          "home.quick_actions.message.secondary_only"},
         {{"ru", {"Очистку для разработчиков", "Очистки для разработчиков"}}}},
    };
    // Language, then key, then text. A key scanned with two different defaults keeps the last one,
    // since the pairs are reduced to their keys here.
    std::map<std::string, std::map<std::string, std::string>> textsByLanguage;
    for (const SourceText& text : scanSourceTexts(sourcesFolder()))
        textsByLanguage["en"][text.key] = text.english;
    for (const auto& [language, catalogue, errors] : translatedCatalogues()) {
        ASSERT_TRUE(errors.empty()) << errors.front();
        for (const CatalogueEntry& entry : catalogue.entries)
            textsByLanguage[language][entry.key] = entry.translation;
    }
    // The texts are not const because operator[] is used to read them: an unknown key yields an
    // empty text, which differs from the name and cannot contain it, so a missing key fails under
    // its own name.
    for (const Screen& screen : screens)
        for (auto& [language, texts] : textsByLanguage) {
            SCOPED_TRACE(language + " " + screen.nameKey);
            std::vector<std::string> names{texts[screen.nameKey]};
            // An empty name would be found in every sentence and make the search below pass idly,
            // so the test stops on one.
            ASSERT_FALSE(names.front().empty());
            for (const std::string& key : screen.titles)
                EXPECT_EQ(texts[key], names.front()) << key;
            // Added only after the titles have been compared; the undeclined name stays at the
            // front.
            if (const auto declined = screen.declinedNames.find(language);
                declined != screen.declinedNames.end())
                names.insert(names.end(), declined->second.begin(), declined->second.end());
            for (const std::string& key : screen.sentences)
                EXPECT_TRUE(std::ranges::any_of(names,
                                                [&](const std::string& name) {
                                                    return texts[key].find(name) !=
                                                           std::string::npos;
                                                }))
                    << key << ": " << texts[key];
        }
}

// A screen's English name left inside a translated text ("профили Dev Cleanup") names a screen
// the sidebar and tabs of that language never show.
TEST(TranslationCatalogueTests, NoTranslationLeavesAScreensEnglishName) {
    // Every "workspace." key counts as a screen's name, but of the sidebar destinations only the
    // titles do, since other keys of that group may hold longer texts.
    const auto isScreenName = [](const std::string& key) {
        return key.starts_with("workspace.") ||
               (key.starts_with("sidebar.destination.") && key.ends_with(".title"));
    };
    // In the default "C" locale only ASCII letters count, so the bytes of a Cyrillic word beside
    // an English name do not hide it. The cast is needed because isalpha is undefined for negative
    // values.
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const auto& [code, catalogue, errors] : translatedCatalogues()) {
        ASSERT_TRUE(errors.empty()) << errors.front();
        for (const CatalogueEntry& screen : catalogue.entries) {
            // Where a language keeps the English name, that name is what the screen shows, and
            // finding it in a text is right.
            if (!isScreenName(screen.key) || screen.translation == screen.english)
                continue;
            // Looks at every occurrence, since an early one may be part of a longer word and a
            // later one stand alone.
            for (const CatalogueEntry& entry : catalogue.entries)
                for (std::size_t at = entry.translation.find(screen.english);
                     at != std::string::npos; at = entry.translation.find(screen.english, at + 1)) {
                    const std::size_t end = at + screen.english.size();
                    // "Reports" counts in "Reports." but not in "Reportsordner", where a letter
                    // follows at once. The tests for the start and end of the text come first, so
                    // no character outside it is read.
                    const bool wholeWords =
                        (at == 0 || !isLetter(entry.translation[at - 1])) &&
                        (end == entry.translation.size() || !isLetter(entry.translation[end]));
                    EXPECT_FALSE(wholeWords) << code << ":" << entry.line << ": \"" << entry.key
                                             << "\": " << entry.translation;
                }
        }
    }
}

// The Japanese glossary writes フォルダー, コンピューター, ユーザー and マネージャー with the long
// mark; the short form beside it on one screen reads as two words for one thing.
TEST(TranslationCatalogueTests, TheJapaneseCatalogueWritesTheGlossarysLongMarkWords) {
    std::vector<std::string> errors;
    const Catalogue japanese = readCatalogue(translationsFolder() / "ja.po", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // One character but three bytes in UTF-8, which is why the comparison below goes by its size.
    const std::string longMark = "ー";
    // Each short form is also the beginning of the long one, so the search finds both and the
    // check is on what follows. At the very end of a text nothing follows, the comparison is with
    // an empty string, and the check fails as it should.
    for (const std::string shortForm : {"フォルダ", "コンピュータ", "ユーザ", "マネージャ"})
        for (const CatalogueEntry& entry : japanese.entries)
            for (std::size_t at = entry.translation.find(shortForm); at != std::string::npos;
                 at = entry.translation.find(shortForm, at + shortForm.size()))
                EXPECT_EQ(
                    entry.translation.compare(at + shortForm.size(), longMark.size(), longMark), 0)
                    << "ja:" << entry.line << ": \"" << entry.key << "\": " << entry.translation;
}

// Labels draw plain text, so a back-tick meant to mark code would show as it is.
TEST(TranslationCatalogueTests, NoTextOfTheCodeOrOfACatalogueCarriesCodeMarks) {
    for (const SourceText& text : scanSourceTexts(sourcesFolder()))
        EXPECT_EQ(text.english.find('`'), std::string::npos) << text.site << ": " << text.english;
    // The English of an entry is not searched again, since the defaults in the code were checked
    // above.
    for (const auto& [code, catalogue, errors] : translatedCatalogues()) {
        EXPECT_TRUE(errors.empty()) << errors.front();
        for (const CatalogueEntry& entry : catalogue.entries)
            EXPECT_EQ(entry.translation.find('`'), std::string::npos)
                << code << " " << entry.key << ": " << entry.translation;
    }
}

// Each planted entry but "a.title" has one fault: "a.moved" has one "%@" where the English has
// two, "a.files" has no "many" form, "a.gone" is in no source text, and "a.missing" has no entry
// at all.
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
    // The count also shows that the correct "a.title" is not reported and that "a.files" gives one
    // fault only, its message being valid apart from the absent form.
    EXPECT_EQ(faults.size(), 4u);

    // All four forms are present now, but the brace that closes the argument is gone, so only the
    // parse by ICU can tell.
    russian.entries[2].translation = "{count, plural, one {# файл} few {# файла} many {# файлов} "
                                     "other {# файла}";
    EXPECT_TRUE(mentions(catalogueFaults(russian, texts), "is no valid plural message"));
}

TEST(TranslationCatalogueTests, AnInformalAddressIsNamedWhereTheGlossaryAsksForTheFormalOne) {
    // Builds a catalogue of one entry. The 7 is its line number, which has to come back in the
    // message.
    const auto faultsOf = [](const std::string& language, const std::string& translation,
                             std::string_view address = "formal") {
        return informalAddressFaults({language, {}, {{"a.hint", "Hint", translation, 7}}}, address);
    };
    // Most texts are caught by a pronoun, the second German one only by "Warte" at the start of a
    // sentence. The first German one has both "Lass" and "du" and still gives a single fault, as
    // each entry is reported once.
    const std::vector<std::pair<std::string, std::string>> informal{
        {"de", "Lass nur die Archive ausgewählt, die du entfernen möchtest."},
        {"de", "Die Liste wird erstellt. Warte, bis sie gefüllt ist."},
        {"es", "Revisa la lista de abajo y ejecuta la prueba."},
        {"es", "Tu cuenta de usuario no puede escribir ahí."},
        {"nl", "Kies de AVD's die je wilt verwijderen."},
        {"ru", "Выберите папку, которую ты хочешь проверить."},
        {"fr", "Choisis le dossier que tu veux analyser."},
        {"zh-Hans", "你的账户可能无法移除此文件。"},
    };
    for (const auto& [language, translation] : informal) {
        const std::vector<std::string> faults = faultsOf(language, translation);
        ASSERT_EQ(faults.size(), 1u) << language << ": " << translation;
        EXPECT_TRUE(faults.front().starts_with(language + ":7: \"a.hint\" (\"Hint\") speaks "
                                                          "informally"))
            << faults.front();
    }
    // Near misses: "Lassen" and "Revise" are the formal imperatives beside "Lass" and "Revisa",
    // and "Guarda" opens a sentence as a verb that is not in the list.
    const std::vector<std::pair<std::string, std::string>> formal{
        {"de", "Lassen Sie nur die Archive ausgewählt, die Sie entfernen möchten."},
        {"es", "Revise la lista de abajo. Guarda cookies de navegador."},
        {"nl", "Kies de AVD's die u wilt verwijderen."},
        {"ru", "Выберите папку, которую вы хотите проверить."},
        {"zh-Hans", "您的账户可能无法移除此文件。"},
    };
    for (const auto& [language, translation] : formal)
        EXPECT_TRUE(faultsOf(language, translation).empty()) << language << ": " << translation;
    // The text is plainly informal, but an address other than "formal" switches the check off.
    EXPECT_TRUE(faultsOf("de", "Wähle, was du entfernen möchtest.", "polite").empty());
}

TEST(TranslationCatalogueTests, PlaceholdersAndPluralFormsAreReadByKind) {
    // Position and precision are dropped: "%2$lld" counts as "lld" and "%1$.2f" as "f", while "%%"
    // is a printed percent sign and counts as nothing.
    EXPECT_EQ(placeholderKinds("%@ of %2$lld at 50%% and %1$.2f"),
              (std::map<std::string, int>{{"@", 1}, {"lld", 1}, {"f", 1}}));
    // Two arguments in one text are kept apart, and the "{b}" nested in a form is passed over
    // rather than taken for a selector.
    EXPECT_EQ(
        pluralSelectors("{done, plural, other {#}} / {total, plural, =1 {# a {b}} other {#}}"),
        (std::map<std::string, std::set<std::string>>{{"done", {"other"}},
                                                      {"total", {"=1", "other"}}}));
    // Russian says 1 with "one", 2 with "few" and 5 with "many"; "other" is in the set for every
    // language.
    EXPECT_EQ(pluralCategoriesNeeded("ru"), (std::set<std::string>{"one", "few", "many", "other"}));
    EXPECT_EQ(pluralCategoriesNeeded("ja"), (std::set<std::string>{"other"}));
    EXPECT_EQ(pluralCategoriesNeeded("de"), (std::set<std::string>{"one", "other"}));
}

} // namespace
} // namespace kelvane::testing
