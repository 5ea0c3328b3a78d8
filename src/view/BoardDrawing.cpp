#include "view/BoardDrawing.h"

#include "view/Decorations.h"
#include "view/ObjectIndex.h"
#include "view/PlaneMasks.h"
#include "view/ShapeDrawing.h"
#include "view/SvgCanvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tracora {

using ObjectRefs = std::vector<const TObjekt *>;

namespace {

bool isPreview(const DrawContext &ctx) { return ctx.target == DrawTarget::MacroPreview; }

// A gap narrower than half a pixel cannot be seen: the object drawn over the plane looks the
// same. Skipping such gaps halves the work of a zoomed-out board with planes.
bool gapVisible(const TObjekt &o, const DrawContext &ctx)
{
    const bool cutout = o.Cutout && o.Kind != PAD && o.Kind != SMDPAD;
    return cutout || o.Clearance * ctx.map.zoom >= 0.5 || (o.Kind == PAD && IsBareHole(o));
}

QRect paintRect(const QImage &img, const DrawContext &ctx)
{
    const QRect all(0, 0, img.width(), img.height());
    return ctx.paintRect.isEmpty() ? all : ctx.paintRect.intersected(all);
}

// Board-unit box of a pixel rectangle, one pixel larger on every side.
BoardBox boardArea(const QRect &r, const DrawContext &ctx)
{
    const QPointF a = ctx.map.unmap(r.left() - 1, r.top() - 1);
    const QPointF b = ctx.map.unmap(r.right() + 2, r.bottom() + 2);
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

// The objects to visit in list order: those whose paint box meets the area; previews, and
// exports without an index, take every object.
ObjectRefs candidates(const ObjectList &objects, const QRect &r, const DrawContext &ctx)
{
    ObjectRefs out;
    // Previews take every object; prints and exports drawn in bands bring an index.
    if (ctx.target != DrawTarget::MainView && !(ctx.index && ctx.index->size() == objects.size())) {
        out.reserve(objects.size());
        for (const auto &o : objects) out.push_back(o.get());
        return out;
    }
    const BoardBox area = boardArea(r, ctx);
    if (ctx.index && ctx.index->size() == objects.size()) {
        for (uint32_t i : ctx.index->query(area)) out.push_back(objects[i].get());
        return out;
    }
    for (const auto &o : objects) {
        const BoardBox b = PaintBox(*o);
        if (b.valid() && b.meets(area)) out.push_back(o.get());
    }
    return out;
}

// Objects lie scattered in memory. A zoomed-out view walks thousands of them, and asking
// for the ones a few steps ahead (the object and its points) hides most of the wait.
inline void prefetchAhead(const ObjectRefs &v, size_t i)
{
    if (i + 8 < v.size()) {
        const char *p = reinterpret_cast<const char *>(v[i + 8]);
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
        __builtin_prefetch(p + 128);
    }
    if (i + 4 < v.size() && !v[i + 4]->Points.empty()) __builtin_prefetch(v[i + 4]->Points.data());
}

void drawAll(Canvas &cv, const ObjectRefs &objs, const DrawContext &ctx)
{
    for (size_t i = 0; i < objs.size(); ++i) {
        prefetchAhead(objs, i);
        DrawObject(cv, *objs[i], ctx);
    }
}

ShapeStyle styleFor(const TObjekt &o, const DrawContext &ctx, uint32_t colour)
{
    ShapeStyle st;
    st.colour = colour;
    st.selected = ctx.selected(o);
    st.autorouteLine = ctx.editMode == DrawContext::ModeAutoroute;
    st.airWireColour = ctx.colours[ColConnections];
    if (ctx.overrideColour)
        st.maskHatchColour = *ctx.overrideColour;
    else if (st.selected)
        st.maskHatchColour = ctx.selectionColour();
    else if (ctx.solderMaskView())
        st.maskHatchColour = ctx.colours.layer(O);
    return st;
}

bool drillOrMaskSkip(const TObjekt &o, const DrawContext &ctx)
{
    return ctx.solderMaskView() && HasOpenSolderMask(o);
}

// Transparent mode with anti-aliasing: a layer drawn on its own is added to the picture
// (dark background) or its inverted colours are taken away from it (light background).
void compositeLayer(QImage &img, const QImage &layer, bool add, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *d = reinterpret_cast<QRgb *>(img.scanLine(y));
        const auto *s = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = s[x];
            const int a = qAlpha(c);
            if (a == 0) continue;
            const QRgb o = d[x];
            if (add)
                d[x] = qRgb(std::min(255, qRed(o) + qRed(c)), std::min(255, qGreen(o) + qGreen(c)),
                            std::min(255, qBlue(o) + qBlue(c)));
            else
                d[x] = qRgb(std::max(0, qRed(o) - (a - qRed(c))), std::max(0, qGreen(o) - (a - qGreen(c))),
                            std::max(0, qBlue(o) - (a - qBlue(c))));
        }
    }
}

void paintObjectRefs(Canvas &cv, const ObjectRefs &objs, const DrawContext &ctx, QImage *image)
{
    const QRect area = image ? paintRect(*image, ctx) : QRect();
    const LayerState &ls = ctx.layers;
    const bool preview = isPreview(ctx);
    const std::array<int, 7> order = PaintOrder(ls.activeLayer);
    const bool dark = ctx.colours.darkBackground();
    // Every pass of the layers goes through here; in transparent mode it mixes with what lies below.
    auto pass = [&](auto &&draw) {
        if (!ctx.transparent) {
            draw(cv);
        } else if (!ctx.antialias || !image) {
            cv.setBlend(dark ? Canvas::Blend::Merge : Canvas::Blend::Mask);
            draw(cv);
            cv.setBlend(Canvas::Blend::Normal);
        } else {
            cv.flush();
            QImage layer(image->size(), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            {
                std::unique_ptr<Canvas> lc = MakeCanvas(layer, true);
                lc->setClip(area);
                draw(*lc);
            }
            compositeLayer(*image, layer, dark, area);
        }
    };
    // One walk over the objects sorts them into the passes below, each keeping list order:
    // walking 25,000 scattered objects once per pass costs more than drawing them when
    // the whole board is in view.
    std::array<ObjectRefs, 8> onLayer;  // by LayerId
    ObjectRefs vias, maskZones, selected, maskView, drills, anySelected;
    for (size_t k = 0; k < objs.size(); ++k) {
        prefetchAhead(objs, k);
        const TObjekt *o = objs[k];
        if (ctx.hidden && ctx.isHidden(*o)) continue;
        const bool isSelected = ctx.selected(*o);
        if (isSelected) anySelected.push_back(o);
        if (!o->Drawable) continue;
        const bool via = IsVia(*o), maskZone = IsSolderMaskCutoutZone(*o);
        if (isSelected) {
            selected.push_back(o);
        } else if (via) {
            if (!drillOrMaskSkip(*o, ctx)) vias.push_back(o);
        } else if (maskZone) {
            if (preview || ObjectVisible(*o, ls)) maskZones.push_back(o);
        } else if (o->Layer >= 1 && o->Layer <= 7 && !drillOrMaskSkip(*o, ctx)) {
            onLayer[o->Layer].push_back(o);
        }
        if (ctx.solderMaskView() && ObjectVisible(*o, ls) && (HasOpenSolderMask(*o) || maskZone)) maskView.push_back(o);
        if (o->Kind == PAD && (preview || ObjectVisible(*o, ls))) drills.push_back(o);
    }

    auto layerPass = [&](int layer) {
        if (!preview && !ls.isVisible(layer)) return;
        pass([&](Canvas &c) {
            drawAll(c, onLayer[size_t(layer)], ctx);
        });
    };
    auto viaPass = [&] {
        if (!preview && !ls.anyCopperVisible()) return;
        pass([&](Canvas &c) {
            drawAll(c, vias, ctx);
        });
    };
    auto maskZonePass = [&] {
        pass([&](Canvas &c) {
            drawAll(c, maskZones, ctx);
        });
    };

    size_t i = 0;
    for (; i < order.size() && isCopperLayer(order[i]); ++i) layerPass(order[i]);
    if (ctx.antialias) {
        viaPass();
        maskZonePass();
    } else {
        maskZonePass();
        viaPass();
    }
    for (; i < order.size(); ++i) layerPass(order[i]);

    drawAll(cv, selected, ctx);
    drawAll(cv, maskView, ctx);
    for (size_t k = 0; k < drills.size(); ++k) {
        prefetchAhead(drills, k);
        DrawDrillHole(cv, *drills[k], ctx);
    }

    if (!preview && anySelected.size() == 1) DrawNodeHandles(cv, *anySelected.front(), ctx);
}

// The objects that shape the planes, gathered in one walk: per copper layer those whose gap
// is drawn, and the pads whose spokes may bridge a gap (where no gap was drawn there is
// nothing to bridge).
struct PlaneObjects {
    std::array<ObjectRefs, 8> gaps;  // by LayerId
    ObjectRefs spokePads;
};

PlaneObjects planeObjects(const ObjectRefs &objs, const DrawContext &ctx)
{
    PlaneObjects p;
    for (size_t i = 0; i < objs.size(); ++i) {
        prefetchAhead(objs, i);
        const TObjekt *o = objs[i];
        if (!o->Drawable || !gapVisible(*o, ctx) || (ctx.hidden && ctx.isHidden(*o))) continue;
        if (o->isPadLike()) p.spokePads.push_back(o);
        if (IsSolderMaskCutoutZone(*o)) continue;
        if (IsVia(*o)) {
            for (int l : {C1, C2, I1, I2}) p.gaps[size_t(l)].push_back(o);
        } else if (isCopperLayer(o->Layer)) {
            p.gaps[o->Layer].push_back(o);
        }
    }
    return p;
}

void drawSpokes(Canvas &cv, const PlaneObjects &po, int layer, const DrawContext &ctx)
{
    for (const TObjekt *o : po.spokePads)
        for (const auto &r : PadSpokes(*o, layer, ctx.layers, ctx.highlighted(*o) || ctx.overrideColour.has_value())) {
            PixelRing ring;
            for (const QPointF &q : r) ring.push_back(ctx.map.map(q.x(), q.y()));
            cv.fillPolygon(ring, false);
        }
}

inline uint64_t load64(const uchar *p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The plane of `layer` as coverage (255 = copper) of the painted area: full, minus the gap
// of every object on the layer, plus the thermal spokes.
void planeMask(QImage &mask, const PlaneObjects &po, int layer, const DrawContext &ctx, const QRect &r)
{
    // Only the painted rows and columns are read back.
    for (int y = r.top(); y <= r.bottom(); ++y) std::memset(mask.scanLine(y) + r.left(), 255, size_t(r.width()));
    std::unique_ptr<Canvas> cv = MakeMaskCanvas(mask, true);
    cv->setClip(r);
    const ObjectRefs &gaps = po.gaps[size_t(layer)];
    for (size_t i = 0; i < gaps.size(); ++i) {
        prefetchAhead(gaps, i);
        DrawClearance(*cv, *gaps[i], ctx, 0);
    }
    cv->setColour(qRgb(255, 255, 255));
    drawSpokes(*cv, po, layer, ctx);
}

// The planes shown with anti-aliasing, bottom to top.
std::vector<int> antialiasedPlaneLayers(const DrawContext &ctx)
{
    const LayerState &ls = ctx.layers;
    std::vector<int> layers;
    if (ctx.allPlanes) {
        for (int l : LayerOrder(ls.activeLayer))
            if (ls.hasPlane(l) && ls.isVisible(l)) layers.push_back(l);
    } else if (ls.hasPlane(ls.activeLayer)) {
        layers.push_back(ls.activeLayer);
    }
    return layers;
}

// Plane masks kept between paints: fresh full-view images on every repaint cost more in
// allocation and page faults than drawing their gaps.
QImage &planeMaskBuffer(size_t i, const QSize &size)
{
    thread_local std::array<QImage, 4> buffers;  // one per copper layer
    QImage &m = buffers.at(i);
    if (m.size() != size || m.format() != QImage::Format_Grayscale8) m = QImage(size, QImage::Format_Grayscale8);
    return m;
}

struct PlaneLayer {
    const QImage *mask;
    uint32_t r, g, b;
    QRgb full;
};

// Lays the planes, bottom to top, over the background with their masks as alpha, so a plane
// shows what lies below through its gaps, even when its colour equals the background. One
// pass for all planes that also lays the background: where the top plane is whole copper
// nothing below shows, and planes are mostly whole runs of copper.
void compositePlanes(QImage &img, const std::vector<PlaneLayer> &planes, QRgb background, const QRect &r)
{
    const size_t n = planes.size();
    std::vector<const uchar *> rows(n);
    // Eight pixels at once where the topmost plane not empty there is whole copper in all of
    // them (or no plane is there at all): what the pixels below show is hidden.
    auto uniform = [&](int x, QRgb &colour) {
        for (size_t k = n; k-- > 0;) {
            const uint64_t w = load64(rows[k] + x);
            if (w == ~uint64_t(0)) {
                colour = planes[k].full;
                return true;
            }
            if (w != 0) return false;
        }
        colour = background;
        return true;
    };
    auto pixel = [&](int x) {
        QRgb d = background;
        for (size_t k = 0; k < n; ++k) {
            const uint32_t a = rows[k][x];
            if (a == 0) continue;
            const PlaneLayer &p = planes[k];
            if (a == 255) {
                d = p.full;
                continue;
            }
            const uint32_t ia = 255 - a;
            const uint32_t rr = (p.r * a + uint32_t(qRed(d)) * ia + 127) / 255;
            const uint32_t gg = (p.g * a + uint32_t(qGreen(d)) * ia + 127) / 255;
            const uint32_t bb = (p.b * a + uint32_t(qBlue(d)) * ia + 127) / 255;
            d = 0xFF000000u | rr << 16 | gg << 8 | bb;
        }
        return d;
    };
    const int end = r.right() + 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (size_t k = 0; k < n; ++k) rows[k] = planes[k].mask->constScanLine(y);
        const uchar *top = rows[n - 1];
        int checked = r.left();  // eight-pixel blocks are tried from here on
        for (int x = r.left(); x < end; ++x) {
            QRgb c = 0, next = 0;
            if (top[x] == 255) {
                int e = x + 1;
                while (e + 8 <= end && load64(top + e) == ~uint64_t(0)) e += 8;
                while (e < end && top[e] == 255) ++e;
                std::fill(line + x, line + e, planes[n - 1].full);
                x = e - 1;
            } else if (top[x] == 0 && x >= checked && x + 8 <= end && uniform(x, c)) {
                // A gap of the top plane over whole copper below, or over no plane at all.
                int e = x + 8;
                while (e + 8 <= end && uniform(e, next) && next == c) e += 8;
                std::fill(line + x, line + e, c);
                x = e - 1;
            } else {
                if (top[x] == 0 && x >= checked) checked = x + 8;
                line[x] = pixel(x);
            }
        }
    }
}

// The background and the planes of `layers` (not empty) over the painted area; the masks are
// the view's kept ones when it keeps them (and drawn only where they are not yet).
void drawPlanesAntialiased(QImage &img, const ObjectRefs &objs, const QRect &r, const DrawContext &ctx,
                           const std::vector<int> &layers)
{
    PlaneMasks *kept = ctx.planeMasks;
    const bool draw = !kept || !kept->reuse;
    PlaneObjects po;
    if (draw) po = planeObjects(objs, ctx);
    std::vector<PlaneLayer> planes;
    for (size_t i = 0; i < layers.size(); ++i) {
        QImage &mask = kept ? kept->mask(i) : planeMaskBuffer(i, img.size());
        if (draw) planeMask(mask, po, layers[i], ctx, r);
        const uint32_t c = ctx.colours.planeColour(layers[i], ctx.darkenPlanes);
        planes.push_back({&mask, uint32_t(refRed(c)), uint32_t(refGreen(c)), uint32_t(refBlue(c)), toQRgb(c)});
    }
    compositePlanes(img, planes, toQRgb(ctx.colours[ColBackground]), r);
}

// Without anti-aliasing only the active layer's plane shows, painted straight on the picture.
void drawPlaneDirect(Canvas &cv, const ObjectRefs &objs, const DrawContext &ctx)
{
    const LayerState &ls = ctx.layers;
    const int layer = ls.activeLayer;
    const bool plane = ls.hasPlane(layer);
    const uint32_t planeColour = ctx.colours.planeColour(layer, ctx.darkenPlanes);
    const double g = std::round(2 / ctx.map.zoom);
    const QPointF a = ctx.map.map(-g, g), b = ctx.map.map(ctx.boardWidth + g, -double(ctx.boardHeight) - g);
    cv.setColour(toQRgb(plane ? planeColour : ctx.colours[ColBackground]));
    cv.fillPolygon({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}, false);
    if (!plane) return;
    const PlaneObjects po = planeObjects(objs, ctx);
    for (const TObjekt *o : po.gaps[size_t(layer)]) DrawClearance(cv, *o, ctx, ctx.colours[ColBackground]);
    cv.setColour(toQRgb(planeColour));
    drawSpokes(cv, po, layer, ctx);
}

void fillOutsideSurface(QImage &img, const DrawContext &ctx, const QRect &r)
{
    // The paint surface spans round(W·zoom + 1) × round(H·zoom + 1) pixels from the board's
    // top-left corner; the scroll box around it shows the contrast colour.
    const QPointF tl = ctx.map.map(ctx.map.mirrored ? ctx.boardWidth : 0, 0);
    const double sw = std::round(ctx.boardWidth * ctx.map.zoom + 1), sh = std::round(ctx.boardHeight * ctx.map.zoom + 1);
    const QRectF surface(tl.x(), tl.y(), sw, sh);
    if (surface.contains(QRectF(0, 0, img.width(), img.height()))) return;
    QPainter p(&img);
    QRegion outside(r);
    outside -= QRegion(surface.toAlignedRect());
    p.setClipRegion(outside);
    p.fillRect(img.rect(), QColor(toQRgb(ctx.contrast())));
}


// The photo view's minus composite: what the layer covers is taken away from the picture, by
// the layer's (premultiplied) colour, channel by channel, never below 0.
void subtractLayer(QImage &img, const QImage &layer, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *d = reinterpret_cast<QRgb *>(img.scanLine(y));
        const auto *s = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = s[x];
            if (qAlpha(c) == 0) continue;
            const QRgb o = d[x];
            d[x] = qRgba(std::max(0, qRed(o) - qRed(c)), std::max(0, qGreen(o) - qGreen(c)),
                         std::max(0, qBlue(o) - qBlue(c)), qAlpha(o));
        }
    }
}

// The photo view: the board as it comes from manufacturing, from the side `ctx.photo` names,
// with the photo colours in place of the user's table. Bottom to top: board (or plane of the
// side seen) with its gaps and spokes, the other side shining through, copper under the mask,
// exposed copper, silkscreen, outline, drill holes.
void drawPhotoArea(QImage &image, const ObjectRefs &objs, DrawContext ctx, const QRect &r)
{
    const PhotoSettings &ps = ctx.photo;
    const PhotoPalette pal = MakePhotoPalette(ps);
    ctx.colours = pal.table;
    ctx.showMarks = false;
    ctx.transparent = false;
    ctx.overrideColour.reset();
    ctx.editMode = DrawContext::ModeStandard;
    const int shown = PhotoShownCopper(ps), hidden = PhotoHiddenCopper(ps);
    const int shownSilk = PhotoShownSilk(ps), hiddenSilk = PhotoHiddenSilk(ps);
    const bool plane = ctx.layers.hasPlane(shown);

    {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, QColor(toQRgb(pal.substrate)));
    }
    ObjectRefs seeThrough, covered, coveredVias, exposed, silk, outline, drills;
    for (const TObjekt *o : objs) {
        if (!o->Drawable || (ctx.hidden && ctx.isHidden(*o))) continue;
        if ((o->Cutout && o->Kind != PAD && o->Kind != SMDPAD) || IsSolderMaskCutoutZone(*o)) continue;
        const bool via = IsVia(*o);
        if (via || o->Layer == shown) {
            if (HasOpenSolderMask(*o))
                exposed.push_back(o);
            else
                (via ? coveredVias : covered).push_back(o);
        } else if (ps.xray && (o->Layer == hidden || o->Layer == I1 || o->Layer == I2 ||
                               (ps.silkscreen && o->Layer == hiddenSilk))) {
            seeThrough.push_back(o);
        } else if (ps.silkscreen && o->Layer == shownSilk) {
            silk.push_back(o);
        } else if (o->Layer == O) {
            outline.push_back(o);
        }
        if (o->Kind == PAD && isCopperLayer(o->Layer)) drills.push_back(o);
    }
    auto drawIn = [&](Canvas &c, const ObjectRefs &list, uint32_t colour) {
        for (const TObjekt *o : list) DrawObjectInColour(c, *o, ctx, colour);
    };

    std::unique_ptr<Canvas> cv = MakeCanvas(image, ctx.antialias);
    cv->setClip(r);
    const QPointF a = ctx.map.map(0, 0), b = ctx.map.map(ctx.boardWidth, -double(ctx.boardHeight));
    cv->setColour(toQRgb(plane ? pal.copper : pal.substrate));
    cv->fillPolygon({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}, false);
    if (plane) {
        const PlaneObjects po = planeObjects(objs, ctx);
        for (const TObjekt *o : po.gaps[size_t(shown)])
            if (!ctx.isHidden(*o)) DrawClearance(*cv, *o, ctx, pal.substrate);
        cv->setColour(toQRgb(pal.copper));
        drawSpokes(*cv, po, shown, ctx);
    }
    if (!ctx.antialias) {
        drawIn(*cv, seeThrough, pal.seeThrough);
        drawIn(*cv, covered, pal.copper);
        drawIn(*cv, coveredVias, pal.copper);
    } else {
        drawIn(*cv, covered, pal.copper);
        if (!seeThrough.empty()) {
            cv->flush();
            QImage layer(image.size(), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            {
                std::unique_ptr<Canvas> lc = MakeCanvas(layer, true);
                lc->setClip(r);
                drawIn(*lc, seeThrough, pal.hidden);
            }
            subtractLayer(image, layer, r);
        }
        drawIn(*cv, coveredVias, pal.copper);
    }
    drawIn(*cv, exposed, pal.finish);
    drawIn(*cv, silk, pal.silkscreen);
    drawIn(*cv, outline, pal.outline);
    for (const TObjekt *o : drills) {
        if (o->SizeB <= 0) continue;
        const QPointF c = ctx.map.map(o->X, o->Y);
        const double rad = std::max(o->SizeB * ctx.map.zoom, 1.0);
        cv->setColour(qRgb(0, 0, 0));
        cv->fillDisc(c, rad);
        cv->setColour(qRgb(255, 255, 255));
        cv->fillDisc(c, rad - 1);
    }
    cv.reset();
    if (ctx.target == DrawTarget::MainView) fillOutsideSurface(image, ctx, r);
}

}  // namespace

uint32_t ObjectColour(const TObjekt &o, const DrawContext &ctx)
{
    if (ctx.overrideColour) return *ctx.overrideColour;
    if (ctx.selected(o)) return ctx.selectionColour();
    if (ctx.solderMaskView() && (HasOpenSolderMask(o) || IsSolderMaskCutoutZone(o))) return ctx.colours.layer(O);
    if (IsVia(o)) return ctx.colours[ColVia];
    return ctx.colours.layer(o.Layer);
}

void DrawObject(Canvas &cv, const TObjekt &o, const DrawContext &ctx)
{
    DrawShape(cv, ctx.map, o, styleFor(o, ctx, ObjectColour(o, ctx)));
}

void DrawObjectInColour(Canvas &cv, const TObjekt &o, const DrawContext &ctx, uint32_t colour, bool movePreview)
{
    ShapeStyle st = styleFor(o, ctx, colour);
    st.selected = false;
    st.movePreview = movePreview;
    st.maskHatchColour = colour;
    DrawShape(cv, ctx.map, o, st);
}

void DrawClearance(Canvas &cv, const TObjekt &o, const DrawContext &ctx, uint32_t colour)
{
    const bool cutout = o.Cutout && o.Kind != PAD && o.Kind != SMDPAD;
    if (!cutout && o.Clearance <= 0) return;
    ShapeStyle st;
    st.colour = colour;
    st.clearance = true;
    st.selected = ctx.selected(o);
    st.enlarge = cutout ? 0 : o.Clearance;
    DrawShape(cv, ctx.map, o, st);
}

bool DrawsAirWires(const DrawContext &ctx)
{
    return !ctx.photoView && !ctx.templateOnly && ctx.airWires && ctx.target != DrawTarget::Print;
}

void PaintObjects(Canvas &cv, const ObjectList &objects, const DrawContext &ctx)
{
    ObjectRefs objs;
    objs.reserve(objects.size());
    for (const auto &o : objects) objs.push_back(o.get());
    paintObjectRefs(cv, objs, ctx, nullptr);
    if (!ctx.photoView) DrawAirWires(cv, objects, ctx);
}

namespace {

// Everything DrawBoard paints, within the rectangle r of the image and nowhere else.
void drawArea(QImage &image, const Board &board, const DrawContext &whole, const QRect &r)
{
    DrawContext band = whole;
    band.paintRect = r;
    const DrawContext &ctx = band;
    const ObjectRefs objs = candidates(board.objects, r, ctx);
    if (ctx.photoView) {
        drawPhotoArea(image, objs, ctx, r);
        return;
    }
    // The anti-aliased planes lay the background themselves, in the same pass.
    const std::vector<int> planeLayers = ctx.antialias ? antialiasedPlaneLayers(ctx) : std::vector<int>();
    if (planeLayers.empty()) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(r, QColor(toQRgb(ctx.colours[ColBackground])));
    }
    std::unique_ptr<Canvas> cv = MakeCanvas(image, ctx.antialias);
    cv->setClip(r);
    if (!planeLayers.empty())
        drawPlanesAntialiased(image, objs, r, ctx, planeLayers);
    else if (!ctx.antialias)
        drawPlaneDirect(*cv, objs, ctx);
    if (ctx.templatePicture) DrawTemplate(*cv, ctx, r);
    if (!ctx.photoView && (ctx.target == DrawTarget::MainView || isPreview(ctx))) DrawGrid(image, ctx, r);
    if (ctx.templateOnly) {
        cv.reset();
        if (ctx.target == DrawTarget::MainView) fillOutsideSurface(image, ctx, r);
        return;
    }
    paintObjectRefs(*cv, objs, ctx, &image);
    if (ctx.target == DrawTarget::MainView) DrawPlaceMarkers(*cv, ctx);
    if (!ctx.antialias && ctx.target == DrawTarget::MainView && !ctx.photoView) DrawOriginMarker(*cv, ctx);
    if (DrawsAirWires(ctx)) DrawAirWires(*cv, board.objects, ctx);
    if (ctx.target == DrawTarget::MainView) DrawMillingOutlines(*cv, ctx);
    if (ctx.antialias && ctx.target == DrawTarget::MainView && !ctx.photoView) DrawOriginMarker(*cv, ctx);
    cv.reset();
    if (ctx.target == DrawTarget::MainView && !ctx.photoView) DrawHatchMarkers(image, ctx, r);
    if (ctx.target == DrawTarget::MainView) fillOutsideSurface(image, ctx, r);
}

// Horizontal bands, one per core (at most four): every band is a paint of its own rectangle,
// which draws exactly what a paint of the whole draws there. Small areas stay on one core.
int bandCount(const QRect &r, const DrawContext &ctx)
{
    if (ctx.threads == 1 || r.height() < 128 || qint64(r.width()) * r.height() < 200000) return 1;
    const int cores = ctx.threads > 0 ? ctx.threads : int(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 4);
}

// Threads kept between paints for the bands (and with them their plane-mask buffers and
// rasterisers). Ours alone, so that no other task can hold them while a paint waits; plain
// standard threads, so that the thread checker sees every hand-over.
class BandPool {
public:
    static BandPool &instance()
    {
        static BandPool *const pool = new BandPool;  // never destroyed: its threads wait to the end
        return *pool;
    }

    // Runs band(1) … band(n − 1) on the pool and band(0) here; returns when all are done.
    void run(int n, const std::function<void(int)> &band)
    {
        Batch batch;
        batch.left = n - 1;
        {
            std::lock_guard<std::mutex> lock(m_);
            for (int k = 1; k < n; ++k) queue_.push_back({&band, k, &batch});
            while (threads_ < n - 1) {
                std::thread([this] { work(); }).detach();
                ++threads_;
            }
        }
        wake_.notify_all();
        band(0);
        std::unique_lock<std::mutex> lock(batch.m);
        batch.done.wait(lock, [&] { return batch.left == 0; });
    }

private:
    struct Batch {
        std::mutex m;
        std::condition_variable done;
        int left = 0;
    };
    struct Task {
        const std::function<void(int)> *band;
        int k;
        Batch *batch;
    };

    void work()
    {
        for (;;) {
            Task t;
            {
                std::unique_lock<std::mutex> lock(m_);
                wake_.wait(lock, [&] { return !queue_.empty(); });
                t = queue_.front();
                queue_.pop_front();
            }
            (*t.band)(t.k);
            // Notified under the lock: the waiting paint cannot return (and drop the batch)
            // before this thread is done with it.
            std::lock_guard<std::mutex> lock(t.batch->m);
            --t.batch->left;
            t.batch->done.notify_one();
        }
    }

    std::mutex m_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    int threads_ = 0;
};

// Whether a pad's spokes or a cutout track's gap differ with the object's marks (the
// PlaneMasks bits), and how they are set.
uint8_t planeMarks(const TObjekt &o, const DrawContext &ctx)
{
    if (o.Kind == TRACK && o.Cutout) return ctx.selected(o) ? 1 : 0;
    if (o.isPadLike()) return ctx.highlighted(o) ? 2 : 0;
    return 0;
}

// Readies the view's kept plane masks for a paint of `r`: the context to paint with (without
// them where they do not apply: plain, photo view, other targets, no planes).
DrawContext withKeptMasks(const Board &board, const DrawContext &ctx, const QRect &r, QSize size)
{
    DrawContext c = ctx;
    PlaneMasks *kept = ctx.planeMasks;
    c.planeMasks = nullptr;
    if (!kept || !ctx.antialias || ctx.photoView || ctx.target != DrawTarget::MainView ||
        !(ctx.index && ctx.index->size() == board.objects.size()))
        return c;
    PlaneMasks::Key key;
    key.layers = antialiasedPlaneLayers(ctx);
    if (key.layers.empty()) return c;
    key.serial = board.serial();
    key.revision = board.revision();
    key.zoom = ctx.map.zoom;
    key.boardWidth = ctx.map.boardWidth;
    key.mirrored = ctx.map.mirrored;
    key.size = size;
    key.planeOn = ctx.layers.planeOn;
    key.hidden = ctx.hidden.get();
    key.showMarks = ctx.showMarks;
    key.singleColour = ctx.overrideColour.has_value();
    kept->begin(key, ctx.map.offsetX, ctx.map.offsetY);
    const ObjectRefs objs = candidates(board.objects, r, ctx);
    for (size_t i = 0; i < objs.size(); ++i) {
        prefetchAhead(objs, i);
        const TObjekt &o = *objs[i];
        if (!kept->marksChanged(o.Id, planeMarks(o, ctx))) continue;
        const QRect pixels = PaintPixels(o, ctx.map, 2);
        kept->redraw(pixels.isEmpty() ? QRect(QPoint(0, 0), size) : pixels);
    }
    kept->reuse = kept->covers(r);
    c.planeMasks = kept;
    return c;
}

void paintBands(QImage &image, const Board &board, const DrawContext &ctx, const QRect &r)
{
    const int n = bandCount(r, ctx);
    if (n == 1) {
        drawArea(image, board, ctx, r);
        return;
    }
    // Each band paints through an image of its own over the same pixels (a QImage has one
    // painter at a time); no band writes outside its rows.
    uchar *bits = image.bits();
    const int w = image.width(), h = image.height();
    const qsizetype bpl = image.bytesPerLine();
    auto band = [&](int k) {
        const int top = r.top() + r.height() * k / n, bottom = r.top() + r.height() * (k + 1) / n;
        QImage view(bits, w, h, bpl, QImage::Format_ARGB32_Premultiplied);
        drawArea(view, board, ctx, QRect(r.left(), top, r.width(), bottom - top));
    };
    std::vector<std::exception_ptr> failed(static_cast<size_t>(n));
    BandPool::instance().run(n, [&](int k) {
        try {
            band(k);
        } catch (...) {
            failed[size_t(k)] = std::current_exception();
        }
    });
    for (const std::exception_ptr &e : failed)
        if (e) std::rethrow_exception(e);
}

}  // namespace

void DrawBoard(QImage &image, const Board &board, const DrawContext &whole)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied) image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QRect r = paintRect(image, whole);
    if (r.isEmpty()) return;
    DrawContext ctx = withKeptMasks(board, whole, r, image.size());
    AirWireLines wires;
    if (!ctx.airWireLines && DrawsAirWires(ctx)) {
        wires = CollectAirWires(board.objects, ctx);
        ctx.airWireLines = &wires;
    }
    paintBands(image, board, ctx, r);
    if (ctx.planeMasks && !ctx.planeMasks->reuse) ctx.planeMasks->drawn(r);
}

bool DrawBoardVector(VectorCanvas &cv, const Board &board, const DrawContext &whole)
{
    if (whole.photoView) return false;
    const QRect r = cv.area().toAlignedRect();
    DrawContext band = whole;
    band.paintRect = r;
    band.planeMasks = nullptr;
    const DrawContext &ctx = band;
    const ObjectRefs objs = candidates(board.objects, r, ctx);
    cv.setClip(r);
    cv.setColour(toQRgb(ctx.colours[ColBackground]));
    cv.fillPolygon({QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.top()), QPointF(r.right() + 1, r.bottom() + 1),
                    QPointF(r.left(), r.bottom() + 1)},
                   false);
    // The planes as DrawBoard lays them: with anti-aliasing each one a mask of its own, bottom
    // to top (the gaps of one show those below); without, the active one straight on.
    const std::vector<int> planeLayers = ctx.antialias ? antialiasedPlaneLayers(ctx) : std::vector<int>();
    if (!planeLayers.empty()) {
        const PlaneObjects po = planeObjects(objs, ctx);
        for (int layer : planeLayers) {
            cv.beginMask();
            for (const TObjekt *o : po.gaps[size_t(layer)]) DrawClearance(cv, *o, ctx, 0);
            cv.setColour(qRgb(255, 255, 255));
            drawSpokes(cv, po, layer, ctx);
            cv.endMask(toQRgb(ctx.colours.planeColour(layer, ctx.darkenPlanes)));
        }
    } else if (!ctx.antialias) {
        drawPlaneDirect(cv, objs, ctx);
    }
    if (ctx.templatePicture) DrawTemplate(cv, ctx, r);
    if (ctx.templateOnly) return true;
    paintObjectRefs(cv, objs, ctx, nullptr);
    if (DrawsAirWires(ctx)) DrawAirWires(cv, board.objects, ctx);
    cv.flush();
    return true;
}

}  // namespace tracora
