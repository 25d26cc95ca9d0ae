#pragma once

#include "Kelvane/Onboarding/GuidedOnboardingSnapshot.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class Settings;

/// Whether `GuidedOnboardingPersistence::save` stored the record.
enum class GuidedOnboardingPersistenceSaveStatus { saved, encodingFailed };

template <>
struct RawEnumTraits<GuidedOnboardingPersistenceSaveStatus> {
    static constexpr std::array<std::pair<GuidedOnboardingPersistenceSaveStatus, std::string_view>,
                                2>
        cases{{
            {GuidedOnboardingPersistenceSaveStatus::saved, "saved"},
            {GuidedOnboardingPersistenceSaveStatus::encodingFailed, "encodingFailed"},
        }};
};

struct GuidedOnboardingPersistenceLoadResult {
    GuidedOnboardingSnapshot snapshot;
    GuidedOnboardingPersistenceLoadStatus status;
    friend bool operator==(const GuidedOnboardingPersistenceLoadResult&,
                           const GuidedOnboardingPersistenceLoadResult&) = default;
};

struct GuidedOnboardingPersistenceResetResult {
    GuidedOnboardingSnapshot snapshot;
    GuidedOnboardingPersistenceResetStatus status;
    friend bool operator==(const GuidedOnboardingPersistenceResetResult&,
                           const GuidedOnboardingPersistenceResetResult&) = default;
};

/// Keeps the guided onboarding record as compact JSON in one data value of the settings store.
/// Nothing it does throws: every failure ends in a usable snapshot.
class GuidedOnboardingPersistence {
public:
    static constexpr std::string_view defaultKey = "kelvane.onboarding.state.v1";

    /// `defaults` must outlive the persistence.
    explicit GuidedOnboardingPersistence(Settings& defaults,
                                         std::string key = std::string(defaultKey));

    /// The stored record, or the default for `now` when there is none, it cannot be decoded or
    /// it has another schema version. Never writes, so an unreadable record stays until a save
    /// or reset replaces it.
    GuidedOnboardingPersistenceLoadResult load(Date now) const;
    /// Replaces the stored record; on failure the stored one stays as it was.
    GuidedOnboardingPersistenceSaveStatus save(const GuidedOnboardingSnapshot& snapshot) const;
    /// Removes the record and stores a fresh one that keeps only the tips switch of `current`
    /// (tips on without one).
    GuidedOnboardingPersistenceResetResult
    reset(const std::optional<GuidedOnboardingSnapshot>& current, Date now) const;

    const std::string& key() const { return key_; }

private:
    Settings& defaults_;
    std::string key_;
};

} // namespace kelvane
