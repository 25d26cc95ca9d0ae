#include "Kelvane/Core/WordedTexts.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <vector>

namespace kelvane {

WordedTexts::WordedTexts(LocalizationLookup& lookup)
    : lookup_(lookup), observerID_(lookup.addLanguageObserver([this] { wordAgain(); })) {}

WordedTexts::~WordedTexts() {
    lookup_.removeLanguageObserver(observerID_);
}

void WordedTexts::wordAgain() {
    std::vector<const void*> members;
    members.reserve(recipes_.size());
    for (const auto& [member, recipe] : recipes_)
        members.push_back(member);
    // A write signals its change, and what follows it may write another member a finished
    // value: that member's recipe is gone by the time its turn comes.
    for (const void* member : members)
        if (const auto found = recipes_.find(member); found != recipes_.end()) {
            const std::function<void()> reword = found->second;
            reword();
        }
}

} // namespace kelvane
