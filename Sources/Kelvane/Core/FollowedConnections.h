#pragma once

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>
#include <vector>

namespace kelvane {

/// The connections a presenter holds to the objects it follows, dropped together when it starts
/// following others.
class FollowedConnections {
public:
    void add(QMetaObject::Connection connection) { connections_.push_back(std::move(connection)); }

    void disconnectAll() {
        for (const QMetaObject::Connection& connection : connections_)
            QObject::disconnect(connection);
        connections_.clear();
    }

    /// Calls `onChange` in `context` after every change of the model's rows, data or order.
    template <typename Callback>
    void followModel(const QAbstractItemModel* model, const QObject* context, Callback onChange) {
        add(QObject::connect(model, &QAbstractItemModel::rowsInserted, context, onChange));
        add(QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, onChange));
        add(QObject::connect(model, &QAbstractItemModel::rowsMoved, context, onChange));
        add(QObject::connect(model, &QAbstractItemModel::dataChanged, context, onChange));
        add(QObject::connect(model, &QAbstractItemModel::modelReset, context, onChange));
        add(QObject::connect(model, &QAbstractItemModel::layoutChanged, context, onChange));
    }

private:
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace kelvane
