import QtQuick
import Kelvane

// The Auto-select menu of an exact-folder group card; its two entries act at once.
DuplicateReviewMenuButton {
    id: button

    required property DuplicatesSlice duplicates
    required property Localizer localization
    required property string groupID

    objectName: "folderAutoSelectMenuButton"
    text: presenter.title
    symbol: "slider.horizontal.3"
    entries: presenter.entries
    onTriggered: id => presenter.choose(id)

    DuplicateFolderReviewPresetMenuPresenter {
        id: presenter
        duplicates: button.duplicates
        localization: button.localization
        groupID: button.groupID
    }
}
