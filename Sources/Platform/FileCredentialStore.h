#pragma once

#include "Platform/SecureCredentialStore.h"

#include <string>

namespace kelvane {

/// Credentials kept as files in a private folder, for a session without a Secret Service:
/// `<folder>/<name>`, the folder mode 0700 and the files 0600, both owned by this user, each
/// file written atomically. A folder or file owned by another user, or a symbolic link in their
/// place, makes the store unavailable rather than trusted. Names must be plain file names.
/// Each read and save first removes the hidden copies that saves of ended processes left in the
/// folder (a save killed before its rename), so no copy of a secret outlives the next use.
class FileCredentialStore : public SecureCredentialStore {
public:
    explicit FileCredentialStore(std::string folder);

    /// `<data folder>/secrets`, beside the application's stores, never in Settings.
    static std::string defaultFolder(const std::string& applicationSupportFolder);

    const std::string& folder() const { return folder_; }

    CredentialLookup read(std::string_view name) override;
    CredentialChange save(std::string_view name, std::string_view secret) override;
    CredentialChange remove(std::string_view name) override;

private:
    std::string folder_;
};

} // namespace kelvane
