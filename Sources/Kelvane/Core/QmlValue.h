#pragma once

#include "Support/Date.h"
#include "Support/RawEnum.h"
#include "Support/UUID.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// The value a list model hands QML for a field of a record: texts as QString, ids as their
/// canonical text, dates as UTC date-times, integers as qint64, enumerations by their case name
/// (the Q_ENUM key, else the raw text), and an absent optional as undefined.
namespace kelvane {

/// The UTF-8 text as a QString, for the properties the presenters hand QML.
inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QVariant toQmlValue(const std::string& text) {
    return QString::fromStdString(text);
}

inline QVariant toQmlValue(const QString& text) {
    return text;
}

inline QVariant toQmlValue(const UUID& id) {
    return QString::fromStdString(id.uuidString());
}

inline QVariant toQmlValue(const Date& date) {
    return QDateTime::fromMSecsSinceEpoch(std::llround(date.secondsSince1970() * 1000), Qt::UTC);
}

inline QVariant toQmlValue(bool value) {
    return value;
}

inline QVariant toQmlValue(double value) {
    return value;
}

inline QVariant toQmlValue(std::int64_t value) {
    return static_cast<qint64>(value);
}

template <typename E>
requires std::is_enum_v<E> QVariant toQmlValue(E value) {
    if constexpr (bool(QtPrivate::IsQEnumHelper<E>::Value)) {
        return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
    } else {
        const std::string_view raw = rawValue(value);
        return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    }
}

template <typename T>
QVariant toQmlValue(const std::optional<T>& value) {
    return value ? toQmlValue(*value) : QVariant();
}

} // namespace kelvane
