// A settings file (TRACORA60.INI) and a language file (SPRACHE.INI). Whatever is read, the
// values are in their ranges, and writing them and reading them back changes nothing.
#include "FuzzTargets.h"
#include "base/IniFile.h"
#include "base/Language.h"
#include "model/EditingState.h"
#include "shell/Settings.h"

#include <QByteArray>

namespace tracora::fuzz {

int settings(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini;
    ini.parse(bytes);
    FUZZ_CHECK(languageFromIni(ini) <= 2);

    Settings s;
    s.applyDefaults(QStringLiteral("/data"), QStringLiteral("/docs"));
    EditingState state;
    s.read(ini, state);
    FUZZ_CHECK(ValidHotkeys(s.hotkeys));
    FUZZ_CHECK(s.undo >= 0 && s.undo <= 49);
    FUZZ_CHECK(s.autoSaveTime >= 60000 && s.autoSaveTime <= 3600000);
    FUZZ_CHECK(s.farbschema >= 0 && s.farbschema <= 3);

    IniFile written;
    s.write(written, state);
    IniFile reread;
    reread.parse(written.toBytes());
    Settings again;
    again.applyDefaults(QStringLiteral("/data"), QStringLiteral("/docs"));
    EditingState stateAgain;
    again.read(reread, stateAgain);
    IniFile rewritten;
    again.write(rewritten, stateAgain);
    FUZZ_CHECK(rewritten.toBytes() == written.toBytes());
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(settings)
