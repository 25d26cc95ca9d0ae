#pragma once

#include "Kelvane/Shell/DesignSystem/ComponentPresenter.h"

namespace kelvane {

/// The inline explanation card's border strength for its colour scheme and its message limit.
class KLInlineExplanationCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QColor, tint, setTint);
    /// Undefined: no limit.
    KELVANE_PROPERTY(QVariant, messageLineLimit, setMessageLineLimit);

    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)
    Q_PROPERTY(int messageMaximumLineCount READ messageMaximumLineCount NOTIFY changed)

public:
    explicit KLInlineExplanationCardPresenter(QObject* parent = nullptr);

    QColor borderColor() const { return withOpacity(tint(), dark() ? 0.18 : 0.12); }
    int messageMaximumLineCount() const { return maximumLineCount(messageLineLimit()); }
};

} // namespace kelvane
