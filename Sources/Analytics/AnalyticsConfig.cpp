/*
 * Works out whether analytics runs and which key and host it uses. The switch comes from the
 * stored settings; the key and the host are each looked up separately through the environment, the
 * bundle information and then property list side files, so they may come from different sources.
 * Problems in a side file count as no value and the next folder is tried.
 */
#include "Analytics/AnalyticsConfig.h"

#include "Analytics/TextTrimming.h"
#include "Support/Settings.h"

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace kelvane {
namespace {

using PropertyList = std::unique_ptr<std::remove_pointer_t<plist_t>, decltype(&plist_free)>;

PropertyList readPropertyList(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return {nullptr, plist_free};
    const std::string bytes{std::istreambuf_iterator<char>(stream),
                            std::istreambuf_iterator<char>()};
    // The parser takes a 32-bit length, so a larger file would be cut short by the cast below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return {nullptr, plist_free};
    // Starts null so that a parse that yields nothing gives an empty owner.
    plist_t root = nullptr;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (plist_is_binary(bytes.data(), length))
        plist_from_bin(bytes.data(), length, &root);
    else
        plist_from_xml(bytes.data(), length, &root);
    return {root, plist_free};
}

std::optional<std::string> stringInPropertyList(const std::string& path, std::string_view key) {
    const PropertyList root = readPropertyList(path);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return std::nullopt;
    // The item belongs to `root` and is not freed on its own; the string read from it below is a
    // copy that the caller must free.
    const plist_t item = plist_dict_get_item(root.get(), std::string(key).c_str());
    if (item == nullptr || plist_get_node_type(item) != PLIST_STRING)
        return std::nullopt;
    char* text = nullptr;
    plist_get_string_val(item, &text);
    const std::unique_ptr<char, decltype(&std::free)> owned(text, std::free);
    return text == nullptr ? std::nullopt : trimmedNonEmpty(std::string(text));
}

std::optional<std::string> resolvedSetting(const AnalyticsConfigSources& sources,
                                           std::string_view variable, std::string_view infoKey) {
    if (sources.environment) {
        // Returns even when trimming leaves nothing, which is how a blank variable hides the later
        // sources.
        if (auto value = sources.environment(variable))
            return trimmedNonEmpty(value);
    }
    const auto found = sources.bundleInfo.find(std::string(infoKey));
    // A bundle value that is not a string falls through to the side files, while a blank string
    // ends the search with none.
    if (found != sources.bundleInfo.end() && found->second.asString() != nullptr)
        return trimmedNonEmpty(*found->second.asString());
    return analyticsSideFileValue(sources.candidateFolders, infoKey);
}

} // namespace

AnalyticsConfig AnalyticsConfig::resolve(const Settings& defaults,
                                         const AnalyticsConfigSources& sources) {
    AnalyticsConfig config;
    const auto stored = defaults.value(std::string(telemetryEnabledDefaultsKey));
    // Only a stored boolean false turns analytics off.
    config.isEnabled = !stored || stored->asBool() == nullptr || *stored->asBool();
    config.aptabaseAppKey = resolvedSetting(sources, appKeyVariable, appKeyInfoKey);
    config.aptabaseHost = resolvedSetting(sources, hostVariable, hostInfoKey);
    return config;
}

std::optional<std::string> analyticsSideFileValue(const std::vector<std::string>& folders,
                                                  std::string_view key) {
    for (const std::string& folder : folders) {
        // Both "/a" and "/a/" give "/a/AppStore/Info.plist".
        const std::string separator = folder.ends_with('/') ? "" : "/";
        if (auto value = stringInPropertyList(folder + separator + "AppStore/Info.plist", key))
            return value;
    }
    return std::nullopt;
}

} // namespace kelvane
