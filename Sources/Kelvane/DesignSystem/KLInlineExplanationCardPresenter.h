#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

namespace kelvane {

/// The inline explanation card's border strength for its colour scheme and its message limit.
class KLInlineExplanationCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QColor, tint, setTint);
    /// 0: no limit.
    KELVANE_PROPERTY(int, messageLineLimit, setMessageLineLimit) = 0;

    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)
    Q_PROPERTY(int messageMaximumLineCount READ messageMaximumLineCount NOTIFY outputsChanged)

public:
    explicit KLInlineExplanationCardPresenter(QObject* parent = nullptr);

    QColor borderColor() const { return withOpacity(tint(), dark() ? 0.18 : 0.12); }
    int messageMaximumLineCount() const { return maximumLineCount(messageLineLimit()); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
