// A text exchange file, as a user imports it or a plug-in answers. Whatever it holds: the
// reader ends, a refused file gives no object, and what it reads lies within a board, refers
// only to objects of its own list, and writes as text that reads back to as many objects.
#include "FuzzTargets.h"
#include "exchange/TextExchange.h"
#include "model/LayoutBounds.h"

#include <QByteArray>
#include <algorithm>

namespace tracora::fuzz {

int textExchange(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextImportResult r = ImportTextBytes(bytes, TextImportDefaults{});
    if (!r.ok()) {
        FUZZ_CHECK(r.objects.empty());
        return 0;
    }
    for (const auto &o : r.objects) {
        FUZZ_CHECK(ObjectWithinBounds(*o));
        FUZZ_CHECK(o->Layer >= 1 && o->Layer <= 7);
        for (const TObjekt *c : o->Connections)
            FUZZ_CHECK(c != o.get() && std::any_of(r.objects.begin(), r.objects.end(), [c](const auto &x) { return x.get() == c; }));
    }
    const TextImportResult again = ImportTextBytes(TextExchangeBytes(r.objects, false), TextImportDefaults{});
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.objects.size() == r.objects.size());
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(textExchange)
