/*
 * Watches the preference store's save outcomes and shows or hides a notice when they change.
 * Update compares the count of finished saves with the last one seen, then Show words the error
 * through PlainReason for both the panel and the log.
 */
#include "ui/SaveNotice.h"

#include <cerrno>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/FileAccess.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Text.h"

namespace ui {

// Returns a phrase without capital or full stop, because Show sets it in the middle of its
// sentences. An error not listed gets the system's own message.
std::string SaveNotice::PlainReason(int error) {
    switch (error) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "the game may not write to its folder";
        case ENOTDIR:
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
        case engine::files::kNotRegularFile:
            return "something else is in the way of its file";
        case ENOENT:
        case ENAMETOOLONG:
        case ELOOP:
            return "its folder cannot be reached";
        case EIO:
            return "the disk reported a fault";
        case engine::PreferenceStore::kValuesNotWritable:
            return "some of it could not be written down";
        default:
            return "the system says: " + std::generic_category().message(error);
    }
}

void SaveNotice::Update() {
    // Only a count is read each frame; the text changes when a save's outcome does.
    const engine::PreferenceStore::SaveOutcome outcome = GetWorld().Preferences().LastSaveOutcome();
    // Both counts start the comparison from m_seenSaves = 0, so nothing happens until a save has
    // finished. If several finish between two frames, the last outcome decides.
    if (outcome.finished == m_seenSaves) return;
    m_seenSaves = outcome.finished;
    if (outcome.error != 0) {
        // A repeat of the error on show changes nothing and logs nothing; a different error
        // rewrites the text and logs again.
        if (!m_showing || outcome.error != m_shownError) Show(outcome.error);
    } else if (m_showing) {
        m_showing = false;
        if (engine::GameObject* panel = m_panel.Get()) panel->SetActive(false);
        engine::Log::Info("Progress is saved again.");
    }
}

void SaveNotice::Show(int error) {
    const std::string reason = PlainReason(error);
    m_showing = true;
    m_shownError = error;
    if (engine::ui::Text* text = m_text.Get())
        text->SetText("Progress cannot be saved:\n" + reason +
                      ".\nThe game tries again at each level's end.");
    if (engine::GameObject* panel = m_panel.Get()) panel->SetActive(true);
    engine::Log::Warning("Progress cannot be saved: " + reason +
                         "; the game tries again at each level's end.");
}

}  // namespace ui
