#pragma once

#include <QObject>

namespace kelvane {

// Holds the enumeration for Qt's meta-object system, through which QML reads and writes it
// by its case names.
struct KLFeedbackToneEnum {
    Q_GADGET

public:
    /// The tone of a status message: how the design system colours it.
    enum class KLFeedbackTone { info, success, warning, error };
    Q_ENUM(KLFeedbackTone)
};

using KLFeedbackTone = KLFeedbackToneEnum::KLFeedbackTone;

} // namespace kelvane
