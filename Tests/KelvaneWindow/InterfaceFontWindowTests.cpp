#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/InterfaceFont.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>

namespace kelvane {
namespace {

// The application font on this machine's own fonts: the desktop's family as fontconfig gives it
// for the interface language comes first, whichever CJK faces the machine has the font never
// draws English, Japanese or Chinese from the Korean face, and the desktop's font comes back.
TEST(InterfaceFontWindowTests, TheApplicationFontFollowsTheInterfaceLanguage) {
    const QFont desktop = QGuiApplication::font();
    LocalizationLookup lookup("en_US");
    {
        const InterfaceFontFollower follower(lookup);
        EXPECT_EQ(QGuiApplication::font().families(),
                  QStringList{desktopFamilyForLanguage(desktop.family(), "en")});
        EXPECT_FALSE(QGuiApplication::font().families().contains("NanumGothic"));

        const QStringList installed = QFontDatabase::families();
        for (const char* code : {"ja", "zh-Hans"}) {
            lookup.applyInterfaceLanguage(code);
            const QStringList families = QGuiApplication::font().families();
            ASSERT_FALSE(families.isEmpty()) << code;
            EXPECT_EQ(families.front(), desktopFamilyForLanguage(desktop.family(), code)) << code;
            EXPECT_FALSE(families.contains("NanumGothic")) << code;
            EXPECT_EQ(QGuiApplication::font().hintingPreference(), QFont::PreferNoHinting) << code;
            if (installed.contains("Droid Sans Fallback")) {
                EXPECT_TRUE(families.contains("Droid Sans Fallback")) << code;
            }
        }
        lookup.applyInterfaceLanguage("ko");
        if (installed.contains("NanumGothic") || installed.contains("Noto Sans CJK KR")) {
            EXPECT_GE(QGuiApplication::font().families().size(), 2) << "ko";
        }

        lookup.applyInterfaceLanguage("de");
        EXPECT_EQ(QGuiApplication::font().families(),
                  QStringList{desktopFamilyForLanguage(desktop.family(), "de")});
        EXPECT_EQ(QGuiApplication::font().pixelSize(), desktop.pixelSize());
        EXPECT_EQ(QGuiApplication::font().pointSizeF(), desktop.pointSizeF());
    }
    QGuiApplication::setFont(desktop);
}

} // namespace
} // namespace kelvane
