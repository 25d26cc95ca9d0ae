#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvane::testing {

/// The repository's Sources folder, beside the Tests folder ctest names.
inline std::filesystem::path sourcesFolder() {
    const char* tests = std::getenv("KELVANE_TEST_SOURCE_DIR");
    return std::filesystem::path(tests != nullptr ? tests : "Tests") / ".." / "Sources";
}

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace kelvane::testing
