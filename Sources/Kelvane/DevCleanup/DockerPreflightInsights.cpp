/*
 * Reads the preflight's summary lines, which are display text in English or the interface
 * language, back into usage rows, counts, a plan mode and prune flags. The reader goes through the
 * lines once for usage rows and then searches them again for each other value, matching by how a
 * line begins. Localised beginnings are cut from the same format strings that word the lines, so
 * lines and lookup must share a language. A missing count reads as 0, while a missing mode or flag
 * stays unset. Rows are then titled, grouped and sorted for the current settings, and the mode and
 * flags are compared with those settings.
 */
#include "Kelvane/DevCleanup/DockerPreflightInsights.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/DevCleanupSlice/DockerSuggestedCommands.h"
#include "Kelvane/DevCleanupSlice/DockerSystemDF.h"
#include "Support/Unicode.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>

namespace kelvane {

namespace {

using Preset = DockerCleanupPreset;

// Usage rows are recognised by this English beginning alone; no localised form is looked up for
// them.
constexpr std::string_view usagePrefix = "Usage ";
// More than one byte in UTF-8, which is why the splitter steps over it by its size and not by one.
constexpr std::string_view middleDot = "\u00B7";
// This beginning and the next both identify a line and tell the flag parsers how many bytes to
// skip, so they must match the English texts in the prune forms below.
constexpr std::string_view stoppedPrunePrefix = "Stopped container prune in plan:";
constexpr std::string_view volumePrunePrefix = "Volume prune in plan:";

// The label must equal the format's text before "%@", trimmed; it finds English lines even when
// the interface uses another language.
struct LabelFormat {
    std::string_view label;
    std::string_view key;
    std::string_view format;
};

LabelFormat labelFormat(DockerPreflightCountLabel label) {
    switch (label) {
    case DockerPreflightCountLabel::planMode:
        return {"Plan mode:", "dev_cleanup.preflight.summary.plan_mode", "Plan mode: %@"};
    case DockerPreflightCountLabel::runningContainers:
        return {"Running containers:", "dev_cleanup.preflight.docker.running_containers",
                "Running containers: %@"};
    case DockerPreflightCountLabel::stoppedContainers:
        return {"Stopped containers:", "dev_cleanup.preflight.docker.stopped_containers",
                "Stopped containers: %@"};
    case DockerPreflightCountLabel::danglingImages:
        return {"Dangling images:", "dev_cleanup.preflight.docker.dangling_images",
                "Dangling images: %@"};
    case DockerPreflightCountLabel::danglingVolumes:
        return {"Dangling volumes:", "dev_cleanup.preflight.docker.dangling_volumes",
                "Dangling volumes: %@"};
    }
    return {};
}

// Returns a copy, so the result stays valid after the viewed text is gone; localizedFormatPrefix
// depends on that for its local format string.
std::string trimmed(std::string_view text) {
    return std::string(unicode::trimmedWhitespaceAndNewlines(text));
}

// The removed text must not be empty: find would succeed at the same place forever. The search
// resumes where the last match was cut out, so "1.2GB total" without " total" becomes "1.2GB" in
// one pass.
std::string withoutEvery(std::string text, std::string_view removed) {
    for (std::size_t found = text.find(removed); found != std::string::npos;
         found = text.find(removed, found))
        text.erase(found, removed.size());
    return text;
}

// Yields at least one part and keeps empty ones, so that a part's position tells its meaning: "a ·
// · c" gives "a", "" and "c".
std::vector<std::string> splitAtMiddleDots(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(middleDot, start);
        // For the last part `end` is npos and the length becomes huge; substr cuts it to what is
        // left.
        parts.push_back(trimmed(text.substr(start, end - start)));
        if (end == std::string_view::npos)
            return parts;
        start = end + middleDot.size();
    }
}

/// The rest of the first line that starts with one of `forms` (in form order), with that form
/// removed.
std::optional<std::string> restAfterFirstForm(const std::vector<std::string>& lines,
                                              const std::vector<std::string>& forms) {
    // Lines form the outer loop, so an earlier line wins even if it matches a later form.
    for (const std::string& line : lines) {
        for (const std::string& form : forms) {
            // Any line starts with an empty form, so without this test a translation that begins
            // with its placeholder would match the first line.
            if (!form.empty() && line.starts_with(form))
                return line.substr(form.size());
        }
    }
    return std::nullopt;
}

/// A prune line in English by its prefix, or in the interface language by its enabled or
/// disabled text.
struct PruneLineForms {
    std::string_view englishPrefix;
    // Decides between enabled and disabled once the English prefix has matched, since that prefix
    // is common to both states.
    bool (*readEnglish)(std::string_view);
    std::string_view enabledKey;
    std::string_view enabledEnglish;
    std::string_view disabledKey;
    std::string_view disabledEnglish;
};

std::optional<bool> pruneFlag(const std::vector<std::string>& lines, const PruneLineForms& forms,
                              LocalizationLookup& lookup) {
    // These texts have no placeholder, so the whole trimmed text serves as the beginning to look
    // for.
    const std::string enabled =
        localizedFormatPrefix(lookup, forms.enabledKey, forms.enabledEnglish);
    const std::string disabled =
        localizedFormatPrefix(lookup, forms.disabledKey, forms.disabledEnglish);
    // The first line that matches decides. The enabled text is tried before the disabled one, so
    // no translation may have an enabled text that also begins its disabled text.
    for (const std::string& line : lines) {
        if (line.starts_with(forms.englishPrefix))
            return forms.readEnglish(line);
        if (!enabled.empty() && line.starts_with(enabled))
            return true;
        if (!disabled.empty() && line.starts_with(disabled))
            return false;
    }
    return std::nullopt;
}

const PruneLineForms stoppedPruneForms{
    stoppedPrunePrefix,
    parseStoppedContainerPruneFlag,
    "dev_cleanup.preflight.summary.stopped_container_prune_enabled",
    "Stopped container prune in plan: enabled (until=240h)",
    "dev_cleanup.preflight.summary.stopped_container_prune_disabled",
    "Stopped container prune in plan: disabled"};

const PruneLineForms volumePruneForms{volumePrunePrefix,
                                      parseVolumePruneFlag,
                                      "dev_cleanup.preflight.summary.volume_prune_enabled",
                                      "Volume prune in plan: enabled",
                                      "dev_cleanup.preflight.summary.volume_prune_disabled",
                                      "Volume prune in plan: disabled"};

// Skips by length and leaves the check of the prefix to the caller. The minimum keeps substr from
// throwing on a line shorter than the prefix, which gives an empty text instead.
std::string textAfter(std::string_view line, std::string_view prefix) {
    return unicode::lowercased(
        unicode::trimmedWhitespaceAndNewlines(line.substr(std::min(prefix.size(), line.size()))));
}

// Gives one separator or none. When ICU fails there is none, and a grouped number then ends at its
// first separator: "1,234" reads as 1.
std::vector<std::string> groupingSeparators(const InterfaceLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(
        icu::Locale::createCanonical(locale.identifier().c_str()), status);
    if (U_FAILURE(status))
        return {};
    std::string separator;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)
        .toUTF8String(separator);
    return separator.empty() ? std::vector<std::string>{} : std::vector<std::string>{separator};
}

// Wider than the digits 0 to 9: letter numbers such as Roman numerals and others such as "½" count
// too, so that leadingIntegerValue can reject a number containing them rather than read part of
// it.
bool isNumberCodePoint(UChar32 codePoint) {
    const auto type = static_cast<UCharCategory>(u_charType(codePoint));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

/// The code point at `offset` and the offset after it; a malformed byte reads as U+FFFD.
std::pair<UChar32, std::size_t> codePointAt(std::string_view text, std::size_t offset) {
    // ICU's macro works with 32-bit offsets, so the text must fit in them. It moves on by at least
    // one byte even on malformed input, which lets the scanning loops end.
    auto position = static_cast<std::int32_t>(offset);
    UChar32 codePoint = 0;
    U8_NEXT_OR_FFFD(text.data(), position, static_cast<std::int32_t>(text.size()), codePoint);
    return {codePoint, static_cast<std::size_t>(position)};
}

// An offset at the end of the text is allowed and gives false, so a separator that closes the text
// is not taken for part of a number.
bool startsWithNumber(std::string_view text, std::size_t offset) {
    return offset < text.size() && isNumberCodePoint(codePointAt(text, offset).first);
}

} // namespace

// "Running containers: %@" gives "Running containers:". Without a placeholder the whole text is
// returned, and a format that starts with one gives an empty prefix, which the searches must skip.
std::string localizedFormatPrefix(LocalizationLookup& lookup, std::string_view key,
                                  std::string_view english) {
    const std::string format = lookup.localizedString(key, english);
    return trimmed(std::string_view(format).substr(0, format.find("%@")));
}

// Skips to the first number, joins its digit groups and ignores what follows. With a comma as
// separator, " 1,234 found" collects "1", passes the comma because a digit follows, adds "234",
// stops at the space and gives 1234. A minus sign is skipped like other leading text, so "-5"
// gives 5.
std::optional<std::int64_t> leadingIntegerValue(std::string_view text,
                                                const InterfaceLocale& locale) {
    std::size_t offset = 0;
    while (offset < text.size() && !startsWithNumber(text, offset))
        offset = codePointAt(text, offset).second;
    if (offset == text.size())
        return std::nullopt;
    const std::vector<std::string> separators = groupingSeparators(locale);
    std::string digits;
    bool onlyDecimalDigits = true;
    while (offset < text.size()) {
        const auto [codePoint, next] = codePointAt(text, offset);
        if (isNumberCodePoint(codePoint)) {
            // A number character outside 0 to 9 spoils the whole run, as from_chars reads ASCII
            // digits alone: "12½" gives nothing, not 12.
            onlyDecimalDigits = onlyDecimalDigits && codePoint >= '0' && codePoint <= '9';
            digits.append(text.substr(offset, next - offset));
            offset = next;
            continue;
        }
        // A separator counts only directly before another number, so "12, 5" ends at the comma and
        // gives 12.
        const auto separator = std::ranges::find_if(separators, [&](const std::string& form) {
            return text.substr(offset).starts_with(form) &&
                   startsWithNumber(text, offset + form.size());
        });
        if (separator == separators.end())
            break;
        offset += separator->size();
    }
    std::int64_t value = 0;
    if (!onlyDecimalDigits)
        return std::nullopt;
    // A run too large for 64 bits gives nothing instead of a wrapped or shortened value.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// A size that can't be read counts as 0 bytes, so the row is still kept and its text still shown.
std::int64_t parseDockerSizeBytes(std::string_view text) {
    return parseDockerSize(text, DockerSizeUnits::upToTerabytes).value_or(0);
}

// "Usage Images: 5.2GB total · reclaimable 3.1GB · active 2." gives the type "Images", the total
// "5.2GB", the reclaimable text "3.1GB" and the active text "2". A line without the prefix, a
// colon or three parts gives nothing; parts after the third are ignored.
std::optional<DockerUsageEntry> parseDockerUsageLine(std::string_view line,
                                                     const DockerCleanupPlanSignature& current,
                                                     LocalizationLookup& lookup) {
    if (!line.starts_with(usagePrefix))
        return std::nullopt;
    const std::string_view rest = line.substr(usagePrefix.size());
    // The first colon ends the type, so a type can't contain one, while later colons stay in the
    // values.
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string> parts = splitAtMiddleDots(trimmed(rest.substr(colon + 1)));
    if (parts.size() < 3)
        return std::nullopt;
    DockerUsageEntry entry;
    entry.type = trimmed(rest.substr(0, colon));
    entry.totalText = withoutEvery(parts[0], " total");
    entry.reclaimableText = withoutEvery(parts[1], "reclaimable ");
    entry.activeText = withoutEvery(withoutEvery(parts[2], "active "), ".");
    // Needs the reclaimable text already stripped of its word, so it must follow that assignment.
    entry.reclaimableBytes = parseDockerSizeBytes(entry.reclaimableText);
    // Title and coverage describe the settings passed in, not those the preflight ran with; the
    // row must be read again after a change of settings.
    entry.title = dockerUsageTitle(entry.type, current.preset, lookup);
    entry.autoApplyCoverageText = dockerAutoApplyCoverageText(entry.type, current, lookup);
    return entry;
}

// Follows the same cases as dockerAutoApplyCoverageText, and the two must change together, or a
// row's text would contradict its group. The type is compared in lower case, and an unknown type
// is excluded.
DockerUsageDisposition dockerUsageDisposition(std::string_view type,
                                              const DockerCleanupPlanSignature& current) {
    using D = DockerUsageDisposition;
    const std::string lowered = unicode::lowercased(type);
    if (lowered == "build cache")
        return D::automatic;
    // Both conditions must hold: the conservative preset excludes containers even with the prune
    // switched on.
    if (lowered == "containers")
        return current.preset != Preset::conservative && current.includeStoppedContainerPrune
                   ? D::automatic
                   : D::excluded;
    if (lowered == "images") {
        switch (current.preset) {
        case Preset::conservative:
            return D::excluded;
        case Preset::balanced:
            return D::partial;
        case Preset::aggressive:
            return D::automatic;
        }
    }
    // The switch alone decides here, whatever the preset.
    if (lowered == "local volumes")
        return current.includeVolumePrune ? D::automatic : D::excluded;
    return D::excluded;
}

// The preset changes the titles of images and containers only. An unknown type is shown as it
// came, in its own letter case.
std::string dockerUsageTitle(std::string_view type, DockerCleanupPreset preset,
                             LocalizationLookup& lookup) {
    const std::string lowered = unicode::lowercased(type);
    const bool conservative = preset == Preset::conservative;
    if (lowered == "images")
        return conservative
                   ? lookup.localizedString("dev_cleanup.docker.usage.images.conservative",
                                            "Unused images (manual in Conservative)")
                   : lookup.localizedString("dev_cleanup.docker.usage.images", "Unused images");
    if (lowered == "containers")
        return conservative
                   ? lookup.localizedString("dev_cleanup.docker.usage.containers.conservative",
                                            "Stopped containers data (manual in Conservative)")
                   : lookup.localizedString("dev_cleanup.docker.usage.containers",
                                            "Stopped containers data");
    if (lowered == "local volumes")
        return lookup.localizedString("dev_cleanup.docker.usage.local_volumes", "Unused volumes");
    if (lowered == "build cache")
        return lookup.localizedString("dev_cleanup.docker.usage.build_cache", "Build cache");
    return std::string(type);
}

std::string dockerAutoApplyCoverageText(std::string_view type,
                                        const DockerCleanupPlanSignature& current,
                                        LocalizationLookup& lookup) {
    const auto included = [&] {
        return lookup.localizedString("dev_cleanup.docker.auto_apply.included",
                                      "Included in auto-apply");
    };
    const auto excludedConservative = [&] {
        return lookup.localizedString("dev_cleanup.docker.auto_apply.excluded_conservative",
                                      "Excluded in Conservative mode");
    };
    const std::string lowered = unicode::lowercased(type);
    if (lowered == "build cache")
        return included();
    // The preset is tested before the switch, so in conservative mode the text gives the mode as
    // the reason even when the switch is off too.
    if (lowered == "containers") {
        if (current.preset == Preset::conservative)
            return excludedConservative();
        return current.includeStoppedContainerPrune
                   ? lookup.localizedString(
                         "dev_cleanup.docker.auto_apply.included_stopped_containers",
                         "Included in auto-apply (older than 10 days)")
                   : lookup.localizedString(
                         "dev_cleanup.docker.auto_apply.excluded_stopped_containers_off",
                         "Excluded (stopped container prune is off)");
    }
    if (lowered == "images") {
        switch (current.preset) {
        case Preset::conservative:
            return excludedConservative();
        case Preset::balanced:
            return lookup.localizedString("dev_cleanup.docker.auto_apply.partial_images",
                                          "Partially included (dangling images only)");
        case Preset::aggressive:
            return included();
        }
    }
    if (lowered == "local volumes")
        return current.includeVolumePrune
                   ? included()
                   : lookup.localizedString("dev_cleanup.docker.auto_apply.excluded_volumes_off",
                                            "Excluded (volume prune is off)");
    return lookup.localizedString("dev_cleanup.docker.auto_apply.not_included",
                                  "Not included in auto-apply");
}

std::string dockerUsageDispositionTitle(DockerUsageDisposition disposition,
                                        LocalizationLookup& lookup) {
    switch (disposition) {
    case DockerUsageDisposition::automatic:
        return lookup.localizedString("dev_cleanup.docker.outcomes.auto",
                                      "Cleaned automatically in this mode");
    case DockerUsageDisposition::partial:
        return lookup.localizedString("dev_cleanup.docker.outcomes.partial",
                                      "Only partially covered");
    case DockerUsageDisposition::excluded:
        return lookup.localizedString("dev_cleanup.docker.outcomes.excluded",
                                      "Excluded from automatic cleanup");
    }
    return {};
}

// Groups come in the order of allDockerUsageDispositions, and those without rows are left out.
// With the balanced preset and both prunes off, build cache is automatic, images are partial, and
// containers and local volumes are excluded. Pass the signature the insights were read with,
// because the rows' stored titles and coverage texts are not renewed here.
std::vector<DockerUsageGroup> dockerUsageGroups(const DockerPreflightInsights& insights,
                                                const DockerCleanupPlanSignature& current) {
    std::vector<DockerUsageGroup> groups;
    for (const DockerUsageDisposition disposition : allDockerUsageDispositions) {
        std::vector<DockerUsageEntry> entries;
        for (const DockerUsageEntry& entry : insights.usageEntries) {
            if (dockerUsageDisposition(entry.type, current) == disposition)
                entries.push_back(entry);
        }
        if (entries.empty())
            continue;
        // The stable sort keeps rows that compare equal in the order of the summary lines.
        std::ranges::stable_sort(entries, dockerUsageEntryPrecedes<DockerUsageEntry>);
        groups.emplace_back(disposition, std::move(entries));
    }
    return groups;
}

// A value the summary didn't state is not taken as a change, so insights with all three unset give
// false. The mode is compared as a displayed title, which requires the summary and the lookup to
// use the same language.
bool dockerPreflightSettingsChanged(const DockerPreflightInsights& insights,
                                    const DockerCleanupPlanSignature& current,
                                    LocalizationLookup& lookup) {
    return (insights.preflightPlanMode &&
            *insights.preflightPlanMode != dockerCleanupPresetTitle(current.preset, lookup)) ||
           (insights.preflightStoppedContainerPruneEnabled &&
            *insights.preflightStoppedContainerPruneEnabled !=
                current.includeStoppedContainerPrune) ||
           (insights.preflightVolumePruneEnabled &&
            *insights.preflightVolumePruneEnabled != current.includeVolumePrune);
}

// Compares only the beginning, because a filter may follow the word: "enabled (until=240h)" is
// true, and "disabled" is false.
bool parseStoppedContainerPruneFlag(std::string_view line) {
    return textAfter(line, stoppedPrunePrefix).starts_with("enabled");
}

// Compares the whole remaining text, so unlike the container flag, anything after "enabled" makes
// this false.
bool parseVolumePruneFlag(std::string_view line) {
    return textAfter(line, volumePrunePrefix) == "enabled";
}

// The English form comes first, then the localised one. In an English interface the two may be
// equal, which merely repeats a test.
std::vector<std::string> dockerPreflightLabelForms(DockerPreflightCountLabel label,
                                                   LocalizationLookup& lookup) {
    const LabelFormat format = labelFormat(label);
    return {std::string(format.label), localizedFormatPrefix(lookup, format.key, format.format)};
}

// The first line with a fitting label decides, even if its number can't be read; later lines are
// not tried. The result 0 can therefore mean none, no such line or an unreadable number.
std::int64_t dockerPreflightCount(DockerPreflightCountLabel label,
                                  const std::vector<std::string>& summaryLines,
                                  LocalizationLookup& lookup) {
    const std::optional<std::string> rest =
        restAfterFirstForm(summaryLines, dockerPreflightLabelForms(label, lookup));
    if (!rest)
        return 0;
    return leadingIntegerValue(*rest, lookup.interfaceLocale()).value_or(0);
}

DockerPreflightInsights readDockerPreflightInsights(const std::vector<std::string>& summaryLines,
                                                    const DockerCleanupPlanSignature& current,
                                                    LocalizationLookup& lookup) {
    using Label = DockerPreflightCountLabel;
    DockerPreflightInsights insights;
    // Lines that aren't usage rows are passed over here and left to the searches below; the rows
    // keep the order of the lines.
    for (const std::string& line : summaryLines) {
        if (std::optional<DockerUsageEntry> entry = parseDockerUsageLine(line, current, lookup))
            insights.usageEntries.push_back(std::move(*entry));
    }
    insights.runningContainers =
        dockerPreflightCount(Label::runningContainers, summaryLines, lookup);
    insights.stoppedContainers =
        dockerPreflightCount(Label::stoppedContainers, summaryLines, lookup);
    insights.danglingImages = dockerPreflightCount(Label::danglingImages, summaryLines, lookup);
    insights.danglingVolumes = dockerPreflightCount(Label::danglingVolumes, summaryLines, lookup);
    // Left unset when no line names the mode, so that dockerPreflightSettingsChanged can tell an
    // unknown mode from a different one.
    if (const std::optional<std::string> mode =
            restAfterFirstForm(summaryLines, dockerPreflightLabelForms(Label::planMode, lookup)))
        insights.preflightPlanMode = trimmed(*mode);
    insights.preflightStoppedContainerPruneEnabled =
        pruneFlag(summaryLines, stoppedPruneForms, lookup);
    insights.preflightVolumePruneEnabled = pruneFlag(summaryLines, volumePruneForms, lookup);
    return insights;
}

} // namespace kelvane
