/*
 * Turns drawing calls into SVG markup in pixel space. All non-zero fills of one colour are
 * gathered in fill_, and strokes in one path per distinct pen; flush() writes them out when the
 * colour, blend, clip or mask changes, and at the end. Coordinates are rounded to hundredths of a
 * pixel and written relative to the previous point within a path. Shapes reaching beyond
 * area(kFar) are clipped to the area first. A clip group encloses a blend group, so every change
 * closes the blend before the clip and reopens them in the opposite order. document() closes
 * everything and puts the accumulated body under a header with the size and title.
 */
#include "view/SvgCanvas.h"

#include "view/PixelClip.h"

#include <QBuffer>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace tracora {

namespace {

// Beyond this distance from the area a shape is clipped before it is written.
constexpr double kFar = 100000;

bool overlaps(const QRectF &a, const QRectF &b)
{
    // The rectangles are closed, so touching edges count as overlap.
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The clamp keeps the product inside the int64 range of llround. For example, 12.34 gives 1234.
int64_t hundredths(double v) { return std::llround(std::clamp(v, -1e12, 1e12) * 100); }

void appendInt(std::string &s, int64_t v)
{
    // 24 characters hold any int64 with its sign.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

// ` width="w" height="h"`
void appendSize(std::string &s, int w, int h)
{
    s += " width=\"";
    appendInt(s, w);
    s += "\" height=\"";
    appendInt(s, h);
    s += '"';
}

void appendHex(std::string &s, QRgb c)
{
    // Only the RGB part is written; appendOpacity writes the alpha separately.
    static const char digits[] = "0123456789abcdef";
    s += '#';
    for (int v : {qRed(c), qGreen(c), qBlue(c)}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
}

void appendOpacity(std::string &s, const char *name, QRgb c)
{
    if (qAlpha(c) == 255) return;
    s += ' ';
    s += name;
    s += "=\"";
    // Alpha in thousandths, written as "0.xyz". Alpha 128 gives 502, written "0.502". Opaque
    // colours write no attribute at all.
    const int permille = int(std::lround(qAlpha(c) * 1000.0 / 255));
    s += "0.";
    s += char('0' + permille / 100 % 10);
    s += char('0' + permille / 10 % 10);
    s += char('0' + permille % 10);
    s += '"';
}

}  // namespace

// The clip starts as the whole canvas; 64 KiB is reserved for the body.
SvgCanvas::SvgCanvas(int w, int h) : VectorCanvas(w, h), clip_(0, 0, w, h) { out_.reserve(1 << 16); }

SvgCanvas::~SvgCanvas() = default;

// Hundredths of a pixel, shortest form: "12", "12.5", "-0.07". A minus sign separates the
// number from the one before it, so only positive numbers need a space.
void SvgCanvas::number(std::string &s, int64_t v)
{
    // For example, after "l12", the value 500 appends " 5", and then −300 appends "-3" with no
    // space, giving "l12 5-3".
    if (v >= 0 && !s.empty() && (std::isdigit(static_cast<unsigned char>(s.back())) || s.back() == '.')) s += ' ';
    if (v < 0) {
        s += '-';
        v = -v;
    }
    // 1250 gives "12.5", 1207 gives "12.07", and −7 gives "-0.07".
    appendInt(s, v / 100);
    const int f = int(v % 100);
    if (f == 0) return;
    s += '.';
    s += char('0' + f / 10);
    if (f % 10) s += char('0' + f % 10);
}

// A point of the path being written: absolute after a move, else relative to the last one
// (measured from the rounded positions, so the errors never add up).
void SvgCanvas::point(int64_t x, int64_t y, bool absolute)
{
    // Callers set d_ to the path being written; lastX_ and lastY_ hold the last rounded point, in
    // hundredths.
    std::string &d = *d_;
    number(d, absolute ? x : x - lastX_);
    number(d, absolute ? y : y - lastY_);
    lastX_ = x;
    lastY_ = y;
}

// One closed ring; with `orient` turned so that its shoelace area is positive, the sense of
// the discs, so that rings gathered under the non-zero rule unite.
void SvgCanvas::addRing(std::string &d, const PixelRing &r, bool orient)
{
    if (r.size() < 3) return;
    double area = 0;
    // This is twice the shoelace area. A negative sign makes at() walk the ring backwards. Without
    // orient the area stays 0 and the order is kept.
    if (orient)
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) area += r[j].x() * r[i].y() - r[i].x() * r[j].y();
    const size_t n = r.size();
    auto at = [&](size_t k) -> const QPointF & { return area < 0 ? r[n - 1 - k] : r[k]; };
    d_ = &d;
    const size_t start = d.size();
    d += 'M';
    point(hundredths(at(0).x()), hundredths(at(0).y()), true);
    d += 'l';
    const size_t first = d.size();
    for (size_t k = 1; k < n; ++k) {
        const int64_t x = hundredths(at(k).x()), y = hundredths(at(k).y());
        // Points that coincide with the previous one after rounding are left out.
        if (x == lastX_ && y == lastY_) continue;
        point(x, y, false);
    }
    // If every point collapsed onto the first, the whole ring, including its 'M', is removed.
    if (d.size() == first) {
        d.resize(start);  // nothing left at two decimals
        return;
    }
    d += 'z';
}

void SvgCanvas::setColour(QRgb c)
{
    // Shapes of the same colour keep gathering; a new colour first writes out what was gathered in
    // the old one.
    if (c == colour_) return;
    flush();
    colour_ = c;
}

void SvgCanvas::fillPolygons(const std::vector<PixelRing> &rings, bool evenOdd)
{
    // Each call becomes its own path element, because it may use the even-odd rule and fill_ is
    // filled non-zero. The flush keeps the drawing order.
    flush();
    std::string d;
    const QRectF box = area(8);
    for (const PixelRing &r : rings) {
        if (r.size() < 3 || !AllFinite(r) || !overlaps(RingBounds(r), box)) continue;
        // Rings that stay within area(kFar) are written whole; the others are clipped to the
        // tighter box.
        if (AllInside(r, area(kFar)))
            addRing(d, r, false);
        else
            addRing(d, ClipPolygon(r, box), false);
    }
    if (d.empty()) return;
    out_ += "<path fill=\"";
    appendHex(out_, colour_);
    out_ += '"';
    appendOpacity(out_, "fill-opacity", colour_);
    if (evenOdd) out_ += " fill-rule=\"evenodd\"";
    out_ += " d=\"";
    out_ += d;
    out_ += "\"/>\n";
}

void SvgCanvas::fillPolygon(const PixelRing &ring, bool evenOdd)
{
    // Even-odd fills go to their own path. Non-zero fills join fill_, turned to one sense so that
    // overlapping rings unite.
    if (evenOdd) {
        fillPolygons({ring}, true);
        return;
    }
    if (ring.size() < 3 || !AllFinite(ring)) return;
    const QRectF box = area(8);
    if (!overlaps(RingBounds(ring), box)) return;
    if (AllInside(ring, area(kFar)))
        addRing(fill_, ring, true);
    else
        addRing(fill_, ClipPolygon(ring, box), true);
}

std::string &SvgCanvas::penPath(double width, bool roundCaps)
{
    const bool thin = ThinStroke(width);
    // Thin pens get square caps instead of round ones, and bevel joins, as flush() writes them.
    // Pens are matched by width in hundredths and by these flags.
    const Pen key{hundredths(width), roundCaps && !thin, roundCaps && thin, !thin, {}};
    for (Pen &p : pens_)
        if (p.width == key.width && p.roundCaps == key.roundCaps && p.squareCaps == key.squareCaps &&
            p.roundJoins == key.roundJoins)
            return p.d;
    pens_.push_back(key);
    return pens_.back().d;
}

void SvgCanvas::strokePolyline(const PixelRing &pts, double width, bool closed, bool roundCaps)
{
    if (pts.empty() || !AllFinite(pts) || !std::isfinite(width)) return;
    // The width is at least one pixel, and the box is grown by it so caps near the edge are kept.
    const double w = std::max(width, 1.0);
    const QRectF box = area(w + 8);
    if (!overlaps(RingBounds(pts), box)) return;
    std::string &d = penPath(w, roundCaps);
    d_ = &d;
    if (pts.size() == 1) {
        // A dot: a line too short to see, which shows its ends.
        d += 'M';
        point(hundredths(pts[0].x()), hundredths(pts[0].y()), true);
        // A horizontal step of one hundredth; lastX_ advances by that 1 to keep the relative
        // positions exact.
        d += "h0.01";
        lastX_ += 1;
        return;
    }
    if (AllInside(pts, area(kFar))) {
        d += 'M';
        point(hundredths(pts[0].x()), hundredths(pts[0].y()), true);
        d += 'l';
        const size_t first = d.size();
        for (size_t i = 1; i < pts.size(); ++i) {
            const int64_t x = hundredths(pts[i].x()), y = hundredths(pts[i].y());
            if (x == lastX_ && y == lastY_) continue;
            point(x, y, false);
        }
        if (d.size() == first) {
            // The 'l' needs an argument, so a one-hundredth step makes the dot.
            d += "0.01 0";  // all points in one place: a dot
            lastX_ += 1;
        }
        if (closed) d += 'z';
        return;
    }
    // Far outside: the visible pieces one by one; joins beyond the area do not matter.
    const size_t n = pts.size();
    // A closed polyline also takes the segment from the last point back to the first through the
    // modulo. Each visible piece is its own absolute subpath.
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        QPointF a = pts[i], b = pts[(i + 1) % n];
        if (!ClipSegment(a, b, box)) continue;
        d += 'M';
        point(hundredths(a.x()), hundredths(a.y()), true);
        d += 'L';
        point(hundredths(b.x()), hundredths(b.y()), true);
    }
}

void SvgCanvas::fillDisc(QPointF c, double r)
{
    if (!std::isfinite(r) || !std::isfinite(c.x()) || !std::isfinite(c.y())) return;
    if (!overlaps(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), area(8))) return;
    // A disc far out goes through a polygon so that it can be clipped; an arc command is not
    // clipped here.
    if (std::abs(c.x()) > kFar || std::abs(c.y()) > kFar || r > kFar) {
        fillPolygon(CirclePoints(c, r), false);
        return;
    }
    const int64_t rr = hundredths(r);
    // A radius that rounds to zero hundredths draws nothing.
    if (rr <= 0) return;
    // Two half circles in the positive sense, as the rings are turned.
    d_ = &fill_;
    fill_ += 'M';
    // The path starts at the leftmost point. Two relative half-circle arcs of dx = 2r and then
    // −2r, with large-arc and sweep flags 1, return to the start.
    point(hundredths(c.x()) - rr, hundredths(c.y()), true);
    for (int64_t dx : {2 * rr, -2 * rr}) {
        fill_ += 'a';
        number(fill_, rr);
        number(fill_, rr);
        fill_ += " 0 1 1";
        number(fill_, dx);
        number(fill_, 0);
    }
    fill_ += 'z';
}

void SvgCanvas::flush()
{
    // Pens with empty paths are dropped without writing anything.
    const bool anyPen = std::any_of(pens_.begin(), pens_.end(), [](const Pen &p) { return !p.d.empty(); });
    if (fill_.empty() && !anyPen) {
        pens_.clear();
        return;
    }
    // A translucent colour is one group, so that its shapes do not darken where they overlap.
    const bool group = qAlpha(colour_) != 255;
    if (group) {
        out_ += "<g";
        appendOpacity(out_, "opacity", colour_);
        out_ += ">\n";
    }
    if (!fill_.empty()) {
        out_ += "<path fill=\"";
        appendHex(out_, colour_);
        out_ += "\" d=\"";
        out_ += fill_;
        out_ += "\"/>\n";
        fill_.clear();
    }
    for (const Pen &p : pens_) {
        if (p.d.empty()) continue;
        out_ += "<path fill=\"none\" stroke=\"";
        appendHex(out_, colour_);
        out_ += "\" stroke-width=\"";
        number(out_, p.width);
        out_ += '"';
        if (p.roundCaps) out_ += " stroke-linecap=\"round\"";
        if (p.squareCaps) out_ += " stroke-linecap=\"square\"";
        // Non-round joins are written as bevel.
        out_ += p.roundJoins ? " stroke-linejoin=\"round\"" : " stroke-linejoin=\"bevel\"";
        out_ += " d=\"";
        out_ += p.d;
        out_ += "\"/>\n";
    }
    // The pen list restarts after every flush, so pens are per colour and per stretch of drawing.
    pens_.clear();
    if (group) out_ += "</g>\n";
}

// Everything drawn in one blend mode is one group, mixed with what lies below as a whole:
// the shapes of one layer cover each other as usual and mix only with the other layers.
void SvgCanvas::openBlend()
{
    // Normal blending opens no group; Merge uses screen and any other mode uses multiply.
    if (blend_ == Blend::Normal || blendOpen_) return;
    out_ += blend_ == Blend::Merge ? "<g style=\"mix-blend-mode:screen\">\n" : "<g style=\"mix-blend-mode:multiply\">\n";
    blendOpen_ = true;
}

void SvgCanvas::closeBlend()
{
    if (!blendOpen_) return;
    out_ += "</g>\n";
    blendOpen_ = false;
}

void SvgCanvas::setBlend(Blend b)
{
    if (b == blend_) return;
    // Flushing first writes the gathered shapes under the old blend mode.
    flush();
    closeBlend();
    blend_ = b;
    openBlend();
}

void SvgCanvas::drawImage(const QRectF &dst, const QImage &src)
{
    // A null image or an invalid target rectangle writes nothing. If PNG encoding fails, nothing
    // is written either, although the flush has already happened.
    if (src.isNull() || !dst.isValid()) return;
    flush();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (!src.save(&buf, "png")) return;
    out_ += "<image x=\"";
    number(out_, hundredths(dst.x()));
    out_ += "\" y=\"";
    number(out_, hundredths(dst.y()));
    out_ += "\" width=\"";
    number(out_, hundredths(dst.width()));
    out_ += "\" height=\"";
    number(out_, hundredths(dst.height()));
    // The image is embedded as a base64 PNG and stretched to dst with pixelated scaling.
    out_ += "\" preserveAspectRatio=\"none\" image-rendering=\"optimizeSpeed\" style=\"image-rendering:pixelated\" "
            "xlink:href=\"data:image/png;base64,";
    out_ += png.toBase64().toStdString();
    out_ += "\"/>\n";
}

void SvgCanvas::openClip()
{
    // A clip covering the whole canvas writes no group. Clip and mask ids share one counter, so
    // they never collide.
    if (clipWhole_ || clipOpen_) return;
    std::string id(1, 'c');
    id += std::to_string(++ids_);
    out_ += "<clipPath id=\"";
    out_ += id;
    out_ += "\"><rect x=\"";
    appendInt(out_, clip_.x());
    out_ += "\" y=\"";
    appendInt(out_, clip_.y());
    out_ += '"';
    appendSize(out_, clip_.width(), clip_.height());
    out_ += "/></clipPath>\n<g clip-path=\"url(#";
    out_ += id;
    out_ += ")\">\n";
    clipOpen_ = true;
}

void SvgCanvas::closeClip()
{
    if (!clipOpen_) return;
    out_ += "</g>\n";
    clipOpen_ = false;
}

void SvgCanvas::setClip(const QRect &r)
{
    flush();
    closeBlend();
    closeClip();
    const QRect all(0, 0, width_, height_);
    // The clip is cut to the canvas; if it then equals the canvas, no clip group is written.
    clip_ = r.intersected(all);
    clipWhole_ = clip_ == all;
    openClip();
    openBlend();
}

void SvgCanvas::beginMask()
{
    flush();
    closeBlend();
    closeClip();
    // The mask starts as a white rectangle over the canvas, so the colour shows everywhere except
    // where the shapes drawn into it change its luminance.
    maskId_.assign(1, 'm');
    maskId_ += std::to_string(++ids_);
    out_ += "<mask id=\"";
    out_ += maskId_;
    out_ += "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\"";
    appendSize(out_, width_, height_);
    out_ += "><rect";
    appendSize(out_, width_, height_);
    out_ += " fill=\"#fff\"/>\n";
    inMask_ = true;
    // Inside the mask only the clip is reopened, not the blend.
    openClip();
}

void SvgCanvas::endMask(QRgb colour)
{
    // endMask() without beginMask() does nothing.
    if (!inMask_) return;
    flush();
    closeClip();
    out_ += "</mask>\n";
    inMask_ = false;
    openClip();
    // The masked rectangle is written inside the clip. openBlend() follows it, so the rectangle
    // itself lies outside the blend group.
    out_ += "<rect";
    appendSize(out_, width_, height_);
    out_ += " fill=\"";
    appendHex(out_, colour);
    out_ += '"';
    appendOpacity(out_, "fill-opacity", colour);
    out_ += " mask=\"url(#";
    out_ += maskId_;
    out_ += ")\"/>\n";
    openBlend();
}

QByteArray SvgCanvas::document(const QString &title)
{
    // An open mask is closed with colour 0, which writes its rectangle at fill-opacity 0.
    if (inMask_) endMask(0);
    flush();
    closeBlend();
    closeClip();
    // Control characters are not allowed in XML text.
    QString t = title;
    // Carriage returns are removed too; only tab and newline survive.
    t.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n'; });
    const QByteArray w = QByteArray::number(width_), h = QByteArray::number(height_);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "version=\"1.1\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    svg += "<title>" + t.toHtmlEscaped().toUtf8() + "</title>\n";
    // The body was built in out_ separately, so the header with the final size can go in front of
    // it here.
    svg.reserve(svg.size() + qsizetype(out_.size()) + 8);
    svg.append(out_.data(), qsizetype(out_.size()));
    svg += "</svg>\n";
    return svg;
}

}  // namespace tracora
