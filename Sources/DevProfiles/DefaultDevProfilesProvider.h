#pragma once

#include "DevProfiles/DevProfilePaths.h"
#include "DevProfiles/DevProfilesProviding.h"
#include "DevProfiles/ResolvedProfileSeed.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Environment.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// The catalogue of developer profiles, found by existence tests and sized by walking their
/// folders on tasks of the given pool.
class DefaultDevProfilesProvider final : public DevProfilesProviding {
public:
    struct Options {
        /// Read for KELVANE_DEV_PROFILE_SIZE_MAX_CONCURRENT at the start of each measuring phase,
        /// and for the XDG cache and data folders at the start of each refresh.
        EnvironmentLookup environment = processEnvironmentVariable;
        /// The home used when a call names none; the real user's home by default.
        std::function<std::string()> defaultHomePath;
        /// Active processors; the machine's own when none.
        std::optional<unsigned> activeProcessorCount;
    };

    explicit DefaultDevProfilesProvider(TaskPool& pool) : DefaultDevProfilesProvider(pool, {}) {}
    DefaultDevProfilesProvider(TaskPool& pool, Options options);

    /// The 27 profiles, in DevProfileID order.
    static std::vector<DevProfile> catalog();

    std::vector<DevProfile> profiles() const override { return catalog(); }

    DevProfileRefreshStream
    refreshEvents(const std::optional<std::string>& homeDirectory) const override;

    /// Which paths of `profile` exist where `paths` puts them (links followed, files and folders
    /// alike) and hold something: an empty folder is what a cleanup of the items inside it
    /// leaves, so it counts as not found.
    static ResolvedProfileSeed resolveProfileSeed(int orderIndex, const DevProfile& profile,
                                                  const DevProfilePaths& paths);

    /// Whether `path` is a folder (links followed) that can be read and has no entries. A folder
    /// that cannot be read may hold anything, so it is not empty.
    static bool isEmptyFolder(const std::string& path);

    /// How many profiles are measured at once: a positive whole number in `environmentValue`
    /// (spaces around it allowed) capped at 8; otherwise the active processors clamped to 2…8.
    static int maxSizingConcurrency(const std::optional<std::string>& environmentValue,
                                    unsigned activeProcessorCount);

private:
    TaskPool& pool_;
    Options options_;
};

} // namespace kelvane
