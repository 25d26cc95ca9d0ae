/*
 * Turns the resident memory of the process into one-line log records. The free print function
 * writes without asking the switch, while the members ask isEnabled first and return silently when
 * it is off. The treemap and sunburst reports only supply a detail text and go through
 * memoryProbe, so the test of the switch and the line format sit in one place. Nothing about the
 * switch is cached between calls.
 */
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"

#include "IndexStore/MemoryFootprint.h"
#include "Support/Settings.h"
#include "Support/Unicode.h"

#include <fmt/format.h>

namespace kelvane {
namespace {

// Binary megabytes: 1,572,864 bytes come out as 1.5.
constexpr double bytesPerMegabyte = 1'048'576.0;

double megabytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / bytesPerMegabyte;
}

} // namespace

MemoryFigures readMemoryFigures() {
    const std::int64_t resident = memoryFootprintBytes();
    // A negative reading becomes 0 before the cast, which would turn -1 into a huge unsigned
    // number.
    const std::uint64_t bytes = resident < 0 ? 0 : static_cast<std::uint64_t>(resident);
    return {bytes, bytes};
}

void printMemoryFootprint(std::string_view label, const LogSink& sink) {
    const MemoryFigures figures = readMemoryFigures();
    sink(fmt::format("[MEM] {} | footprint={:.0f}MB rss={:.0f}MB\n", label,
                     megabytes(figures.footprintBytes), megabytes(figures.residentBytes)));
}

DiskMapDiagnostics::DiskMapDiagnostics(EnvironmentLookup environment,
                                       std::shared_ptr<const Settings> settings, LogSink sink)
    : environment_(std::move(environment)), settings_(std::move(settings)), sink_(std::move(sink)) {
}

bool DiskMapDiagnostics::isEnabled() const {
    // A variable that is present decides alone: " YES " switches on, "0" or "on" switches off, and
    // the settings are asked only when the lookup finds nothing.
    if (const auto value = environment_(environmentVariable)) {
        const std::string switchText =
            unicode::lowercased(unicode::trimmedWhitespaceAndNewlines(*value));
        return switchText == "1" || switchText == "true" || switchText == "yes";
    }
    return settings_->boolForKey(std::string(defaultsKey));
}

void DiskMapDiagnostics::probe(std::string_view label) const {
    if (!isEnabled())
        return;
    const auto environmentValue = environment_(environmentVariable);
    // The stored value is reported even when the environment decided. One that is not a boolean
    // shows as unset too.
    const auto stored = settings_->value(std::string(defaultsKey));
    const bool* storedBool = stored ? stored->asBool() : nullptr;
    const std::string_view defaultsText =
        storedBool == nullptr ? "<unset>" : (*storedBool ? "true" : "false");
    logLine("DiskMapDiagProbe",
            fmt::format("{} env={} defaults={} enabled=true", label,
                        environmentValue.value_or("<unset>"), defaultsText),
            sink_);
}

void DiskMapDiagnostics::memoryProbe(std::string_view label,
                                     const std::function<std::string()>& detail) const {
    if (!isEnabled())
        return;
    // The figures are read before detail() runs, so memory taken to build that text is not in
    // them.
    const MemoryFigures figures = readMemoryFigures();
    sink_(fmt::format("[{}] {} | rss={:.1f}MB footprint={:.1f}MB\n", label, detail(),
                      megabytes(figures.residentBytes), megabytes(figures.footprintBytes)));
}

void DiskMapDiagnostics::treemapBuildDone(std::string_view label, std::string_view rootPath,
                                          std::size_t tiles, std::size_t colors) const {
    // The captures by reference stay valid because memoryProbe calls the lambda, if at all, before
    // it returns.
    memoryProbe(label, [&] {
        return fmt::format("treemap build done root={} tiles={} colors={}", rootPath, tiles,
                           colors);
    });
}

void DiskMapDiagnostics::sunburstBuildDone(std::string_view label, std::string_view rootPath,
                                           std::size_t segments, std::size_t depthBuckets,
                                           std::size_t colors) const {
    memoryProbe(label, [&] {
        return fmt::format("sunburst build done root={} segments={} depthBuckets={} colors={}",
                           rootPath, segments, depthBuckets, colors);
    });
}

} // namespace kelvane
