/*
 * Checks that the icon cache asks its source once per cleaned-up path, drops the least recently
 * used entry beyond 256, and that the theme name list falls back to a generic icon.
 */
#include "Kelvane/Shell/RootShell/FileIconCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvane {
namespace {

// Records the paths the cache could not answer itself. It holds a pointer so that copies of the
// functor write to the same vector.
struct CountingSource {
    std::vector<QString>* asked;
    QIcon operator()(const QString& path) const {
        asked->push_back(path);
        return {};
    }
};

TEST(FileIconCache, StandardisedPathsShareOneEntry) {
    std::vector<QString> asked;
    FileIconCache cache(CountingSource{&asked});
    cache.icon("/Applications/./Tools/../Editor.app");
    cache.icon("/Applications/Editor.app");
    cache.icon("/Applications//Editor.app");
    EXPECT_EQ(asked, std::vector<QString>{"/Applications/Editor.app"});
    EXPECT_EQ(cache.count(), 1U);
}

TEST(FileIconCache, HoldsTheMostRecentlyUsedEntriesUpToItsLimit) {
    std::vector<QString> asked;
    FileIconCache cache(CountingSource{&asked});
    for (int index = 0; index < 256; ++index)
        cache.icon(QStringLiteral("/apps/%1").arg(index));
    EXPECT_EQ(cache.count(), 256U);
    cache.icon("/apps/0"); // now the most recent: /apps/1 is the oldest
    // The 257th path pushes out /apps/1, because the lookup before it renewed /apps/0. Asking for
    // /apps/1 again is then a miss, which evicts another entry and keeps the count at 256.
    cache.icon("/apps/256");
    EXPECT_EQ(cache.count(), 256U);
    asked.clear();
    cache.icon("/apps/0");
    EXPECT_TRUE(asked.empty());
    cache.icon("/apps/1");
    EXPECT_EQ(asked, std::vector<QString>{"/apps/1"});
    EXPECT_EQ(cache.count(), 256U);
}

TEST(FileIconCache, ThemeNamesEndInTheGenericFileIcon) {
    const QStringList png = fileIconThemeNames("/nowhere/picture.png");
    EXPECT_EQ(png.first(), "image-png");
    EXPECT_EQ(png.last(), "text-x-generic");
    const QStringList unknown = fileIconThemeNames("/nowhere/no-such-file");
    EXPECT_EQ(unknown.last(), "text-x-generic");
    // The generic name is the last resort and must not appear twice when the type lookup already
    // yields it.
    EXPECT_EQ(unknown.count("text-x-generic"), 1);
}

} // namespace
} // namespace kelvane
