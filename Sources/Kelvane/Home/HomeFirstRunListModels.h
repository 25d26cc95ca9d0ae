/*
 * Defines the plain row values behind the first-run lists and one Qt list model for each kind of
 * row. Each model keeps its rows in a RecordRows member and swaps them as a whole vector, so
 * callers read rows through a const reference and never edit one in place. The Role enums name the
 * row fields that a view can ask for through data().
 */
#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace kelvane {

/// A first-run checklist row as its view draws it; the buttons as three parallel lists.
struct HomeFirstRunChecklistRow {
    /// The onboarding checklist item's raw name.
    std::string id;
    QString title;
    QString message;
    QString systemImage;
    QColor tint;
    /// "completed", "available" or "locked".
    QString status;
    QString statusTitle;
    /// Empty: no badge.
    QString badge;
    // The three action lists share one index: entry 1 of each describes the second button. Keep
    // them equal in length and order, or a button gets another one's title or target.
    QStringList actionTargets;
    QStringList actionTitles;
    QStringList actionSymbols;

    // Compares every field, so a new language or colour scheme also makes a row differ from its
    // former self.
    friend bool operator==(const HomeFirstRunChecklistRow&,
                           const HomeFirstRunChecklistRow&) = default;
};

class HomeFirstRunChecklistListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the first-run presenter")

public:
    enum class Role {
        // Qt keeps the values below Qt::UserRole for its own roles. The names after this one count
        // up from it.
        id = Qt::UserRole + 1,
        title,
        message,
        systemImage,
        tint,
        status,
        statusTitle,
        badge,
        actionTargets,
        actionTitles,
        actionSymbols
    };
    Q_ENUM(Role)

    explicit HomeFirstRunChecklistListModel(QObject* parent = nullptr);

    // Gives out the model's rows without a copy. Copy them first if the old rows are still needed
    // after setRows.
    const std::vector<HomeFirstRunChecklistRow>& rows() const { return rows_.records(); }
    void setRows(std::vector<HomeFirstRunChecklistRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The second argument is the type of a pointer to a std::string field, and id is the row's
    // only field of that type.
    RecordRows<HomeFirstRunChecklistRow, std::string HomeFirstRunChecklistRow::*> rows_;
};

/// A card that shows a workspace or a way on: feature previews and the first result's cards.
struct HomeFirstRunCard {
    std::string id;
    QString title;
    QString subtitle;
    QString systemImage;
    QColor tint;
    /// Empty: no badge.
    QString badge;

    friend bool operator==(const HomeFirstRunCard&, const HomeFirstRunCard&) = default;
};

class HomeFirstRunCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the first-run presenter")

public:
    enum class Role { id = Qt::UserRole + 1, title, subtitle, systemImage, tint, badge };
    Q_ENUM(Role)

    explicit HomeFirstRunCardListModel(QObject* parent = nullptr);

    const std::vector<HomeFirstRunCard>& cards() const { return rows_.records(); }
    void setCards(std::vector<HomeFirstRunCard> cards) { rows_.replace(std::move(cards)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<HomeFirstRunCard, std::string HomeFirstRunCard::*> rows_;
};

/// A numbered step of the first session.
struct HomeFirstRunStep {
    int number = 1;
    QString title;
    QString subtitle;

    friend bool operator==(const HomeFirstRunStep&, const HomeFirstRunStep&) = default;
};

class HomeFirstRunStepListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the first-run presenter")

public:
    enum class Role { number = Qt::UserRole + 1, title, subtitle };
    Q_ENUM(Role)

    explicit HomeFirstRunStepListModel(QObject* parent = nullptr);

    const std::vector<HomeFirstRunStep>& steps() const { return rows_.records(); }
    void setSteps(std::vector<HomeFirstRunStep> steps) { rows_.replace(std::move(steps)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Steps have no string id, so the field pointer here is to an int, which only number fits.
    RecordRows<HomeFirstRunStep, int HomeFirstRunStep::*> rows_;
};

} // namespace kelvane
