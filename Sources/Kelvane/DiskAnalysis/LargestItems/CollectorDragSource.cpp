/*
 * Packs one item's JSON and path into mime data and runs a copy drag with it. makeMimeData() is
 * the single place that decides the formats, so offeredFormats() and offeredText() report just
 * what start() would offer for the current property values.
 */
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragSource.h"

#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"

#include <QDrag>
#include <QTimer>

namespace kelvane {

namespace {

QString formatName(std::string_view mimeType) {
    return QString::fromLatin1(mimeType.data(), static_cast<qsizetype>(mimeType.size()));
}

} // namespace

CollectorDragSource::CollectorDragSource(QObject* parent) : QObject(parent) {}

std::unique_ptr<QMimeData> CollectorDragSource::makeMimeData(const QString& payloadJson,
                                                             const QString& path) {
    auto data = std::make_unique<QMimeData>();
    const QByteArray json = payloadJson.toUtf8();
    // QMimeData lists formats in the order they were set, so the order of these three calls is the
    // order of preference.
    data->setData(formatName(collectorItemMimeType), json);
    data->setData(formatName(jsonMimeType), json);
    data->setData(formatName(plainTextMimeType), path.toUtf8());
    return data;
}

QStringList CollectorDragSource::offeredFormats() const {
    return makeMimeData(payloadJson(), path())->formats();
}

QString CollectorDragSource::offeredText(const QString& format) const {
    return QString::fromUtf8(makeMimeData(payloadJson(), path())->data(format));
}

void CollectorDragSource::start(QQuickItem* source) {
    if (source == nullptr)
        return;
    // A drag runs its own event loop; started from inside the gesture's event it would hold that
    // event until the drop.
    QTimer::singleShot(0, this, [this, item = QPointer<QQuickItem>(source)] {
        // The item may have been destroyed between start() and this deferred call; the QPointer is
        // then null and no drag begins.
        if (item.isNull())
            return;
        auto* drag = new QDrag(item.data());
        // QDrag takes ownership of the mime data, hence release(). The properties are read now,
        // not when start() was called.
        drag->setMimeData(makeMimeData(payloadJson(), path()).release());
        Q_EMIT dragStarted();
        drag->exec(Qt::CopyAction);
    });
}

} // namespace kelvane
