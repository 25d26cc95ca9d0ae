#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <type_traits>

namespace kelvane {

/// The types QML reads as what they are. Others arrive in QML as opaque wrappers: std::optional,
/// std::vector and the engines' records, but also `long` (std::int64_t on Linux) and
/// `unsigned long`, which QML does not take for numbers: use qint64 and quint64.
template <typename T>
inline constexpr bool
    isQmlReadable = std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                    std::is_same_v<T, qint64> || std::is_same_v<T, quint64> ||
                    std::is_same_v<T, double> || std::is_same_v<T, QString> ||
                    std::is_same_v<T, QStringList> || std::is_same_v<T, QColor> ||
                    std::is_same_v<T, QFont> || std::is_same_v<T, QUrl> ||
                    std::is_same_v<T, QDateTime> ||
                    (std::is_enum_v<T> && bool(QtPrivate::IsQEnumHelper<T>::Value)) ||
                    bool(QtPrivate::IsGadgetHelper<T>::IsRealGadget) ||
                    (std::is_pointer_v<T> && std::is_base_of_v<QObject, std::remove_pointer_t<T>>);

} // namespace kelvane
