#pragma once

#include <string_view>

namespace kelvane {

/// Opens the system's settings, where a workflow sends the user to grant an access.
class SystemSettingsOpener {
public:
    virtual ~SystemSettingsOpener() = default;
    /// Opens a settings address (such as a privacy pane); false when it could not be opened.
    virtual bool openSettingsAddress(std::string_view address) = 0;
    /// Opens the settings application itself; false when it could not be opened.
    virtual bool openSettingsApplication() = 0;
};

/// Linux has no privacy panes to open and no per-application access grants, so both operations
/// report failure and the callers show their written guidance instead.
class LinuxSystemSettingsOpener final : public SystemSettingsOpener {
public:
    bool openSettingsAddress(std::string_view) override { return false; }
    bool openSettingsApplication() override { return false; }
};

} // namespace kelvane
