#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// Answers whether the system knows an application with a bundle identifier.
class InstalledApplicationRegistry {
public:
    virtual ~InstalledApplicationRegistry() = default;
    virtual bool knowsApplication(const std::string& bundleID) = 0;
};

/// Knows the bundles under a few folders whose property list (desktop or wrapped layout) names
/// the identifier, compared lower-cased. The folders are walked once, on the first question, so
/// make one per inventory run to see applications installed or removed since the last.
class BundleFolderApplicationRegistry : public InstalledApplicationRegistry {
public:
    explicit BundleFolderApplicationRegistry(std::vector<std::string> roots);
    /// "/Applications" and "<home>/Applications".
    static std::unique_ptr<BundleFolderApplicationRegistry> forHome(const std::string& homePath);

    bool knowsApplication(const std::string& bundleID) override;

private:
    void indexBundles();

    std::vector<std::string> roots_;
    std::once_flag indexed_;
    std::unordered_set<std::string> identifiers_;
};

/// The memo of one inventory run: each distinct identifier, exactly as asked, is put to the
/// registry once.
using InstalledBundleIdentifierCache = std::map<std::string, bool, std::less<>>;

bool isBundleIdentifierInstalled(const std::string& bundleID, InstalledBundleIdentifierCache& cache,
                                 InstalledApplicationRegistry& registry);

} // namespace kelvane
