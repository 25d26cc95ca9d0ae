#pragma once

#include "Support/Environment.h"

#include <string>

namespace kelvane {

/// The user's real home folder. Engines take it by injection, so tests run on fixture homes
/// and never touch the real one.
class HomeDirectory {
public:
    explicit HomeDirectory(std::string path) : path_(std::move(path)) {}

    /// The home of the process's real user: the password database first, then `$HOME`, as
    /// CurrentUserHomeDirectory::resolvePath orders them; "/" as the last resort. Read afresh on
    /// every call.
    static HomeDirectory current(const EnvironmentLookup& environment = processEnvironmentVariable);

    /// A standardised absolute path.
    const std::string& path() const { return path_; }

    friend bool operator==(const HomeDirectory&, const HomeDirectory&) = default;

private:
    std::string path_;
};

} // namespace kelvane
