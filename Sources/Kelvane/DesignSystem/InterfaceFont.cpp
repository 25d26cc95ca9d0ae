#include "Kelvane/DesignSystem/InterfaceFont.h"

#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationLookup.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <string>

namespace kelvane {
namespace {

// Faces of each script's own design first (Noto Sans CJK comes with the set-up), then the
// shared fallback, which covers Han and kana alike.
QStringList preferredScriptFamilies(std::string_view code) {
    if (code == "ja")
        return {"Noto Sans CJK JP", "Noto Sans JP",        "IPAGothic",
                "IPAPGothic",       "IPAexGothic",         "VL Gothic",
                "TakaoPGothic",     "Droid Sans Japanese", "Droid Sans Fallback"};
    if (code == "ko")
        return {"Noto Sans CJK KR", "Noto Sans KR", "NanumGothic",
                "NanumBarunGothic", "UnDotum",      "Droid Sans Fallback"};
    if (code == "zh-Hans")
        return {"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei",
                "Droid Sans Fallback"};
    return {};
}

constexpr std::string_view scriptLanguageCodes[] = {"ja", "ko", "zh-Hans"};

// fontconfig keeps added faces in its application set, which exists once a file was added.
FcFontSet* applicationFontSet(FcConfig* config) {
    if (FcFontSet* set = FcConfigGetFonts(config, FcSetApplication))
        return set;
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(":/non-existent"));
    return FcConfigGetFonts(config, FcSetApplication);
}

// A copy of `face` that also writes English; none when it already does.
FcPattern* englishWritingCopy(FcPattern* face) {
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(face, FC_LANG, 0, &languages) != FcResultMatch)
        return nullptr;
    const auto* english = reinterpret_cast<const FcChar8*>("en");
    if (FcLangSetHasLang(languages, english) == FcLangEqual)
        return nullptr;
    FcLangSet* widened = FcLangSetCopy(languages);
    FcLangSetAdd(widened, english);
    FcPattern* copy = FcPatternDuplicate(face);
    FcPatternDel(copy, FC_LANG);
    FcPatternAddLangSet(copy, FC_LANG, widened);
    FcLangSetDestroy(widened);
    return copy;
}

void addEnglishWritingCopies(FcConfig* config, FcFontSet* application, const QString& family) {
    const QByteArray name = family.toUtf8();
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcFontSet* faces = FcFontList(config, query, nullptr);
    FcPatternDestroy(query);
    if (faces == nullptr)
        return;
    for (int index = 0; index < faces->nfont; ++index)
        if (FcPattern* copy = englishWritingCopy(faces->fonts[index]))
            FcFontSetAdd(application, copy);
    FcFontSetDestroy(faces);
}

// fontconfig's name of a language: its own tags for the Chinese and Portuguese of the catalogues,
// the language part of any other code.
std::string fontconfigLanguage(std::string_view code) {
    if (code == "zh-Hans")
        return "zh-cn";
    if (code == "pt-BR")
        return "pt-br";
    return std::string(code.substr(0, code.find('-')));
}

// The English name of the matched face's family where fontconfig knows one, else its first.
QString familyName(FcPattern* face) {
    FcChar8* first = nullptr;
    for (int index = 0;; ++index) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(face, FC_FAMILY, index, &family) != FcResultMatch)
            break;
        if (index == 0)
            first = family;
        FcChar8* language = nullptr;
        if (FcPatternGetString(face, FC_FAMILYLANG, index, &language) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(language)) == "en")
            return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    return first != nullptr ? QString::fromUtf8(reinterpret_cast<const char*>(first)) : QString();
}

} // namespace

QString desktopFamilyForLanguage(const QString& desktopFamily, std::string_view languageCode) {
    const QByteArray name = desktopFamily.toUtf8();
    const std::string language = fontconfigLanguage(languageCode);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* face = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (face == nullptr)
        return desktopFamily;
    const QString family = familyName(face);
    FcPatternDestroy(face);
    return family.isEmpty() ? desktopFamily : family;
}

void shareScriptFaceEnginesAmongScripts() {
    FcConfig* config = FcConfigGetCurrent();
    FcFontSet* application = config != nullptr ? applicationFontSet(config) : nullptr;
    if (application == nullptr)
        return;
    QStringList families;
    for (std::string_view code : scriptLanguageCodes)
        for (const QString& family : preferredScriptFamilies(code))
            if (!families.contains(family))
                families.append(family);
    for (const QString& family : families)
        addEnglishWritingCopies(config, application, family);
}

QStringList interfaceFontFamilies(std::string_view languageCode, const QString& desktopFamily,
                                  const QStringList& installedFamilies) {
    QStringList families{desktopFamily};
    for (const QString& family : preferredScriptFamilies(languageCode))
        if (installedFamilies.contains(family, Qt::CaseInsensitive) && !families.contains(family))
            families.append(family);
    return families;
}

InterfaceFontFollower::InterfaceFontFollower(LocalizationLookup& lookup)
    : lookup_(lookup), desktopFont_(QGuiApplication::font()),
      observerID_(lookup.addLanguageObserver([this] { apply(); })) {
    apply();
}

InterfaceFontFollower::~InterfaceFontFollower() {
    lookup_.removeLanguageObserver(observerID_);
}

void InterfaceFontFollower::apply() {
    const std::string code =
        normalizedLanguageCode(lookup_.interfaceLanguageIdentifier()).value_or("en");
    QFont font = desktopFont_;
    font.setFamilies(interfaceFontFamilies(
        code, desktopFamilyForLanguage(desktopFont_.family(), code), QFontDatabase::families()));
    // The window draws its text from distance fields of the glyphs' outlines at their design size
    // and lays it out with design advances, so hinting never reaches the screen; yet FreeType
    // would still hint every glyph whose advance is measured at each size. For kanji and kana
    // that is its auto-hinter, tens of milliseconds of the first screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

} // namespace kelvane
