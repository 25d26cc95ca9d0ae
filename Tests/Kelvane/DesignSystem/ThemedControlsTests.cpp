#include "Kelvane/SourceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// A plain Qt Quick control that draws a box, a field or a track keeps the platform's light
// palette in the dark scheme; every screen uses the design system's KL twin instead, which only
// the design system's own files may build on.
TEST(ThemedControls, NoScreenDeclaresAPlainBoxOrFieldControl) {
    const std::regex plainControl(
        R"((^|[\s:])(CheckBox|Switch|TextField|TextArea|ComboBox|SpinBox|Slider|RangeSlider)\s*\{)");
    const std::filesystem::path designSystem =
        testing::sourcesFolder() / "Kelvane" / "DesignSystem" / "qml";
    std::vector<std::string> found;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testing::sourcesFolder() / "Kelvane")) {
        if (entry.path().extension() != ".qml" || entry.path().parent_path() == designSystem)
            continue;
        const std::string text = testing::fileText(entry.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), plainControl);
             match != std::sregex_iterator(); ++match)
            found.push_back(entry.path().filename().string() + ": " + (*match)[2].str());
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

} // namespace
} // namespace kelvane
