// A layout file opened as the project and loaded as boards into an open project. A file that
// is read must write and read back; a file that is refused must leave the project as it was.
#include "FuzzTargets.h"
#include "model/BoardList.h"
#include "model/LayoutFile.h"

#include <QByteArray>
#include <QString>

namespace tracora::fuzz {

int layout(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("fuzz.trc6");

    Project opened;
    const LayoutReadResult r = ReadLayout(bytes, name, opened);
    if (r.ok) {
        FUZZ_CHECK(opened.active() != nullptr);
        const QByteArray written = WriteLayout(opened, LayoutForm::Project);
        Project again;
        FUZZ_CHECK(ReadLayout(written, name, again).ok);
    } else {
        FUZZ_CHECK(!r.message.isEmpty());
    }

    Project p;
    EditingState s;
    AddBoard(p, s, QStringLiteral("Board 1"), 1600000, 1000000);
    StoreBoardState(p, s);
    const QByteArray before = WriteLayout(p, LayoutForm::Project);
    const size_t boards = p.boards.size();
    const LayoutReadResult a = ReadLayoutAppend(bytes, name, p, s);
    FUZZ_CHECK(a.ok == r.ok);
    if (a.ok) {
        FUZZ_CHECK(p.boards.size() > boards);
    } else {
        StoreBoardState(p, s);
        FUZZ_CHECK(WriteLayout(p, LayoutForm::Project) == before);
    }
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(layout)
