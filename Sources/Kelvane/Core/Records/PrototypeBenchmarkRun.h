#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>

// Qt 6.4's moc cannot parse the concepts of the engines' headers; it needs only the enumeration.
#ifndef Q_MOC_RUN
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"
#endif

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct BenchmarkEnergyImpactEnum {
    Q_GADGET

public:
    /// The energy class of a benchmark run.
    enum class BenchmarkEnergyImpact { low, moderate, high, veryHigh };
    Q_ENUM(BenchmarkEnergyImpact)
};

using BenchmarkEnergyImpact = BenchmarkEnergyImpactEnum::BenchmarkEnergyImpact;

template <>
struct RawEnumTraits<BenchmarkEnergyImpact> {
    static constexpr std::array<std::pair<BenchmarkEnergyImpact, std::string_view>, 4> cases{{
        {BenchmarkEnergyImpact::low, "Low"},
        {BenchmarkEnergyImpact::moderate, "Moderate"},
        {BenchmarkEnergyImpact::high, "High"},
        {BenchmarkEnergyImpact::veryHigh, "Very High"},
    }};
};

/// One finished run of one scanner strategy in the prototype lab.
struct PrototypeBenchmarkRun {
    UUID id;
    ScanPrototype prototype = ScanPrototype::sequentialBaseline;
    /// Which repetition of the strategy this was, from 1.
    std::int64_t iteration = 1;
    std::string rootPath;
    std::int64_t scannedItemsCount = 0;
    std::int64_t inaccessibleItemsCount = 0;
    std::int64_t discoveredBytes = 0;
    /// Time to the first node, when one came.
    std::optional<double> ttfrSeconds;
    double totalSeconds = 0;
    double throughputItemsPerSecond = 0;
    double cpuTimeSeconds = 0;
    double averageCPUPercent = 0;
    double peakResidentMemoryMB = 0;
    double mainThreadWorstStallMS = 0;
    double mainThreadAverageStallMS = 0;
    BenchmarkEnergyImpact energyImpact = BenchmarkEnergyImpact::low;

    friend bool operator==(const PrototypeBenchmarkRun&, const PrototypeBenchmarkRun&) = default;
};

} // namespace kelvane
