// Texts of the review lists, shared only by the guided apply sheet presenter's source files.

#pragma once

#include "DevProfiles/DevProfileID.h"
#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"

namespace kelvane {

/// The texts of one item list of the sheet: the emulators, archives, simulators or device
/// support.
struct GuidedItemListTexts {
    KeyedText title;
    KeyedText message;
    KeyedText status;
    KeyedText clear;
    KeyedText summary;
    KeyedText emptyTitle;
    KeyedText emptyMessage;
    KeyedText explanation;
};

/// The texts of one package-cache folder list.
struct GuidedFolderListTexts {
    KeyedText title;
    KeyedText message;
    KeyedText emptyMessage;
};

/// The emulators' texts for any profile that is not one of the other three item lists.
const GuidedItemListTexts& guidedItemListTexts(DevProfileID id);
/// Carthage's texts for any profile that is not one of the other three folder lists.
const GuidedFolderListTexts& guidedFolderListTexts(DevProfileID id);
/// The main kind of an item list, whose badge carries the list's accent.
DevProfileGuidedReviewItem::Kind guidedListMainKind(DevProfileID id);

} // namespace kelvane
