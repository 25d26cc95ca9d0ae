/*
 * Checks the preview controller at two levels. Controller::classify takes the first bytes of a
 * file plus its full byte count and decides between image, text and other; it is given no path. An
 * instance is built from a path and a title, and its present() reads the file and fills content(),
 * which stays empty when present() refuses. The first two tests feed hand-made bytes to classify,
 * the last one uses real entries in a temporary folder.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewQuickLookPreviewController.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

using Controller = DuplicateReviewQuickLookPreviewController;
using Content = DuplicateReviewQuickLookContent;

// Takes ints because listing 0xFF as a char is a narrowing error where char is signed. Zero bytes
// are kept, whereas a plain string literal would end at the first one.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values)
        text.push_back(static_cast<char>(value));
    return text;
}

TEST(DuplicateReviewQuickLookPreviewControllerTests, ReadsTheFormatAndPixelSizeOfCommonImages) {
    // PNG stores its size big-endian right after the IHDR tag: 0x01 0x40 is 320 and 0xF0 is 240.
    const std::string png = "\x89PNG\r\n\x1A\n" + bytes({0, 0, 0, 13}) + "IHDR" +
                            bytes({0, 0, 0x01, 0x40, 0, 0, 0, 0xF0});
    // GIF is little-endian: 0x20 0x03 reads as 0x0320, which is 800, and 0x58 0x02 as 0x0258,
    // which is 600.
    const std::string gif = "GIF89a" + bytes({0x20, 0x03, 0x58, 0x02});
    // Start, an application segment of 4 bytes, then a baseline frame of 640 × 480.
    const std::string jpeg = bytes(
        {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 17, 8, 0x01, 0xE0, 0x02, 0x80, 3});
    const std::string jpegWithoutFrame = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F'});
    std::string bmp = "BM" + std::string(12, '\0') + bytes({40, 0, 0, 0, 16, 0, 0, 0});
    bmp += bytes({0xF8, 0xFF, 0xFF, 0xFF}); // -8: stored top-down
    // Width and height are 24-bit little-endian fields holding the size minus one, so 99 and 49
    // mean 100 × 50.
    const std::string webp = "RIFF" + std::string(4, '\0') + "WEBPVP8X" + std::string(8, '\0') +
                             bytes({99, 0, 0, 49, 0, 0});
    struct Case {
        std::string head;
        std::string format;
        std::optional<Content::PixelSize> size;
    };
    // The last head stops after 12 bytes, before IHDR: the signature still names the format, but
    // there is no size to report.
    const std::vector<Case> cases = {
        {png, "PNG", Content::PixelSize{320, 240}},   {gif, "GIF", Content::PixelSize{800, 600}},
        {jpeg, "JPEG", Content::PixelSize{640, 480}}, {jpegWithoutFrame, "JPEG", std::nullopt},
        {bmp, "BMP", Content::PixelSize{16, 8}},      {webp, "WebP", Content::PixelSize{100, 50}},
        {png.substr(0, 12), "PNG", std::nullopt},
    };
    for (const Case& test : cases) {
        const Content content = Controller::classify(test.head, 5000);
        EXPECT_EQ(content.kind, Content::Kind::image) << test.format;
        EXPECT_EQ(content.imageFormat, test.format);
        EXPECT_EQ(content.pixelSize, test.size) << test.format;
        EXPECT_EQ(content.byteCount, 5000);
    }
}

TEST(DuplicateReviewQuickLookPreviewControllerTests, ShowsTheFirstLinesOfValidTextOnly) {
    const Content text = Controller::classify("first\r\nsecond\n\nlast", 19);
    EXPECT_EQ(text.kind, Content::Kind::text);
    EXPECT_EQ(text.textLines, (std::vector<std::string>{"first", "second", "", "last"}));
    EXPECT_FALSE(text.isTextTruncated);

    std::string many;
    for (int line = 0; line < 50; ++line)
        many += "line " + std::to_string(line) + "\n";
    const Content long_ = Controller::classify(many, static_cast<std::int64_t>(many.size()));
    EXPECT_EQ(long_.textLines.size(), Controller::maximumTextLines);
    EXPECT_EQ(long_.textLines.back(), "line 39");
    EXPECT_TRUE(long_.isTextTruncated);

    // The head ends inside "é" because the file goes on: the cut character is dropped.
    const Content cut = Controller::classify("caf\xC3", 100);
    EXPECT_EQ(cut.kind, Content::Kind::text);
    EXPECT_EQ(cut.textLines, std::vector<std::string>{"caf"});
    EXPECT_TRUE(cut.isTextTruncated);

    // Here the byte count equals the head's length, so nothing follows the cut character and the
    // bytes accepted above as text become other. The explicit length 3 keeps the NUL inside the
    // second string.
    for (const std::string& binary :
         {std::string("caf\xC3"), std::string("a\0b", 3), std::string("\xFF\xFE text")}) {
        const Content other =
            Controller::classify(binary, static_cast<std::int64_t>(binary.size()));
        EXPECT_EQ(other.kind, Content::Kind::other);
        EXPECT_TRUE(other.textLines.empty());
    }
}

TEST(DuplicateReviewQuickLookPreviewControllerTests, PresentsOnlyARegularFileItReadsItself) {
    testing::TemporaryFolder folder;
    const std::string file = folder.path() + "/notes.txt";
    // The temporary stream closes at the end of this statement, so the text is written before the
    // modification time is set; a later flush would replace that time.
    std::ofstream(file) << "hello\nworld\n";
    ::utimensat(AT_FDCWD, file.c_str(),
                std::array<timespec, 2>{timespec{0, UTIME_OMIT}, timespec{1'700'000'000, 0}}.data(),
                0);
    const std::string link = folder.path() + "/link.txt";
    std::filesystem::create_symlink(file, link);

    Controller controller({file, "notes.txt"});
    EXPECT_EQ(controller.numberOfPreviewItems(), 1);
    EXPECT_EQ(&controller.previewItem(7), &controller.item());
    ASSERT_TRUE(controller.present());
    ASSERT_TRUE(controller.content());
    EXPECT_EQ(controller.content()->kind, Content::Kind::text);
    EXPECT_EQ(controller.content()->textLines, (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(controller.content()->byteCount, 12);
    EXPECT_EQ(controller.content()->modificationDate, Date::fromSecondsSince1970(1'700'000'000));

    // The link points to the very file accepted above, so it is refused for being a link, not for
    // its target.
    for (const std::string& path :
         std::vector<std::string>{link, folder.path(), folder.path() + "/missing"}) {
        Controller refused({path, "x"});
        EXPECT_FALSE(refused.present()) << path;
        EXPECT_FALSE(refused.content());
    }
}

} // namespace
} // namespace kelvane
