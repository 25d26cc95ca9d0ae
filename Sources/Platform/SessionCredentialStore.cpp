#include "Platform/SessionCredentialStore.h"

#include "Platform/AppDirectories.h"
#include "Platform/FileCredentialStore.h"

namespace kelvane {

SessionCredentialStore::SessionCredentialStore(std::shared_ptr<SecureCredentialStore> secretService,
                                               std::shared_ptr<SecureCredentialStore> folder,
                                               PresenceProbe probe)
    : secretService_(std::move(secretService)), folder_(std::move(folder)),
      probe_(std::move(probe)) {}

std::shared_ptr<SessionCredentialStore>
SessionCredentialStore::makeDefault(const AppDirectories& directories,
                                    EnvironmentLookup environment) {
    return std::make_shared<SessionCredentialStore>(
        std::make_shared<SecretServiceCredentialStore>(),
        std::make_shared<FileCredentialStore>(
            FileCredentialStore::defaultFolder(directories.applicationSupportFolder())),
        [environment = std::move(environment)] { return probeSecretService(environment); });
}

CredentialLookup SessionCredentialStore::read(std::string_view name) {
    if (!probe_().isReachable())
        return folder_->read(name);
    CredentialLookup found = secretService_->read(name);
    if (found.outcome() != CredentialLookup::Outcome::noItem)
        return found;
    return moveFromFolderIfThere(name);
}

CredentialLookup SessionCredentialStore::moveFromFolderIfThere(std::string_view name) {
    CredentialLookup inFolder = folder_->read(name);
    // The folder is not the chosen backend here: a secret it cannot give up is one the Secret
    // Service does not have.
    if (!inFolder.isStored())
        return CredentialLookup::noItem();
    // The file goes only once the Secret Service holds the secret; until then it stays the
    // copy that is read.
    if (secretService_->save(name, inFolder.secret()).ok())
        folder_->remove(name);
    return inFolder;
}

CredentialChange SessionCredentialStore::save(std::string_view name, std::string_view secret) {
    if (!probe_().isReachable())
        return folder_->save(name, secret);
    CredentialChange saved = secretService_->save(name, secret);
    // A secret left in the folder by an earlier session would outlive the one replacing it.
    if (saved.ok())
        folder_->remove(name);
    return saved;
}

CredentialChange SessionCredentialStore::remove(std::string_view name) {
    if (!probe_().isReachable())
        return folder_->remove(name);
    CredentialChange removed = secretService_->remove(name);
    if (removed.ok())
        return folder_->remove(name);
    return removed;
}

} // namespace kelvane
