#pragma once

#include "Platform/SecretServiceCredentialStore.h"
#include "Platform/SecureCredentialStore.h"

#include <functional>
#include <memory>
#include <string>

namespace kelvane {

class AppDirectories;

/// The credential store of the running session: the Secret Service when one is reachable on
/// the session bus, else the private secrets folder. The choice is made afresh at every call,
/// so a keyring that appears later is used from then on. A secret found in the folder while
/// the Secret Service holds none is moved into it (stored there, then the file removed); a
/// failure of the chosen backend is unavailable and is never answered from the other one.
class SessionCredentialStore : public SecureCredentialStore {
public:
    using PresenceProbe = std::function<SecretServicePresence()>;

    SessionCredentialStore(std::shared_ptr<SecureCredentialStore> secretService,
                           std::shared_ptr<SecureCredentialStore> folder, PresenceProbe probe);

    /// The Secret Service of the process's session bus and `<data folder>/secrets`.
    static std::shared_ptr<SessionCredentialStore>
    makeDefault(const AppDirectories& directories,
                EnvironmentLookup environment = processEnvironmentVariable);

    CredentialLookup read(std::string_view name) override;
    CredentialChange save(std::string_view name, std::string_view secret) override;
    CredentialChange remove(std::string_view name) override;

private:
    CredentialLookup moveFromFolderIfThere(std::string_view name);

    std::shared_ptr<SecureCredentialStore> secretService_;
    std::shared_ptr<SecureCredentialStore> folder_;
    PresenceProbe probe_;
};

} // namespace kelvane
