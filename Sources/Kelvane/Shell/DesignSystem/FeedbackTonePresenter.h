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
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY toneOutputsChanged)
    Q_PROPERTY(QColor toneColor READ toneColor NOTIFY toneOutputsChanged)

public:
    explicit FeedbackTonePresenter(QObject* parent = nullptr);

    KLFeedbackTone resolvedTone() const { return feedbackToneFromVariant(tone()); }
    QString symbolName() const { return feedbackToneSymbolName(resolvedTone()); }
    QColor toneColor() const { return feedbackToneTint(resolvedTone(), colorScheme()); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void toneOutputsChanged();
};

} // namespace kelvane
