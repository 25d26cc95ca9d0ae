#include "Kelvane/DesignSystem/KLSectionHeaderRowPresenter.h"

namespace kelvane {

KLSectionHeaderRowPresenter::KLSectionHeaderRowPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&KLSectionHeaderRowPresenter::outputsChanged,
                 &KLSectionHeaderRowPresenter::messageChanged,
                 &KLSectionHeaderRowPresenter::messageLineLimitChanged,
                 &KLSectionHeaderRowPresenter::statusChanged);
}

} // namespace kelvane
