#pragma once

#include <QImage>
#include <QIODevice>

namespace tracora {

// Writes a 24-bit RGB (Format_RGB888) or a 1-bit picture (Format_Mono: plain grey when its
// colours are black and white in this order, a palette otherwise) as PNG, with its resolution
// (pHYs, the picture's dots per metre). Every row is filtered against the one above and packed
// by RowDeflater; a large picture is packed in pieces on up to `threads` threads (0: one per
// core, at most four). False for other formats, when memory runs out, or when the device
// refuses the bytes.
bool WritePng(QIODevice &out, const QImage &image, int threads = 0);

}  // namespace tracora
