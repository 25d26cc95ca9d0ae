#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "DomainModels/PermissionActionStep.h"
#include "DomainModels/PermissionWorkflowContext.h"
#endif

namespace kelvane {

/// The view model's one dispatcher of permission steps, as the screens reach it: every plan
/// panel and access screen hands its steps here, and the settings openers and the reveal are
/// steps of their mechanism. Main thread only.
class PermissionRecovery : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

public:
    /// Carries out a step for a workflow; answers whether something was done.
    using Dispatch = std::function<bool(const PermissionActionStep&, PermissionWorkflowContext)>;

    explicit PermissionRecovery(Dispatch dispatch, QObject* parent = nullptr);

    bool perform(const PermissionActionStep& step, PermissionWorkflowContext workflow) const;
    /// The App Management pane, else Privacy & Security; false when nothing opened.
    bool openAppManagement() const;
    /// The Privacy & Security pane, else the system settings; false when nothing opened.
    bool openPrivacySecurity() const;
    /// Shows `path` in the file manager; false when it does not exist.
    bool revealInFiles(const std::string& path) const;

private:
    bool performMechanism(PermissionGrantMechanism mechanism,
                          std::optional<std::string> root = std::nullopt) const;

    Dispatch dispatch_;
};

} // namespace kelvane
