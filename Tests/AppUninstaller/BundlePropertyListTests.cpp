/*
 * Checks the property list reader on well-formed, damaged, oversized and very deep input. Most
 * tests pass bytes straight to the parser, and the last one goes through the file reader. Two
 * builders write nested lists by hand, sized to come as close to the size caps as whole levels
 * allow, so that the deepest input the caps admit is really parsed.
 */
#include "AppUninstaller/BundlePropertyList.h"
#include "BundleFixtures.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace kelvane;
using namespace kelvane::testing;

namespace {

const std::map<std::string, std::string> identity{
    {"CFBundleIdentifier", "com.acme.Widget"},
    {"CFBundleName", "Widget"},
};

TEST(BundlePropertyList, ReadsTextValuesOfXMLAndBinaryLists) {
    for (const PlistFormat format : {PlistFormat::xml, PlistFormat::binary}) {
        const auto values = parseBundlePropertyList(propertyListBytes(identity, format));
        ASSERT_TRUE(values);
        EXPECT_EQ(*values, identity);
    }
}

TEST(BundlePropertyList, LeavesOutValuesThatAreNotText) {
    // Values of other types are dropped one by one without failing the list. The string inside the
    // array must not surface as the display name.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><integer>7</integer>
<key>CFBundleName</key><string>Widget</string>
<key>CFBundleDisplayName</key><array><string>x</string></array>
</dict></plist>)";
    const auto values = parseBundlePropertyList(xml);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (BundlePropertyList{{"CFBundleName", "Widget"}}));
}

TEST(BundlePropertyList, RefusesWhatIsNoDictionaryOrTooLarge) {
    const std::string array = R"(<?xml version="1.0"?><plist version="1.0"><array/></plist>)";
    // The padding alone is as long as the cap, so the markup around it takes the list over. It is
    // otherwise a valid empty dictionary, which leaves size as the reason to refuse it.
    const std::string oversized = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" +
                                  std::string(maximumXMLPropertyListBytes, ' ') + "</dict></plist>";
    const std::string binaryOversized =
        "bplist00" + std::string(maximumBinaryPropertyListBytes, '\0');
    // The last input gives its length, 11, because the text has a zero byte in the middle and
    // would otherwise end there.
    for (const std::string& bytes : {std::string(), std::string("not a list"), array, oversized,
                                     binaryOversized, std::string("bplist00\0\x01\x02", 11)})
        EXPECT_FALSE(parseBundlePropertyList(bytes)) << bytes.substr(0, 40);
}

// Writes the highest byte first: 258 in a width of 4 becomes 00 00 01 02.
void appendBigEndian(std::string& bytes, std::uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
}

/// A binary list of arrays nested as deep as `size` bytes allow: each level an array of one
/// element with a 4-byte reference and a 4-byte offset.
std::string deeplyNestedBinaryList(std::size_t size) {
    // Takes off the 8-byte header and the 32-byte trailer, then divides by 9 bytes a level:
    // marker, reference and offset. A size of 1000 gives 106 levels. The innermost array needs no
    // reference, so the result stays below the size asked for.
    const std::size_t levels = (size - 8 - 32) / 9;
    std::string bytes = "bplist00";
    std::string offsets;
    for (std::size_t level = 0; level < levels; ++level) {
        appendBigEndian(offsets, bytes.size(), 4);
        if (level + 1 == levels) {
            // The low half of the marker is the element count: an empty array ends the chain, and
            // each other level holds one element.
            bytes += '\xa0';
        } else {
            bytes += '\xa1';
            // Objects are numbered in the order written, so each array refers to the next one.
            appendBigEndian(bytes, level + 1, 4);
        }
    }
    const std::size_t offsetTable = bytes.size();
    bytes += offsets;
    // Starts the trailer: six zero bytes, then the width of an offset and of a reference, both 4.
    // The object count, the top object's number and the position of the offset table follow.
    bytes += std::string(6, '\0') + '\x04' + '\x04';
    appendBigEndian(bytes, levels, 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, offsetTable, 8);
    return bytes;
}

std::string deeplyNestedXMLList(std::size_t size) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // A level costs 15 characters, 7 to open and 8 to close, and the other 8 are the closing plist
    // tag.
    const std::size_t levels = (size - head.size() - 8) / 15;
    std::string bytes = head;
    for (std::size_t level = 0; level < levels; ++level)
        bytes += "<array>";
    for (std::size_t level = 0; level < levels; ++level)
        bytes += "</array>";
    return bytes + "</plist>";
}

// libplist parses and frees recursively: the caps must keep the deepest list they let through
// within a worker's stack.
TEST(BundlePropertyList, SurvivesTheDeepestNestingTheCapsAllow) {
    const std::string binary = deeplyNestedBinaryList(maximumBinaryPropertyListBytes);
    const std::string xml = deeplyNestedXMLList(maximumXMLPropertyListBytes);
    // A list over the cap would be refused before any parsing, and the test would then prove
    // nothing about depth.
    ASSERT_LE(binary.size(), maximumBinaryPropertyListBytes);
    ASSERT_LE(xml.size(), maximumXMLPropertyListBytes);
    // Refused because the top value is an array and not a dictionary. The point is that the call
    // returns at all instead of overrunning the stack.
    EXPECT_FALSE(parseBundlePropertyList(binary));
    EXPECT_FALSE(parseBundlePropertyList(xml));
}

TEST(BundlePropertyList, ReadsOnlyRegularFiles) {
    TemporaryFolder folder;
    const std::string file = folder.path() + "/Info.plist";
    writeFile(file, propertyListBytes(identity, PlistFormat::binary));
    EXPECT_TRUE(readBundlePropertyList(file));

    const std::string fifo = folder.path() + "/Fifo.plist";
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader
    // that did not guard against this would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readBundlePropertyList(fifo));
    EXPECT_FALSE(readBundlePropertyList(folder.path()));
    EXPECT_FALSE(readBundlePropertyList(folder.path() + "/missing.plist"));
}

} // namespace
