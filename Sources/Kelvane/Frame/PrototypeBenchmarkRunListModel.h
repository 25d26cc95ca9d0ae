/*
 * Declares a list model that exposes each field of a benchmark run to QML under its own role, with
 * the records kept in `rows_`.
 */
#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/Core/Records/PrototypeBenchmarkRun.h"

namespace kelvane {

/// The prototype lab's benchmark runs, one role per field of PrototypeBenchmarkRun, identified
/// by the run's id.
class PrototypeBenchmarkRunListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the frame slice")

public:
    // Values start above Qt::UserRole (256) to stay clear of Qt's built-in roles, so `id` is 257
    // and the last, `energyImpact`, is 272. `data` switches over these values, and the constructor
    // reads them through QMetaEnum, which requires the Q_ENUM registration below.
    enum class Role {
        id = Qt::UserRole + 1,
        prototype,
        iteration,
        rootPath,
        scannedItemsCount,
        inaccessibleItemsCount,
        discoveredBytes,
        ttfrSeconds,
        totalSeconds,
        throughputItemsPerSecond,
        cpuTimeSeconds,
        averageCPUPercent,
        peakResidentMemoryMB,
        mainThreadWorstStallMS,
        mainThreadAverageStallMS,
        energyImpact,
    };
    Q_ENUM(Role)

    explicit PrototypeBenchmarkRunListModel(QObject* parent = nullptr);

    const std::vector<PrototypeBenchmarkRun>& runs() const { return rows_.records(); }
    void setRuns(std::vector<PrototypeBenchmarkRun> runs);
    void append(PrototypeBenchmarkRun run);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<PrototypeBenchmarkRun, UUID PrototypeBenchmarkRun::*> rows_;
};

} // namespace kelvane
