// The Dev Cleanup filter panel: the ecosystem options and the chosen one.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"

namespace kelvane {

// ---- Filter

QString DevCleanupWorkspacePresenter::filterTitle() const {
    return qText(text("dev_cleanup.ecosystem_filter.title", "Focus the list"));
}

QString DevCleanupWorkspacePresenter::filterMessage() const {
    return qText(text("dev_cleanup.ecosystem_filter.message",
                      "Keep one ecosystem selected or compare everything together."));
}

QString DevCleanupWorkspacePresenter::filterPickerLabel() const {
    return qText(text("dev_cleanup.ecosystem_filter.picker", "Ecosystem"));
}

QStringList DevCleanupWorkspacePresenter::filterOptionTitles() const {
    // Titles need the localization and are empty without it, while the symbols below do not depend
    // on it. Code that pairs the two lists by index has to expect them to differ in length then.
    if (localization_ == nullptr)
        return {};
    QStringList titles;
    for (const DevCleanupEcosystemFilter filter : allCases<DevCleanupEcosystemFilter>())
        titles.push_back(qText(ecosystemFilterTitle(filter, lookup())));
    return titles;
}

QStringList DevCleanupWorkspacePresenter::filterOptionSymbols() const {
    QStringList symbols;
    for (const DevCleanupEcosystemFilter filter : allCases<DevCleanupEcosystemFilter>())
        symbols.push_back(qText(ecosystemFilterSymbol(filter)));
    return symbols;
}

int DevCleanupWorkspacePresenter::filterIndex() const {
    // The enum value serves as the list index. This holds only while the enumerators count from 0
    // in the order in which allCases() lists them, since selectFilter() reads the index back
    // through that list.
    return static_cast<int>(filter_);
}

void DevCleanupWorkspacePresenter::selectFilter(int index) {
    const auto cases = allCases<DevCleanupEcosystemFilter>();
    // An index outside the list, such as -1 for no selection, is ignored and the filter stays as
    // it is. A valid one is turned into the raw string of its case, so the change takes the same
    // path as a filter set by name.
    if (index >= 0 && index < static_cast<int>(cases.size()))
        setEcosystemFilter(qText(rawValue(cases[static_cast<std::size_t>(index)])));
}

} // namespace kelvane
