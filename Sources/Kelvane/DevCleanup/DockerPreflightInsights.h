#pragma once

#include "Kelvane/DevCleanupSlice/DockerCleanupPlanSignature.h"
#include "Support/InterfaceLocale.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// How the automatic cleanup of the current Docker settings covers one usage category.
enum class DockerUsageDisposition { automatic, partial, excluded };

/// Every disposition, in the order the usage groups are shown.
inline constexpr std::array<DockerUsageDisposition, 3> allDockerUsageDispositions{
    DockerUsageDisposition::automatic, DockerUsageDisposition::partial,
    DockerUsageDisposition::excluded};

/// One category of Docker's disk usage as the guided preflight wrote it.
struct DockerUsageEntry {
    /// As the preflight wrote it ("Images", "Build Cache"); also the entry's identity.
    std::string type;
    /// For the current preset.
    std::string title;
    std::string totalText;
    /// "3/5".
    std::string activeText;
    /// "1.2GB (45%)".
    std::string reclaimableText;
    /// 0 when the reclaimable text cannot be read.
    std::int64_t reclaimableBytes = 0;
    /// For the current settings.
    std::string autoApplyCoverageText;

    friend bool operator==(const DockerUsageEntry&, const DockerUsageEntry&) = default;
};

/// What the Docker guided preflight found, read back from its summary lines.
struct DockerPreflightInsights {
    std::vector<DockerUsageEntry> usageEntries;
    std::int64_t runningContainers = 0;
    std::int64_t stoppedContainers = 0;
    std::int64_t danglingImages = 0;
    std::int64_t danglingVolumes = 0;
    /// The settings the preflight was made for; absent when it reported nothing on them.
    std::optional<std::string> preflightPlanMode;
    std::optional<bool> preflightStoppedContainerPruneEnabled;
    std::optional<bool> preflightVolumePruneEnabled;

    friend bool operator==(const DockerPreflightInsights&,
                           const DockerPreflightInsights&) = default;
};

/// The usage entries of one disposition.
using DockerUsageGroup = std::pair<DockerUsageDisposition, std::vector<DockerUsageEntry>>;

/// The counted labels of the preflight's summary.
enum class DockerPreflightCountLabel {
    planMode,
    runningContainers,
    stoppedContainers,
    danglingImages,
    danglingVolumes,
};

/// Reads the usage, counts and plan of a Docker preflight's summary lines; titles and coverage
/// texts follow `current`, the settings in force now, not those the preflight recorded.
DockerPreflightInsights readDockerPreflightInsights(const std::vector<std::string>& summaryLines,
                                                    const DockerCleanupPlanSignature& current,
                                                    LocalizationLookup& lookup);

/// "Usage Images: 12.3GB total · reclaimable 1.2GB (45%) · active 3/5." as an entry; none for
/// any other line.
std::optional<DockerUsageEntry> parseDockerUsageLine(std::string_view line,
                                                     const DockerCleanupPlanSignature& current,
                                                     LocalizationLookup& lookup);

/// "1.5 GB", "512kB", "1.2GB (45%)" in bytes, the units powers of 1024; 0 without a number, without
/// a unit or with a unit other than B, KB, MB, GB and TB.
std::int64_t parseDockerSizeBytes(std::string_view text);

DockerUsageDisposition dockerUsageDisposition(std::string_view type,
                                              const DockerCleanupPlanSignature& current);
/// "Unused images", "Build cache", …; an unknown type as written.
std::string dockerUsageTitle(std::string_view type, DockerCleanupPreset preset,
                             LocalizationLookup& lookup);
/// "Included in auto-apply", "Excluded (volume prune is off)", …
std::string dockerAutoApplyCoverageText(std::string_view type,
                                        const DockerCleanupPlanSignature& current,
                                        LocalizationLookup& lookup);
/// "Cleaned automatically in this mode", "Only partially covered", "Excluded from automatic
/// cleanup".
std::string dockerUsageDispositionTitle(DockerUsageDisposition disposition,
                                        LocalizationLookup& lookup);

/// The entries grouped by their disposition under `current`, the groups in the order of
/// `allDockerUsageDispositions` (an empty one left out), each largest reclaimable first.
std::vector<DockerUsageGroup> dockerUsageGroups(const DockerPreflightInsights& insights,
                                                const DockerCleanupPlanSignature& current);

/// The preflight recorded a plan mode or a prune setting other than `current`'s; what it did
/// not record takes no part.
bool dockerPreflightSettingsChanged(const DockerPreflightInsights& insights,
                                    const DockerCleanupPlanSignature& current,
                                    LocalizationLookup& lookup);

/// The text after "Stopped container prune in plan:" starts with "enabled".
bool parseStoppedContainerPruneFlag(std::string_view line);
/// The text after "Volume prune in plan:" is "enabled".
bool parseVolumePruneFlag(std::string_view line);

/// The count on the first summary line that starts with one of the label's forms; 0 when no line
/// does or no whole number follows.
std::int64_t dockerPreflightCount(DockerPreflightCountLabel label,
                                  const std::vector<std::string>& summaryLines,
                                  LocalizationLookup& lookup);

/// The English label ("Running containers:") and the prefix of its summary format in the
/// interface language.
std::vector<std::string> dockerPreflightLabelForms(DockerPreflightCountLabel label,
                                                   LocalizationLookup& lookup);

/// The first run of digits in `text`, read as a whole number; a grouping separator of `locale`
/// between two digits is part of the run ("1,234" is 1234 in English). None without digits, or
/// when the run holds other numerals than 0–9 or does not fit.
std::optional<std::int64_t> leadingIntegerValue(std::string_view text,
                                                const InterfaceLocale& locale);

/// The localised format up to its first "%@", trimmed; the whole format, trimmed, when it has
/// none.
std::string localizedFormatPrefix(LocalizationLookup& lookup, std::string_view key,
                                  std::string_view english);

} // namespace kelvane
