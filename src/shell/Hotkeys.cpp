/*
 * Keeps one hotkey letter per drawing-mode slot in a fixed-length string and changes letters only
 * when no other slot already uses them.
 */
#include "shell/Hotkeys.h"

#include "shell/Settings.h"

namespace tracora {

ModeHotkeys::ModeHotkeys() : keys_(DefaultHotkeys()) {}

// A stored string that fails ValidHotkeys is replaced by the language's defaults as a whole.
ModeHotkeys::ModeHotkeys(const QString &keys) : keys_(ValidHotkeys(keys) ? keys : DefaultHotkeys()) {}

int ModeHotkeys::slotOfKey(QChar letter) const
{
    const QChar up = letter.toUpper();
    if (up < u'A' || up > u'Z') return -1;
    // Letters are compared in upper case; "_" never matches because only "A".."Z" get this far,
    // and an unused letter gives -1.
    return int(keys_.indexOf(up));
}

int ModeHotkeys::slotOfMode(int editMode)
{
    for (int i = 0; i < Count; ++i)
        if (kEditModes[size_t(i)] == editMode) return i;
    return -1;
}

ModeHotkeys::Result ModeHotkeys::assign(int slot, QChar letter, int *other)
{
    const QChar up = letter.toUpper();
    if (slot < 0 || slot >= Count || up < u'A' || up > u'Z') return Result::Invalid;
    const int user = slotOfKey(up);
    // Checked before the clash, because a slot's own letter is found in that slot itself.
    if (user == slot) return Result::Unchanged;
    if (user >= 0) {
        if (other) *other = user;
        return Result::Clash;
    }
    keys_[slot] = up;
    return Result::Changed;
}

}  // namespace tracora
