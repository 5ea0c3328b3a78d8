#pragma once
#include "model/Board.h"
#include "view/DrawContext.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tracora {

// The picture formats of File → Export. The kind also picks the dialog caption and help topic.
enum class ImageKind { Bitmap = 0, Png = 1, Jpeg = 2, Svg = 3 };

// Resolution steps of the export dialog: step × 100 dpi.
inline constexpr int kMinDpiStep = 1, kMaxDpiStep = 12, kDefaultDpiStep = 6;
// Above this estimate the dialog asks before it closes.
inline constexpr int kLargeBitmapKb = 25000;

// What the dialog derives from the board size, the resolution step and the colour choice.
struct ExportSize {
    int dpi = 600;
    double widthMm = 0, heightMm = 0;
    int width = 0, height = 0;  // pixels
    int memoryKb = 0;           // estimate: 1 bit per pixel in black and white, 3 bytes in colour
};
// Pw = round(dpi × Wmm / 25.4), Ph likewise.
QSize ExportPixels(int32_t boardWidth, int32_t boardHeight, int dpi);
ExportSize ComputeExportSize(int32_t boardWidth, int32_t boardHeight, int step, bool colour);

// Pixels per metre stored in a BMP header for `dpi`: round(dpi × 100 / 2.54).
int BmpPixelsPerMetre(int dpi);
// Writes the pixels per metre (16 bits, little-endian) at offsets 38 and 42 of BMP bytes.
// False when the bytes are too short to be a BMP header.
bool WriteBmpResolution(QByteArray &bmp, int dpi);
// Writes the density in dots per inch into the JFIF header found in the first 50 bytes;
// false (bytes unchanged) when there is none.
bool WriteJpegResolution(QByteArray &jpeg, int dpi);

// The drawing state of an export picture, taken from the main view's: the board rectangle
// only, no selection colour, no grid; the board's top-left corner on pixel (0, 0) at exactly
// `dpi` (the resolution the file is stamped with). Black and white draws without
// anti-aliasing, every object black on white with white holes. The view is left as it is.
DrawContext ImageExportContext(const DrawContext &view, int dpi, bool blackWhite);

// Renders the whole board at `size` pixels in bands, so that only the final picture needs
// to fit in memory: 24-bit RGB in colour, one bit per pixel in black and white. A null image
// and `error` set when the picture cannot be allocated. `bandRows` 0 picks bands of 4 MB.
QImage RenderExportImage(const Board &board, const DrawContext &ctx, QSize size, bool blackWhite,
                         QString *error = nullptr, int bandRows = 0);

// Encodes the picture with its resolution stamp: BMP (pixels per metre), PNG (pHYs) or JPEG
// (JFIF density; quality 100, then 90, then 80). Empty on failure.
QByteArray EncodeImage(QImage image, ImageKind kind, int dpi);

// Encodes and writes atomically. False with `error` set (in the current language) when the
// picture cannot be encoded or the file cannot be written; the old file then stays. Move a
// large picture in: it is written without a copy.
bool WriteImageFile(QImage image, ImageKind kind, int dpi, const QString &path, QString &error);

// The export picture of `size` rendered and written to `path` as WriteImageFile writes it. A
// PNG is packed band by band as the bands are drawn, without the whole picture in memory.
bool WriteExportPicture(const Board &board, const DrawContext &ctx, QSize size, bool blackWhite, ImageKind kind,
                        int dpi, const QString &path, QString &error, int bandRows = 0);

// An SVG document of the board as DrawBoard paints it into an image of `size` pixels (one
// pixel = one user unit): every object a vector shape, each plane a mask over the area. The
// photo view, which mixes its layers pixel by pixel, is embedded as a PNG picture.
QByteArray SvgOfBoard(const Board &board, const DrawContext &ctx, QSize size, const QString &title);
bool WriteSvgFile(const QByteArray &svg, const QString &path, QString &error);

// The file kind a name asks for by its extension (.bmp .png .jpg/.jpeg .svg); false otherwise.
bool ImageKindOfPath(const QString &path, ImageKind &kind);

// The unattended picture: the active board of a layout as the export dialog writes it.
// Returns an exit status (0 written, 2 error) with problems in `errors`.
int RunImageExport(const QString &layoutFile, const QString &imageFile, int dpi, bool blackWhite,
                   const ColorTable &colours, QStringList &errors);

}  // namespace tracora
