#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/SourceFiles.h"
#include "Kelvane/TranslationCatalogues.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileText;
using testing::scanSourceTexts;
using testing::sourcesFolder;
using testing::SourceText;

// Words of the other platform that a user-visible text on this one must not use: the computer,
// the system and the file manager are named as they are here.
const std::regex& otherPlatformWord() {
    static const std::regex word(R"(\b(Mac|macOS|Finder)\b)");
    return word;
}

struct Literal {
    int line = 0;
    std::string text;
};

bool isWordCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '_';
}

// The string literals of a C++ or QML source, comments left out; C++ literals that only
// whitespace separates are joined, as the compiler joins them. In C++ a quote after a digit or
// letter is a digit separator and other single quotes open character literals; in QML they open
// strings.
std::vector<Literal> stringLiterals(const std::string& source, bool isQml) {
    std::vector<Literal> literals;
    bool joinsPrevious = false;
    int line = 1;
    for (std::size_t index = 0; index < source.size(); ++index) {
        const char character = source[index];
        if (character == '\n')
            ++line;
        if (source.compare(index, 2, "//") == 0) {
            index = source.find('\n', index);
            if (index == std::string::npos)
                break;
            ++line;
            continue;
        }
        if (source.compare(index, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", index + 2);
            const std::size_t stop = end == std::string::npos ? source.size() : end + 2;
            for (std::size_t at = index; at < stop; ++at)
                line += source[at] == '\n' ? 1 : 0;
            index = stop - 1;
            continue;
        }
        const bool opensString = character == '"' || (isQml && character == '\'');
        const bool opensCharacter =
            !isQml && character == '\'' && (index == 0 || !isWordCharacter(source[index - 1]));
        if (!opensString && !opensCharacter) {
            if (std::isspace(static_cast<unsigned char>(character)) == 0)
                joinsPrevious = false;
            continue;
        }
        std::string text;
        const int startLine = line;
        for (++index; index < source.size() && source[index] != character; ++index) {
            if (source[index] == '\\' && index + 1 < source.size())
                text += source[index++];
            if (source[index] == '\n')
                ++line;
            text += source[index];
        }
        if (opensCharacter)
            continue;
        if (joinsPrevious && !isQml)
            literals.back().text += text;
        else
            literals.push_back({startLine, text});
        joinsPrevious = true;
    }
    return literals;
}

TEST(LinuxWordsTests, SourceLiteralsAreScannedWithoutCommentsAndJoinedLikeTheCompilerJoinsThem) {
    const std::vector<Literal> cpp =
        stringLiterals("// \"hidden\"\nint n = 1'048'576; char q = '\"';\n"
                       "f(\"Show in \"\n  \"Files\"); /* \"note\" */ g(\"x\");",
                       false);
    ASSERT_EQ(cpp.size(), 2u);
    EXPECT_EQ(cpp[0].text, "Show in Files");
    EXPECT_EQ(cpp[0].line, 3);
    EXPECT_EQ(cpp[1].text, "x");

    const std::vector<Literal> qml = stringLiterals("text: 'on this Mac' + \"!\"", true);
    ASSERT_EQ(qml.size(), 2u);
    EXPECT_TRUE(std::regex_search(qml[0].text, otherPlatformWord()));
}

// The defaults that every screen and the uninstaller's engine (its error and access texts) pass
// to the lookup, and every other literal of their sources.
TEST(LinuxWordsTests, TheScreensTextsUseThisPlatformsWords) {
    int scannedFiles = 0;
    for (const std::filesystem::path& folder :
         {sourcesFolder() / "Kelvane", sourcesFolder() / "AppUninstaller"}) {
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h" && extension != ".qml")
                continue;
            ++scannedFiles;
            for (const Literal& literal :
                 stringLiterals(fileText(entry.path()), extension == ".qml"))
                EXPECT_FALSE(std::regex_search(literal.text, otherPlatformWord()))
                    << entry.path().string() << ":" << literal.line << ": " << literal.text;
        }
    }
    EXPECT_GT(scannedFiles, 500);
}

// The names of the other platform's places and parts, which a text on this one names only where
// it is true here too.
const std::regex& otherPlatformName() {
    static const std::regex name(R"(\b(Mac|macOS|Finder|Dock|App Store|App Management|System )"
                                 R"(Settings|Full Disk Access|iCloud Drive)\b)");
    return name;
}

// The texts that may name one of them, each with why it is true on Linux.
const std::map<std::string, std::string>& allowedTexts() {
    static const std::map<std::string, std::string> allowed;
    return allowed;
}

TEST(LinuxWordsTests, EveryEnglishDefaultNamesOnlyThisPlatformsPlaces) {
    const std::vector<SourceText> texts = scanSourceTexts(sourcesFolder());
    ASSERT_GT(texts.size(), 1000u);
    std::map<std::string, int> allowedSeen;
    for (const SourceText& text : texts) {
        if (!std::regex_search(text.english, otherPlatformName()))
            continue;
        if (allowedTexts().contains(text.key))
            ++allowedSeen[text.key];
        else
            ADD_FAILURE() << text.site << ": " << text.key << ": " << text.english;
    }
    // An allowed text that no longer names such a place leaves the list.
    for (const auto& [key, reason] : allowedTexts())
        EXPECT_TRUE(allowedSeen.contains(key)) << key << " (" << reason << ")";
}

} // namespace
} // namespace kelvane
