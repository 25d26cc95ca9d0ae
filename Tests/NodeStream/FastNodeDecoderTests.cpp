/*
 * Checks a fast decoder of node arrays against the general JSON decoder, which sets what is right.
 * Each text goes through decodeFast and decodeGenerally: a text the fast path takes must give
 * equal nodes, and one it does not take must come back as an empty optional. The same case table
 * is also written to a file and read through NodeStreamReader, and two of its entries are damaged
 * byte by byte. Tests address table entries by index, so the order of the table is part of what
 * they rely on.
 */
#include "NodeStream/FastNodeDecoder.h"
#include "NodeStream/NodeStreamReader.h"
#include "Support/JsonWriter.h"
#include "TestSupport/NodeEncoding.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::TemporaryFolder;
using testing::writeRawFile;

// An empty optional means that the fast path left the text to the general decoder. The one static
// decoder serves every call, so anything it kept from an earlier text would show as a wrong result
// for a later one.
std::optional<std::vector<FileNode>> decodeFast(const std::string& text) {
    static FastNodeDecoder decoder;
    std::string padded = text;
    // The decoder asks for requiredPadding bytes behind the text. Filled with 'x' rather than
    // blanks, they would spoil a parse that took them for content.
    padded.append(FastNodeDecoder::requiredPadding, 'x');
    // Cutting the view, not the string, leaves the padding in place behind the text; substr on the
    // string would copy the text without it.
    return decoder.decode(std::string_view(padded).substr(0, text.size()));
}

// Uses the fast decoder's own jsonOptions, so that a difference between the two results comes from
// the decoding and not from the settings. Text it refuses ends in a JsonDecodingError.
std::vector<FileNode> decodeGenerally(const std::string& text) {
    return decodeJson<std::vector<FileNode>>(text, FastNodeDecoder::jsonOptions);
}

/// The text the node-stream writer gives one node.
std::string streamText(const FileNode& node) {
    return testing::generalNodeEncoding(node);
}

// These fragments are bare key and value pairs without braces or commas, so a case can put them in
// any order but must write the separators itself.
const std::string idA = R"("id":"00000000-0000-4000-8000-00000000000A")";
const std::string parentB = R"("parentID":"00000000-0000-4000-8000-00000000000B")";
const std::string plainFlags = R"("flags":{"isAccessible":true,"isPackage":false})";

// The object is the text of one array element; the tests add the brackets. takenByFastPath is
// checked both ways, so a case the fast path begins to take fails as surely as one it stops
// taking.
struct Case {
    const char* description;
    std::string object;
    bool takenByFastPath;
};

// Every case is one node the general decoder reads; the fast path takes all but those that
// need the general decoder's own handling.
const std::vector<Case> nodeCases{
    {"every key, sorted as written",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","modifiedAt":"2024-01-02T03:04:05Z","name":"a.txt",)" + parentB +
         R"(,"path":"\/data\/a.txt","sizeInBytes":9007199254740993})",
     true},
    {"optionals absent",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"directory","name":"d","path":"\/d","sizeInBytes":0})",
     true},
    {"optionals null",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"symlink","modifiedAt":null,"name":"l","parentID":null,"path":"l",)"
         R"("sizeInBytes":-5})",
     true},
    {"keys in another order and unknown keys of every form",
     R"({"sizeInBytes":-9223372036854775808,"zz":"\"quoted\" \u00e9 \/",)"
     R"("path":"\/x","extra":{"list":[1,2.5,-3e2,true,false,null,"s",[],{}],"o":{"k":[{}]}},)"
     R"("name":"x","kind":"other","unknown":null,"small":-0.5e-3,)"
     R"("flags":{"isPackage":true,"more":[0],"isAccessible":false},)" +
         idA + "," + parentB + R"(,"modifiedAt":"1970-01-01T00:00:00Z"})",
     true},
    {"escapes in names and paths",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","name":"q\"b\\s\/n\nt\tr\rb\bf\f\u00e9\u20ac\u0000",)"
         R"("path":"\/a\\b\/c\"d","sizeInBytes":9223372036854775807})",
     true},
    {"white space between tokens, lower-case UUID, date with an offset",
     "{ \n\t" + plainFlags +
         " ,\r\n \"id\" : \"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\" , "
         R"("kind" : "file" , "modifiedAt" : "2024-01-02T05:04:05+02:00" , "name" : "n" , )"
         R"("path" : "p" , "sizeInBytes" : 1 })",
     true},
    {"UTF-8 written as is",
     "{" + plainFlags + "," + idA +
         ",\"kind\":\"file\",\"name\":\"caf\xC3\xA9 \xF0\x9F\x98\x80\",\"path\":\"\xE2\x82\xAC\","
         "\"sizeInBytes\":1}",
     true},
    {"a name that is not UTF-8, written by JsonWriter",
     streamText({*UUID::fromString("00000000-0000-4000-8000-00000000000A"),
                 std::nullopt,
                 "/odd/caf\xE9\xFF",
                 "caf\xE9\xFF",
                 7,
                 FileNodeKind::file,
                 std::nullopt,
                 {false, false}}),
     false},
    {"a surrogate pair",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","name":"\ud83d\ude00","path":"p","sizeInBytes":1})",
     false},
    {"an escaped key",
     "{" + plainFlags + "," + idA + R"(,"kind":"file","na\u006de":"n","path":"p","sizeInBytes":1})",
     false},
    {"a size written with an exponent, an integer beyond 64 bits",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1e2,)"
         R"("big":123456789012345678901234567890})",
     false},
    {"a key given twice",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","name":"n","name":"m","path":"p","sizeInBytes":1})",
     false},
    {"unknown values nested deeply",
     "{" + plainFlags + "," + idA + R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1,)" +
         "\"deep\":" + std::string(100, '[') + std::string(100, ']') + "}",
     false},
};

// The text is longer than its opening bracket once an object has been added, so each object but
// the first gets a comma before it. No cases give "[]".
std::string arrayOf(const std::vector<Case>& cases) {
    std::string text = "[";
    for (const Case& item : cases)
        text += (text.size() > 1 ? "," : "") + item.object;
    return text + "]";
}

// Each case is decoded alone first, so that a failure names its case, and then the accepted ones
// are decoded together.
TEST(FastNodeDecoderTests, DecodesWhatItTakesAsTheGeneralDecoderDoes) {
    for (const Case& item : nodeCases) {
        const std::string text = "[" + item.object + "]";
        const auto general = decodeGenerally(text);
        const auto fast = decodeFast(text);
        EXPECT_EQ(fast.has_value(), item.takenByFastPath) << item.description;
        // A declined text has no nodes to compare, and reading an empty optional would be
        // undefined; the check above has already recorded whether declining was right.
        if (fast) {
            EXPECT_EQ(*fast, general) << item.description;
        }
    }
    // The first seven entries, indexes 0 to 6, are the ones marked as taken. One declined case in
    // the range would make the fast path decline the whole array, so a case added before index 7
    // must be one it takes, and the count must follow.
    const std::vector<Case> fastCases(nodeCases.begin(), nodeCases.begin() + 7);
    // Puts white space around the brackets: the "[" from arrayOf is dropped and " [\n" takes its
    // place, so "[{..}]" becomes " [\n{..}] \n".
    const std::string all = " [\n" + arrayOf(fastCases).substr(1, std::string::npos) + " \n";
    // An empty optional equals no vector, so this fails too when the fast path declines the text.
    EXPECT_EQ(decodeFast(all), decodeGenerally(all));
    // An empty array is a value holding no nodes, not a refusal.
    EXPECT_EQ(decodeFast("[]"), std::vector<FileNode>{});
}

// Equal ids in neighbouring records tempt a decoder to reuse what it has just parsed, so the
// records are ordered to make each kind of wrong reuse visible in a node.
TEST(FastNodeDecoderTests, IdsSharedByNeighbouringRecordsDecodeAsEachRecordWritesThem) {
    const auto record = [](std::string_view id, std::string_view parent) {
        // Doubled braces stand for literal ones in the format string. An empty parent leaves out
        // the whole parentID pair, comma included, so the record goes from its id straight to
        // "kind".
        return fmt::format(R"({{{},"id":"{}",{}"kind":"file","name":"n","path":"p",)"
                           R"("sizeInBytes":1}})",
                           plainFlags, id,
                           parent.empty() ? "" : fmt::format(R"("parentID":"{}",)", parent));
    };
    // The ids differ in their last character only, so a comparison that left out the end would
    // take one for another.
    const std::string a = "00000000-0000-4000-8000-00000000000A";
    const std::string b = "00000000-0000-4000-8000-00000000000B";
    const std::string c = "00000000-0000-4000-8000-00000000000C";
    // The same UUID as b written in other bytes: the decoded parent must be equal although the
    // texts are not.
    const std::string lowerB = "00000000-0000-4000-8000-00000000000b";
    // Siblings of one parent, a record that is the parent of the next, a parent returning after
    // another, the same id in lower case, and a record without a parent among them.
    const std::string text = "[" + record(a, b) + "," + record(c, b) + "," + record(b, "") + "," +
                             record(a, b) + "," + record(c, a) + "," + record(b, c) + "," +
                             record(a, lowerB) + "]";
    const auto fast = decodeFast(text);
    ASSERT_TRUE(fast.has_value());
    EXPECT_EQ(*fast, decodeGenerally(text));
    // An id that is no UUID is refused after the same text's valid neighbours too.
    const std::string broken = "00000000-0000-4000-8000-00000000000Z";
    // Z is no hexadecimal digit. The bad id stands once as a record's own id and once as its
    // parent, both times behind a valid record whose ids share every other character with it.
    EXPECT_FALSE(decodeFast("[" + record(a, b) + "," + record(broken, b) + "]").has_value());
    EXPECT_FALSE(decodeFast("[" + record(a, b) + "," + record(a, broken) + "]").has_value());
}

// Nobody tells the reader which decoder to use, so the nodes must be the general decoder's whether
// a chunk holds cases the fast path takes, cases it declines or both.
TEST(FastNodeDecoderTests, TheReaderGivesTheGeneralDecodersNodesWhicheverPathDecodesThem) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/nodes.json";
    const std::string text = arrayOf(nodeCases);
    writeRawFile(path, text);
    const auto expected = decodeGenerally(text);
    // Stops the test before the index below could run past the end.
    ASSERT_EQ(expected.size(), nodeCases.size());
    // Entry 7 is the name that is not UTF-8. Its two odd bytes must come back as they were, which
    // shows that the reference itself is right before the reader is compared with it.
    EXPECT_EQ(expected[7].name, "caf\xE9\xFF");
    // In chunks of two the 13 cases mix the paths: entries 0 to 5 make chunks the fast path can
    // take, entries 6 and 7 share a chunk although only the first suits it, and the rest need the
    // general decoder.
    for (const std::size_t parallelism : {1u, 3u}) {
        std::vector<FileNode> read;
        NodeStreamReader::readNodes(
            path, 2,
            [&read](std::vector<FileNode> nodes) {
                // Appending in the order of delivery makes the comparison below check the order of
                // the chunks as well as their nodes.
                read.insert(read.end(), nodes.begin(), nodes.end());
            },
            parallelism);
        EXPECT_EQ(read, expected) << "parallelism " << parallelism;
    }
    EXPECT_EQ(NodeStreamReader::loadNodes(path), expected);
}

// Texts the general decoder refuses; the fast path must leave them to it, so that the error is
// the general decoder's.
const std::vector<std::pair<const char*, std::string>> refusedCases{
    {"missing id", "{" + plainFlags + R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1})"},
    {"null kind",
     "{" + plainFlags + "," + idA + R"(,"kind":null,"name":"n","path":"p","sizeInBytes":1})"},
    {"unknown kind",
     "{" + plainFlags + "," + idA + R"(,"kind":"File","name":"n","path":"p","sizeInBytes":1})"},
    {"not a UUID",
     "{" + plainFlags + R"(,"id":"0000","kind":"file","name":"n","path":"p","sizeInBytes":1})"},
    {"fractional seconds",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","modifiedAt":"2024-01-02T03:04:05.5Z","name":"n","path":"p",)"
         R"("sizeInBytes":1})"},
    {"numeric date",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","modifiedAt":7e8,"name":"n","path":"p","sizeInBytes":1})"},
    {"size with a fraction",
     "{" + plainFlags + "," + idA + R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1.5})"},
    {"size beyond 64 bits",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","name":"n","path":"p","sizeInBytes":9223372036854775808})"},
    {"size as text",
     "{" + plainFlags + "," + idA + R"(,"kind":"file","name":"n","path":"p","sizeInBytes":"1"})"},
    {"null flags",
     R"({"flags":null,)" + idA + R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1})"},
    {"flag missing", R"({"flags":{"isAccessible":true},)" + idA +
                         R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1})"},
    {"flag as text", R"({"flags":{"isAccessible":true,"isPackage":"no"},)" + idA +
                         R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1})"},
    {"lone high surrogate", "{" + plainFlags + "," + idA +
                                R"(,"kind":"file","name":"\ud83d","path":"p","sizeInBytes":1})"},
    {"lone low surrogate below the escaped bytes",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","name":"\udc00","path":"p","sizeInBytes":1})"},
    {"bad atom in an unknown value",
     "{" + plainFlags + "," + idA +
         R"(,"kind":"file","name":"n","path":"p","sizeInBytes":1,"x":[tru]})"},
    {"control character in an unknown key",
     "{" + plainFlags + "," + idA +
         ",\"kind\":\"file\",\"name\":\"n\",\"path\":\"p\",\"sizeInBytes\":1,\"a\x01\":1}"},
    {"null element", "null"},
    {"an array element", "[]"},
};

// Both halves are needed: the fast path must give nothing, without an exception of its own, and
// the general decoder must really refuse the text, or the entry would not belong in the table.
TEST(FastNodeDecoderTests, LeavesWhatTheGeneralDecoderRefusesToIt) {
    for (const auto& [description, object] : refusedCases) {
        const std::string text = "[" + object + "]";
        EXPECT_FALSE(decodeFast(text).has_value()) << description;
        EXPECT_THROW(decodeGenerally(text), JsonDecodingError) << description;
    }
    // Entry 0 is a node both decoders read, so in the texts below only the array around it, or its
    // last brace, is at fault.
    const std::string good = "[" + nodeCases[0].object + "]";
    // In turn: a bracket too many, text after the array, no closing bracket, braces in place of
    // brackets, a trailing comma, and a node without its closing brace. The last cuts "}]" off and
    // puts "]" back.
    for (const std::string& broken :
         {good + "]", good + " x", "[" + nodeCases[0].object, "{" + nodeCases[0].object + "}",
          "[" + nodeCases[0].object + ",]", good.substr(0, good.size() - 2) + "]"}) {
        EXPECT_FALSE(decodeFast(broken).has_value()) << broken;
        EXPECT_THROW(decodeGenerally(broken), JsonDecodingError) << broken;
    }
}

// Every text one byte away from well-formed nodes: whatever the fast path accepts, the general
// decoder must accept as the same nodes. This is what keeps errors and odd input exactly as the
// general decoder has them.
TEST(FastNodeDecoderTests, NeverAcceptsWhatTheGeneralDecoderReadsOtherwise) {
    // Entries 3 and 4 are both taken by the fast path and between them hold nested unknown values,
    // several number forms, literals and escapes, so one changed byte can strike many parts of the
    // grammar.
    const std::string text = "[" + nodeCases[3].object + "," + nodeCases[4].object + "]";
    // Structural characters, parts of numbers, letters found in literals and escapes, a control
    // character and a byte that never occurs in UTF-8.
    const std::string replacements{'"', '\\', '{', '}', '[', ']', ',', ':', ' ',    '0',
                                   '9', '-',  '.', 'e', 'E', 'a', 'n', 'u', '\x01', '\xFF'};
    std::vector<std::string> variants;
    // Each byte is dropped once, doubled once and replaced by up to 20 others, which makes at most
    // 22 variants for a byte.
    for (std::size_t index = 0; index < text.size(); ++index) {
        variants.push_back(std::string(text).erase(index, 1));
        variants.push_back(std::string(text).insert(index, 1, text[index]));
        for (const char replacement : replacements) {
            // Replacing a byte by itself would give the undamaged text and raise the count of
            // accepted variants without testing anything.
            if (replacement != text[index])
                variants.push_back(std::string(text).replace(index, 1, 1, replacement));
        }
    }
    std::size_t acceptedFast = 0;
    for (const std::string& variant : variants) {
        const auto fast = decodeFast(variant);
        // Declining is always allowed, since the general decoder then decides; only an accepted
        // text can be wrong.
        if (!fast)
            continue;
        ++acceptedFast;
        std::optional<std::vector<FileNode>> general;
        try {
            general = decodeGenerally(variant);
        } catch (const JsonDecodingError& error) {
            // Recorded as a failure and passed over, so that one bad variant does not hide those
            // after it; the optional is empty here and must not reach the comparison.
            ADD_FAILURE() << "fast path accepted what the general decoder refuses: " << variant
                          << "\n"
                          << error.what();
            continue;
        }
        EXPECT_EQ(*fast, *general) << variant;
    }
    // Without this floor a decoder that declined everything would pass the loop above. It asks for
    // more than one accepted variant, on average, for each byte of the text.
    EXPECT_GT(acceptedFast, text.size()) << "the fast path should take harmless variants";
}

} // namespace
} // namespace kelvane
