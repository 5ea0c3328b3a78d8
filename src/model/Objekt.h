#pragma once
#include "model/ObjectId.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace tracora {

enum ObjectKind : uint8_t {
    PAD = 2,
    LEGACYTEXT = 3,  // exists only while an old layout file is being read
    ZONE = 4,
    CIRCLE = 5,
    TRACK = 6,
    TEXT = 7,
    SMDPAD = 8,
};

enum LayerId : uint8_t { C1 = 1, S1 = 2, C2 = 3, S2 = 4, I1 = 5, I2 = 6, O = 7 };

inline bool isCopperLayer(int layer) { return layer == C1 || layer == C2 || layer == I1 || layer == I2; }
// The place of a copper layer in per-layer tables (a pad's spoke bytes, plane flags):
// 0..3 for C1, C2, I1, I2; -1 for any other layer.
int CopperSlot(int layer);

// Board units: 0.1 µm.
constexpr int kUnitsPerMm = 10000;
constexpr int kUnitsPerMil = 254;
constexpr int32_t kDefaultClearance = 4000;
constexpr uint32_t kThermalMagic = 123456789;
constexpr int kHeaderSize = 77;

struct FPoint {
    float x = 0;
    float y = 0;
    bool operator==(const FPoint &) const = default;
};

struct DRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One drawn item of a board. Copying a TObjekt copies its owned lists deeply (points,
// groups, strokes) and keeps its references (connections, route pads) as they are.
struct TObjekt {
    // The 77-byte stored header, in stored order.
    uint8_t Kind = 0;
    float X = 0, Y = 0;
    float SizeA = 0, SizeB = 0;
    int32_t ParamA = 0;
    uint8_t Selected = 0;
    uint8_t Layer = 0;
    uint8_t Form = 0;
    std::vector<FPoint> Points;
    uint16_t ComponentNo = 0;
    uint8_t ExportMark = 0;
    int32_t ParamB = 0;
    std::vector<int32_t> Groups;
    uint8_t Reserved1 = 0;
    uint8_t OptA = 0;
    int32_t Clearance = kDefaultClearance;
    std::vector<TObjekt *> Connections;  // not owned
    uint8_t Autorouted = 0;
    uint8_t OptB = 0;
    uint8_t OptC = 0;
    uint8_t Cutout = 0;
    int32_t ParamC = 0;
    uint8_t ThroughPad = 0;
    uint8_t SolderMask = 0;
    uint32_t ThermalMagic = 0;
    uint8_t SolderMaskCutout = 0;

    // Run-time fields.
    ObjectId Id = NewObjectId();  // kept by copies; see ObjectId.h
    uint8_t Closed = 1;
    int32_t PartnerIndex = -1;
    uint8_t Highlight = 0;
    uint8_t CopyMark = 0;
    TObjekt *RouteStart = nullptr;  // not owned
    TObjekt *RouteEnd = nullptr;    // not owned
    std::vector<TObjekt> Strokes;   // TEXT: TRACK strokes of the vector font
    QString Text;
    QString Name;
    float PlaceOffsetX = 0, PlaceOffsetY = 0;
    uint8_t PlaceCentre = 0;
    double PlaceRotation = 0;
    QString Package;
    QString Comment;
    uint8_t UsePickPlace = 0;
    std::vector<TObjekt *> DrcNeighbours;
    uint8_t DrcFlag = 0;
    int32_t ImportPadId = -1;
    uint8_t ViaMark = 0;
    uint8_t Drawable = 1;
    DRect DrcBounds;

    bool hasPointList() const { return Kind == PAD || Kind == ZONE || Kind == TRACK || Kind == SMDPAD; }
    bool isPadLike() const { return Kind == PAD || Kind == SMDPAD; }
};

// Life cycle and initialisers.
TObjekt NewObject();
void InitTrack(TObjekt &o, int32_t width, int layer);
void InitZone(TObjekt &o, int32_t width, int layer);
void InitPad(TObjekt &o, FPoint centre, int layer, int form, float outerRadius, float drillRadius);
void InitSmdPad(TObjekt &o, FPoint centre, int layer, float width, float height);
void InitCircle(TObjekt &o, FPoint centre, int layer, float outerRadius, float innerRadius);
void InitText(TObjekt &o, FPoint pos, const QString &text, int layer, float height, int strokeClass,
              int style, bool mirrorH, bool mirrorV, int32_t rotation);
inline void AddPoint(TObjekt &o, FPoint p) { o.Points.push_back(p); }
inline void AddGroup(TObjekt &o, int32_t g) { o.Groups.push_back(g); }

// Deep copy: header, strings, points, strokes, groups, component data; the same
// connection and route references; Highlight cleared on the target, CopyMark set on the source.
void CopyObject(TObjekt &source, TObjekt &target);

// Re-points the references held by copies[first...] to the copies of marked sources
// (the k-th source with CopyMark set corresponds to copies[first + k]); references to
// objects that were not copied are dropped. Clears the sources' CopyMark afterwards.
void RemapCopies(const std::vector<TObjekt *> &sources, const std::vector<TObjekt *> &copies, size_t first);

// Geometry operations.
void MoveBy(TObjekt &o, double dx, double dy);
void RotateAbout(TObjekt &o, double cx, double cy, double angleDeg);
// A point turned clockwise on screen about (cx, cy), exact for quarter turns.
FPoint RotatePoint(FPoint p, double cx, double cy, double angleDeg);
void MirrorX(TObjekt &o, double cx);
void MirrorY(TObjekt &o, double cy);
int NodeHit(const TObjekt &o, FPoint p, double zoom);
FPoint GetCentre(const TObjekt &o);
DRect GetBounds(const TObjekt &o);
double PadRotation(const TObjekt &o);
double SmdRotation(const TObjekt &o);
void SetPadForm(TObjekt &o, int form, double enlargement);
void SetSmdSize(TObjekt &o, double width, double height);
void Grow(TObjekt &o, int32_t d);
void Shrink(TObjekt &o, int32_t d);
void Sanitise(TObjekt &o);

// Pad outline key points for a form, before rotation.
std::vector<FPoint> PadKeyPoints(double x, double y, double r, int form, double enlargement);
// Direction of a vector, clockwise on screen from +x, in [0, 2π).
double VectorDirection(double dx, double dy);
// Spoke-mask byte remapped for a mirror: form 7 swaps 2↔8, 3↔7, 4↔6, other forms 1↔5, 2↔4, 6↔8.
uint8_t MirrorSpokeByte(uint8_t b, int form);

// Predicates.
bool IsThroughPad(const TObjekt &o);
bool IsBareHole(const TObjekt &o);
bool HasMaskOpening(const TObjekt &o);
inline bool IsIdText(const TObjekt &o) { return o.Kind == TEXT && (o.Form & 1); }
inline bool IsValueText(const TObjekt &o) { return o.Kind == TEXT && (o.Form & 2); }
inline bool IsHiddenText(const TObjekt &o) { return (IsIdText(o) || IsValueText(o)) && o.OptA == 0; }
bool CountsPlusOne(const TObjekt &o);

uint8_t ThermalSpokes(const TObjekt &o, int layer);
void SetThermalSpokes(TObjekt &o, int layer, uint8_t spokes);
bool HasSpoke(const TObjekt &o, int n, int layer);

}  // namespace tracora
