/*
 * Builds the information dictionary from this build's constants, leaving out empty ones, and looks
 * entries up again in trimmed form.
 */
#include "Kelvane/App/AppBundle.h"

#include "Kelvane/Core/BundleInfo.h"
#include "Support/Unicode.h"

#include <filesystem>
#include <system_error>

namespace kelvane {
namespace {

// Reads the link /proc/self/exe, so "/opt/app/bin/tool" gives "/opt/app/bin"; a failed read gives
// an empty string instead of an exception.
std::string executableFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

void setIfNotEmpty(SettingsValue::Dictionary& dictionary, const std::string& key,
                   std::string_view value) {
    // An empty constant thus looks the same to a lookup as an absent key.
    if (!value.empty())
        dictionary.emplace(key, std::string(value));
}

} // namespace

std::optional<std::string> AppBundle::trimmedString(const std::string& key) const {
    const auto found = infoDictionary.find(key);
    if (found == infoDictionary.end() || found->second.asString() == nullptr)
        return std::nullopt;
    // The view points into the dictionary's string, hence the copy on return.
    const std::string_view trimmed =
        unicode::trimmedWhitespaceAndNewlines(*found->second.asString());
    if (trimmed.empty())
        return std::nullopt;
    return std::string(trimmed);
}

// resourcesFolder stays unset here.
AppBundle AppBundle::main() {
    AppBundle bundle;
    setIfNotEmpty(bundle.infoDictionary, "CFBundleIdentifier", BundleInfo::bundleIdentifier);
    setIfNotEmpty(bundle.infoDictionary, "CFBundleShortVersionString", BundleInfo::shortVersion);
    setIfNotEmpty(bundle.infoDictionary, "CFBundleVersion", BundleInfo::buildNumber);
    setIfNotEmpty(bundle.infoDictionary, "SentryDSN", BundleInfo::sentryDSN);
    bundle.bundleFolder = executableFolder();
    return bundle;
}

} // namespace kelvane
