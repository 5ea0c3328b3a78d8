#pragma once
#include "view/Canvas.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace tracora {

// A canvas that keeps shapes instead of pixels. Besides the primitives it draws coverage
// masks of its own, which a plane needs: everything drawn between beginMask and endMask
// shapes a mask that starts full over the whole area; black takes coverage away, white gives
// it back (the grey value is the red channel, as on a mask canvas). endMask lays `colour`
// over the area through that mask, so what lies below shows through the holes.
class VectorCanvas : public Canvas {
public:
    virtual void beginMask() = 0;
    virtual void endMask(QRgb colour) = 0;

protected:
    VectorCanvas(int w, int h) : Canvas(w, h, true) {}
};

// Writes SVG elements, one pixel = one user unit. Shapes of one colour are gathered into one
// path element per fill and per pen (width, ends), written when the colour changes or the
// canvas is flushed; like the anti-aliased back end, gathered shapes unite (a colour with
// alpha is one translucent group, not overlapping layers of it). Numbers carry two decimals.
// Shapes wholly outside the area are left out; those reaching far outside are clipped.
class SvgCanvas final : public VectorCanvas {
public:
    SvgCanvas(int w, int h);
    ~SvgCanvas() override;

    void setColour(QRgb c) override;
    void fillPolygons(const std::vector<PixelRing> &rings, bool evenOdd) override;
    void fillPolygon(const PixelRing &ring, bool evenOdd) override;
    void strokePolyline(const PixelRing &pts, double width, bool closed, bool roundCaps = true) override;
    void fillDisc(QPointF c, double r) override;
    void flush() override;
    // Merge and Mask (transparent mode) become the blend modes "screen" and "multiply", which
    // stand for the anti-aliased back end's adding and taking away of the colours and the plain
    // one's OR and AND of the bits (SVG has no exact form of either).
    void setBlend(Blend b) override;
    // An embedded PNG picture, drawn without smoothing.
    void drawImage(const QRectF &dst, const QImage &src) override;
    void setClip(const QRect &r) override;
    void beginMask() override;
    void endMask(QRgb colour) override;

    // The whole document: the XML header, the title and every element drawn.
    QByteArray document(const QString &title);

private:
    struct Pen {
        int64_t width;  // hundredths of a pixel
        bool roundCaps, squareCaps, roundJoins;
        std::string d;
    };

    void point(int64_t x, int64_t y, bool absolute);
    void number(std::string &s, int64_t hundredths);
    void addRing(std::string &d, const PixelRing &r, bool orient);
    void colourAttr(const char *name, QRgb c);
    void openClip();
    void closeClip();
    void openBlend();
    void closeBlend();
    std::string &penPath(double width, bool roundCaps);

    std::string out_;
    std::string *d_ = nullptr;  // the path being written to
    int64_t lastX_ = 0, lastY_ = 0;
    QRgb colour_ = 0xFF000000;
    Blend blend_ = Blend::Normal;
    std::string fill_;
    std::vector<Pen> pens_;
    QRect clip_;
    bool blendOpen_ = false, clipOpen_ = false, clipWhole_ = true, inMask_ = false;
    std::string maskId_;
    int ids_ = 0;
};

}  // namespace tracora
