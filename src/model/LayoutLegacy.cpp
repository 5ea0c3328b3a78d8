// Readers of the layout versions 0 to 4: old board records, integer object headers,
// two-pad vias and straight lines, converted into the current model.
#include "base/Language.h"
#include "model/LayoutBounds.h"
#include "model/LayoutReaderInternal.h"

#include <algorithm>
#include <unordered_map>

namespace tracora::layoutio {
namespace {

constexpr uint8_t kOldLine = 1;  // a straight line of old files, from (X, Y) to (SizeA, SizeB)

void swapCopperSides(uint8_t &layer)
{
    if (layer == C1) layer = C2;
    else if (layer == C2) layer = C1;
}

// Reads the board record of versions 3 and 4 field by field in file order, then moves the old
// units to the current ones: width and height times 100 with saturation (1000 becomes 100000),
// grid times 100, zoom divided by 100, origin divided by 10.
BoardRecord readRecordV34(ByteReader &r, int version)
{
    BoardRecord rec;
    r.skip(4);
    rec.Width = r.i32();
    rec.Height = r.i32();
    rec.PlaneOn = {};
    uint8_t planeC1 = r.u8(), planeC2 = r.u8();
    // Version 3 stores the two plane bytes in the opposite order, matching the C1/C2 exchange its
    // objects get in readObjectV34.
    if (version == 3) std::swap(planeC1, planeC2);
    rec.PlaneOn[0] = planeC1;
    rec.PlaneOn[2] = planeC2;
    rec.Grid = r.f64();
    rec.Zoom = r.f64();
    rec.ScrollX = r.i32();
    rec.ScrollY = r.i32();
    rec.ActiveLayer = r.i32();
    // All seven layers start visible; only version 4 stores the first four flags, and version 3
    // skips their bytes.
    rec.LayerVisible = {1, 1, 1, 1, 1, 1, 1};
    if (version == 4)
        for (int i = 0; i < 4; ++i) rec.LayerVisible[size_t(i)] = r.u8();
    else
        r.skip(4);
    rec.TemplateShown1 = r.u8();
    rec.TemplateShown2 = r.u8();
    rec.TemplateFile1 = ReadShortString(r, 200);
    rec.TemplateFile2 = ReadShortString(r, 200);
    rec.TemplateDpi1 = r.i32();
    rec.TemplateDpi2 = r.i32();
    rec.TemplateOffsetX1 = r.i32();
    rec.TemplateOffsetX2 = r.i32();
    rec.TemplateOffsetY1 = r.i32();
    rec.TemplateOffsetY2 = r.i32();
    rec.TemplateColour1 = r.u32();
    rec.TemplateColour2 = r.u32();
    rec.OriginX = version == 4 ? r.i32() : 0;
    rec.OriginY = version == 4 ? r.i32() : 0;
    rec.InnerLayers = 0;
    rec.Width = scaledInt(rec.Width, 100);
    rec.Height = scaledInt(rec.Height, 100);
    rec.Grid *= 100;
    rec.Zoom /= 100;
    rec.OriginX /= 10;
    rec.OriginY /= 10;
    return rec;
}

// Header of 75 bytes (version 4) or 74 bytes (version 3), integers in old units.
TObjekt readHeaderV34(ByteReader &r, int version)
{
    // Every field is read in file order even when dropped, so that the reader stays aligned with
    // the next object.
    TObjekt o = NewObject();
    o.Kind = r.u8();
    o.X = float(r.i32());
    o.Y = float(r.i32());
    o.SizeA = float(r.i32());
    o.SizeB = float(r.i32());
    o.ParamA = r.i32();
    r.u8();  // selected
    o.Layer = r.u8();
    o.Form = r.u8();
    QString legacyText;
    if (version == 4) {
        r.skip(4 + 2);
        o.ExportMark = r.u8();
        o.ParamB = r.i32();
        r.skip(4);
        o.Reserved1 = r.u8();
        o.OptA = r.u8();
        o.Clearance = r.i32();
        r.skip(4 + 4);
        o.Autorouted = r.u8();
        const uint8_t mirrorH = r.u8(), mirrorV = r.u8();
        // The mirror bytes are kept only for texts; for other kinds they are read and discarded.
        if (o.Kind == TEXT) {
            o.OptB = mirrorH;
            o.OptC = mirrorV;
        }
        o.Cutout = r.u8();
        r.skip(18);
    } else {
        legacyText = ReadShortString(r, 15);
        r.skip(4 + 2);
        o.ExportMark = r.u8();
        o.ParamB = r.i32();
        r.skip(4);
        o.Reserved1 = r.u8();
        o.OptA = r.u8();
        o.Clearance = r.i32();
        r.skip(4 + 4 + 5);
    }
    // oldUnitConversion clears Text, so the short string read above is assigned only after it;
    // false makes SolderMask follow whether the object is pad-like.
    oldUnitConversion(o, false);
    if (o.Kind == LEGACYTEXT) o.Text = legacyText;
    return o;
}

std::vector<FPoint> readIntPoints(ByteReader &r)
{
    // Each point takes two 32-bit integers, the 8 bytes per item given to count; coordinates are
    // scaled by 100 with saturation, so 12 becomes 1200.
    const int32_t n = r.count(8);
    std::vector<FPoint> pts(static_cast<size_t>(n));
    for (FPoint &p : pts) {
        p.x = scaledFloat(float(r.i32()), 100);
        p.y = scaledFloat(float(r.i32()), 100);
    }
    return pts;
}

// Fills fields that these old formats do not store, per kind; other kinds keep what was read.
void applyOldDefaults(TObjekt &o)
{
    switch (o.Kind) {
    case ZONE:
        o.OptB = 0;
        o.OptC = 1;
        o.ParamC = 60;
        break;
    case TRACK: o.Form = 0; break;
    case PAD:
        o.OptA = 0;
        applyThermalDefaults(o);
        break;
    case SMDPAD: applyThermalDefaults(o); break;
    case TEXT:
        o.Form = 0;
        o.OptA = 1;
        break;
    default: break;
    }
}

// Quarter turns 0 to 3 become thousandths of a degree (2 gives 180000); any other value gives 0.
int32_t textRotationFromOrientation(int32_t orientation)
{
    return orientation >= 0 && orientation <= 3 ? orientation * 90 * 1000 : 0;
}

}  // namespace

// The parts follow the header in this fixed order: text (version 4 only), group list, points of
// zones and tracks, strokes of texts, partner index of pads.
TObjekt readObjectV34(ByteReader &r, int version)
{
    TObjekt o = readHeaderV34(r, version);
    if (version == 4) o.Text = r.storedString();
    const int32_t groups = r.count(4);
    for (int32_t i = 0; i < groups; ++i) o.Groups.push_back(r.i32());
    if (o.Kind == ZONE || o.Kind == TRACK) o.Points = readIntPoints(r);
    if (o.Kind == TEXT) {
        // A text's ParamB held its orientation; it moves to ParamC as an angle and ParamB is
        // cleared.
        o.ParamC = textRotationFromOrientation(o.ParamB);
        o.ParamB = 0;
        const int32_t strokes = r.count(74 + 4);
        for (int32_t i = 0; i < strokes; ++i) {
            TObjekt s = readHeaderV34(r, version);
            s.Points = readIntPoints(r);
            if (version == 3) swapCopperSides(s.Layer);
            o.Strokes.push_back(std::move(s));
        }
    }
    // PartnerIndex names the other half of a two-pad via and is consumed by mergeTwoPadVias.
    if (o.Kind == PAD) o.PartnerIndex = r.i32();
    applyOldDefaults(o);
    if (version == 3) swapCopperSides(o.Layer);
    return o;
}

namespace {

// Old files stored a via as two pads, one per side, each naming the other. The first of
// a pair becomes a through pad and takes over the other's connections.
void mergeTwoPadVias(ObjectList &objects)
{
    const int32_t n = int32_t(objects.size());
    // ExportMark serves here as a mark for the pad that is absorbed, so any value read from the
    // file is cleared first.
    for (auto &o : objects) o->ExportMark = 0;
    for (int32_t i = 0; i < n; ++i) {
        TObjekt &o = *objects[size_t(i)];
        if (o.Kind != PAD) continue;
        o.ThroughPad = 0;
        const int32_t p = o.PartnerIndex;
        // A pad already marked is skipped, so of a mutual pair only the first claims the through
        // pad. Example: pads 3 and 7 name each other; at 3, pad 3 becomes through and 7 is marked;
        // at 7 the mark stops it.
        if (p < 0 || p >= n || p == i || o.ExportMark) continue;
        TObjekt &partner = *objects[size_t(p)];
        if (partner.Kind != PAD || partner.PartnerIndex != i) continue;
        o.ThroughPad = 1;
        partner.ExportMark = 1;
    }
    std::unordered_map<TObjekt *, TObjekt *> survivor;
    std::vector<const TObjekt *> doomed;
    for (auto &o : objects)
        if (o->Kind == PAD && o->ExportMark) {
            // The index is valid here, since a pad is marked only after its partner was checked to
            // name it back.
            TObjekt *keep = objects[size_t(o->PartnerIndex)].get();
            survivor.emplace(o.get(), keep);
            doomed.push_back(o.get());
            keep->Connections.insert(keep->Connections.end(), o->Connections.begin(), o->Connections.end());
        }
    auto redirect = [&](TObjekt *&ref) {
        if (const auto it = survivor.find(ref); it != survivor.end()) ref = it->second;
    };
    // References are redirected before the absorbed pads are deleted, so nothing is left pointing
    // at a deleted object.
    for (auto &o : objects) {
        for (TObjekt *&c : o->Connections) redirect(c);
        redirect(o->RouteStart);
        redirect(o->RouteEnd);
    }
    DeleteObjects(objects, doomed);
    // Both fields held only temporary values for this merge and are reset for every object.
    for (auto &o : objects) {
        o->ExportMark = 0;
        o->PartnerIndex = -1;
    }
    RepairBoardReferences(objects);
}

void rebuildPadsAndLines(ObjectList &objects)
{
    for (auto &p : objects) {
        TObjekt &o = *p;
        if (o.Kind == SMDPAD) {
            // An SMD pad becomes the four corners of its rectangle around X, Y. Example: centre 0,
            // 0 with sizes 200 by 100 gives (-100, 50), (100, 50), (100, -50), (-100, -50).
            const double x = o.X, y = o.Y, w2 = o.SizeA / 2.0, h2 = o.SizeB / 2.0;
            o.Points = {{float(x - w2), float(y + h2)}, {float(x + w2), float(y + h2)},
                        {float(x + w2), float(y - h2)}, {float(x - w2), float(y - h2)}};
        } else if (o.Kind == PAD) {
            o.Points = PadKeyPoints(o.X, o.Y, o.SizeA, o.Form, 0);
        } else if (o.Kind == kOldLine) {
            // An old line is replaced by a new track that keeps only width, layer, clearance,
            // component number and groups; its end points come from X, Y and SizeA, SizeB.
            TObjekt t = NewObject();
            InitTrack(t, o.ParamA, o.Layer);
            t.Clearance = o.Clearance;
            t.ComponentNo = o.ComponentNo;
            t.Groups = o.Groups;
            t.Points = {{o.X, o.Y}, {o.SizeA, o.SizeB}};
            o = std::move(t);
        }
    }
}

// Version 1 kept groups as component numbers and has no group lists of its own: every
// number shared by two or more objects becomes one new group, and the numbers are cleared.
void componentNumbersToGroups(ObjectList &objects)
{
    std::unordered_map<uint16_t, std::vector<TObjekt *>> members;
    std::vector<uint16_t> order;
    for (auto &o : objects)
        if (o->ComponentNo) {
            auto &m = members[o->ComponentNo];
            // The order of first appearance fixes the group numbers, so they follow the list
            // order.
            if (m.empty()) order.push_back(o->ComponentNo);
            m.push_back(o.get());
            // The number is cleared on every object, including those left alone in their
            // component.
            o->ComponentNo = 0;
        }
    // Example: component numbers 5, 9, 5 in that order give group 1 to both objects of 5; 9 has
    // one member and gets no group.
    int32_t number = 0;
    for (uint16_t c : order) {
        const auto &m = members[c];
        if (m.size() < 2) continue;
        ++number;
        for (TObjekt *o : m) o->Groups.push_back(number);
    }
}

}  // namespace

void finishOldObjects(ObjectList &objects, int version)
{
    // The via merge runs before anything else, while PartnerIndex still holds the indices read; it
    // resets them afterwards.
    if (version == 3 || version == 4) mergeTwoPadVias(objects);
    if (version == 1) componentNumbersToGroups(objects);
    rebuildPadsAndLines(objects);
    applyCircleAngleRule(objects);
    CleanBoard(objects);
}

std::unique_ptr<Board> readBoardV34(ByteReader &r, int version)
{
    auto b = std::make_unique<Board>();
    b->name = ReadShortString(r, 30).trimmed();
    b->record = readRecordV34(r, version);
    // The object count is given the smallest size one object can take in this version.
    const int32_t m = r.count(version == 4 ? 75 + 8 : 74 + 4);
    b->objects.reserve(size_t(m));
    for (int32_t i = 0; i < m; ++i) b->add(readObjectV34(r, version));
    // Connections and route references name list positions, so they are read only once every
    // object is in the list.
    readConnectionLists(r, b->objects, version);
    if (version == 4) readRouteReferences(r, b->objects);
    finishOldObjects(b->objects, version);
    return b;
}

TObjekt readObjectV012(ByteReader &r, int version)
{
    TObjekt o = NewObject();
    o.Kind = r.u8();
    // The 16-bit fields are signed: reading as u16 and casting to int16_t turns 0xFFFF into -1.
    o.X = float(int16_t(r.u16()));
    o.Y = float(int16_t(r.u16()));
    o.SizeA = float(int16_t(r.u16()));
    o.SizeB = float(int16_t(r.u16()));
    o.ParamA = int16_t(r.u16());
    r.u8();  // selected
    o.Layer = r.u8();
    o.Form = r.u8();
    const QString legacyText = ReadShortString(r, 15);
    r.skip(4);
    o.ComponentNo = r.u16();
    o.ExportMark = r.u8();
    o.ParamB = int16_t(r.u16());
    r.skip(4);
    o.Reserved1 = r.u8();
    r.skip(5);
    oldUnitConversion(o, false);
    if (o.Kind == LEGACYTEXT) o.Text = legacyText;
    if (version == 2) {
        const int groups = r.u16();
        // The count is checked against the remaining bytes (2 per group) before any is read.
        if (qsizetype(groups) * 2 > r.remaining()) throw FormatError("group count larger than the data");
        for (int g = 0; g < groups; ++g) o.Groups.push_back(r.u16());
    }
    if (o.Kind == ZONE || o.Kind == TRACK) {
        const int n = r.u16();
        // Each point takes 4 bytes; the check rejects a count the data cannot hold.
        if (qsizetype(n) * 4 > r.remaining()) throw FormatError("point count larger than the data");
        for (int k = 0; k < n; ++k) {
            const float x = float(int16_t(r.u16())) * 100;
            const float y = float(int16_t(r.u16())) * 100;
            o.Points.push_back({x, y});
        }
    }
    if (o.Kind == CIRCLE) {
        o.ParamA = o.ParamB = 0;
        o.OptA = 0;
    }
    applyOldDefaults(o);
    o.Clearance = kDefaultClearance;
    o.ThroughPad = 0;
    // Every object of versions 0 to 2 has its copper sides exchanged.
    swapCopperSides(o.Layer);
    return o;
}

std::unique_ptr<Board> readBoardV012(ByteReader &r, int version)
{
    auto b = std::make_unique<Board>();
    b->name = DefaultBoardName();
    b->record.Width = scaledInt(r.i32(), 100);
    b->record.Height = scaledInt(r.i32(), 100);
    b->record.OriginX = 0;
    b->record.OriginY = 0;
    // A size clamped on scaling is no size any board has, and its negation would overflow.
    if (!RecordWithinBounds(b->record)) throw OutOfBoundsError("board size out of bounds");
    b->record.OriginY = -b->record.Height;
    const int m = r.u16();
    // Version 2 objects carry an extra 2-byte group count after the 49-byte header.
    const int headerSize = version == 2 ? 49 + 2 : 49;
    if (qsizetype(m) * headerSize > r.remaining()) throw FormatError("object count larger than the data");
    for (int i = 0; i < m; ++i) b->add(readObjectV012(r, version));
    finishOldObjects(b->objects, version);
    return b;
}

}  // namespace tracora::layoutio
