/*
 * Turns a lookup's language observer into a Qt signal, registered for the object's lifetime.
 */
#include "Kelvane/Core/Localizer.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace kelvane {

Localizer::Localizer(LocalizationLookup& lookup, QObject* parent)
    : QObject(parent), lookup_(lookup), observerID_(lookup.addLanguageObserver([this] {
          // The observer runs on whichever thread changed the language; from another thread the
          // signal is queued to this object's own.
          if (QThread::currentThread() == thread())
              Q_EMIT languageChanged();
          else
              QMetaObject::invokeMethod(this, &Localizer::languageChanged, Qt::QueuedConnection);
      })) {}

Localizer::~Localizer() {
    lookup_.removeLanguageObserver(observerID_);
}

} // namespace kelvane
