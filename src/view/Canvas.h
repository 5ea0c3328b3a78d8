#pragma once
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <memory>
#include <vector>

namespace tracora {

using PixelRing = std::vector<QPointF>;

// The drawing primitives of the board view in pixel coordinates of one QImage. Two back
// ends implement it: anti-aliased (AGG scanline rasteriser) and plain (QPainter with
// anti-aliasing off). The board drawing builds every shape once and hands it to either,
// so both show the same geometry.
class Canvas {
public:
    // Transparent mode of the plain back end: shapes are OR-ed into the picture (dark
    // background) or AND-ed (light background), so overlapping layers mix.
    enum class Blend { Normal, Merge, Mask };

    virtual ~Canvas() = default;

    // Colour of the following primitives, not premultiplied; alpha below 255 blends.
    virtual void setColour(QRgb c) = 0;
    // Closed polygons filled together, by the even-odd or the non-zero rule.
    virtual void fillPolygons(const std::vector<PixelRing> &rings, bool evenOdd) = 0;
    virtual void fillPolygon(const PixelRing &ring, bool evenOdd) = 0;
    // A polyline of the given width with round joins; round or square-less (butt) caps.
    virtual void strokePolyline(const PixelRing &pts, double width, bool closed, bool roundCaps = true) = 0;
    virtual void fillDisc(QPointF c, double r) = 0;
    // Puts everything drawn so far into the image; needed before the image is read or drawn
    // on by other means. The destructor flushes too.
    virtual void flush() {}
    virtual void setBlend(Blend) {}
    // A picture stretched onto the pixel rectangle `dst`, nearest pixel (surplus rows and
    // columns dropped, never blended), within the clip rectangle. Colour canvases only.
    virtual void drawImage(const QRectF &dst, const QImage &src) = 0;
    // Limits drawing to a pixel rectangle (a partial repaint); flushes first.
    virtual void setClip(const QRect &r) = 0;

    bool antialiased() const { return antialiased_; }
    // The image area, grown by `margin` pixels on every side.
    QRectF area(double margin = 0) const { return QRectF(-margin, -margin, width_ + 2 * margin, height_ + 2 * margin); }

protected:
    Canvas(int w, int h, bool aa) : width_(w), height_(h), antialiased_(aa) {}
    int width_, height_;
    bool antialiased_;
};

// A canvas on an ARGB32_Premultiplied image (converted to it when it is in another format).
std::unique_ptr<Canvas> MakeCanvas(QImage &image, bool antialias);
// A coverage canvas on a Grayscale8 image: the grey value drawn is the red channel of the colour.
std::unique_ptr<Canvas> MakeMaskCanvas(QImage &mask, bool antialias);

// Points of a full circle in pixels; enough of them that the polygon strays less than an
// eighth of a pixel from the true circle.
int CircleSegments(double radiusPx);
// False when a point is not a finite number (a damaged file): such shapes are not drawn.
bool AllFinite(const PixelRing &pts);
// Lines this thin get square ends and bevel joins in both back ends.
bool ThinStroke(double widthPx);
PixelRing CirclePoints(QPointF c, double r);

}  // namespace tracora
