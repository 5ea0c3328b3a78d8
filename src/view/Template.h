#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

namespace tracora {

struct BoardRecord;
struct DrawContext;
class Canvas;

// The scanned-copy template: a raster picture laid behind the layout of one board side so
// that it can be traced. Side 1 (top) shows while C1 or S1 is active, side 2 (bottom) while C2
// or S2 is; the inner layers and the outline show none.

inline constexpr int kTemplateMinDpi = 20;
inline constexpr int kTemplateMaxDpi = 2400;
inline constexpr int kTemplateDefaultDpi = 300;  // for a file that gives no usable resolution
inline constexpr int kTemplateOffsetLimit = 3000;  // 1/10 mm either way
inline constexpr int kTemplatePathLimit = 200;     // characters of the record's file name

// 1 for C1 and S1, 2 for C2 and S2, 0 for every other layer.
int TemplateSide(int activeLayer);

// The settings of one side as the board record keeps them.
struct TemplateSettings {
    bool shown = false;
    QString file;
    int dpi = 600;
    int offsetX = 0, offsetY = 0;  // 1/10 mm: right and down from the board's top-left corner
    uint32_t colour = 65280;       // ink of a two-colour picture (0x00BBGGRR)
};
TemplateSettings TemplateOf(const BoardRecord &r, int side);
void SetTemplateOf(BoardRecord &r, int side, const TemplateSettings &s);

// Resolution stored in a picture file, in dots per inch; 0 when the file gives none or is not
// of the expected kind. BMP: the horizontal pixels per metre of a checked header. JPEG: the
// JFIF density (unit 1 dots per inch, unit 2 dots per centimetre; unit 0 is an aspect ratio
// and gives 0). PNG: the pHYs chunk with the unit metre.
int ReadBmpResolution(const QString &file);
int ReadJpegResolution(const QString &file);
int ReadPngResolution(const QString &file);

// A file's resolution as the dialog takes it: nothing usable (20 or less, above 6000) gives
// 300, a value above the field's range is limited to 2400.
int TemplateDpiFromFile(int fileDpi);

// The file actually used for a stored name: the name itself when it exists, else the same file
// name in the folder of the layout file (a layout moved together with its pictures). Empty
// when neither exists.
QString FindTemplateFile(const QString &file, const QString &layoutFile);

// Outcome of loading a picture: on success a picture in display form (a two-colour picture
// stays one bit per pixel), the path used and the resolution for the field; otherwise the
// message to show. The caller's picture is replaced only on success.
struct TemplateLoad {
    bool ok = false;
    QImage picture;
    QString file;
    int dpi = kTemplateDefaultDpi;
    QString error;
};
TemplateLoad LoadTemplatePicture(const QString &file, const QString &layoutFile);

// The board area (board units, y upwards, top edge of the board at 0) a picture of the given
// size covers.
struct TemplateArea {
    double left = 0, top = 0, right = 0, bottom = 0;
};
TemplateArea TemplatePlacement(QSize pixels, int dpi, int offsetX, int offsetY);

// What the main view draws of the template: the active side's picture and settings. Shared
// and immutable, so that the frame cache compares one pointer.
struct TemplatePicture {
    QImage image;
    int dpi = 600;
    int offsetX = 0, offsetY = 0;
    uint32_t colour = 65280;
};

// Draws the template of the context (main view and print, not in the photo view, not on I1, I2
// or O) into the rectangle r of the canvas (empty: all of it): only the visible part of the picture, one pixel
// more on each side, is scaled, nearest pixel, without blending. A two-colour picture shows
// its pixels of value 0 in the ink colour and those of value 1 in the background colour.
void DrawTemplate(Canvas &cv, const DrawContext &ctx, const QRect &r);

}  // namespace tracora
