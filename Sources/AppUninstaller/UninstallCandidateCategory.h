/*
 * Lists the kinds of place an uninstall leftover can sit in and ties each one to its raw text
 * through a RawEnumTraits specialisation.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The kind of location a leftover belongs to; declaration order is the order of allCases.
enum class UninstallCandidateCategory {
    appBundle,
    applicationSupport,
    caches,
    preferences,
    logs,
    savedState,
    containers,
    groupContainers,
    webKit,
    httpStorages,
    cookies,
    launchAgents,
};

template <>
struct RawEnumTraits<UninstallCandidateCategory> {
    using C = UninstallCandidateCategory;
    // Each new enumerator needs its own row and a higher count: a count above the rows compiles
    // but leaves pairs of appBundle with empty text.
    static constexpr std::array<std::pair<C, std::string_view>, 12> cases{{
        {C::appBundle, "appBundle"},
        {C::applicationSupport, "applicationSupport"},
        {C::caches, "caches"},
        {C::preferences, "preferences"},
        {C::logs, "logs"},
        {C::savedState, "savedState"},
        {C::containers, "containers"},
        {C::groupContainers, "groupContainers"},
        {C::webKit, "webKit"},
        {C::httpStorages, "httpStorages"},
        {C::cookies, "cookies"},
        {C::launchAgents, "launchAgents"},
    }};
};

} // namespace kelvane
