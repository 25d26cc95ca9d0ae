/*
 * Declares the plain records behind the Overview's lists and a read-only QML list model for each
 * of them. The presenter builds a whole vector of records and hands it to the model's setter,
 * which moves it into the row store; QML then reads single fields through the roles. The records
 * hold finished display text and colours, so the models do no formatting. A record's identifying
 * field is named in the type of rows_ and again in the constructor, and the two must agree.
 */
#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QColor>
#include <QString>
#include <vector>

namespace kelvane {

/// One figure card of the Overview's key metrics.
struct OverviewMetricCard {
    /// "scanned", "discovered", "speed", "elapsed", "inaccessible", "latestScan" or "duration".
    QString metricID;
    QString title;
    QString value;
    QColor tint;

    // Compares all the fields, so a card with the same metricID but a new value is unequal to the
    // old one.
    friend bool operator==(const OverviewMetricCard&, const OverviewMetricCard&) = default;
};

// QML can name this type for its enum and properties but cannot create one, and the same goes for
// the other models here.
class OverviewMetricCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Overview result presenter")

public:
    // Starting one past Qt::UserRole, which is 256, keeps the roles clear of Qt's own: metricID is
    // 257 and tint is 260.
    enum class Role { metricID = Qt::UserRole + 1, title, value, tint };
    // QMetaEnum::fromType<Role>() in the constructor compiles only for an enum registered this
    // way.
    Q_ENUM(Role)

    explicit OverviewMetricCardListModel(QObject* parent = nullptr);

    const std::vector<OverviewMetricCard>& cards() const { return rows_.records(); }
    // Takes the vector by value, so a caller that moves its vector in pays for no copy of the
    // cards.
    void setCards(std::vector<OverviewMetricCard> cards) { rows_.replace(std::move(cards)); }

    // The default parent is the invalid root index, so a plain rowCount() gives the number of
    // rows.
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The second template argument is the type of a pointer to the identifying field, here a
    // QString member.
    RecordRows<OverviewMetricCard, QString OverviewMetricCard::*> rows_;
};

/// A scanned item the findings list while no insight is shown.
struct OverviewVisibleItem {
    /// The node's id.
    QString nodeID;
    QString name;
    QString path;
    // Already formatted for the interface locale, so a change of language needs new records.
    QString sizeText;
    /// The rows of a list draw a divider below every row but the last.
    bool isLast = false;

    friend bool operator==(const OverviewVisibleItem&, const OverviewVisibleItem&) = default;
};

class OverviewVisibleItemListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Overview result presenter")

public:
    enum class Role { nodeID = Qt::UserRole + 1, name, path, sizeText, isLast };
    Q_ENUM(Role)

    explicit OverviewVisibleItemListModel(QObject* parent = nullptr);

    // Refers to the rows held by the model, so a caller that needs them beyond the next setItems
    // must copy them.
    const std::vector<OverviewVisibleItem>& items() const { return rows_.records(); }
    void setItems(std::vector<OverviewVisibleItem> items) { rows_.replace(std::move(items)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<OverviewVisibleItem, QString OverviewVisibleItem::*> rows_;
};

/// One row of "Key Findings".
struct OverviewFindingRow {
    QString findingID;
    QString title;
    QString subtitle;
    QString bytesText;
    QString systemImage;
    // Belongs to the compared fields: a row that stops being the last one counts as changed even
    // if its texts are the same.
    bool isLast = false;

    friend bool operator==(const OverviewFindingRow&, const OverviewFindingRow&) = default;
};

class OverviewFindingListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Overview result presenter")

public:
    enum class Role {
        findingID = Qt::UserRole + 1,
        title,
        subtitle,
        bytesText,
        systemImage,
        isLast
    };
    Q_ENUM(Role)

    explicit OverviewFindingListModel(QObject* parent = nullptr);

    const std::vector<OverviewFindingRow>& findings() const { return rows_.records(); }
    void setFindings(std::vector<OverviewFindingRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<OverviewFindingRow, QString OverviewFindingRow::*> rows_;
};

/// A button of "Next Best Views": the destination's raw value, its title, and whether it is the
/// insight's primary destination (the prominent button).
struct OverviewDestinationButton {
    QString rawValue;
    QString title;
    // The presenter sets this by comparing with the insight's primary destination, so at most one
    // button of a list has it.
    bool isPrimary = false;

    friend bool operator==(const OverviewDestinationButton&,
                           const OverviewDestinationButton&) = default;
};

class OverviewDestinationListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Overview result presenter")

public:
    enum class Role { rawValue = Qt::UserRole + 1, title, isPrimary };
    Q_ENUM(Role)

    explicit OverviewDestinationListModel(QObject* parent = nullptr);

    const std::vector<OverviewDestinationButton>& destinations() const { return rows_.records(); }
    void setDestinations(std::vector<OverviewDestinationButton> destinations) {
        rows_.replace(std::move(destinations));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<OverviewDestinationButton, QString OverviewDestinationButton::*> rows_;
};

/// A listed warning, identified by its position among those listed: equal texts stay two rows.
struct OverviewWarningRow {
    // Counted from 0 within the listed warnings, not within the full list of the scan.
    int position = 0;
    QString text;

    friend bool operator==(const OverviewWarningRow&, const OverviewWarningRow&) = default;
};

class OverviewWarningListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Overview result presenter")

public:
    enum class Role { position = Qt::UserRole + 1, text };
    Q_ENUM(Role)

    explicit OverviewWarningListModel(QObject* parent = nullptr);

    const std::vector<OverviewWarningRow>& warnings() const { return rows_.records(); }
    void setWarnings(std::vector<OverviewWarningRow> warnings) {
        rows_.replace(std::move(warnings));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // An int member identifies the row, so the pointer type differs from the QString one used by
    // the other models.
    RecordRows<OverviewWarningRow, int OverviewWarningRow::*> rows_;
};

} // namespace kelvane
