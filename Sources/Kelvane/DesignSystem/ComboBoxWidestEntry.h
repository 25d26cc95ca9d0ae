#pragma once

#include <QtQml/qqmlregistration.h>

#include <QFont>
#include <QObject>
#include <QPointer>

namespace kelvane {

/// The width of the widest entry text of a combo box, in its font, so that its list can be as
/// wide as that entry and no entry is cut short. Measured again when the box's entries, text role
/// or font change; 0 without a box.
class ComboBoxWidestEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// A Qt Quick Controls combo box: read through its `count`, `textAt` and `font`.
    Q_PROPERTY(QObject* comboBox READ comboBox WRITE setComboBox NOTIFY comboBoxChanged)
    Q_PROPERTY(qreal textWidth READ textWidth NOTIFY textWidthChanged)

public:
    explicit ComboBoxWidestEntry(QObject* parent = nullptr) : QObject(parent) {}

    QObject* comboBox() const { return comboBox_; }
    void setComboBox(QObject* comboBox);
    qreal textWidth() const { return textWidth_; }

    /// The widest of `texts` in `font`, rounded up to a whole unit.
    static qreal widestTextWidth(const QStringList& texts, const QFont& font);

Q_SIGNALS:
    void comboBoxChanged();
    void textWidthChanged();

private:
    Q_SLOT void measure();

    QPointer<QObject> comboBox_;
    qreal textWidth_ = 0;
};

} // namespace kelvane
