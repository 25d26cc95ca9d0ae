/*
 * Checks that Qt's built-in dialog texts follow the language of a LocalizationLookup. The tests
 * cover the catalogue name chosen for a language code, switching while the translation object
 * lives, and a folder without catalogues.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QtDialogTranslation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

namespace kelvane {
namespace {

TEST(QtDialogTranslationTests, EachInterfaceLanguageNamesQtsCatalogue) {
    // The region is kept for pt-BR but dropped for ru_RU, and zh-Hans maps to a region code.
    // English and an empty code need no catalogue.
    const std::vector<std::pair<std::string, std::optional<QString>>> cases{
        {"en", std::nullopt},      {"de", "qtbase_de"},         {"ja", "qtbase_ja"},
        {"pt-BR", "qtbase_pt_BR"}, {"zh-Hans", "qtbase_zh_CN"}, {"ru_RU", "qtbase_ru"},
        {"", std::nullopt},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(QtDialogTranslation::catalogueName(code), name) << code;
}

// The file dialog's "File name:" label, as Qt writes it.
QString fileNameLabel() {
    // The text is looked up anew on each call, so it shows the translators installed at that
    // moment.
    return QCoreApplication::translate("QFileDialog", "File &name:");
}

TEST(QtDialogTranslationTests, QtsOwnTextsFollowTheInterfaceLanguage) {
    const QString folder = QtDialogTranslation::installedFolder();
    ASSERT_TRUE(QFile::exists(folder + "/qtbase_de.qm"))
        << "Qt's translations are not installed in " << folder.toStdString();
    LocalizationLookup lookup("de_DE");
    QtDialogTranslation translation(lookup, folder);
    EXPECT_TRUE(translation.isInstalled());
    EXPECT_EQ(fileNameLabel(), QStringLiteral("Datei&name:"));

    // Pending events are processed after each switch, before the result is read.
    lookup.applyInterfaceLanguage("en");
    QCoreApplication::processEvents();
    EXPECT_FALSE(translation.isInstalled());
    EXPECT_EQ(fileNameLabel(), QStringLiteral("File &name:"));

    lookup.applyInterfaceLanguage("ru");
    QCoreApplication::processEvents();
    EXPECT_TRUE(translation.isInstalled());
    EXPECT_NE(fileNameLabel(), QStringLiteral("File &name:"));
}

TEST(QtDialogTranslationTests, AMissingCatalogueLeavesQtsEnglish) {
    LocalizationLookup lookup("de_DE");
    const QtDialogTranslation translation(lookup, QStringLiteral("/nonexistent"));
    EXPECT_FALSE(translation.isInstalled());
    EXPECT_EQ(fileNameLabel(), QStringLiteral("File &name:"));
}

} // namespace
} // namespace kelvane
