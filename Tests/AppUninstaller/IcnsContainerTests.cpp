/*
 * Checks how PNG images are read out of ICNS containers, how one is chosen for a wanted side, and
 * how a bundle's icon path follows from its property list. The containers are built in memory with
 * lengths that may be wrong, so the reader has to hold to the bytes that are there. The bundles
 * are made in a temporary folder.
 */
#include "AppUninstaller/BundleIconFile.h"
#include "AppUninstaller/IcnsContainer.h"
#include "BundleFixtures.h"
#include "IcnsFixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace testing;

// Keeps the order of the entries, so a comparison also checks that they come in file order.
std::vector<int> widths(const std::vector<IcnsPngEntry>& entries) {
    std::vector<int> result;
    for (const IcnsPngEntry& entry : entries)
        result.push_back(entry.width);
    return result;
}

TEST(IcnsContainer, ReadsThePngEntriesThatLieWhollyInside) {
    const std::string small = icnsEntry("ic11", pngHead(32, 32));
    const std::string large = icnsEntry("ic07", pngHead(128, 128));
    const std::string runLength = icnsEntry("is32", std::string(40, '\x01'));
    // The table of contents and the run-length entry stand between the PNG entries and must be
    // stepped over by their lengths.
    const std::string full =
        icnsContainer({icnsEntry("TOC ", bigEndian32(0)), small, runLength, large});
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> widths;
    };
    // The reader stops at whichever ends first, the declared total or the bytes. A total of 8 plus
    // the size of the first entry hides the second one, while a total of 1,000,000 adds nothing.
    // An entry of length 0 ends the reading, even with a good entry behind it, since it gives no
    // way forward.
    const std::vector<Case> cases = {
        {"valid, the other encodings skipped", full, {32, 128}},
        {"truncated inside the last entry", full.substr(0, full.size() - 3), {32}},
        {"a total longer than the file", icnsContainer({small, large}, 1'000'000), {32, 128}},
        {"a total shorter than its entries", icnsContainer({small, large}, 8 + small.size()), {32}},
        {"an entry longer than the rest",
         icnsContainer({small, icnsEntry("ic07", pngHead(128, 128), 0xffffffff)}),
         {32}},
        {"an entry shorter than its header", icnsContainer({icnsEntry("ic07", "", 0), small}), {}},
        {"no PNG entry", icnsContainer({runLength, icnsEntry("ic08", "\0\0\0\x0cjP  ")}), {}},
        {"a PNG of no pixels", icnsContainer({icnsEntry("ic07", pngHead(0, 16))}), {}},
        {"no container", "\x89PNG\r\n\x1a\n" + pngHead(16, 16), {}},
        {"only the magic", "icns", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widths(icnsPngEntries(c.bytes)), c.widths) << c.name;
}

// The entry's data is the whole image without the eight bytes of entry header, and the height of
// 48 comes from the PNG itself.
TEST(IcnsContainer, AnEntryPointsAtItsWholePng) {
    const std::string png = pngHead(64, 48) + "pixels";
    const auto entries = icnsPngEntries(icnsContainer({icnsEntry("ic12", png)}));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].png, png);
    EXPECT_EQ(entries[0].height, 48);
}

TEST(IcnsContainer, TheSmallestEntryCoveringTheSideIsDrawnElseTheLargest) {
    // The largest entry stands first, so simply taking the first one that covers the side would
    // fail: side 33 needs 64, not 256.
    const std::vector<IcnsPngEntry> entries = {{256, 256, {}}, {32, 32, {}}, {64, 64, {}}};
    for (const auto& [side, width] :
         std::vector<std::pair<int, int>>{{16, 32}, {32, 32}, {33, 64}, {60, 64}, {512, 256}})
        EXPECT_EQ(icnsPngEntryForSide(entries, side)->width, width) << side;
    EXPECT_FALSE(icnsPngEntryForSide({}, 32));
}

TEST(BundleIconFile, IsNamedInTheBundlesPropertyList) {
    TemporaryFolder folder;
    const std::string& root = folder.path();
    makeBundle(root + "/Named.app", {{"CFBundleIconFile", "Tool.icns"}});
    makeBundle(root + "/Bare.app", {{"CFBundleIconFile", "Tool"}});
    makeBundle(root + "/Upper.app", {{"CFBundleIconFile", "Tool.ICNS"}});
    makeBundle(root + "/ByIconName.app", {{"CFBundleIconName", "Tool"}});
    // With both keys present CFBundleIconFile wins over CFBundleIconName.
    makeBundle(root + "/Both.app", {{"CFBundleIconFile", "First"}, {"CFBundleIconName", "Second"}});
    makeBundle(root + "/Nameless.app", {{"CFBundleIdentifier", "com.example.tool"}});
    // A name that would lead out of the Resources folder gives no path at all, and neither does a
    // bare "..".
    makeBundle(root + "/Escaping.app", {{"CFBundleIconFile", "../../../Other.app/Tool"}});
    makeBundle(root + "/Parent.app", {{"CFBundleIconFile", ".."}});
    makeFolder(root + "/NoList.app/Contents");

    const auto icon = [&](const std::string& bundle) {
        return bundleIconFilePath(root + "/" + bundle);
    };
    EXPECT_EQ(icon("Named.app"), root + "/Named.app/Contents/Resources/Tool.icns");
    EXPECT_EQ(icon("Bare.app"), root + "/Bare.app/Contents/Resources/Tool.icns");
    // An extension in capitals counts as one, so no second .icns is added and the spelling stays.
    EXPECT_EQ(icon("Upper.app"), root + "/Upper.app/Contents/Resources/Tool.ICNS");
    EXPECT_EQ(icon("ByIconName.app"), root + "/ByIconName.app/Contents/Resources/Tool.icns");
    EXPECT_EQ(icon("Both.app"), root + "/Both.app/Contents/Resources/First.icns");
    for (const char* without : {"Nameless.app", "Escaping.app", "Parent.app", "NoList.app"})
        EXPECT_FALSE(icon(without)) << without;
}

} // namespace
} // namespace kelvane
