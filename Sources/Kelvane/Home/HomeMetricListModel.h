#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QColor>
#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// One figure of a Home metric row: its title, its value as written, and its tint.
struct HomeMetric {
    /// Stable within one row ("scanned", "elapsed", …): the identity of the row.
    std::string id;
    QString title;
    QString value;
    QColor tint;

    friend bool operator==(const HomeMetric&, const HomeMetric&) = default;
};

/// The metric cards of a Home row, in the order they stand.
class HomeMetricListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a Home presenter")

public:
    enum class Role { id = Qt::UserRole + 1, title, value, tint };
    Q_ENUM(Role)

    explicit HomeMetricListModel(QObject* parent = nullptr);

    const std::vector<HomeMetric>& metrics() const { return rows_.records(); }
    void setMetrics(std::vector<HomeMetric> metrics) { rows_.replace(std::move(metrics)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<HomeMetric, std::string HomeMetric::*> rows_;
};

} // namespace kelvane
