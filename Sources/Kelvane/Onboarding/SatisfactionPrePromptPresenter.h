#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace kelvane {

/// The texts and colours of the question asked after a successful cleanup. The texts are empty
/// until `localization` is set.
class SatisfactionPrePromptPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);

    Q_PROPERTY(QString questionText READ questionText NOTIFY outputsChanged)
    Q_PROPERTY(QString yesText READ yesText NOTIFY outputsChanged)
    Q_PROPERTY(QString notQuiteText READ notQuiteText NOTIFY outputsChanged)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)
    Q_PROPERTY(QFont questionFont READ questionFont CONSTANT)
    Q_PROPERTY(QString iconSymbol MEMBER iconSymbol CONSTANT)

public:
    static inline const QString iconSymbol = QStringLiteral("star.leadinghalf.filled");

    explicit SatisfactionPrePromptPresenter(QObject* parent = nullptr);

    QString questionText() const;
    QString yesText() const;
    QString notQuiteText() const;
    /// Already at the card's 0.95 opacity.
    QColor fillColor() const;
    QColor borderColor() const;
    QFont questionFont() const { return textStyleFont(TextStyle::subheadline, QFont::Medium); }

Q_SIGNALS:
    void outputsChanged();
};

} // namespace kelvane
