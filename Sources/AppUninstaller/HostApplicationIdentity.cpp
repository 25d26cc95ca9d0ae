/*
 * Builds the identity of the running program from compiled-in constants and the process name read
 * from the kernel. current() gathers the raw values and make() trims them, merges the names into a
 * sorted list without repeats and picks one to display.
 */
#include "AppUninstaller/HostApplicationIdentity.h"

#include "Analytics/TextTrimming.h"
#include "AppUninstaller/SmallFileReading.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {
namespace {

constexpr std::string_view hostBundleID = "com.kelvane.app";
constexpr std::string_view hostName = "Kelvane";

// Text of whitespace alone comes back as an empty string, not as nullopt, so callers must still
// test for emptiness.
std::optional<std::string> trimmed(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return std::string(unicode::trimmedWhitespaceAndNewlines(*text));
}

// The kernel ends this file with a newline, which make() trims. If the read fails, the empty
// result adds no name.
std::string processName() {
    return readSmallRegularFile("/proc/self/comm", 256).value_or(std::string());
}

} // namespace

std::optional<HostApplicationIdentity> HostApplicationIdentity::make(
    const std::optional<std::string>& bundleID, const std::optional<std::string>& displayName,
    const std::optional<std::string>& bundleName, const std::optional<std::string>& bundleFileName,
    const std::string& processName) {
    HostApplicationIdentity identity;
    identity.bundleID = trimmedNonEmpty(bundleID);
    const auto display = trimmed(displayName);
    const auto bundle = trimmed(bundleName);
    const auto file = trimmed(bundleFileName);
    const std::string process(unicode::trimmedWhitespaceAndNewlines(processName));

    for (const auto& name : {display, bundle, file, std::optional<std::string>(process)}) {
        if (name && !name->empty())
            identity.names.push_back(*name);
    }
    // std::unique removes only adjacent repeats, so the sort must come first. Comparison is by
    // byte: "Kelvane", "Kelvane" and "kelvane" become "Kelvane" and "kelvane".
    std::sort(identity.names.begin(), identity.names.end());
    identity.names.erase(std::unique(identity.names.begin(), identity.names.end()),
                         identity.names.end());
    if (!identity.bundleID && identity.names.empty())
        return std::nullopt;

    // The bundle file name is not a candidate here, so an identity known only by it has an entry
    // in `names` but no display name.
    if (display)
        identity.displayName = display;
    else if (bundle)
        identity.displayName = bundle;
    else if (!process.empty())
        identity.displayName = process;
    return identity;
}

// The constant identifier and name mean that a result exists even when the process name cannot be
// read.
std::optional<HostApplicationIdentity> HostApplicationIdentity::current() {
    return make(std::string(hostBundleID), std::string(hostName), std::string(hostName),
                std::nullopt, processName());
}

} // namespace kelvane
