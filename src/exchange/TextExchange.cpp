/*
 * Converts board objects to and from a line-based text exchange format. Writer walks the list in
 * three passes (loose objects, grouped objects, then component members) and emits one
 * semicolon-terminated statement per object, indented inside GROUP and component blocks, with text
 * in Windows-1252 between bars and y negated. Reader gathers lines into statements, splits each
 * into fields through Statement, builds objects with every value range-checked, tracks open groups
 * and the current component, and links pads through PAD_ID/CON pairs at the end. Any reading error
 * throws ReadError, which ImportTextBytes turns into a message naming the statement.
 */
#include "exchange/TextExchange.h"

#include "base/Codec1252.h"
#include "base/Rounding.h"
#include "exchange/Texts.h"
#include "model/LayoutBounds.h"
#include "model/StrokeFont.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <set>

namespace tracora {

using namespace exchangetexts;

namespace {

// ---------------------------------------------------------------- writing

class Writer {
public:
    // marked_ starts as the set to write, and each writeObject clears its entry, so an object
    // reached again through a group or a component is written only once. components_ lists the
    // members of each component and outermost_ those of each outermost group, both in board order.
    Writer(const ObjectList &objects, bool onlySelected) : objects_(objects), marked_(objects.size())
    {
        for (size_t i = 0; i < objects.size(); ++i) {
            const TObjekt &o = *objects[i];
            marked_[i] = !onlySelected || o.Selected;
            index_[&o] = int(i);
            if (o.ComponentNo) components_[o.ComponentNo].push_back(i);
            if (!o.Groups.empty()) outermost_[o.Groups.back()].push_back(i);
        }
    }

    QByteArray run()
    {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (marked_[i] && objects_[i]->ComponentNo == 0 && objects_[i]->Groups.empty()) writeObject(i);
        for (size_t i = 0; i < objects_.size(); ++i)
            if (marked_[i] && !objects_[i]->Groups.empty()) {
                const int32_t g = objects_[i]->Groups.back();
                writeGroup(outermost_[g], 1);
            }
        // Third pass: the first marked member writes its component's remaining marked members and
        // unmarks them, so each component block is written once.
        for (size_t i = 0; i < objects_.size(); ++i)
            if (marked_[i] && objects_[i]->ComponentNo) writeComponent(objects_[i]->ComponentNo);
        return out_;
    }

private:
    // A group block: `members` are the objects whose outermost `depth` group numbers are this
    // group's path, in board order.
    void writeGroup(const std::vector<size_t> &members, size_t depth)
    {
        line("GROUP;");
        ++level_;
        for (size_t i : members) {
            if (!marked_[i]) continue;
            const TObjekt &o = *objects_[i];
            if (o.Groups.size() > depth) {
                // Groups holds the innermost group first and the outermost last, so index
                // size-1-depth is the group one level inside the current path; Groups {7, 3, 9} at
                // depth 1 gives group 3.
                const int32_t inner = o.Groups[o.Groups.size() - 1 - depth];
                std::vector<size_t> sub;
                for (size_t j : members) {
                    const TObjekt &m = *objects_[j];
                    // The subgroup collects every member that shares that next group, marked or
                    // not; the recursive call skips the unmarked ones.
                    if (m.Groups.size() > depth && m.Groups[m.Groups.size() - 1 - depth] == inner) sub.push_back(j);
                }
                writeGroup(sub, depth + 1);
            } else if (o.ComponentNo) {
                // A member of a component that is in no deeper group brings its whole component
                // into this group block.
                writeComponent(o.ComponentNo);
            } else {
                writeObject(i);
            }
        }
        --level_;
        line("END_GROUP;");
    }

    void writeComponent(uint16_t c)
    {
        const std::vector<size_t> &members = components_[c];
        const TObjekt *id = nullptr;
        // The component's last ID text supplies the header's comment and pick-and-place fields;
        // without one the header is bare.
        for (size_t i : members)
            if (IsIdText(*objects_[i])) id = objects_[i].get();
        std::string s = "BEGIN_COMPONENT";
        if (id && !id->Comment.isEmpty()) s += ",COMMENT=" + text(id->Comment);
        if (id && id->UsePickPlace) {
            s += ",USE_PICKPLACE=true";
            if (!id->Package.isEmpty()) s += ",PACKAGE=" + text(id->Package);
            const int32_t r = roundToInt(id->PlaceRotation);
            if (r != 0) s += ",ROTATION=" + std::to_string(r);
        }
        line(s + ";");
        ++level_;
        for (size_t i : members)
            if (marked_[i]) writeObject(i);
        --level_;
        line("END_COMPONENT;");
    }

    void writeObject(size_t i)
    {
        marked_[i] = false;
        const TObjekt &o = *objects_[i];
        std::string s;
        switch (o.Kind) {
        case PAD: s = pad(o); break;
        case SMDPAD: s = smdPad(o); break;
        case TRACK: s = track(o); break;
        case ZONE: s = zone(o); break;
        case CIRCLE: s = circle(o); break;
        case TEXT: s = textObject(o); break;
        // Kinds not listed here write only an empty line, but they are still unmarked.
        default: out_ += "\r\n"; return;
        }
        if (!o.Name.isEmpty()) s += ",NAME=" + text(o.Name);
        line(s + ";");
    }

    std::string pad(const TObjekt &o)
    {
        std::string s = "PAD";
        common(s, o, false);
        s += ",POS=" + point(o.X, o.Y);
        s += ",FORM=" + std::to_string(o.Form);
        // The reader passes half of SIZE and DRILL to InitPad, so the stored values are doubled
        // here.
        s += ",SIZE=" + std::to_string(roundToInt(2.0 * o.SizeA));
        s += ",DRILL=" + std::to_string(roundToInt(2.0 * o.SizeB));
        if (o.ThroughPad) s += ",VIA=true";
        // Rotation is written in hundredths of a degree, so 45.5° writes 4550; the reader reduces
        // it modulo 36000 and divides by 100.
        const int32_t r = roundToInt(PadRotation(o) * 100.0);
        if (r != 0) s += ",ROTATION=" + std::to_string(r);
        if (o.OptB) {
            s += ",THERMAL=true";
            s += std::string(",THERMAL_TRACKS_INDIVIDUAL=") + (o.OptA ? "true" : "false");
            s += ",THERMAL_TRACKS=" + std::to_string(o.ParamB) + ",THERMAL_TRACKS_WIDTH=" + std::to_string(o.ParamC);
        }
        connections(s, o);
        return s;
    }

    std::string smdPad(const TObjekt &o)
    {
        std::string s = "SMDPAD";
        common(s, o, false);
        // SMD pads are placed by the centre that GetCentre derives.
        const FPoint c = GetCentre(o);
        s += ",POS=" + point(c.x, c.y);
        s += ",SIZE_X=" + std::to_string(roundToInt(o.SizeA)) + ",SIZE_Y=" + std::to_string(roundToInt(o.SizeB));
        const int32_t r = roundToInt(SmdRotation(o) * 100.0);
        if (r != 0) s += ",ROTATION=" + std::to_string(r);
        if (o.OptB)
            s += ",THERMAL=true,THERMAL_TRACKS=" + std::to_string(o.ParamB) +
                 ",THERMAL_TRACKS_WIDTH=" + std::to_string(o.ParamC);
        connections(s, o);
        return s;
    }

    std::string track(const TObjekt &o)
    {
        std::string s = "TRACK";
        common(s, o, true);
        s += ",WIDTH=" + std::to_string(o.ParamA);
        if (o.Form & 1) s += ",FLATSTART=true";
        if (o.Form & 2) s += ",FLATEND=true";
        points(s, o);
        return s;
    }

    std::string zone(const TObjekt &o)
    {
        std::string s = "ZONE";
        common(s, o, true);
        s += ",WIDTH=" + std::to_string(o.ParamA);
        if (o.SolderMaskCutout) s += ",SOLDERMASK_CUTOUT=true";
        if (o.OptB) s += ",HATCH=true";
        if (!o.OptC) s += ",HATCH_AUTO=false";
        if (o.OptB && !o.OptC) s += ",HATCH_WIDTH=" + std::to_string(o.ParamC);
        points(s, o);
        return s;
    }

    std::string circle(const TObjekt &o)
    {
        std::string s = "CIRCLE";
        common(s, o, true);
        const double outer = o.SizeA, inner = o.SizeB;
        s += ",CENTER=" + point(o.X, o.Y);
        // SizeA and SizeB are used as outer and inner radius, so RADIUS is their mid-line and
        // WIDTH their difference. Outer 60 and inner 40 give RADIUS=50 and WIDTH=20, and the
        // reader rebuilds 50±10.
        s += ",RADIUS=" + std::to_string(roundToInt(outer - (outer - inner) / 2));
        s += ",WIDTH=" + std::to_string(roundToInt(outer - inner));
        if (o.ParamB != 0) s += ",START=" + std::to_string(o.ParamB);
        if (o.ParamA != 0) s += ",STOP=" + std::to_string(o.ParamA);
        if (o.OptA) s += ",FILL=true";
        return s;
    }

    std::string textObject(const TObjekt &o)
    {
        std::string s = IsIdText(o) ? "ID_TEXT" : IsValueText(o) ? "VALUE_TEXT" : "TEXT";
        if (IsHiddenText(o)) s += ",VISIBLE=false";
        common(s, o, true);
        s += ",POS=" + point(o.X, o.Y);
        s += ",HEIGHT=" + std::to_string(roundToInt(o.SizeA));
        const int32_t thickness = roundToInt(o.SizeB);
        // Thickness and style are left out when they are 1, which is the reader's default.
        if (thickness != 1) s += ",THICKNESS=" + std::to_string(thickness);
        if (o.ParamA != 1) s += ",STYLE=" + std::to_string(o.ParamA);
        if (o.OptB) s += ",MIRROR_HORZ=true";
        if (o.OptC) s += ",MIRROR_VERT=true";
        if (o.ParamC != 0) s += ",ROTATION=" + std::to_string(o.ParamC);
        s += ",TEXT=" + text(o.Text);
        return s;
    }

    // LAYER, CLEAR, CUTOUT (`drawn` kinds) and SOLDERMASK.
    static void common(std::string &s, const TObjekt &o, bool drawn)
    {
        s += ",LAYER=" + std::to_string(o.Layer);
        // Each field is written only when it differs from the reader's default: pads default to
        // mask on, drawn kinds to mask off and no cutout.
        if (o.Clearance != kDefaultClearance) s += ",CLEAR=" + std::to_string(o.Clearance);
        if (drawn && o.Cutout) s += ",CUTOUT=true";
        if (!drawn && !o.SolderMask) s += ",SOLDERMASK=false";
        if (drawn && o.SolderMask) s += ",SOLDERMASK=true";
    }

    void connections(std::string &s, const TObjekt &o)
    {
        if (o.Connections.empty()) return;
        // PAD_ID is the object's index in the whole list, not among the written ones. A connection
        // to an object outside the list writes -1, which the reader matches to no pad.
        s += ",PAD_ID=" + std::to_string(index_[&o]);
        int n = 0;
        for (const TObjekt *c : o.Connections) {
            const auto it = index_.find(c);
            s += ",CON" + std::to_string(n++) + "=" + std::to_string(it == index_.end() ? -1 : it->second);
        }
    }

    static void points(std::string &s, const TObjekt &o)
    {
        for (size_t i = 0; i < o.Points.size(); ++i)
            s += ",P" + std::to_string(i) + "=" + point(o.Points[i].x, o.Points[i].y);
    }

    static std::string point(double x, double y)
    {
        // y is negated here and negated back in parsePoint.
        return std::to_string(roundToInt(x)) + "/" + std::to_string(roundToInt(-y));
    }

    // "|" + text + "|": a "|" inside becomes "!", line breaks become blanks.
    static std::string text(const QString &t)
    {
        QString v = t;
        v.replace(u'|', u'!').replace(u'\r', u' ').replace(u'\n', u' ');
        const QByteArray b = toCp1252(v);
        return "|" + std::string(b.constData(), size_t(b.size())) + "|";
    }

    void line(const std::string &s)
    {
        // Three blanks for each open block.
        out_.append(QByteArray(3 * level_, ' '));
        out_.append(s.data(), qsizetype(s.size()));
        out_.append("\r\n");
    }

    const ObjectList &objects_;
    std::vector<bool> marked_;
    std::unordered_map<const TObjekt *, int> index_;
    std::map<uint16_t, std::vector<size_t>> components_;
    std::map<int32_t, std::vector<size_t>> outermost_;
    int level_ = 0;
    QByteArray out_;
};

// ---------------------------------------------------------------- reading

struct ReadError {
    QString what;
};

[[noreturn]] void fail(const QString &what) { throw ReadError{what}; }

// One statement: its keyword and its fields (names upper-cased, first occurrence kept),
// split at the commas outside text values.
class Statement {
public:
    explicit Statement(const std::string &raw)
    {
        // The keyword: before the first comma (or ";"), trimmed, upper case.
        size_t end = raw.find(',');
        if (end == std::string::npos) end = raw.find(';');
        // A statement with neither a comma nor a semicolon takes its whole text as the keyword.
        keyword_ = upper(trim(raw.substr(0, end)));
        // Blanks outside text values and every tab go; names are case-blind.
        bool inText = false;
        for (char ch : raw) {
            // A bar toggles text mode, so commas, blanks and case inside |...| survive; tabs are
            // dropped everywhere.
            if (ch == '|') inText = !inText;
            if (ch == '\t' || (!inText && ch == ' ')) continue;
            text_ += inText ? ch : char(std::toupper(static_cast<unsigned char>(ch)));
        }
        inText = false;
        size_t start = 0;
        bool first = true;
        // The loop runs one past the end so the last field is flushed; the first piece is the
        // keyword and is skipped. The closing ';' stays on the last value, which the value parsers
        // ignore because they stop before it.
        for (size_t i = 0; i <= text_.size(); ++i) {
            if (i < text_.size() && text_[i] == '|') inText = !inText;
            if (i < text_.size() && (inText || text_[i] != ',')) continue;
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
        std::vector<std::string_view> out;
        const auto &m = prefix == 'P' ? points_ : cons_;
        // Indices must run from 0 without a gap: P0, P1, P3 gives two points.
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
        // emplace keeps the first value when a name repeats.
        fields_.emplace(name, v);
        const auto numbered = [&](std::string_view prefix, std::map<size_t, std::string_view> &m) {
            if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return;
            size_t n = 0;
            const char *b = name.data() + prefix.size(), *e = name.data() + name.size();
            const auto [p, ec] = std::from_chars(b, e, n);
            // Only plain decimal indices count: P0 and P12 do, P01 does not. Names such as PAD_ID
            // or POS fail from_chars and stay ordinary fields only.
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
    // The first character is taken as it is, so it may be a sign, and digits follow: "-120/45"
    // gives -120 and "+7" gives 7. At most 18 characters are accepted, so the value fits int64_t.
    size_t n = 1;
    while (n < v.size() && v[n] >= '0' && v[n] <= '9') ++n;
    std::string_view s = v.substr(0, n);
    if (s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.size() > 18) return std::nullopt;
    int64_t x = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return x;
}

class Reader {
public:
    explicit Reader(const TextImportDefaults &d) : d_(d) {}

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
            current += l;
            if (!current.empty() && current.back() == ';') {
                statement(current);
                current.clear();
            }
        }
        // A final statement without ';' is still read.
        if (!current.empty()) statement(current);
        // Pads are connected only after every statement, since a CON may name a pad that comes
        // later.
        connect();
        for (auto &o : objects_)
            if (o->Kind == TEXT) {
                // Strokes are generated here so that their total across all texts can be capped.
                GenerateStrokes(*o, false);
                strokes_ += o->Strokes.size();
                if (strokes_ > kMaxTextExchangeStrokes) fail(kTextTooMuch.str());
            }
        for (const auto &o : objects_)
            if (!ObjectWithinBounds(*o)) fail(kOutOfRange.str());
        // ImportPadId served only connect, so it is reset on every object.
        for (auto &o : objects_) o->ImportPadId = -1;
        return std::move(objects_);
    }

private:
    void statement(const std::string &raw)
    {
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
            if (groupsMade_ >= kMaxTextExchangeGroups || int(open_.size()) >= kMaxTextExchangeGroupDepth)
                fail(kTextTooMuch.str());
            // Each GROUP statement takes the next number counting down from 99999.
            open_.push_back(100000 - ++groupsMade_);
        } else if (k == "END_GROUP") {
            if (open_.empty()) fail(kTextEndGroup.str());
            open_.pop_back();
        } else if (k == "BEGIN_COMPONENT") {
            // Component numbers run from 1 and stay within 16 bits, with 0 meaning no component.
            if (componentCounter_ >= 65535) fail(kTextTooMuch.str());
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
            // open_ lists the outermost group first, so the reversed copy stores the innermost
            // first, as the writer reads Groups.
            made->Groups.assign(open_.rbegin(), open_.rend());
            made->ComponentNo = openComponent_;
            made->Selected = 0;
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
        // The object count is capped before each new object is made.
        if (objects_.size() >= kMaxTextExchangeObjects) fail(kTextTooMuch.str());
        objects_.push_back(std::make_unique<TObjekt>(NewObject()));
        return *objects_.back();
    }

    // The fields several kinds share; `drawn` kinds know CUTOUT and have the mask off by default.
    void common(TObjekt &o, const Statement &s, bool drawn, int32_t clearance)
    {
        // An absent field takes the caller's default; a present one must parse and lie in range,
        // or the whole read fails.
        o.Clearance = s.value("CLEAR") ? int32_t(integer(s, "CLEAR", 0, kMaxBoardValue)) : clearance;
        if (drawn) o.Cutout = flag(s, "CUTOUT", false);
        o.SolderMask = flag(s, "SOLDERMASK", !drawn);
        if (auto v = s.value("NAME")) o.Name = text(*v);
    }

    int layer(const Statement &s, int fallback)
    {
        return s.value("LAYER") ? int(integer(s, "LAYER", 1, 7)) : fallback;
    }

    TObjekt *pad(const Statement &s)
    {
        const int layerId = layer(s, 1);
        const FPoint c = point(s, "POS");
        const int form = s.value("FORM") ? int(integer(s, "FORM", 1, 9)) : 1;
        const int64_t size = integer(s, "SIZE", 1, kMaxBoardValue), drill = integer(s, "DRILL", 0, kMaxBoardValue);
        TObjekt &o = newObject();
        // The halved SIZE and DRILL undo the writer's doubling.
        InitPad(o, c, layerId, form, float(size / 2.0), float(drill / 2.0));
        common(o, s, false, kDefaultClearance);
        o.ThroughPad = flag(s, "VIA", false);
        thermal(o, s, true);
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
        // THERMAL_TRACKS is only bounded to the int32 range.
        if (s.value("THERMAL_TRACKS")) o.ParamB = int32_t(integer(s, "THERMAL_TRACKS", INT32_MIN, INT32_MAX));
        if (s.value("THERMAL_TRACKS_WIDTH"))
            o.ParamC = int32_t(integer(s, "THERMAL_TRACKS_WIDTH", 0, kMaxSpokePercent));
    }

    void rotate(TObjekt &o, const Statement &s, FPoint c)
    {
        if (!s.value("ROTATION")) return;
        // Hundredths of a degree cut to one turn: 45000 becomes 9000, which is 90°, and a whole
        // number of turns does nothing.
        const int64_t r = integer(s, "ROTATION", -36000000, 36000000) % 36000;
        if (r != 0) RotateAbout(o, c.x, c.y, double(r) / 100.0);
    }

    void padId(TObjekt &o, const Statement &s)
    {
        if (!s.value("PAD_ID")) return;
        const int64_t id = integer(s, "PAD_ID", INT32_MIN, INT32_MAX);
        o.ImportPadId = int32_t(id);
        // Each CONi, together with the pad's own PAD_ID, forms a pair that connect resolves later.
        for (std::string_view v : s.indexed('C')) {
            const std::optional<int64_t> to = parseInt(v);
            if (!to || *to < INT32_MIN || *to > INT32_MAX) fail(kTextBadValue.str().arg(QStringLiteral("CON")));
            pairs_.push_back({int32_t(id), int32_t(*to)});
        }
    }

    TObjekt *track(const Statement &s, bool zone)
    {
        // Tracks and zones without LAYER or WIDTH take the active layer and track width from the
        // defaults.
        const int layerId = layer(s, d_.activeLayer);
        const int32_t width = s.value("WIDTH") ? int32_t(integer(s, "WIDTH", 0, kMaxBoardValue)) : d_.trackWidth;
        std::vector<FPoint> pts;
        for (std::string_view v : s.indexed('P')) pts.push_back(parsePoint(v, "P"));
        allPoints_ += pts.size();
        // The point count is capped over the whole file, not per statement.
        if (allPoints_ > kMaxTextExchangeAllPoints) fail(kTextTooMuch.str());
        TObjekt &o = newObject();
        if (zone) {
            InitZone(o, width, layerId);
            common(o, s, true, d_.zoneClearance);
            o.SolderMaskCutout = flag(s, "SOLDERMASK_CUTOUT", false);
            o.OptB = flag(s, "HATCH", false);
            o.OptC = flag(s, "HATCH_AUTO", true);
            // Without HATCH_WIDTH, the hatch uses the zone's line width.
            o.ParamC = s.value("HATCH_WIDTH") ? int32_t(integer(s, "HATCH_WIDTH", 0, kMaxBoardValue)) : width;
        } else {
            InitTrack(o, width, layerId);
            common(o, s, true, kDefaultClearance);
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
        // Radius and width become outer and inner radius through roundEven, and the inner one
        // never drops below zero: r 50, w 20 gives 60 and 40, while r 5, w 20 gives 15 and 0.
        const double outer = roundEven(double(r) + double(w) / 2), inner = std::max(0.0, roundEven(double(r) - double(w) / 2));
        InitCircle(o, c, layerId, float(outer), float(inner));
        common(o, s, true, kDefaultClearance);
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
        const int thickness = s.value("THICKNESS") ? int(integer(s, "THICKNESS", 0, 2)) : 1;
        const int style = s.value("STYLE") ? int(integer(s, "STYLE", 0, 2)) : 1;
        int32_t rotation = s.value("ROTATION") ? int32_t(integer(s, "ROTATION", -kMaxArcAngle, kMaxArcAngle) % 360000) : 0;
        // Negative rotations wrap into 0..359999: -9000 becomes 351000.
        if (rotation < 0) rotation += 360000;
        QString t;
        if (auto v = s.value("TEXT")) t = text(*v);
        TObjekt &o = newObject();
        InitText(o, c, t, layerId, float(height), thickness, style, flag(s, "MIRROR_HORZ", false),
                 flag(s, "MIRROR_VERT", false), rotation);
        common(o, s, true, kDefaultClearance);
        o.Form = keyword == "ID_TEXT" ? 1 : keyword == "VALUE_TEXT" ? 2 : 0;
        // Only ID and value texts keep the visibility flag in OptA.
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
            return std::less<const TObjekt *>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
        };
        for (const auto &[from, to] : pairs_) {
            const auto a = byId.find(from), b = byId.find(to);
            // Pairs that name an unknown id or link a pad to itself are dropped, and `joined`
            // keeps a pair given in both directions from linking twice.
            if (a == byId.end() || b == byId.end() || a->second == b->second) continue;
            if (!joined.insert(key(a->second, b->second)).second) continue;
            a->second->Connections.push_back(b->second);
            b->second->Connections.push_back(a->second);
        }
    }

    int64_t integer(const Statement &s, std::string_view name, double lo, double hi)
    {
        const std::optional<std::string_view> v = s.value(name);
        const std::optional<int64_t> x = v ? parseInt(*v) : std::nullopt;
        // The bounds are compared as doubles, so both int32 limits and larger board limits fit one
        // signature.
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
    // Any value starting with T or t is true; everything else, the empty value included, is false.
    static bool boolean(std::string_view v) { return !v.empty() && (v.front() == 'T' || v.front() == 't'); }

    FPoint point(const Statement &s, std::string_view name)
    {
        const std::optional<std::string_view> v = s.value(name);
        if (!v) fail(kTextBadValue.str().arg(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        return parsePoint(*v, name);
    }

    static FPoint parsePoint(std::string_view v, std::string_view name)
    {
        const size_t slash = v.find('/');
        const std::optional<int64_t> x = parseInt(v.substr(0, slash));
        const std::optional<int64_t> y = slash == std::string_view::npos ? std::nullopt : parseInt(v.substr(slash + 1));
        if (!x || !y || std::abs(double(*x)) > kMaxBoardValue || std::abs(double(*y)) > kMaxBoardValue)
            fail(kTextBadValue.str().arg(QString::fromLatin1(name.data(), qsizetype(name.size()))));
        // y is negated back to the board's direction.
        return {float(*x), float(-*y)};
    }

    // The characters between the opening "|" and the next one; empty without an opening "|".
    static QString text(std::string_view v)
    {
        if (v.empty() || v.front() != '|') return {};
        v.remove_prefix(1);
        const size_t end = v.find('|');
        if (end != std::string_view::npos) v = v.substr(0, end);
        // At most 255 bytes are decoded through fromCp1252; anything longer is cut.
        return fromCp1252(v.data(), int(std::min<size_t>(v.size(), 255)));
    }

    struct ComponentData {
        QString comment, package;
        bool use = false;
        double rotation = 0;
    };

    const TextImportDefaults &d_;
    ObjectList objects_;
    std::vector<int32_t> open_;  // outermost first
    int groupsMade_ = 0;
    int componentCounter_ = 0;
    uint16_t openComponent_ = 0;
    ComponentData component_;
    TObjekt *rememberedId_ = nullptr;
    std::vector<std::pair<int32_t, int32_t>> pairs_;
    size_t allPoints_ = 0, strokes_ = 0;
    int number_ = 0;

public:
    QString context_;
    int number() const { return number_; }
};

}  // namespace

QByteArray TextExchangeBytes(const ObjectList &objects, bool onlySelected)
{
    return Writer(objects, onlySelected).run();
}

QString ExportTextFile(const QString &path, const ObjectList &objects, bool onlySelected)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file at
    // the path in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(TextExchangeBytes(objects, onlySelected)) < 0 || !f.commit())
        return kSaveFailed.str() + path + (f.errorString().isEmpty() ? QString() : " (" + f.errorString() + ")");
    return {};
}

TextImportResult ImportTextBytes(const QByteArray &text, const TextImportDefaults &defaults)
{
    TextImportResult r;
    Reader reader(defaults);
    try {
        r.objects = reader.read(text);
    } catch (const ReadError &e) {
        // On any error no objects are returned, and the message names the statement number and
        // keyword at which reading stopped.
        r.objects.clear();
        r.error = kTextStatement.str().arg(reader.number()).arg(reader.context_) + e.what;
    }
    return r;
}

TextImportResult ImportTextFile(const QString &path, const TextImportDefaults &defaults)
{
    TextImportResult r;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        r.error = kCannotRead.str();
        return r;
    }
    if (f.size() > kMaxTextExchangeBytes) {
        r.error = kTooLarge.str();
        return r;
    }
    // Reading one byte more than the limit catches a file that grew after the size check.
    const QByteArray bytes = f.read(kMaxTextExchangeBytes + 1);
    if (bytes.size() > kMaxTextExchangeBytes) {
        r.error = kTooLarge.str();
        return r;
    }
    return ImportTextBytes(bytes, defaults);
}

}  // namespace tracora
