#include "Kelvane/DesignSystem/InterfaceFont.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

struct FamilyCase {
    const char* code;
    QStringList installed;
    QStringList expected;
};

TEST(InterfaceFontTests, EachCjkLanguageWritesInItsOwnScriptsFaceBehindTheDesktopFamily) {
    // The fonts of a pristine set-up, of a machine without the set-up's CJK faces (as this
    // one has: a Korean face and a fallback that covers Han and kana), and of one with none.
    const QStringList full{"DejaVu Sans",      "Noto Sans CJK JP", "Noto Sans CJK KR",
                           "Noto Sans CJK SC", "NanumGothic",      "Droid Sans Fallback"};
    const QStringList withoutNoto{"DejaVu Sans", "NanumGothic", "NanumBarunGothic",
                                  "Droid Sans Fallback"};
    const QStringList latinOnly{"DejaVu Sans"};
    const std::vector<FamilyCase> cases{
        {"ja", full, {"Cantarell", "Noto Sans CJK JP", "Droid Sans Fallback"}},
        {"ko", full, {"Cantarell", "Noto Sans CJK KR", "NanumGothic", "Droid Sans Fallback"}},
        {"zh-Hans", full, {"Cantarell", "Noto Sans CJK SC", "Droid Sans Fallback"}},
        // Never the Korean face's Hanja for Japanese or Chinese.
        {"ja", withoutNoto, {"Cantarell", "Droid Sans Fallback"}},
        {"zh-Hans", withoutNoto, {"Cantarell", "Droid Sans Fallback"}},
        {"ko",
         withoutNoto,
         {"Cantarell", "NanumGothic", "NanumBarunGothic", "Droid Sans Fallback"}},
        {"ja", latinOnly, {"Cantarell"}},
        {"ko", {"nanumgothic"}, {"Cantarell", "NanumGothic"}},
        {"de", full, {"Cantarell"}},
        {"ru", full, {"Cantarell"}},
    };
    for (const FamilyCase& familyCase : cases)
        EXPECT_EQ(interfaceFontFamilies(familyCase.code, "Cantarell", familyCase.installed),
                  familyCase.expected)
            << familyCase.code << " " << familyCase.installed.join(", ").toStdString();
}

bool fontconfigListsFace(const char* family, const char* language) {
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (language != nullptr)
        FcPatternAddString(query, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcObjectSet* file = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* faces = FcFontList(nullptr, query, file);
    const bool listed = faces != nullptr && faces->nfont > 0;
    if (faces != nullptr)
        FcFontSetDestroy(faces);
    FcObjectSetDestroy(file);
    FcPatternDestroy(query);
    return listed;
}

// What Qt needs to keep one engine of a face for kanji, kana and punctuation alike. Droid Sans
// Fallback has no Latin letters, so fontconfig alone does not list it for English.
TEST(InterfaceFontTests, EveryInstalledCjkFaceIsListedAsWritingEnglishOnceShared) {
    shareScriptFaceEnginesAmongScripts();
    for (const char* family : {"Droid Sans Fallback", "NanumGothic", "Noto Sans CJK JP"}) {
        if (fontconfigListsFace(family, nullptr)) {
            EXPECT_TRUE(fontconfigListsFace(family, "en")) << family;
        }
    }
}

// The desktop's generic family goes to the face fontconfig gives the interface language, whatever
// the process's locale: under a Korean locale an English interface would otherwise write its
// Latin text, and its bold titles, in the Korean face the locale prefers.
TEST(InterfaceFontTests, TheDesktopFamilyIsTheFaceOfTheInterfaceLanguage) {
    const QStringList koreanFaces{"NanumGothic", "Noto Sans CJK KR", "NanumBarunGothic", "UnDotum"};
    const QStringList scriptFaces =
        koreanFaces + QStringList{"Noto Sans CJK JP", "Noto Sans CJK SC", "Droid Sans Fallback"};
    for (const char* code : {"en", "nl", "de", "ru", "pt-BR"}) {
        const QString family = desktopFamilyForLanguage("Sans Serif", code);
        EXPECT_FALSE(family.isEmpty()) << code;
        EXPECT_FALSE(scriptFaces.contains(family, Qt::CaseInsensitive))
            << code << ": " << family.toStdString();
    }
    if (fontconfigListsFace("NanumGothic", "ko") || fontconfigListsFace("Noto Sans CJK KR", "ko")) {
        EXPECT_TRUE(koreanFaces.contains(desktopFamilyForLanguage("Sans Serif", "ko"),
                                         Qt::CaseInsensitive));
    }
    EXPECT_EQ(desktopFamilyForLanguage("DejaVu Sans", "ko"), "DejaVu Sans")
        << "an installed family stays itself";
}

} // namespace
} // namespace kelvane
