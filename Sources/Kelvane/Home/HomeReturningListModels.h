#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QString>
#include <vector>

namespace kelvane {

/// One button of a Home card: what it does (the case name the presenter's `perform` takes),
/// its title, whether it is filled with the accent and whether it can be pressed.
struct HomeActionButton {
    QString actionName;
    QString title;
    bool prominent = false;
    bool isEnabled = true;

    friend bool operator==(const HomeActionButton&, const HomeActionButton&) = default;
};

/// The buttons of a Home card in their order; each action at most once.
class HomeActionButtonListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a Home presenter")

public:
    enum class Role { actionName = Qt::UserRole + 1, title, prominent, isEnabled };
    Q_ENUM(Role)

    explicit HomeActionButtonListModel(QObject* parent = nullptr);

    const std::vector<HomeActionButton>& buttons() const { return rows_.records(); }
    void setButtons(std::vector<HomeActionButton> buttons) { rows_.replace(std::move(buttons)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<HomeActionButton, QString HomeActionButton::*> rows_;
};

/// One tile of the Home quick actions: the destination's case name is its identity.
struct HomeQuickActionTile {
    QString destination;
    QString title;
    QString subtitle;
    QString systemImage;
    bool isEnabled = true;

    friend bool operator==(const HomeQuickActionTile&, const HomeQuickActionTile&) = default;
};

class HomeQuickActionListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the returning dashboard's presenter")

public:
    enum class Role { destination = Qt::UserRole + 1, title, subtitle, systemImage, isEnabled };
    Q_ENUM(Role)

    explicit HomeQuickActionListModel(QObject* parent = nullptr);

    const std::vector<HomeQuickActionTile>& tiles() const { return rows_.records(); }
    void setTiles(std::vector<HomeQuickActionTile> tiles) { rows_.replace(std::move(tiles)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<HomeQuickActionTile, QString HomeQuickActionTile::*> rows_;
};

/// One metric of the latest result: caption and figure; the caption's key is its identity.
struct HomeResultMetric {
    QString key;
    QString title;
    QString value;

    friend bool operator==(const HomeResultMetric&, const HomeResultMetric&) = default;
};

class HomeResultMetricListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the returning dashboard's presenter")

public:
    enum class Role { key = Qt::UserRole + 1, title, value };
    Q_ENUM(Role)

    explicit HomeResultMetricListModel(QObject* parent = nullptr);

    const std::vector<HomeResultMetric>& metrics() const { return rows_.records(); }
    void setMetrics(std::vector<HomeResultMetric> metrics) { rows_.replace(std::move(metrics)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<HomeResultMetric, QString HomeResultMetric::*> rows_;
};

} // namespace kelvane
