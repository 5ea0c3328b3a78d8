#include "view/Canvas.h"

#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <agg_scanline_u.h>

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tracora {

int CircleSegments(double radiusPx)
{
    const double r = std::max(radiusPx, 0.125);
    const double da = std::acos(r / (r + 0.125)) * 2;
    return std::clamp(int(std::ceil(2 * M_PI / da)), 8, 4096);
}

PixelRing CirclePoints(QPointF c, double r)
{
    const int n = CircleSegments(r);
    PixelRing out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        out.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return out;
}

namespace {

// Shared anti-aliased rasteriser over a pixel format; AGG clips in double precision
// before the fixed-point conversion, so far-away coordinates at high zoom stay exact.
template <class PixFmt, class Colour>
class AggCanvas final : public Canvas {
public:
    AggCanvas(uchar *bits, int w, int h, int stride, bool aa)
        : Canvas(w, h, aa), buf_(bits, unsigned(w), unsigned(h), stride), pixf_(buf_), base_(pixf_)
    {
        ras_.clip_box(-4, -4, w + 4, h + 4);
        if (!aa) ras_.gamma(agg::gamma_threshold(0.5));
    }

    void setColour(QRgb c) override { colour_ = makeColour(c); }

    void fillPolygons(const std::vector<PixelRing> &rings, bool evenOdd) override
    {
        path_.remove_all();
        for (const PixelRing &r : rings) addRing(r);
        fill(evenOdd);
    }

    void fillPolygon(const PixelRing &ring, bool evenOdd) override
    {
        path_.remove_all();
        addRing(ring);
        fill(evenOdd);
    }

    void strokePolyline(const PixelRing &pts, double width, bool closed, bool roundCaps) override
    {
        if (pts.empty()) return;
        path_.remove_all();
        path_.move_to(pts[0].x(), pts[0].y());
        for (size_t i = 1; i < pts.size(); ++i) path_.line_to(pts[i].x(), pts[i].y());
        if (pts.size() == 1) path_.line_to(pts[0].x() + 1e-3, pts[0].y());
        if (closed) path_.close_polygon();
        agg::conv_stroke<agg::path_storage> stroke(path_);
        stroke.width(std::max(width, 1.0));
        stroke.line_join(agg::round_join);
        stroke.line_cap(roundCaps ? agg::round_cap : agg::butt_cap);
        stroke.approximation_scale(1.0);
        ras_.reset();
        ras_.filling_rule(agg::fill_non_zero);
        ras_.add_path(stroke);
        render();
    }

    void fillDisc(QPointF c, double r) override { fillPolygon(CirclePoints(c, r), false); }

private:
    static Colour makeColour(QRgb c);

    void addRing(const PixelRing &r)
    {
        if (r.size() < 3) return;
        path_.move_to(r[0].x(), r[0].y());
        for (size_t i = 1; i < r.size(); ++i) path_.line_to(r[i].x(), r[i].y());
        path_.close_polygon();
    }

    void fill(bool evenOdd)
    {
        ras_.reset();
        ras_.filling_rule(evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
        ras_.add_path(path_);
        render();
    }

    void render() { agg::render_scanlines_aa_solid(ras_, sl_, base_, colour_); }

    agg::rendering_buffer buf_;
    PixFmt pixf_;
    agg::renderer_base<PixFmt> base_;
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> ras_;
    agg::scanline_p8 sl_;
    agg::path_storage path_;
    Colour colour_;
};

template <>
agg::rgba8 AggCanvas<agg::pixfmt_bgra32_pre, agg::rgba8>::makeColour(QRgb c)
{
    agg::rgba8 col(agg::int8u(qRed(c)), agg::int8u(qGreen(c)), agg::int8u(qBlue(c)), agg::int8u(qAlpha(c)));
    col.premultiply();
    return col;
}

template <>
agg::gray8 AggCanvas<agg::pixfmt_gray8, agg::gray8>::makeColour(QRgb c)
{
    return agg::gray8(agg::int8u(qRed(c)), agg::int8u(qAlpha(c)));
}

}  // namespace

std::unique_ptr<Canvas> MakeAggCanvas(QImage &image, bool antialias)
{
    return std::make_unique<AggCanvas<agg::pixfmt_bgra32_pre, agg::rgba8>>(
        image.bits(), image.width(), image.height(), int(image.bytesPerLine()), antialias);
}

std::unique_ptr<Canvas> MakeAggMaskCanvas(QImage &mask, bool antialias)
{
    return std::make_unique<AggCanvas<agg::pixfmt_gray8, agg::gray8>>(mask.bits(), mask.width(), mask.height(),
                                                                      int(mask.bytesPerLine()), antialias);
}

}  // namespace tracora
