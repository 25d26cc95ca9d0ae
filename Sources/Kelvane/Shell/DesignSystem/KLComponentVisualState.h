#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace kelvane {

// The enumeration sits in a namespace of its own so that QML can name its cases
// (KLComponentVisualState.focused); C++ uses the alias below.
namespace KLComponentVisualStateCases {
Q_NAMESPACE
QML_NAMED_ELEMENT(KLComponentVisualState)

/// How a component currently stands: its resting look, the one to look at now, work under way,
/// or not available now.
enum class Value { normal, focused, loading, disabled };
Q_ENUM_NS(Value)
} // namespace KLComponentVisualStateCases

using KLComponentVisualState = KLComponentVisualStateCases::Value;

} // namespace kelvane
