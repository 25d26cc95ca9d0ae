#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvane {

/// The application's id on the desktop: its desktop entry's name and its session-bus name.
inline constexpr std::string_view applicationID = "com.kelvane.app";

/// The claim that makes a process the one Kelvane of the user's session, so that a second start
/// hands over to the first instead of running beside it on the same stores.
class ApplicationInstance {
public:
    /// Runs on the thread that claimed, from its event loop, each time a later start asks the
    /// holder of the claim to show itself.
    using ActivationHandler = std::function<void()>;

    virtual ~ApplicationInstance() = default;

    /// Takes the claim for this process, or finds that another process holds it (false). A claim
    /// taken is held until this object goes or the process ends; meanwhile `onActivation`
    /// answers the starts that find it taken. Writes nothing a store keeps.
    virtual bool claim(ActivationHandler onActivation) = 0;
    /// Asks the process that holds the claim to show and raise its window; false when it could
    /// not be reached.
    virtual bool activateHolder() = 0;
    /// What the claim is, for the log: the bus name or the lock file.
    virtual std::string description() const = 0;
};

} // namespace kelvane
