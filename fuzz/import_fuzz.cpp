// One file given to the Gerber reader and to the drill reader. Whatever it holds: the readers
// end, every object they keep lies within what a board can hold, and a file they refuse
// leaves the list as it was.
#include "FuzzTargets.h"
#include "exchange/ExcellonImport.h"
#include "exchange/GerberImport.h"
#include "exchange/GerberImportJob.h"
#include "model/LayoutBounds.h"

#include <QByteArray>

namespace tracora::fuzz {

int gerberImport(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ImportList list(1);  // an object of an earlier file
    InitPad(list[0], {1000, 1000}, C1, 1, 5000, 0);
    const ImportFileResult g = ImportGerberText(bytes, C1, list);
    if (!g.ok()) FUZZ_CHECK(list.size() == 1);
    for (const TObjekt &o : list) FUZZ_CHECK(ObjectWithinBounds(o));

    for (DrillZeros zeros : {DetectExcellonFormat(bytes), DrillZeros::Leading, DrillZeros::Decimal}) {
        DrillOptions opt;
        opt.format.unit = DetectExcellonUnit(bytes);
        opt.format.zeros = zeros;
        ImportList holes = list;
        const ImportFileResult d = ImportExcellonText(bytes, opt, holes);
        if (!d.ok()) FUZZ_CHECK(holes.size() == list.size());
        for (const TObjekt &o : holes) FUZZ_CHECK(ObjectWithinBounds(o));
    }
    OptimizeConnectedTracks(list);
    for (const TObjekt &o : list) FUZZ_CHECK(ObjectWithinBounds(o));
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(gerberImport)
