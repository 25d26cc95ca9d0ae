#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace kelvane {

class LocalizationLookup;

/// A localisation lookup as QML hands it to the presenters it creates: the view model gives the
/// application's (`viewModel.localization`), tests their own. The lookup must outlive it.
class Localizer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the view model")

public:
    explicit Localizer(LocalizationLookup& lookup, QObject* parent = nullptr)
        : QObject(parent), lookup_(lookup) {}

    LocalizationLookup& lookup() const { return lookup_; }

private:
    LocalizationLookup& lookup_;
};

} // namespace kelvane
