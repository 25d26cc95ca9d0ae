#include "KelvaneQuick/LargestListFixture.h"

#include "ActionsEngine/TrashUndoRecord.h"
#include "Kelvane/Cleanup/CleanupSlice.h"

#include <string>
#include <vector>

namespace kelvane::testing {

void LargestListFixture::showUndoOffer(ShellViewModel* viewModel, qint64 count,
                                       qint64 bytes) const {
    std::vector<TrashUndoRecord> records;
    for (qint64 index = 0; index < count; ++index)
        records.push_back({"/home/user/item" + std::to_string(index),
                           "/home/user/.local/share/Trash/files/item" + std::to_string(index)});
    viewModel->cleanup()->showUndoMoveToast(std::move(records), bytes);
}

} // namespace kelvane::testing
