// Export and import of the progress code from the Backup screen.
#include "flow/ProgressBackupUIManager.h"

#include "core/LevelsManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "progress/AllStarsManager.h"
#include "progress/ProgressBackup.h"

namespace tintrove {

// Keeps the text in Notice even when no label is set, so GetNotice gives the latest message with
// or without a label to show it.
void ProgressBackupUIManager::ShowNotice(std::string text) {
    Notice = std::move(text);
    if (TextLabel* label = NoticeText.Get()) {
        label->Text = Notice;
    }
}

void ProgressBackupUIManager::OnCopyButtonPressed() {
    const std::string code = ProgressBackup::Export(GetScene().GetSettings());
    if (GetScene().GetClipboard().Copy(code, "your progress code")) {
        ShowNotice("Your progress code is copied (" + std::to_string(code.size()) +
                   " characters). Paste it here to restore your progress.");
    } else {
        ShowNotice("Your progress code could not be copied.");
        GetScene().GetLog().Error("Cannot copy the progress code");
    }
}

void ProgressBackupUIManager::OnPasteButtonPressed() {
    const std::string text = GetScene().GetClipboard().AskForText("your progress code");
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        ShowNotice("Copy a progress code first, then paste it here.");
        return;
    }
    // The pasted text goes to Import as it came, surrounding spaces and line breaks included; the
    // test above only turns away text that is blank throughout.
    const ProgressBackup::ImportResult result =
        ProgressBackup::Import(GetScene().GetSettings(), text);
    if (!result.Error.empty()) {
        GetScene().GetLog().Error("Progress code refused: " + result.Error);
        ShowNotice("This code cannot be restored: " + result.Error + ". Nothing was changed.");
        return;
    }
    // Unlike a refusal, a failed save does not return: the managers below still have to reload and
    // the player still gets a result.
    if (!result.SaveError.empty()) {
        GetScene().GetLog().Error("Cannot store the restored progress: " + result.SaveError);
    }
    // What the game holds in memory follows what is stored now.
    if (LevelsManager* levels = LevelsMgr.Get()) {
        // Both reloads must come after Import, since they take up what it has put in the settings;
        // run earlier, they would bring back the old progress.
        levels->RestoreStoredProgress();
    }
    if (AllStarsManager* stars = AllStarsMgr.Get()) {
        stars->LoadStoredStars();
    }
    // A Changed of 1 reads "1 value improved." and 3 reads "3 values improved." A failed save adds
    // its sentence only when something changed; with 0 it is found in the log alone.
    ShowNotice(result.Changed == 0
                   ? std::string("Nothing to restore: you already have all of this progress.")
                   : "Progress restored: " + std::to_string(result.Changed) +
                         (result.Changed == 1 ? " value" : " values") + " improved." +
                         (result.SaveError.empty() ? "" : " It could not be saved yet."));
}

} // namespace tintrove
