#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QString>
#include <functional>
#include <vector>

namespace kelvane {

/// One collected item as the collector bar shows it.
struct GlobalCollectorChip {
    QString path;
    QString name;
    QString sizeText;

    friend bool operator==(const GlobalCollectorChip&, const GlobalCollectorChip&) = default;
};

/// The chips of the collector bar, one per shown item, keyed by path.
class GlobalCollectorChipListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the collector bar's presenter")

public:
    enum class Role { path = Qt::UserRole + 1, name, sizeText };
    Q_ENUM(Role)

    explicit GlobalCollectorChipListModel(QObject* parent = nullptr);

    const std::vector<GlobalCollectorChip>& chips() const { return rows_.records(); }
    void setChips(std::vector<GlobalCollectorChip> chips) { rows_.replace(std::move(chips)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static QString identity(const GlobalCollectorChip& chip) { return chip.path; }

    RecordRows<GlobalCollectorChip, QString (*)(const GlobalCollectorChip&)> rows_;
};

} // namespace kelvane
