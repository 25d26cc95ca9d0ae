#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QMetaEnum>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane {

/// The base of every list a view shows: a list model whose role names are the keys of its
/// subclass's `Role` enumeration (a Q_ENUM numbered from Qt::UserRole + 1), one role per field of
/// the record it lists. Its rows change through a RecordRows, by inserts, removals, moves and data
/// changes, never by a reset, so a view keeps its delegates, selection and scroll position
/// across an update. Main thread only.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int count() const { return rowCount(); }
    QHash<int, QByteArray> roleNames() const final;

Q_SIGNALS:
    void countChanged();

protected:
    RecordListModel(QMetaEnum roles, QObject* parent);

private:
    template <typename Record, typename Identity>
    friend class RecordRows;

    QMetaEnum roles_;
};

/// The rows of a RecordListModel, and the edits that turn them into a new list. Records are
/// matched by their identity (`identity(record)`, a stable id, hashable): the rows of records
/// no longer listed are removed, new records inserted, records found further down moved up, and
/// a matched record that differs (operator==) replaces its row with a data change.
template <typename Record, typename Identity>
class RecordRows {
public:
    RecordRows(RecordListModel& model, Identity identity)
        : model_(model), identity_(std::move(identity)) {}

    const std::vector<Record>& records() const { return records_; }
    int count() const { return static_cast<int>(records_.size()); }
    /// The record of a row the model has; null for any other row.
    const Record* at(int row) const {
        return row >= 0 && row < count() ? &records_[static_cast<std::size_t>(row)] : nullptr;
    }

    void replace(std::vector<Record> next) {
        removeRowsMissingFrom(next);
        std::unordered_map<Key, int> remaining;
        for (const Record& record : records_)
            ++remaining[key(record)];
        std::size_t row = 0;
        while (row < next.size()) {
            if (remaining[key(next[row])] == 0) {
                row = insertNewRun(next, row, remaining);
                continue;
            }
            bringUp(key(next[row]), row);
            --remaining[key(next[row])];
            update(row, std::move(next[row]));
            ++row;
        }
    }

    void append(Record record) {
        const int row = count();
        model_.beginInsertRows({}, row, row);
        records_.push_back(std::move(record));
        model_.endInsertRows();
    }

private:
    using Key = std::decay_t<std::invoke_result_t<const Identity&, const Record&>>;

    Key key(const Record& record) const { return std::invoke(identity_, record); }

    // Keeps, for each identity, as many rows as `next` lists, the first ones.
    void removeRowsMissingFrom(const std::vector<Record>& next) {
        std::unordered_map<Key, int> wanted;
        for (const Record& record : next)
            ++wanted[key(record)];
        std::vector<bool> removed(records_.size());
        for (std::size_t row = 0; row < records_.size(); ++row)
            removed[row] = wanted[key(records_[row])]-- <= 0;
        for (std::size_t end = records_.size(); end > 0;) {
            if (!removed[end - 1]) {
                --end;
                continue;
            }
            std::size_t first = end - 1;
            while (first > 0 && removed[first - 1])
                --first;
            model_.beginRemoveRows({}, static_cast<int>(first), static_cast<int>(end - 1));
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(first),
                           records_.begin() + static_cast<std::ptrdiff_t>(end));
            model_.endRemoveRows();
            end = first;
        }
    }

    // Inserts the records of `next` from `row` on that no row holds yet, as one run; returns the
    // row after the run.
    std::size_t insertNewRun(std::vector<Record>& next, std::size_t row,
                             std::unordered_map<Key, int>& remaining) {
        std::size_t end = row;
        while (end < next.size() && remaining[key(next[end])] == 0)
            ++end;
        model_.beginInsertRows({}, static_cast<int>(row), static_cast<int>(end - 1));
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(row),
                        std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(row)),
                        std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(end)));
        model_.endInsertRows();
        return end;
    }

    // Moves the first row at or below `row` holding `wanted` up to `row`.
    void bringUp(const Key& wanted, std::size_t row) {
        std::size_t found = row;
        while (key(records_[found]) != wanted)
            ++found;
        if (found == row)
            return;
        model_.beginMoveRows({}, static_cast<int>(found), static_cast<int>(found), {},
                             static_cast<int>(row));
        std::rotate(records_.begin() + static_cast<std::ptrdiff_t>(row),
                    records_.begin() + static_cast<std::ptrdiff_t>(found),
                    records_.begin() + static_cast<std::ptrdiff_t>(found) + 1);
        model_.endMoveRows();
    }

    void update(std::size_t row, Record record) {
        if (records_[row] == record)
            return;
        records_[row] = std::move(record);
        const QModelIndex changed = model_.index(static_cast<int>(row));
        Q_EMIT model_.dataChanged(changed, changed);
    }

    RecordListModel& model_;
    Identity identity_;
    std::vector<Record> records_;
};

} // namespace kelvane
