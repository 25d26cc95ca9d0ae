#include "Kelvane/DesignSystem/SymbolIcon.h"
#include "Kelvane/DesignSystem/SymbolIcons.h"
#include "Kelvane/SourceFiles.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kelvane {
namespace {

using testing::fileText;
using testing::sourcesFolder;

// The symbol names the screens give their icons: every dotted literal on a line of the QML or
// C++ sources that binds or names a symbol ("symbol: x ? \"a.b\" : \"c.d\"", "systemImage:",
// a presenter's symbol function, the symbol table itself).
std::set<std::string> symbolsNamedByTheScreens() {
    static const std::regex namesSymbol(R"(symbol|Symbol|systemImage)");
    static const std::regex symbolLiteral(R"re("([a-z0-9]+(\.[a-z0-9]+)+)")re");
    std::set<std::string> symbols;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(sourcesFolder() / "Kelvane")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".qml" && extension != ".cpp" && extension != ".h")
            continue;
        std::istringstream lines(fileText(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            if (!std::regex_search(line, namesSymbol))
                continue;
            for (auto match = std::sregex_iterator(line.begin(), line.end(), symbolLiteral);
                 match != std::sregex_iterator(); ++match)
                symbols.insert((*match)[1].str());
        }
    }
    return symbols;
}

// A symbol outside the table, or one the table maps to an icon the theme lacks, draws nothing
// where a row or card keeps room for it (the Settings "Last Event" row, the Reports pair card).
TEST(SymbolIconWindowTests, EverySymbolTheScreensNameIsAnIconOfTheTheme) {
    useDesktopIconTheme();
    const std::set<std::string> symbols = symbolsNamedByTheScreens();
    ASSERT_GE(symbols.size(), 60u);
    for (const std::string& symbol : symbols) {
        const QString icon = themeIconName(QString::fromStdString(symbol));
        EXPECT_NE(icon.toStdString(), "image-missing-symbolic")
            << symbol << " is not in the symbol table";
        EXPECT_TRUE(QIcon::hasThemeIcon(icon)) << symbol << " as " << icon.toStdString();
    }
}

} // namespace
} // namespace kelvane
