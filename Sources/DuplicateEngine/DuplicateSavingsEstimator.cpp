/*
 * Turns duplicate candidates into an estimate of the bytes their removal would free. The public
 * entry points wrap their input in light views and hand them to one shared routine, which sums the
 * views per volume, adds the reasons that weaken the figures, and grades each volume and the
 * total. Logical bytes are summed for every reclaimable candidate that is not aliased, whereas one
 * such candidate without a usable physical size makes the physical figure of its volume, and of
 * the total, unknown. The work is split over several cores unless debug logging is on.
 */
#include "DuplicateEngine/DuplicateSavingsEstimator.h"

#include "DuplicateIndex/ParallelParts.h"
#include "Support/Paths.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace kelvane::DuplicateSavingsEstimator {

namespace {

using Reason = DuplicateSavingsUncertaintyReason;

// The slashes at both ends make a fragment match whole path components: "/Users/a/Dropbox/x"
// matches, "/Users/a/Dropbox2/x" does not. The comparison is case-sensitive. The search below
// needs each entry to begin with a slash and to have a byte after it.
constexpr std::array<std::string_view, 8> cloudPathFragments = {"/Library/Mobile Documents/",
                                                                "/iCloud Drive/",
                                                                "/Dropbox/",
                                                                "/Google Drive/",
                                                                "/GoogleDrive/",
                                                                "/OneDrive/",
                                                                "/Box/",
                                                                "/Creative Cloud Files/"};

constexpr std::string_view candidateIgnoredMessage =
    "duplicate savings candidate ignored for physical reclaim";

// Writes to both sets, so the overall set stays the union of the volumes' sets and the total can
// be graded without going back to them.
void addReason(Reason reason, VolumeAccumulator& volume,
               DuplicateSavingsUncertaintyReasons& overall) {
    volume.reasons.insert(reason);
    overall.insert(reason);
}

/// A candidate as the estimate reads it; the record stays where it is.
struct CandidateView {
    // A reference, so the caller's record must outlive the view.
    const DuplicateFileRecord& record;
    bool isReclaimableDuplicate;
    std::int64_t sameFileIdentityAliasCount;
};

// Either sign is enough: an alias found among the candidates, or a link count that shows a second
// name somewhere. A link count of 1 with no aliases is not aliased.
bool isAliased(const CandidateView& candidate) {
    return candidate.sameFileIdentityAliasCount > 0 || candidate.record.hardLinkCount >= 2;
}

bool containsCloudFragment(std::string_view standardized) {
    // Every fragment begins with a slash, so one pass over the slashes finds any of them; the
    // byte after a slash rules out nearly every component before any fragment is compared.
    static constexpr auto startsAFragment = [] {
        // Indexed by byte value. The casts to unsigned char keep bytes of 0x80 and above from
        // becoming negative indices where char is signed.
        std::array<bool, 256> starts{};
        for (const std::string_view fragment : cloudPathFragments)
            starts[static_cast<unsigned char>(fragment[1])] = true;
        return starts;
    }();
    // For "/Users/a/Dropbox/x" the stops are at 0, 6, 8 and 16. The "U" and "a" after the first
    // two are ruled out by the table, and at 8 the "D" passes and "/Dropbox/" matches.
    for (std::size_t slash = standardized.find('/'); slash != std::string_view::npos;
         slash = standardized.find('/', slash + 1)) {
        const std::string_view rest = standardized.substr(slash);
        // The size test comes first because a path may end in a slash, which leaves no byte to
        // look up.
        if (rest.size() < 2 || !startsAFragment[static_cast<unsigned char>(rest[1])])
            continue;
        if (std::any_of(cloudPathFragments.begin(), cloudPathFragments.end(),
                        [&](std::string_view fragment) { return rest.starts_with(fragment); }))
            return true;
    }
    return false;
}

// A provider state that says "managed" settles it. A state that says otherwise does not: the path
// is still examined. When the record already knows its path to be standard, the check and possible
// conversion in isCloudManagedPath are skipped.
bool isCloudManaged(const DuplicateFileRecord& record) {
    if (record.cloudProviderState && record.cloudProviderState->isProviderManaged)
        return true;
    return record.standardPath.known ? containsCloudFragment(record.path)
                                     : isCloudManagedPath(record.path);
}

// Without a provider state, only the path can have marked the file as cloud-managed, and the log
// says so.
std::string cloudLocalityText(const DuplicateFileRecord& record) {
    if (!record.cloudProviderState)
        return "pathHeuristic";
    return std::string(rawValue(record.cloudProviderState->locality));
}

/// Logs at debug level; the metadata is only made when that level is on, since the estimate
/// judges every member of every group.
template <typename MakeMetadata>
void debugLog(const DuplicateScanLogger& logger, std::string_view message,
              MakeMetadata makeMetadata) {
    if (logger.isEnabled(LogLevel::debug))
        logger.debug(message, makeMetadata());
}

// Adds one candidate to its volume, stopping at the first case that applies: not reclaimable,
// cloud-managed, no allocated size, or fully estimated. For example, a reclaimable file of 10,000
// bytes with 8,192 allocated adds 10,000 logical and 8,192 physical bytes, and the reasons
// apfsSharedExtentsUnknown and sparseOrCompressedFile.
void accumulate(const CandidateView& candidate, const std::string& key, VolumeAccumulator& volume,
                DuplicateSavingsUncertaintyReasons& overall, const DuplicateScanLogger& logger) {
    const DuplicateFileRecord& record = candidate.record;
    // Counted before any return, so the count covers the kept and aliased files too.
    volume.candidateFileCount += 1;
    const bool aliased = isAliased(candidate);
    // Both reasons are added whichever of the two signs was found.
    if (aliased) {
        addReason(Reason::sameFileIdentity, volume, overall);
        addReason(Reason::hardLink, volume, overall);
    }
    // Judged before the reclaimable test, so a cloud-managed file that is kept still leaves its
    // reason on the volume and can lower the grade.
    const bool cloudManaged = isCloudManaged(record);
    if (cloudManaged)
        addReason(Reason::cloudManagedFile, volume, overall);

    // A lambda, so that the text is only made if a message is really logged.
    const auto sizeBucket = [&] { return std::string(byteBucket(record.sizeInBytes)); };
    // Removing one name of a file leaves its data reachable through the others, so an aliased
    // candidate adds no bytes even when it is marked reclaimable.
    if (aliased || !candidate.isReclaimableDuplicate) {
        debugLog(logger, candidateIgnoredMessage, [&] {
            return LogMetadata{
                {"volume", key},
                {"reason", aliased ? "sameFileIdentityOrHardLink" : "sameFileIdentityOrKeeper"},
                {"logicalBytesBucket", sizeBucket()}};
        });
        return;
    }
    const std::int64_t logical = std::max<std::int64_t>(record.sizeInBytes, 0);
    volume.logicalBytes += logical;
    // The logical size still counts, but the allocated size is not consulted even if present. As
    // allocatedSizeUnavailable is not added here, the cloud reason alone grades the volume low,
    // not unknown.
    if (cloudManaged) {
        volume.hasMissingPhysicalHint = true;
        debugLog(logger, "duplicate savings candidate has cloud-managed physical uncertainty", [&] {
            return LogMetadata{{"volume", key},
                               {"logicalBytesBucket", sizeBucket()},
                               {"cloudLocality", cloudLocalityText(record)}};
        });
        return;
    }
    if (!record.allocatedSizeInBytes) {
        addReason(Reason::allocatedSizeUnavailable, volume, overall);
        // One such candidate withdraws the physical figure of the whole volume, even though other
        // candidates may already have added to physicalBytes.
        volume.hasMissingPhysicalHint = true;
        debugLog(logger, "duplicate savings candidate missing physical hint", [&] {
            return LogMetadata{{"volume", key}, {"logicalBytesBucket", sizeBucket()}};
        });
        return;
    }
    const std::int64_t allocated = std::max<std::int64_t>(*record.allocatedSizeInBytes, 0);
    volume.physicalBytes += allocated;
    // Added for every candidate whose allocated size is counted, so a volume with a physical sum
    // is graded medium at best.
    addReason(Reason::apfsSharedExtentsUnknown, volume, overall);
    // Fewer bytes on disk than in the file points to holes or compression. A file of 10,000 bytes
    // with 12,288 allocated does not get this reason.
    if (allocated < logical)
        addReason(Reason::sparseOrCompressedFile, volume, overall);
    debugLog(logger, "duplicate savings candidate estimated", [&] {
        return LogMetadata{
            {"volume", key},
            {"logicalBytesBucket", sizeBucket()},
            {"allocatedBytesBucket", std::string(byteBucket(*record.allocatedSizeInBytes))}};
    });
}

/// The volumes' sums and the reasons of every candidate.
struct Accumulation {
    // A std::map, because accumulated() holds an iterator across insertions, which a map leaves
    // valid. It also gives the volumes a fixed order by key.
    std::map<std::string, VolumeAccumulator> volumes;
    DuplicateSavingsUncertaintyReasons overall;

    // Adds sums and unites sets, so merging in any order gives the same result. A volume seen only
    // in the other part starts here from a zeroed accumulator.
    void merge(const Accumulation& other) {
        for (const auto& [key, theirs] : other.volumes) {
            VolumeAccumulator& mine = volumes[key];
            mine.logicalBytes += theirs.logicalBytes;
            mine.physicalBytes += theirs.physicalBytes;
            mine.hasMissingPhysicalHint =
                mine.hasMissingPhysicalHint || theirs.hasMissingPhysicalHint;
            mine.reasons.insert(theirs.reasons.begin(), theirs.reasons.end());
            mine.candidateFileCount += theirs.candidateFileCount;
        }
        overall.insert(other.overall.begin(), other.overall.end());
    }
};

Accumulation accumulated(std::span<const CandidateView> candidates,
                         const DuplicateScanLogger& logger) {
    Accumulation accumulation;
    // Nearly every candidate lies on the volume of the one before it.
    const DuplicateFileRecord* previous = nullptr;
    std::map<std::string, VolumeAccumulator>::iterator volume;
    for (const CandidateView& candidate : candidates) {
        const DuplicateFileRecord& record = candidate.record;
        // These two fields are all that volumeKey reads, so if neither changed the key is the same
        // and need not be built again. The null test makes the first candidate set the iterator
        // before it is used. For volumes A, B, A the third lookup finds the existing entry, as
        // try_emplace does not replace it.
        if (!previous || record.volumeIdentifier != previous->volumeIdentifier ||
            record.identity.device != previous->identity.device)
            volume = accumulation.volumes.try_emplace(volumeKey(record)).first;
        previous = &record;
        accumulate(candidate, volume->first, volume->second, accumulation.overall, logger);
    }
    return accumulation;
}

/// The same, on several cores: only sums and sets are made, so the parts' order does not
/// matter. Reading every member's path takes a while on one core.
Accumulation accumulatedInParts(const std::vector<CandidateView>& candidates,
                                const DuplicateScanLogger& logger) {
    // One slot per usable core. Each part writes only its own slot, so the sums need no lock.
    std::vector<Accumulation> parts(duplicateindex::usableCores());
    const std::size_t partCount = duplicateindex::forEachPart(
        candidates.size(), [&](std::size_t part, std::size_t first, std::size_t end) {
            parts[part] = accumulated(std::span(candidates).subspan(first, end - first), logger);
        });
    // Starts at 1 because the first part is the target of the merge.
    for (std::size_t part = 1; part < partCount; ++part)
        parts.front().merge(parts[part]);
    // The move is needed: an element of a local vector would otherwise be copied on return.
    return std::move(parts.front());
}

// Runs in a fixed order: sum the candidates, mark several volumes, build and grade the breakdowns,
// then grade the total.
DuplicateSavingsEstimate estimateViews(const std::vector<CandidateView>& candidates,
                                       const DuplicateScanLogger& logger) {
    // No candidates means a known saving of 0, not an unknown one. This path logs only the
    // "skipped" message, not the "completed" one.
    if (candidates.empty()) {
        logger.debug("duplicate savings estimate skipped", {{"reason", "empty"}});
        return DuplicateSavingsEstimate::empty();
    }
    // With debug on, a single pass keeps the messages of the candidates in input order; the
    // figures are the same either way.
    Accumulation accumulation = logger.isEnabled(LogLevel::debug)
                                    ? accumulated(candidates, logger)
                                    : accumulatedInParts(candidates, logger);
    auto& [volumes, overall] = accumulation;
    // The number of volumes is known only after the merge, and makeBreakdown copies and grades the
    // reasons, so this step must stand between them. A volume that holds only kept files counts as
    // well.
    if (volumes.size() >= 2) {
        overall.insert(Reason::multipleVolumes);
        for (auto& entry : volumes)
            entry.second.reasons.insert(Reason::multipleVolumes);
    }

    std::vector<DuplicateVolumeSavingsBreakdown> breakdowns;
    std::int64_t totalLogical = 0;
    std::int64_t totalPhysical = 0;
    bool physicalKnown = true;
    // Totals are taken from the finished breakdowns, so they agree with what is reported per
    // volume. If one volume has 4,096 physical bytes and another has an unknown figure, the first
    // keeps its 4,096 but the total becomes unknown.
    for (const auto& [key, accumulator] : volumes) {
        breakdowns.push_back(makeBreakdown(key, accumulator));
        totalLogical += breakdowns.back().potentialLogicalSavingsBytes;
        if (accumulator.hasMissingPhysicalHint)
            physicalKnown = false;
        else
            totalPhysical += breakdowns.back().estimatedPhysicalSavingsBytes.value_or(0);
    }
    // The total is graded from the united reasons and the total logical bytes, not from the grades
    // of the volumes.
    const DuplicateSavingsEstimate result(
        totalLogical, physicalKnown ? std::optional(totalPhysical) : std::nullopt,
        confidence(overall, totalLogical > 0), overall, std::move(breakdowns));
    logger.debug("duplicate savings estimate completed",
                 completionLogMetadata(std::nullopt, result.potentialLogicalSavingsBytes,
                                       result.estimatedPhysicalSavingsBytes, result.confidence,
                                       result.perVolumeBreakdown));
    return result;
}

} // namespace

// The views point into the given candidates, which avoids copying the records; they are used only
// until this call returns.
DuplicateSavingsEstimate estimate(const std::vector<DuplicateSavingsCandidate>& candidates,
                                  const DuplicateScanLogger& logger) {
    std::vector<CandidateView> views;
    views.reserve(candidates.size());
    for (const DuplicateSavingsCandidate& candidate : candidates)
        views.push_back({candidate.record, candidate.isReclaimableDuplicate,
                         candidate.sameFileIdentityAliasCount});
    return estimateViews(views, logger);
}

// Empty groups still log the "built" message, with the group count as "zero", after the shared
// routine has reported the skip. The cast is there because brace initialisation rejects the
// narrowing from size_t.
DuplicateSavingsEstimate estimateForGroups(const std::vector<DuplicateGroup>& groups,
                                           const DuplicateScanLogger& logger) {
    std::vector<CandidateView> candidates;
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateGroupMember& member : group.members)
            candidates.push_back(
                {member.record, member.isReclaimableDuplicate,
                 static_cast<std::int64_t>(member.sameFileIdentityAliases.size())});
    }
    DuplicateSavingsEstimate result = estimateViews(candidates, logger);
    logger.info("duplicate savings estimate built",
                completionLogMetadata(static_cast<std::int64_t>(groups.size()),
                                      result.potentialLogicalSavingsBytes,
                                      result.estimatedPhysicalSavingsBytes, result.confidence,
                                      result.perVolumeBreakdown));
    return result;
}

DuplicateSavingsEstimate estimateForGroup(const DuplicateGroup& group,
                                          const DuplicateScanLogger& logger) {
    // The braces copy the group into a temporary vector. The views point into that copy, which
    // lives until the call has returned, and the result owns its own strings.
    return estimateForGroups({group}, logger);
}

// The first matching rule wins, so the order of the tests is the order of severity. With savings,
// allocatedSizeUnavailable together with cloudManagedFile gives unknown, not low. Without savings
// any reason gives medium, even allocatedSizeUnavailable, which a file of 0 bytes can cause.
DuplicateSavingsConfidence confidence(const DuplicateSavingsUncertaintyReasons& reasons,
                                      bool hasLogicalSavings) {
    const auto has = [&](Reason reason) { return reasons.contains(reason); };
    if (!hasLogicalSavings)
        return reasons.empty() ? DuplicateSavingsConfidence::high
                               : DuplicateSavingsConfidence::medium;
    if (has(Reason::allocatedSizeUnavailable))
        return DuplicateSavingsConfidence::unknown;
    if (has(Reason::cloudManagedFile) || has(Reason::sparseOrCompressedFile) ||
        has(Reason::multipleVolumes))
        return DuplicateSavingsConfidence::low;
    if (has(Reason::apfsSharedExtentsUnknown) || has(Reason::sameFileIdentity) ||
        has(Reason::hardLink))
        return DuplicateSavingsConfidence::medium;
    return DuplicateSavingsConfidence::high;
}

// A path that is already standard is searched as it stands, which saves building a new string.
bool isCloudManagedPath(std::string_view path) {
    if (isStandardizedAbsolutePath(path))
        return containsCloudFragment(path);
    return containsCloudFragment(standardizedFilePath(path));
}

std::string volumeKey(const DuplicateFileRecord& record) {
    // An empty identifier is treated like an absent one; otherwise unrelated devices would be
    // summed under one empty key. Device 42 gives "dev:42".
    if (record.volumeIdentifier && !record.volumeIdentifier->empty())
        return *record.volumeIdentifier;
    return "dev:" + std::to_string(record.identity.device);
}

// The key "dev:42" is shown as "Volume 42", and other keys are shown unchanged. The physical sum
// is passed on only if no candidate lacked its size, since a partial sum would look like a full
// figure.
DuplicateVolumeSavingsBreakdown makeBreakdown(const std::string& volumeKey,
                                              const VolumeAccumulator& accumulator) {
    constexpr std::string_view devicePrefix = "dev:";
    std::string displayName = volumeKey.starts_with(devicePrefix)
                                  ? "Volume " + volumeKey.substr(devicePrefix.size())
                                  : volumeKey;
    return DuplicateVolumeSavingsBreakdown(
        volumeKey, std::move(displayName), accumulator.logicalBytes,
        accumulator.hasMissingPhysicalHint ? std::nullopt
                                           : std::optional(accumulator.physicalBytes),
        confidence(accumulator.reasons, accumulator.logicalBytes > 0), accumulator.reasons,
        accumulator.candidateFileCount);
}

// Sizes and group counts are logged as coarse buckets, not exact numbers. Without a group count
// that entry is left out.
LogMetadata completionLogMetadata(std::optional<std::int64_t> groupCount,
                                  std::int64_t potentialLogicalSavingsBytes,
                                  std::optional<std::int64_t> estimatedPhysicalSavingsBytes,
                                  DuplicateSavingsConfidence confidence,
                                  const std::vector<DuplicateVolumeSavingsBreakdown>& breakdowns) {
    // Counts volumes that carry the cloud reason, not files.
    const auto cloudManagedVolumes =
        std::count_if(breakdowns.begin(), breakdowns.end(), [](const auto& breakdown) {
            return breakdown.uncertaintyReasons.contains(Reason::cloudManagedFile);
        });
    LogMetadata metadata{
        {"logicalBytesBucket", std::string(byteBucket(potentialLogicalSavingsBytes))},
        {"physicalEstimateBucket", estimatedPhysicalSavingsBytes
                                       ? std::string(byteBucket(*estimatedPhysicalSavingsBytes))
                                       : std::string("unknown")},
        {"confidence", std::string(rawValue(confidence))},
        {"volumeCount", std::to_string(breakdowns.size())},
        {"cloudManagedCount", std::to_string(cloudManagedVolumes)},
        {"uncertaintyReasons", uncertaintyReasonsSummary(breakdowns)},
    };
    if (groupCount)
        metadata.emplace("groupCountBucket", std::string(groupBucket(*groupCount)));
    return metadata;
}

// A set holds a reason once, so each volume adds at most 1 per reason. The map sorts by text,
// which keeps the output the same from run to run: {hardLink, multipleVolumes} and
// {multipleVolumes} give "hardLink=1|multipleVolumes=2".
std::string
uncertaintyReasonsSummary(const std::vector<DuplicateVolumeSavingsBreakdown>& breakdowns) {
    std::map<std::string_view, std::int64_t> countsByRawValue;
    for (const auto& breakdown : breakdowns) {
        for (const Reason reason : breakdown.uncertaintyReasons)
            countsByRawValue[rawValue(reason)] += 1;
    }
    if (countsByRawValue.empty())
        return "none";
    std::string summary;
    for (const auto& [raw, count] : countsByRawValue) {
        if (!summary.empty())
            summary += '|';
        summary += std::string(raw) + "=" + std::to_string(count);
    }
    return summary;
}

// Upper bounds are exclusive: 1,048,575 is "lt_1mb" and 1,048,576 is "lt_100mb". Negative sizes
// fall into "zero".
std::string_view byteBucket(std::int64_t bytes) {
    constexpr std::int64_t mebibyte = 1'048'576;
    constexpr std::int64_t gibibyte = 1'073'741'824;
    if (bytes <= 0)
        return "zero";
    if (bytes < mebibyte)
        return "lt_1mb";
    if (bytes < 100 * mebibyte)
        return "lt_100mb";
    if (bytes < gibibyte)
        return "lt_1gb";
    if (bytes < 10 * gibibyte)
        return "lt_10gb";
    return "gte_10gb";
}

// Here the upper bounds are inclusive: 10 is "few", 11 and 100 are "many", 101 is "huge".
std::string_view groupBucket(std::int64_t count) {
    if (count <= 0)
        return "zero";
    if (count == 1)
        return "one";
    if (count <= 10)
        return "few";
    if (count <= 100)
        return "many";
    return "huge";
}

} // namespace kelvane::DuplicateSavingsEstimator
