/*
 * Writes small app bundles with icons of known plain colours and checks which image the cache
 * draws for them. Colour tells where an icon came from: red and blue are entries of different
 * sizes, green is the fallback. Further tests check when two requests share a cache entry, when an
 * entry must be read again, and that an image source carries a path without changing its bytes.
 */
#include "AppUninstaller/BundleFixtures.h"
#include "AppUninstaller/IcnsFixtures.h"
#include "Kelvane/AppUninstaller/AppIconCache.h"
#include "Kelvane/AppUninstaller/AppIconImageProvider.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>

namespace kelvane {
namespace {

// Encodes a plain square as PNG in memory, the form in which the icon entries hold their images.
std::string pngOf(int side, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QImage solid(int side, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A 32-pixel red and a 128-pixel blue entry.
std::string toolIcns() {
    return testing::icnsContainer({testing::icnsEntry("ic11", pngOf(32, Qt::red)),
                                   testing::icnsEntry("ic07", pngOf(128, Qt::blue))});
}

class AppIconCacheTest : public ::testing::Test {
protected:
    // The iconFile text goes into the property list only; the icon itself is written to Tool.icns
    // whatever the text says. Passing "Tool" therefore tests a name without its extension.
    std::string bundle(const std::string& name, const std::string& iconFile,
                       const std::string& icns) {
        const std::string path = folder_.path() + "/" + name + ".app";
        testing::makeBundle(path, {{"CFBundleIconFile", iconFile}});
        testing::writeFile(path + "/Contents/Resources/Tool.icns", icns);
        return path;
    }

    testing::TemporaryFolder folder_;
    // The fallback's green appears in no entry, so a green pixel means that the bundle gave no
    // usable icon.
    AppIconCache cache_{solid(256, Qt::green)};
};

TEST_F(AppIconCacheTest, DrawsTheBundlesEntryForTheSideElseTheFallback) {
    const std::string valid = bundle("Tool", "Tool.icns", toolIcns());
    const std::string bare = bundle("Bare", "Tool", toolIcns());
    // Cutting the container to 60 bytes leaves its entries incomplete, so the fallback must be
    // drawn.
    const std::string broken = bundle("Broken", "Tool.icns", toolIcns().substr(0, 60));
    // An older kind without PNG: 16x16 run-length RGB ("is32", red) and its alpha mask.
    const std::string red = std::string("\xff\xff\xfb\xff", 4);
    // Each pair is a run: a control byte less 125 gives the repeat count, so 0xff is 130 and 0xfb
    // is 126, together the 256 pixels of a 16x16 channel. The explicit length 4 is needed because
    // the text holds zero bytes, at which a plain literal would end.
    const std::string black = std::string("\xff\0\xfb\0", 4);
    const std::string noPng =
        bundle("Old", "Tool.icns",
               testing::icnsContainer({testing::icnsEntry("is32", red + black + black),
                                       testing::icnsEntry("s8mk", std::string(256, '\xff'))}));
    const std::string badPng =
        bundle("BadPng", "Tool.icns",
               testing::icnsContainer({testing::icnsEntry("ic07", testing::pngHead(128, 128))}));
    // Has an icon where one is expected but no property list naming it, so the fallback is drawn.
    testing::makeFolder(folder_.path() + "/NoList.app/Contents/Resources");
    testing::writeFile(folder_.path() + "/NoList.app/Contents/Resources/Tool.icns", toolIcns());

    struct Case {
        std::string path;
        int side;
        QColor colour;
        int drawnSide;
    };
    // The smallest entry that covers the side is used and scaled down: 30 takes the 32-pixel red
    // one, 64 the 128-pixel blue one. When none is large enough the largest is drawn at its own
    // size, so 512 gives an icon 128 wide.
    const std::vector<Case> cases = {
        {valid, 30, Qt::red, 30},
        {valid, 64, Qt::blue, 64},
        {valid, 512, Qt::blue, 128},
        {bare, 30, Qt::red, 30},
        {broken, 30, Qt::green, 30},
        {noPng, 16, Qt::red, 16},
        {badPng, 30, Qt::green, 30},
        {folder_.path() + "/NoList.app", 30, Qt::green, 30},
        {folder_.path() + "/Gone.app", 30, Qt::green, 30},
    };
    for (const Case& c : cases) {
        const QImage icon = cache_.icon(c.path, c.side);
        EXPECT_EQ(icon.width(), c.drawnSide) << c.path << " at " << c.side;
        EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2), c.colour)
            << c.path << " at " << c.side;
    }
}

TEST_F(AppIconCacheTest, SpellingsOfOnePathShareAnEntryUntilTheBundleChanges) {
    const std::string path = bundle("Tool", "Tool.icns", toolIcns());
    EXPECT_EQ(cache_.icon(path, 30).pixelColor(15, 15), QColor(Qt::red));
    // Other does not exist, so this spelling matches the first only once the dots are resolved in
    // the path.
    cache_.icon(folder_.path() + "/./Other/../Tool.app", 30);
    EXPECT_EQ(cache_.count(), 1U);

    // An icon written over in place, the property list and the folder untouched.
    const std::string iconFile = path + "/Contents/Resources/Tool.icns";
    testing::writeFile(iconFile,
                       testing::icnsContainer({testing::icnsEntry("ic11", pngOf(32, Qt::yellow))}));
    // Moves the time well forward, because two writes close together can carry the same time on a
    // file system with coarse stamps.
    std::filesystem::last_write_time(iconFile, std::filesystem::last_write_time(iconFile) +
                                                   std::chrono::seconds(5));
    EXPECT_EQ(cache_.icon(path, 30).pixelColor(15, 15), QColor(Qt::yellow));
}

TEST(AppIconImageProvider, ASourceCarriesThePathsBytes) {
    testing::TemporaryFolder folder;
    // The byte E9 alone is not valid UTF-8, and the space, ampersand and percent sign have a
    // meaning in addresses. A path passed through text decoding without escaping would come back
    // changed.
    const std::string path = folder.path() + "/Caf\xE9 & 100%.app";
    testing::makeBundle(path, {{"CFBundleIconFile", "Tool"}});
    testing::writeFile(path + "/Contents/Resources/Tool.icns", toolIcns());
    const QString source = AppIconImageProvider::sourceFor(path);
    ASSERT_TRUE(source.startsWith("image://appicon/"));
    AppIconCache cache(solid(64, Qt::green));
    const QByteArray bytes = QByteArray::fromPercentEncoding(source.mid(16).toLatin1());
    EXPECT_EQ(bytes.toStdString(), path);
    EXPECT_EQ(cache.icon(bytes.toStdString(), 30).pixelColor(15, 15), QColor(Qt::red));
}

} // namespace
} // namespace kelvane
