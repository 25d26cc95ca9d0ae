#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>

namespace kelvane::testing {

/// What the tests of the Integrations screen set on a view model of
/// `RootShellFixture.makeViewModel()` that QML cannot set itself (`IntegrationsFixture`, import
/// KelvaneTesting): the endpoint's state as a start, stop or failure leaves it, without a server.
class IntegrationsFixture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// `port` 0 is no port; `tone` a KLFeedbackTone case name.
    Q_INVOKABLE void showEndpoint(kelvane::ShellViewModel* viewModel, bool enabled, bool running,
                                  int port, const QString& message, const QString& tone) const;
    Q_INVOKABLE void setToken(kelvane::ShellViewModel* viewModel, const QString& token) const;
};

} // namespace kelvane::testing
