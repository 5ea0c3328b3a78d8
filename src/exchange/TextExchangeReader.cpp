/*
 * Parses exchange text into new board objects. Reader::read cuts the bytes into statements that
 * end in ";", even when a statement runs over several lines. Statement turns each one into a
 * keyword and a map of fields, and a builder for that kind makes the object through newObject,
 * stamped with the open groups and the component number. Once the last statement is read, connect
 * links the pads named by PAD_ID/CONn, text strokes are built, every object is checked against the
 * board bounds, and ImportPadId is reset. Any failed check throws ReadError through fail, and
 * ImportTextBytes turns that into a message that names the statement.
 */
#include "exchange/TextExchange.h"

#include "base/Codec1252.h"
#include "base/Rounding.h"
#include "exchange/Texts.h"
#include "model/LayoutBounds.h"
#include "model/StrokeFont.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tracora {

using namespace exchangetexts;

namespace {

// Thrown by fail and caught only in ImportTextBytes, so a failed check at any depth ends the whole
// import.
struct ReadError {
    QString what;
};

[[noreturn]] void fail(const QString &what) { throw ReadError{what}; }

// One statement: its keyword and its fields (names upper-cased, first occurrence kept),
// split at the commas outside text values.
class Statement {
public:
    // The string_views in fields_, points_ and cons_ point into text_, so text_ must not change
    // once the split loop has run.
    explicit Statement(const std::string &raw)
    {
        // The keyword: before the first comma (or ";"), trimmed, upper case.
        size_t end = raw.find(',');
        // With neither a comma nor ";", end stays npos and the whole statement becomes the
        // keyword.
        if (end == std::string::npos) end = raw.find(';');
        keyword_ = upper(trim(raw.substr(0, end)));
        // Blanks outside text values and every tab go; names are case-blind.
        bool inText = false;
        // Each "|" toggles text mode, so blanks and case survive only between bars, and a text
        // value can never hold a "|". For example "track, width = 10;" becomes "TRACK,WIDTH=10;".
        for (char ch : raw) {
            if (ch == '|') inText = !inText;
            if (ch == '\t' || (!inText && ch == ' ')) continue;
            text_ += inText ? ch : char(std::toupper(static_cast<unsigned char>(ch)));
        }
        inText = false;
        size_t start = 0;
        bool first = true;
        // Runs to i == size so the last segment is flushed. That segment keeps the closing ";", as
        // in "WIDTH=10;", and parseInt ignores it because it reads only the leading digits.
        for (size_t i = 0; i <= text_.size(); ++i) {
            if (i < text_.size() && text_[i] == '|') inText = !inText;
            if (i < text_.size() && (inText || text_[i] != ',')) continue;
            // The first segment is the keyword, which is not a field.
            if (!first) field(std::string_view(text_).substr(start, i - start));
            first = false;
            start = i + 1;
        }
    }

    const std::string &keyword() const { return keyword_; }

    std::optional<std::string_view> value(std::string_view name) const
    {
        const auto it = fields_.find(name);
        if (it == fields_.end()) return std::nullopt;
        return it->second;
    }
    // Values of NAME0, NAME1, … up to the first missing index.
    std::vector<std::string_view> indexed(char prefix) const
    {
        // Stops at the first gap: with P0, P1 and P3, only P0 and P1 are returned.
        std::vector<std::string_view> out;
        // Any prefix other than 'P' reads the CON fields.
        const auto &m = prefix == 'P' ? points_ : cons_;
        for (size_t i = 0;; ++i) {
            const auto it = m.find(i);
            if (it == m.end()) break;
            if (out.size() >= kMaxTextExchangePoints) fail(kTextTooMuch.str());
            out.push_back(it->second);
        }
        return out;
    }

private:
    void field(std::string_view f)
    {
        const size_t eq = f.find('=');
        if (eq == std::string_view::npos) return;
        const std::string_view name = f.substr(0, eq), v = f.substr(eq + 1);
        // emplace ignores a name that is already present, so the first of duplicate fields wins.
        fields_.emplace(name, v);
        const auto numbered = [&](std::string_view prefix, std::map<size_t, std::string_view> &m) {
            if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return;
            size_t n = 0;
            const char *b = name.data() + prefix.size(), *e = name.data() + name.size();
            const auto [p, ec] = std::from_chars(b, e, n);
            // Takes only plain indices: "P0" and "P12" count, "P01" has a leading zero and "POS"
            // fails in from_chars, so neither is a point.
            if (ec == std::errc() && p == e && (name.size() == prefix.size() + 1 || *b != '0')) m.emplace(n, v);
        };
        numbered("P", points_);
        numbered("CON", cons_);
    }

    static std::string trim(const std::string &s)
    {
        const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    }
    static std::string upper(std::string s)
    {
        for (char &c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    std::string keyword_;
    std::string text_;
    std::unordered_map<std::string_view, std::string_view> fields_;
    std::map<size_t, std::string_view> points_, cons_;
};

// An integer: the first character after "=" and the digits after it.
std::optional<int64_t> parseInt(std::string_view v)
{
    if (v.empty()) return std::nullopt;
    size_t n = 1;
    while (n < v.size() && v[n] >= '0' && v[n] <= '9') ++n;
    std::string_view s = v.substr(0, n);
    // from_chars rejects a leading "+", so it is dropped here.
    if (s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.size() > 18) return std::nullopt;
    int64_t x = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return x;
}

// Carries state from one statement to the next: the open groups, the current component, the pad
// pairs waiting for connect, and the counters that enforce the limits. None of it is reset by
// read.
class Reader {
public:
    explicit Reader(const TextImportDefaults &d) : d_(d) {}

    // Where reading stopped: the statement's number and keyword.
    int number() const { return number_; }
    const QString &context() const { return context_; }

    ObjectList read(const QByteArray &bytes)
    {
        std::string current;
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            qsizetype nl = bytes.indexOf('\n', pos);
            if (nl < 0) nl = bytes.size();
            std::string l(bytes.constData() + pos, size_t(nl - pos));
            pos = nl + 1;
            while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.pop_back();
            // The lines of a statement are joined with no separator between them.
            current += l;
            if (!current.empty() && current.back() == ';') {
                statement(current);
                current.clear();
            }
        }
        // A final statement without ";" is still read.
        if (!current.empty()) statement(current);
        // Runs before the bounds check and before ImportPadId is cleared, because it finds pads by
        // that id.
        connect();
        // Strokes are built only after every statement is read, and they count against
        // kMaxTextExchangeStrokes.
        for (auto &o : objects_)
            if (o->Kind == TEXT) {
                GenerateStrokes(*o, false);
                strokes_ += o->Strokes.size();
                if (strokes_ > kMaxTextExchangeStrokes) fail(kTextTooMuch.str());
            }
        for (const auto &o : objects_)
            if (!ObjectWithinBounds(*o)) fail(kOutOfRange.str());
        // ImportPadId matters only while connect runs, so the returned objects carry -1.
        for (auto &o : objects_) o->ImportPadId = -1;
        return std::move(objects_);
    }

private:
    void statement(const std::string &raw)
    {
        // Counted and named before parsing, so an error message points at this statement.
        ++number_;
        const Statement s(raw);
        const std::string &k = s.keyword();
        context_ = QString::fromLatin1(k.c_str());
        TObjekt *made = nullptr;
        if (k == "PAD") made = pad(s);
        else if (k == "SMDPAD") made = smdPad(s);
        else if (k == "TRACK") made = track(s, false);
        else if (k == "ZONE") made = track(s, true);
        else if (k == "CIRCLE") made = circle(s);
        else if (k == "TEXT" || k == "ID_TEXT" || k == "VALUE_TEXT") made = textObject(s, k);
        else if (k == "GROUP") {
            // The count limit keeps group numbers at 1 or above: the first GROUP gets 99999 and
            // the 99999th gets 1.
            if (groupsMade_ >= kMaxTextExchangeGroups || int(open_.size()) >= kMaxTextExchangeGroupDepth)
                fail(kTextTooMuch.str());
            open_.push_back(100000 - ++groupsMade_);
        } else if (k == "END_GROUP") {
            if (open_.empty()) fail(kTextEndGroup.str());
            open_.pop_back();
        } else if (k == "BEGIN_COMPONENT") {
            // Component numbers run from 1 to 65535 so they fit uint16_t, and 0 stays free to mean
            // no component.
            if (componentCounter_ >= 65535) fail(kTextTooMuch.str());
            // Cleared so that a field this statement lacks does not carry over from the previous
            // component.
            component_ = {};
            if (auto v = s.value("COMMENT")) component_.comment = text(*v);
            if (auto v = s.value("USE_PICKPLACE")) component_.use = boolean(*v);
            if (auto v = s.value("PACKAGE")) component_.package = text(*v);
            component_.rotation = s.value("ROTATION") ? double(integer(s, "ROTATION", -kMaxPlaceRotation, kMaxPlaceRotation)) : 0.0;
            openComponent_ = uint16_t(++componentCounter_);
        } else if (k == "END_COMPONENT") {
            openComponent_ = 0;
        }
        if (made) {
            // Groups lists the innermost group first: with open_ {99999, 99998}, the object gets
            // {99998, 99999}.
            made->Groups.assign(open_.rbegin(), open_.rend());
            made->ComponentNo = openComponent_;
            made->Selected = 0;
            // When IsIdText accepts the object, it becomes the one that later takes the component
            // data.
            if (IsIdText(*made)) rememberedId_ = made;
        } else if (!openComponent_ && rememberedId_) {
            rememberedId_->Comment = component_.comment;
            rememberedId_->Package = component_.package;
            rememberedId_->UsePickPlace = component_.use ? 1 : 0;
            rememberedId_->PlaceRotation = component_.rotation;
        }
    }

    TObjekt &newObject()
    {
        // Checked before the object is added, so objects_ never grows past
        // kMaxTextExchangeObjects.
        if (objects_.size() >= kMaxTextExchangeObjects) fail(kTextTooMuch.str());
        objects_.push_back(std::make_unique<TObjekt>(NewObject()));
        return *objects_.back();
    }

    // The fields several kinds share; `drawn` kinds know CUTOUT and have the mask off by default.
    void common(TObjekt &o, const Statement &s, bool drawn, int32_t clearance)
    {
        o.Clearance = s.value("CLEAR") ? int32_t(integer(s, "CLEAR", 0, kMaxBoardValue)) : clearance;
        if (drawn) o.Cutout = flag(s, "CUTOUT", false);
        o.SolderMask = flag(s, "SOLDERMASK", !drawn);
        if (auto v = s.value("NAME")) o.Name = text(*v);
    }

    int layer(const Statement &s, int fallback)
    {
        // An explicit LAYER must lie in 1 to 7; only a missing LAYER takes the fallback.
        return s.value("LAYER") ? int(integer(s, "LAYER", 1, 7)) : fallback;
    }

    TObjekt *pad(const Statement &s)
    {
        const int layerId = layer(s, 1);
        const FPoint c = point(s, "POS");
        // POS, SIZE and DRILL are required, and FORM defaults to 1.
        const int form = s.value("FORM") ? int(integer(s, "FORM", 1, 9)) : 1;
        const int64_t size = integer(s, "SIZE", 1, kMaxBoardValue), drill = integer(s, "DRILL", 0, kMaxBoardValue);
        TObjekt &o = newObject();
        // SIZE and DRILL are diameters and are halved to radii: SIZE=1000 gives 500.
        InitPad(o, c, layerId, form, float(size / 2.0), float(drill / 2.0));
        common(o, s, false, kDefaultClearance);
        o.ThroughPad = flag(s, "VIA", false);
        thermal(o, s, true);
        // Rotation comes after InitPad and turns the pad about its own POS.
        rotate(o, s, c);
        padId(o, s);
        return &o;
    }

    TObjekt *smdPad(const Statement &s)
    {
        const int layerId = layer(s, 1);
        const FPoint c = point(s, "POS");
        const int64_t w = integer(s, "SIZE_X", 1, kMaxBoardValue), h = integer(s, "SIZE_Y", 1, kMaxBoardValue);
        TObjekt &o = newObject();
        InitSmdPad(o, c, layerId, float(w), float(h));
        common(o, s, false, kDefaultClearance);
        thermal(o, s, false);
        rotate(o, s, c);
        padId(o, s);
        return &o;
    }

    void thermal(TObjekt &o, const Statement &s, bool individual)
    {
        o.OptB = flag(s, "THERMAL", false);
        if (individual) o.OptA = flag(s, "THERMAL_TRACKS_INDIVIDUAL", false);
        // THERMAL_TRACKS accepts any int32 value.
        if (s.value("THERMAL_TRACKS")) o.ParamB = int32_t(integer(s, "THERMAL_TRACKS", INT32_MIN, INT32_MAX));
        if (s.value("THERMAL_TRACKS_WIDTH"))
            o.ParamC = int32_t(integer(s, "THERMAL_TRACKS_WIDTH", 0, kMaxSpokePercent));
    }

    void rotate(TObjekt &o, const Statement &s, FPoint c)
    {
        if (!s.value("ROTATION")) return;
        // The rotation is in hundredths of a degree, reduced to less than one full turn. For
        // example 45000 becomes 9000, which is 90°, and -9000 stays -90°. A result of 0 leaves the
        // pad as it is.
        const int64_t r = integer(s, "ROTATION", -36000000, 36000000) % 36000;
        if (r != 0) RotateAbout(o, c.x, c.y, double(r) / 100.0);
    }

    void padId(TObjekt &o, const Statement &s)
    {
        // A pad without PAD_ID can never be linked, and its CONn fields are not read.
        if (!s.value("PAD_ID")) return;
        const int64_t id = integer(s, "PAD_ID", INT32_MIN, INT32_MAX);
        o.ImportPadId = int32_t(id);
        for (std::string_view v : s.indexed('C')) {
            const std::optional<int64_t> to = parseInt(v);
            if (!to || *to < INT32_MIN || *to > INT32_MAX) fail(kTextBadValue.str().arg(QStringLiteral("CON")));
            pairs_.push_back({int32_t(id), int32_t(*to)});
        }
    }

    TObjekt *track(const Statement &s, bool zone)
    {
        // When LAYER or WIDTH is missing, TRACK and ZONE take the editor's active layer and track
        // width.
        const int layerId = layer(s, d_.activeLayer);
        const int32_t width = s.value("WIDTH") ? int32_t(integer(s, "WIDTH", 0, kMaxBoardValue)) : d_.trackWidth;
        std::vector<FPoint> pts;
        for (std::string_view v : s.indexed('P')) pts.push_back(parsePoint(v, "P"));
        // A running total over all objects, checked against kMaxTextExchangeAllPoints.
        allPoints_ += pts.size();
        if (allPoints_ > kMaxTextExchangeAllPoints) fail(kTextTooMuch.str());
        TObjekt &o = newObject();
        if (zone) {
            InitZone(o, width, layerId);
            common(o, s, true, d_.zoneClearance);
            o.SolderMaskCutout = flag(s, "SOLDERMASK_CUTOUT", false);
            o.OptB = flag(s, "HATCH", false);
            o.OptC = flag(s, "HATCH_AUTO", true);
            // HATCH_WIDTH defaults to the zone's WIDTH.
            o.ParamC = s.value("HATCH_WIDTH") ? int32_t(integer(s, "HATCH_WIDTH", 0, kMaxBoardValue)) : width;
        } else {
            InitTrack(o, width, layerId);
            common(o, s, true, kDefaultClearance);
            // Bit 1 marks a flat start and bit 2 a flat end, so both flags give 3.
            o.Form = uint8_t((flag(s, "FLATSTART", false) ? 1 : 0) | (flag(s, "FLATEND", false) ? 2 : 0));
        }
        o.Points = std::move(pts);
        return &o;
    }

    TObjekt *circle(const Statement &s)
    {
        const int layerId = layer(s, 1);
        const FPoint c = point(s, "CENTER");
        const int64_t r = integer(s, "RADIUS", 0, kMaxBoardValue), w = integer(s, "WIDTH", 0, kMaxBoardValue);
        TObjekt &o = newObject();
        // RADIUS is the middle of the ring: r=1000 with w=200 gives outer 1100 and inner 900. With
        // r=50 and w=200 the inner value is clamped to 0.
        const double outer = roundEven(double(r) + double(w) / 2), inner = std::max(0.0, roundEven(double(r) - double(w) / 2));
        InitCircle(o, c, layerId, float(outer), float(inner));
        common(o, s, true, kDefaultClearance);
        // When START or STOP is missing, the value set by InitCircle stays.
        if (s.value("START")) o.ParamB = int32_t(integer(s, "START", -kMaxArcAngle, kMaxArcAngle));
        if (s.value("STOP")) o.ParamA = int32_t(integer(s, "STOP", -kMaxArcAngle, kMaxArcAngle));
        o.OptA = flag(s, "FILL", false);
        return &o;
    }

    TObjekt *textObject(const Statement &s, const std::string &keyword)
    {
        const int layerId = layer(s, 1);
        const FPoint c = point(s, "POS");
        const int64_t height = integer(s, "HEIGHT", 1, kMaxBoardValue);
        // THICKNESS and STYLE must lie in 0 to 2 and default to 1.
        const int thickness = s.value("THICKNESS") ? int(integer(s, "THICKNESS", 0, 2)) : 1;
        const int style = s.value("STYLE") ? int(integer(s, "STYLE", 0, 2)) : 1;
        // The rotation is reduced below 360000, and a negative one is moved into range: -9000
        // becomes 351000.
        int32_t rotation = s.value("ROTATION") ? int32_t(integer(s, "ROTATION", -kMaxArcAngle, kMaxArcAngle) % 360000) : 0;
        if (rotation < 0) rotation += 360000;
        QString t;
        if (auto v = s.value("TEXT")) t = text(*v);
        TObjekt &o = newObject();
        InitText(o, c, t, layerId, float(height), thickness, style, flag(s, "MIRROR_HORZ", false),
                 flag(s, "MIRROR_VERT", false), rotation);
        common(o, s, true, kDefaultClearance);
        // Form is 1 for ID_TEXT, 2 for VALUE_TEXT and 0 for TEXT. Only the first two read VISIBLE,
        // which defaults to true.
        o.Form = keyword == "ID_TEXT" ? 1 : keyword == "VALUE_TEXT" ? 2 : 0;
        if (o.Form) o.OptA = flag(s, "VISIBLE", true);
        return &o;
    }

    // After the last statement: each (PAD_ID, CONi) pair joins the two pads both ways.
    void connect()
    {
        std::unordered_map<int32_t, TObjekt *> byId;
        for (auto &o : objects_)
            if (o->isPadLike() && o->ImportPadId != -1) byId[o->ImportPadId] = o.get();
        std::set<std::pair<const TObjekt *, const TObjekt *>> joined;
        const auto key = [](const TObjekt *a, const TObjekt *b) {
            // std::less gives pointers a total order, so key(a, b) equals key(b, a).
            return std::less<const TObjekt *>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
        };
        for (const auto &[from, to] : pairs_) {
            const auto a = byId.find(from), b = byId.find(to);
            if (a == byId.end() || b == byId.end() || a->second == b->second) continue;
            if (!joined.insert(key(a->second, b->second)).second) continue;
            a->second->Connections.push_back(b->second);
            b->second->Connections.push_back(a->second);
        }
    }

    // A missing, unparsable or out-of-range value fails with the field's name, so callers check
    // s.value first wherever a field is optional.
    int64_t integer(const Statement &s, std::string_view name, double lo, double hi)
    {
        const std::optional<std::string_view> v = s.value(name);
        const std::optional<int64_t> x = v ? parseInt(*v) : std::nullopt;
        if (!x || double(*x) < lo || double(*x) > hi)
            fail(kTextBadValue.str().arg(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        return *x;
    }

    static uint8_t flag(const Statement &s, std::string_view name, bool fallback)
    {
        const std::optional<std::string_view> v = s.value(name);
        if (!v) return fallback ? 1 : 0;
        return boolean(*v) ? 1 : 0;
    }
    // A value starting with T or t is true, as in "TRUE" or "t". Anything else is false, including
    // "YES" and an empty value.
    static bool boolean(std::string_view v) { return !v.empty() && (v.front() == 'T' || v.front() == 't'); }

    FPoint point(const Statement &s, std::string_view name)
    {
        const std::optional<std::string_view> v = s.value(name);
        if (!v) fail(kTextBadValue.str().arg(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        return parsePoint(*v, name);
    }

    // "x/y" with the y sign flipped: "100/200" gives (100, -200). A missing "/" or either part
    // beyond kMaxBoardValue fails.
    static FPoint parsePoint(std::string_view v, std::string_view name)
    {
        const size_t slash = v.find('/');
        const std::optional<int64_t> x = parseInt(v.substr(0, slash));
        const std::optional<int64_t> y = slash == std::string_view::npos ? std::nullopt : parseInt(v.substr(slash + 1));
        if (!x || !y || std::abs(double(*x)) > kMaxBoardValue || std::abs(double(*y)) > kMaxBoardValue)
            fail(kTextBadValue.str().arg(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        return {float(*x), float(-*y)};
    }

    // The characters between the opening "|" and the next one; empty without an opening "|".
    static QString text(std::string_view v)
    {
        if (v.empty() || v.front() != '|') return {};
        v.remove_prefix(1);
        const size_t end = v.find('|');
        if (end != std::string_view::npos) v = v.substr(0, end);
        return fromCp1252(v.data(), int(std::min<size_t>(v.size(), 255)));
    }

    struct ComponentData {
        QString comment, package;
        bool use = false;
        double rotation = 0;
    };

    // A reference, so the defaults must outlive the Reader, as they do in ImportTextBytes.
    const TextImportDefaults &d_;
    ObjectList objects_;
    std::vector<int32_t> open_;  // outermost first
    int groupsMade_ = 0;
    int componentCounter_ = 0;
    uint16_t openComponent_ = 0;
    ComponentData component_;
    // Points into objects_, which holds unique_ptrs and removes nothing during read, so the
    // pointer stays valid.
    TObjekt *rememberedId_ = nullptr;
    // Pairs of a pad's own PAD_ID and one CON target, collected until connect runs.
    std::vector<std::pair<int32_t, int32_t>> pairs_;
    size_t allPoints_ = 0, strokes_ = 0;
    int number_ = 0;
    QString context_;
};

}  // namespace

TextImportResult ImportTextBytes(const QByteArray &text, const TextImportDefaults &defaults)
{
    TextImportResult r;
    Reader reader(defaults);
    try {
        r.objects = reader.read(text);
    } catch (const ReadError &e) {
        // An error returns no objects at all. The message gives the statement's number and
        // keyword, followed by the reason.
        r.objects.clear();
        r.error = kTextStatement.str().arg(reader.number()).arg(reader.context()) + e.what;
    }
    return r;
}

TextImportResult ImportTextFile(const QString &path, const TextImportDefaults &defaults)
{
    TextImportResult r;
    QFile f(path);
    // The isFile check turns away directories and other non-files before open.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        r.error = kCannotRead.str();
        return r;
    }
    if (f.size() > kMaxTextExchangeBytes) {
        r.error = kTooLarge.str();
        return r;
    }
    // Reads at most one byte over the limit, so a file that grew after the size check is still
    // refused.
    const QByteArray bytes = f.read(kMaxTextExchangeBytes + 1);
    if (bytes.size() > kMaxTextExchangeBytes) {
        r.error = kTooLarge.str();
        return r;
    }
    return ImportTextBytes(bytes, defaults);
}


}  // namespace tracora
