/*
 * Builds, writes, reads and hashes the totals of a scan. The constructor is the one place here
 * that alters values; decoding fills a default summary field by field and so goes round it.
 * Encoding and decoding are tied by their key strings and by which key may be missing, and the
 * hash covers the same fields as the defaulted equality. A field added to the struct needs its
 * line in both coders, or it is lost between writing and reading.
 */
#include "DuplicateEngine/DuplicateScanSummary.h"

#include <algorithm>

namespace kelvane {

// Parameters carry a trailing underscore to stay apart from the members they set. The cloud counts
// pass through `std::max`, so -3 becomes 0 and 5 stays 5, while a negative `skippedCount` would be
// kept. The template argument is spelled out because the literal 0 is an `int` and would not
// deduce to the same type as the count.
DuplicateScanSummary::DuplicateScanSummary(
    std::string rootPath_, Date startedAt_, Date finishedAt_, std::int64_t metadataEntriesScanned_,
    std::int64_t eligibleFiles_, std::int64_t sizeCandidateFiles_,
    std::int64_t partialHashCandidateFiles_, std::int64_t fullHashCandidateFiles_,
    std::int64_t confirmedGroups_, std::int64_t inaccessibleCount_, std::int64_t skippedCount_,
    std::int64_t hardLinkIdentityCount_, std::int64_t sameFileIdentityAliasCount_,
    std::int64_t skippedCloudOnlyCount_, std::int64_t skippedCloudProviderUnknownCount_,
    std::int64_t providerManagedLocalFileCount_, std::int64_t logicalReclaimableBytes_,
    std::optional<DuplicateSavingsEstimate> savingsEstimate_,
    StageTimings<DuplicateScanStage> stageTimingsMS_, DuplicateCacheTelemetry cacheTelemetry_)
    : rootPath(std::move(rootPath_)), startedAt(startedAt_), finishedAt(finishedAt_),
      metadataEntriesScanned(metadataEntriesScanned_), eligibleFiles(eligibleFiles_),
      sizeCandidateFiles(sizeCandidateFiles_),
      partialHashCandidateFiles(partialHashCandidateFiles_),
      fullHashCandidateFiles(fullHashCandidateFiles_), confirmedGroups(confirmedGroups_),
      inaccessibleCount(inaccessibleCount_), skippedCount(skippedCount_),
      hardLinkIdentityCount(hardLinkIdentityCount_),
      sameFileIdentityAliasCount(sameFileIdentityAliasCount_),
      skippedCloudOnlyCount(std::max<std::int64_t>(skippedCloudOnlyCount_, 0)),
      skippedCloudProviderUnknownCount(
          std::max<std::int64_t>(skippedCloudProviderUnknownCount_, 0)),
      providerManagedLocalFileCount(std::max<std::int64_t>(providerManagedLocalFileCount_, 0)),
      logicalReclaimableBytes(logicalReclaimableBytes_),
      savingsEstimate(std::move(savingsEstimate_)), stageTimingsMS(std::move(stageTimingsMS_)),
      cacheTelemetry(cacheTelemetry_) {}

// Writes the fields in the order they are declared, between one `beginObject` and its `endObject`.
// The keys are the stored format: renaming one here without the same change in `decode` makes the
// two disagree.
void JsonCoding<DuplicateScanSummary>::encode(JsonWriter& writer,
                                              const DuplicateScanSummary& summary) {
    writer.beginObject();
    writer.member("rootPath", summary.rootPath);
    writer.member("startedAt", summary.startedAt);
    writer.member("finishedAt", summary.finishedAt);
    writer.member("metadataEntriesScanned", summary.metadataEntriesScanned);
    writer.member("eligibleFiles", summary.eligibleFiles);
    writer.member("sizeCandidateFiles", summary.sizeCandidateFiles);
    writer.member("partialHashCandidateFiles", summary.partialHashCandidateFiles);
    writer.member("fullHashCandidateFiles", summary.fullHashCandidateFiles);
    writer.member("confirmedGroups", summary.confirmedGroups);
    writer.member("inaccessibleCount", summary.inaccessibleCount);
    writer.member("skippedCount", summary.skippedCount);
    writer.member("hardLinkIdentityCount", summary.hardLinkIdentityCount);
    writer.member("sameFileIdentityAliasCount", summary.sameFileIdentityAliasCount);
    writer.member("skippedCloudOnlyCount", summary.skippedCloudOnlyCount);
    writer.member("skippedCloudProviderUnknownCount", summary.skippedCloudProviderUnknownCount);
    writer.member("providerManagedLocalFileCount", summary.providerManagedLocalFileCount);
    writer.member("logicalReclaimableBytes", summary.logicalReclaimableBytes);
    // The one field written through `optionalMember`; `decode` reads it through `optional` to
    // match.
    writer.optionalMember("savingsEstimate", summary.savingsEstimate);
    // The timings are wrapped in `StageTimingsJson` to choose their array form; `decode` asks for
    // the same wrapper and takes the timings out of it again.
    writer.member("stageTimingsMS", StageTimingsJson<DuplicateScanStage>{summary.stageTimingsMS});
    writer.member("cacheTelemetry", summary.cacheTelemetry);
    writer.endObject();
}

// Fills a local summary and returns it only at the end, so a read that throws leaves the caller
// with no half-filled value.
DuplicateScanSummary JsonCoding<DuplicateScanSummary>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // Default construction followed by plain assignment keeps the constructor's clamping out: a
    // stored `skippedCloudOnlyCount` of -2 comes back as -2, where the constructor would make it
    // 0. A summary whose fields were set directly thus still equals its decoded copy.
    DuplicateScanSummary summary;
    summary.rootPath = object.required<std::string>("rootPath");
    summary.startedAt = object.required<Date>("startedAt");
    summary.finishedAt = object.required<Date>("finishedAt");
    summary.metadataEntriesScanned = object.required<std::int64_t>("metadataEntriesScanned");
    summary.eligibleFiles = object.required<std::int64_t>("eligibleFiles");
    summary.sizeCandidateFiles = object.required<std::int64_t>("sizeCandidateFiles");
    summary.partialHashCandidateFiles = object.required<std::int64_t>("partialHashCandidateFiles");
    summary.fullHashCandidateFiles = object.required<std::int64_t>("fullHashCandidateFiles");
    summary.confirmedGroups = object.required<std::int64_t>("confirmedGroups");
    summary.inaccessibleCount = object.required<std::int64_t>("inaccessibleCount");
    summary.skippedCount = object.required<std::int64_t>("skippedCount");
    summary.hardLinkIdentityCount = object.required<std::int64_t>("hardLinkIdentityCount");
    summary.sameFileIdentityAliasCount =
        object.required<std::int64_t>("sameFileIdentityAliasCount");
    summary.skippedCloudOnlyCount = object.required<std::int64_t>("skippedCloudOnlyCount");
    summary.skippedCloudProviderUnknownCount =
        object.required<std::int64_t>("skippedCloudProviderUnknownCount");
    summary.providerManagedLocalFileCount =
        object.required<std::int64_t>("providerManagedLocalFileCount");
    summary.logicalReclaimableBytes = object.required<std::int64_t>("logicalReclaimableBytes");
    // A summary without an estimate has no such key, so it must not be asked for with `required`.
    summary.savingsEstimate = object.optional<DuplicateSavingsEstimate>("savingsEstimate");
    summary.stageTimingsMS =
        object.required<StageTimingsJson<DuplicateScanStage>>("stageTimingsMS").timings;
    summary.cacheTelemetry = object.required<DuplicateCacheTelemetry>("cacheTelemetry");
    return summary;
}

} // namespace kelvane

// Keeps the rule that equal summaries hash equally: it takes in only fields that `operator==`
// compares too. Anything added here that equality ignores would break lookups in unordered
// containers.
std::size_t
std::hash<kelvane::DuplicateScanSummary>::operator()(const kelvane::DuplicateScanSummary& s) const {
    // The stage timings go in through their own helper, `hashStageTimings`, while the other fields
    // are handed to `Hasher::of` directly.
    return kelvane::Hasher::of(
        s.rootPath, s.startedAt, s.finishedAt, s.metadataEntriesScanned, s.eligibleFiles,
        s.sizeCandidateFiles, s.partialHashCandidateFiles, s.fullHashCandidateFiles,
        s.confirmedGroups, s.inaccessibleCount, s.skippedCount, s.hardLinkIdentityCount,
        s.sameFileIdentityAliasCount, s.skippedCloudOnlyCount, s.skippedCloudProviderUnknownCount,
        s.providerManagedLocalFileCount, s.logicalReclaimableBytes, s.savingsEstimate,
        kelvane::hashStageTimings(s.stageTimingsMS), s.cacheTelemetry);
}
