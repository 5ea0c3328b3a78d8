#pragma once
#include "model/Objekt.h"
#include "output/ExportFrame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tracora {

// The largest coordinate the files' number format 3.4 (mm) holds, in board units (999.9999 mm).
inline constexpr int64_t kGerberMaxCoordinate = 9999999;

// One aperture of a Gerber file.
struct TBlende {
    enum Kind : uint8_t { Stroke = 0, RoundPad = 1, Rect = 3 };
    uint8_t kind = Stroke;
    uint32_t dcode = 0;
    int32_t hole = 0;    // kept 0: pads of one size share an aperture whatever their drill
    int32_t size = 0;    // Stroke: diameter; RoundPad: outer radius
    int32_t width = 0;   // Rect
    int32_t height = 0;  // Rect
    bool sameAs(const TBlende &o) const
    {
        return kind == o.kind && hole == o.hole && size == o.size && width == o.width && height == o.height;
    }
};

struct GPoint {
    int64_t x = 0, y = 0;
    bool operator==(const GPoint &) const = default;
};

// Writes one RS-274X file for one layer. Object coordinates go through the export frame
// (origin shift, Y offset H, mirror) while they are written; the objects are never changed.
// The body is built as bytes in memory and the file is written in one piece by Finish.
class TGerberFile {
public:
    TGerberFile(const QString &path, const ExportFrame &frame, bool mirror);

    void BeginFile(const QString &layerName);
    // Points already in file coordinates (rounded, Y offset applied); X is mirrored here.
    void MoveTo(GPoint p);
    void DrawTo(GPoint p);
    int32_t Penwidth() const { return pen_; }
    void SetPenwidth(int32_t d);
    void FlashRoundPad(int32_t hole, int32_t outer);
    void FlashRect(int32_t w, int32_t h);
    void Flash();
    void BeginRegion();
    void EndRegion();
    void ClearPolarity();
    void DarkPolarity();
    void BeginHolePunch();
    // An arc or full circle anticlockwise from start to end; filled: the sector too.
    void Arc(GPoint centre, GPoint start, GPoint end, bool filled);

    void WriteObject(const TObjekt &o, int32_t offset, bool clearPass);
    void WritePadThermal(const TObjekt &pad, int layer);
    void WriteSmdThermal(const TObjekt &pad);
    void WriteSolderMaskZone(const TObjekt &zone);

    // Board coordinates to file coordinates: shift, Y offset, rounding (no mirror yet).
    GPoint toFile(double x, double y) const;
    // False once any coordinate did not fit the number format; Finish then writes nothing.
    bool fitsFormat() const { return fits_; }
    // The board rectangle as a closed path from the frame origin.
    void BoardRectangle();

    // The complete file text (header, apertures, body, end mark), CR LF line ends.
    QByteArray text() const;
    // Header and aperture table.
    QByteArray head() const;
    // Writes the file atomically; returns an empty string or the error text.
    QString Finish();

    const std::vector<TBlende> &apertures() const { return apertures_; }

private:
    void select(const TBlende &a);
    int64_t mirrored(int64_t x) const { return mirror_ ? mirrorWidth_ - x : x; }
    // Notes a file point (mirror still to come) that the number format cannot hold.
    GPoint checked(GPoint p) const;
    void region(const std::vector<GPoint> &pts, bool closeOnlyIfNeeded);
    void padRule(const TObjekt &pad, int32_t offset);
    void smdRule(const TObjekt &pad, int32_t offset);
    void track(const TObjekt &o, int32_t offset);
    void zone(const TObjekt &o, int32_t offset, bool clearPass);
    void circle(const TObjekt &o, int32_t offset);
    void spokes(const TObjekt &pad, uint8_t mask, int layer);
    void xy(GPoint p);  // appends X..Y.. (file points, mirror applied)
    void selectCode(uint32_t dcode);
    void arcLines(GPoint c, GPoint s, GPoint e);       // file points, mirror applied
    void sectorLines(GPoint c, GPoint s, GPoint e);    // file points, mirror applied
    void sector(GPoint c, GPoint s, GPoint e);         // mirror applied here

    QString path_;
    ExportFrame frame_;
    bool mirror_ = false;
    int64_t mirrorWidth_ = 0;
    QStringList header_;
    std::string body_;  // CR LF after every line
    std::vector<TBlende> apertures_;
    std::vector<GPoint> scratch_;  // contour points of the shape being written
    uint32_t nextDcode_ = 10;
    int32_t pen_ = -1;
    mutable bool fits_ = true;
};

// Sizes in the aperture table: mm with three decimals and a point whatever the locale.
QString GerberSize(int64_t units);

}  // namespace tracora
