/*
 * Keeps `textWidth` in step with a combo box known only as a QObject, reading it by property and
 * method name. `setComboBox` connects the box's change signals to `measure` and measures once at
 * once. `measure` collects the entry texts and signals only when the width differs.
 */
#include "Kelvane/DesignSystem/ComboBoxWidestEntry.h"

#include <QFontMetricsF>
#include <QMetaMethod>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kelvane {

qreal ComboBoxWidestEntry::widestTextWidth(const QStringList& texts, const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return std::ceil(widest);
}

void ComboBoxWidestEntry::setComboBox(QObject* comboBox) {
    if (comboBox_ == comboBox)
        return;
    if (comboBox_)
        disconnect(comboBox_, nullptr, this, nullptr);
    comboBox_ = comboBox;
    if (comboBox_) {
        // The notify signals are found at run time as QMetaMethods, and that form of `connect`
        // needs the slot as one too.
        const QMetaMethod remeasure = metaObject()->method(metaObject()->indexOfSlot("measure()"));
        const QMetaObject* box = comboBox_->metaObject();
        // Queued: the box announces a new model before its entries read from it.
        for (const char* property : {"count", "model", "textRole", "font"}) {
            const QMetaProperty changing = box->property(box->indexOfProperty(property));
            // A property the box lacks has index -1 and yields an invalid QMetaProperty, which has
            // no notify signal and is skipped.
            if (changing.hasNotifySignal())
                connect(comboBox_, changing.notifySignal(), this, remeasure, Qt::QueuedConnection);
        }
    }
    measure();
    Q_EMIT comboBoxChanged();
}

void ComboBoxWidestEntry::measure() {
    QStringList texts;
    QFont font;
    if (comboBox_) {
        font = comboBox_->property("font").value<QFont>();
        const int count = comboBox_->property("count").toInt();
        for (int index = 0; index < count; ++index) {
            QString text;
            QMetaObject::invokeMethod(comboBox_, "textAt", Q_RETURN_ARG(QString, text),
                                      Q_ARG(int, index));
            texts.append(text);
        }
    }
    const qreal width = widestTextWidth(texts, font);
    // One model change can queue several measurements; those that find the same width end here.
    if (width == textWidth_)
        return;
    textWidth_ = width;
    Q_EMIT textWidthChanged();
}

} // namespace kelvane
