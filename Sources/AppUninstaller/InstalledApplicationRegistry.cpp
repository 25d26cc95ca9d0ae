/*
 * Collects the lower-cased identifiers of the bundles found under a set of folders and answers
 * membership questions from that set. The first question triggers the walk, and a separate per-run
 * memo can sit in front of any registry.
 */
#include "AppUninstaller/InstalledApplicationRegistry.h"

#include "AppUninstaller/AppBundleDiscovery.h"
#include "AppUninstaller/AppBundleMetadata.h"
#include "Support/Unicode.h"

namespace kelvane {

BundleFolderApplicationRegistry::BundleFolderApplicationRegistry(std::vector<std::string> roots)
    : roots_(std::move(roots)) {}

std::unique_ptr<BundleFolderApplicationRegistry>
BundleFolderApplicationRegistry::forHome(const std::string& homePath) {
    return std::make_unique<BundleFolderApplicationRegistry>(
        std::vector<std::string>{"/Applications", homePath + "/Applications"});
}

bool BundleFolderApplicationRegistry::knowsApplication(const std::string& bundleID) {
    // Threads that ask at the same time wait here until the index is complete. The set isn't
    // changed afterwards, which is why the lookup below needs no lock.
    std::call_once(indexed_, [this] { indexBundles(); });
    return identifiers_.contains(unicode::lowercased(bundleID));
}

void BundleFolderApplicationRegistry::indexBundles() {
    for (const std::string& bundle : discoverAppBundles(roots_)) {
        const auto metadata = readBundleMetadata(bundle);
        if (!metadata)
            continue;
        if (const auto identifier = metadata->plist.find("CFBundleIdentifier");
            identifier != metadata->plist.end())
            identifiers_.insert(unicode::lowercased(identifier->second));
    }
}

bool isBundleIdentifierInstalled(const std::string& bundleID, InstalledBundleIdentifierCache& cache,
                                 InstalledApplicationRegistry& registry) {
    // A negative answer is remembered too. The memo has no lock, so callers sharing one must take
    // turns.
    if (const auto known = cache.find(bundleID); known != cache.end())
        return known->second;
    const bool installed = registry.knowsApplication(bundleID);
    cache.emplace(bundleID, installed);
    return installed;
}

} // namespace kelvane
