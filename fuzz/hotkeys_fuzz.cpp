// The mode hotkey string as the settings file holds it, then a run of key assignments taken
// from the rest of the input. The string stays valid: 15 characters, no letter twice.
#include "FuzzTargets.h"
#include "shell/Hotkeys.h"
#include "shell/Settings.h"

#include <QString>

namespace tracora::fuzz {

int hotkeys(const uint8_t *data, size_t size)
{
    const size_t head = size < 64 ? size : 64;
    const QString stored = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(head));
    ModeHotkeys keys(stored);
    FUZZ_CHECK(ValidHotkeys(keys.keys()));
    FUZZ_CHECK(ValidHotkeys(stored) == (keys.keys() == stored));
    for (size_t i = head; i + 1 < size; i += 2) {
        const int slot = int(data[i]) % (ModeHotkeys::Count + 2) - 1;  // also slots out of range
        const QChar letter = QChar(char16_t(data[i + 1]));
        int other = -1;
        const ModeHotkeys::Result r = keys.assign(slot, letter, &other);
        if (r == ModeHotkeys::Result::Clash) FUZZ_CHECK(other >= 0 && other < ModeHotkeys::Count && other != slot);
        if (r == ModeHotkeys::Result::Changed) FUZZ_CHECK(keys.slotOfKey(letter) == slot);
        FUZZ_CHECK(ValidHotkeys(keys.keys()));
    }
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(hotkeys)
