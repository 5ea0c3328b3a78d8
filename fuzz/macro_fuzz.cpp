// A macro file chosen in the library. A macro that is read must write and read back the same
// bytes, and turn and flip like any other; one that is refused leaves the preview empty.
#include "FuzzTargets.h"
#include "model/MacroFile.h"
#include "model/MacroPreview.h"

#include <QByteArray>

namespace tracora::fuzz {

int macro(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    MacroContents m;
    if (!ReadMacro(bytes, m)) {
        FUZZ_CHECK(m.objects.empty());
        return 0;
    }
    const QByteArray written = MacroBytes(m.objects, m.line1, m.line2);
    MacroContents again;
    FUZZ_CHECK(ReadMacro(written, again));
    FUZZ_CHECK(MacroBytes(again.objects, again.line1, again.line2) == written);
    RotateMacro(m.objects, true, true);
    FlipMacro(m.objects);
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(macro)
