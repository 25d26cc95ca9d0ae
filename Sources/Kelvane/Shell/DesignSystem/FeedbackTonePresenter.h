#pragma once

#include "Kelvane/Shell/DesignSystem/ComponentPresenter.h"

#include <QString>

namespace kelvane {

/// The symbol and colour of a feedback tone, for the components that show one. `tone` takes
/// a KLFeedbackTone (a slice's status tone) or its case name ("warning"); anything else is
/// info.
class FeedbackTonePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ANONYMOUS

    KELVANE_PROPERTY(QVariant, tone, setTone);
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY changed)
    Q_PROPERTY(QColor toneColor READ toneColor NOTIFY changed)

public:
    explicit FeedbackTonePresenter(QObject* parent = nullptr);

    KLFeedbackTone resolvedTone() const { return feedbackToneFromVariant(tone()); }
    QString symbolName() const { return feedbackToneSymbolName(resolvedTone()); }
    QColor toneColor() const { return feedbackToneTint(resolvedTone(), colorScheme()); }
};

} // namespace kelvane
