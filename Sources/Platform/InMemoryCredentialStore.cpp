#include "Platform/InMemoryCredentialStore.h"

namespace kelvane {

CredentialLookup InMemoryCredentialStore::read(std::string_view name) {
    const std::lock_guard lock(mutex_);
    if (unavailableReason_)
        return CredentialLookup::unavailable(*unavailableReason_);
    const auto found = secrets_.find(name);
    if (found == secrets_.end())
        return CredentialLookup::noItem();
    return CredentialLookup::stored(found->second);
}

CredentialChange InMemoryCredentialStore::save(std::string_view name, std::string_view secret) {
    const std::lock_guard lock(mutex_);
    if (unavailableReason_)
        return CredentialChange::failed(*unavailableReason_);
    if (saveFailure_)
        return CredentialChange::failed(*saveFailure_);
    secrets_.insert_or_assign(std::string(name), std::string(secret));
    return CredentialChange::succeeded();
}

CredentialChange InMemoryCredentialStore::remove(std::string_view name) {
    const std::lock_guard lock(mutex_);
    if (unavailableReason_)
        return CredentialChange::failed(*unavailableReason_);
    if (const auto found = secrets_.find(name); found != secrets_.end())
        secrets_.erase(found);
    return CredentialChange::succeeded();
}

void InMemoryCredentialStore::setUnavailable(std::optional<std::string> reason) {
    const std::lock_guard lock(mutex_);
    unavailableReason_ = std::move(reason);
}

void InMemoryCredentialStore::setSaveFailure(std::optional<std::string> reason) {
    const std::lock_guard lock(mutex_);
    saveFailure_ = std::move(reason);
}

} // namespace kelvane
