#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QString>

namespace kelvane {

/// The symbol and colour of a feedback tone, for the components that show one. QML sets `tone`
/// to a slice's status tone or to a case name ("warning"); an unknown name is an error in the log
/// and leaves the tone as it was.
class FeedbackTonePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ANONYMOUS

    KELVANE_PROPERTY(KLFeedbackTone, tone, setTone) = KLFeedbackTone::info;
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY toneOutputsChanged)
    Q_PROPERTY(QColor toneColor READ toneColor NOTIFY toneOutputsChanged)

public:
    explicit FeedbackTonePresenter(QObject* parent = nullptr);

    QString symbolName() const { return feedbackToneSymbolName(tone()); }
    QColor toneColor() const { return feedbackToneTint(tone(), colorScheme()); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void toneOutputsChanged();
};

} // namespace kelvane
