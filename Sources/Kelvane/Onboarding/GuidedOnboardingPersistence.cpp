/*
 * Loads, saves and resets the onboarding record under a single settings key. The settings store is
 * the only state that changes between calls: load just reads it, save encodes before it writes,
 * and reset removes the key and then goes through save. Decoding and encoding errors are caught
 * here and become status values.
 */
#include "Kelvane/Onboarding/GuidedOnboardingPersistence.h"

#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/Settings.h"

#include <utility>

namespace kelvane {

GuidedOnboardingPersistence::GuidedOnboardingPersistence(Settings& defaults, std::string key)
    : defaults_(defaults), key_(std::move(key)) {}

GuidedOnboardingPersistenceLoadResult GuidedOnboardingPersistence::load(Date now) const {
    using Status = GuidedOnboardingPersistenceLoadStatus;
    const auto data = defaults_.dataForKey(key_);
    if (!data)
        return {GuidedOnboardingSnapshot::makeDefault(now), Status::missingKeyDefaulted};
    GuidedOnboardingSnapshot snapshot;
    try {
        snapshot = decodeJson<GuidedOnboardingSnapshot>(*data);
    } catch (const JsonDecodingError&) {
        return {GuidedOnboardingSnapshot::makeDefault(now), Status::corruptedDataDefaulted};
    }
    // Only an exact match passes, so a version 2 record is turned down just like a version 0 one.
    // The check needs a decoded record, so one that fails to decode counts as corrupted whatever
    // its version.
    if (snapshot.schemaVersion != GuidedOnboardingSnapshot::currentSchemaVersion)
        return {GuidedOnboardingSnapshot::makeDefault(now), Status::unsupportedSchemaDefaulted};
    return {std::move(snapshot), Status::loaded};
}

GuidedOnboardingPersistenceSaveStatus
GuidedOnboardingPersistence::save(const GuidedOnboardingSnapshot& snapshot) const {
    std::string encoded;
    // Encoding finishes before the store is touched, so a throw leaves the previous record in
    // place.
    try {
        encoded = encodeJson(snapshot);
    } catch (const JsonEncodingError&) {
        return GuidedOnboardingPersistenceSaveStatus::encodingFailed;
    }
    defaults_.setData(key_, std::move(encoded));
    return GuidedOnboardingPersistenceSaveStatus::saved;
}

GuidedOnboardingPersistenceResetResult
GuidedOnboardingPersistence::reset(const std::optional<GuidedOnboardingSnapshot>& current,
                                   Date now) const {
    using Status = GuidedOnboardingPersistenceResetStatus;
    // Removed first, so that no old record survives if the save below fails.
    defaults_.remove(key_);
    GuidedOnboardingSnapshot fresh = GuidedOnboardingSnapshot::makeDefault(now);
    fresh.isTipsEnabled = current ? current->isTipsEnabled : true;
    // Has to run before fresh is moved into the result.
    const bool saved = save(fresh) == GuidedOnboardingPersistenceSaveStatus::saved;
    return {std::move(fresh), saved ? Status::removedKeyAndSavedPreservedTips
                                    : Status::removedKeyAndFailedToSavePreservedTips};
}

} // namespace kelvane
