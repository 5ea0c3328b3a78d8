/*
 * Turns a board's object list into a line-based text exchange format and writes it to a file.
 * Writer's constructor indexes the objects by list position, component number and outermost group.
 * run() then emits loose objects, whole group trees and the remaining components, in three passes.
 * Emitting an object clears its flag in marked_, so an object reached by several passes appears
 * once, at the first place that reaches it. Each line is indented three blanks per nesting level
 * and ended by CR LF, text values are encoded with toCp1252, and ExportTextFile wraps the bytes in
 * a QSaveFile.
 */
#include "exchange/TextExchange.h"

#include "base/Codec1252.h"
#include "base/Rounding.h"
#include "exchange/Texts.h"

#include <QSaveFile>
#include <map>
#include <string>
#include <unordered_map>

namespace tracora {

using namespace exchangetexts;

namespace {

// Single-use serialiser: build it, call run() once, and take the returned bytes.
class Writer {
public:
    // objects must outlive the Writer, since objects_ keeps only a reference.
    Writer(const ObjectList &objects, bool onlySelected) : objects_(objects), marked_(objects.size())
    {
        for (size_t i = 0; i < objects.size(); ++i) {
            const TObjekt &o = *objects[i];
            // With onlySelected false every object starts marked; otherwise only the selected ones
            // do.
            marked_[i] = !onlySelected || o.Selected;
            index_[&o] = int(i);
            // Component number 0 means "no component", so it never gets a member list.
            if (o.ComponentNo) components_[o.ComponentNo].push_back(i);
            // Groups.back() is the outermost group number, so each list holds every object of one
            // top-level group, in list order.
            if (!o.Groups.empty()) outermost_[o.Groups.back()].push_back(i);
        }
    }

    // The order of the passes decides nesting: a grouped object in a component is written inside
    // its GROUP block, not by the third pass.
    QByteArray run()
    {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (marked_[i] && objects_[i]->ComponentNo == 0 && objects_[i]->Groups.empty()) writeObject(i);
        for (size_t i = 0; i < objects_.size(); ++i)
            if (marked_[i] && !objects_[i]->Groups.empty()) {
                const int32_t g = objects_[i]->Groups.back();
                // The whole top-level group is written the first time any marked member is met;
                // its members are unmarked then, so later members skip this branch.
                writeGroup(outermost_[g], 1);
            }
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
        // Each nested group is written at its first marked member, which keeps board order among
        // siblings.
        for (size_t i : members) {
            if (!marked_[i]) continue;
            const TObjekt &o = *objects_[i];
            if (o.Groups.size() > depth) {
                // Groups is indexed from the back, so depth 1 picks the group just inside the
                // outermost one.
                const int32_t inner = o.Groups[o.Groups.size() - 1 - depth];
                std::vector<size_t> sub;
                // Scans all members, including already written ones; writeGroup skips those
                // through marked_.
                for (size_t j : members) {
                    const TObjekt &m = *objects_[j];
                    if (m.Groups.size() > depth && m.Groups[m.Groups.size() - 1 - depth] == inner) sub.push_back(j);
                }
                writeGroup(sub, depth + 1);
            } else if (o.ComponentNo) {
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
        // operator[] is safe here because run() and writeGroup call this only with a nonzero
        // number an object carried, so the list exists.
        const std::vector<size_t> &members = components_[c];
        const TObjekt *id = nullptr;
        for (size_t i : members)
            if (IsIdText(*objects_[i])) id = objects_[i].get();
        std::string s = "BEGIN_COMPONENT";
        if (id && !id->Comment.isEmpty()) s += ",COMMENT=" + text(id->Comment);
        if (id && id->UsePickPlace) {
            s += ",USE_PICKPLACE=true";
            if (!id->Package.isEmpty()) s += ",PACKAGE=" + text(id->Package);
            // Rotation is rounded and left out when it rounds to 0.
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
        // Clearing the flag first is what stops the group and component passes from writing this
        // object again.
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
        // Unknown kinds yield only an empty, unindented line, without a NAME.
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
        // SizeA and SizeB are doubled on output, e.g. SizeA 400 gives SIZE=800.
        s += ",SIZE=" + std::to_string(roundToInt(2.0 * o.SizeA));
        s += ",DRILL=" + std::to_string(roundToInt(2.0 * o.SizeB));
        if (o.ThroughPad) s += ",VIA=true";
        // Scaled by 100, e.g. 12.5 becomes ROTATION=1250; a value rounding to 0 is left out.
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
        // Uses GetCentre rather than X/Y as the position.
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
        // Form is a bit set: bit 1 flattens the start, bit 2 the end.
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
        // HATCH_AUTO=false is written whenever OptC is false, even without HATCH; the width
        // follows only for a hatch that isn't automatic.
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
        // RADIUS lies midway between the two sizes: outer 100 and inner 60 give RADIUS=80 and
        // WIDTH=40.
        s += ",RADIUS=" + std::to_string(roundToInt(outer - (outer - inner) / 2));
        s += ",WIDTH=" + std::to_string(roundToInt(outer - inner));
        if (o.ParamB != 0) s += ",START=" + std::to_string(o.ParamB);
        if (o.ParamA != 0) s += ",STOP=" + std::to_string(o.ParamA);
        if (o.OptA) s += ",FILL=true";
        return s;
    }

    std::string textObject(const TObjekt &o)
    {
        // ID text takes precedence over value text, and both over plain text.
        std::string s = IsIdText(o) ? "ID_TEXT" : IsValueText(o) ? "VALUE_TEXT" : "TEXT";
        // VISIBLE comes before LAYER, unlike every other attribute here.
        if (IsHiddenText(o)) s += ",VISIBLE=false";
        common(s, o, true);
        s += ",POS=" + point(o.X, o.Y);
        s += ",HEIGHT=" + std::to_string(roundToInt(o.SizeA));
        const int32_t thickness = roundToInt(o.SizeB);
        // A thickness of 1 and a style of 1 are the defaults, so they are left out.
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
        // CLEAR is written only when it differs from kDefaultClearance.
        if (o.Clearance != kDefaultClearance) s += ",CLEAR=" + std::to_string(o.Clearance);
        if (drawn && o.Cutout) s += ",CUTOUT=true";
        // The solder mask default differs by kind: pads write it only when off, drawn kinds only
        // when on.
        if (!drawn && !o.SolderMask) s += ",SOLDERMASK=false";
        if (drawn && o.SolderMask) s += ",SOLDERMASK=true";
    }

    void connections(std::string &s, const TObjekt &o)
    {
        if (o.Connections.empty()) return;
        // IDs are positions in the full object list, not in the exported subset, so the same
        // index_ resolves both ends of a connection.
        s += ",PAD_ID=" + std::to_string(index_[&o]);
        int n = 0;
        for (const TObjekt *c : o.Connections) {
            const auto it = index_.find(c);
            // A connection to an object outside the list is written as -1.
            s += ",CON" + std::to_string(n++) + "=" + std::to_string(it == index_.end() ? -1 : it->second);
        }
    }

    static void points(std::string &s, const TObjekt &o)
    {
        // Points are numbered from P0 in stored order.
        for (size_t i = 0; i < o.Points.size(); ++i)
            s += ",P" + std::to_string(i) + "=" + point(o.Points[i].x, o.Points[i].y);
    }

    static std::string point(double x, double y)
    {
        // Y is negated, so (10, 20) becomes "10/-20".
        return std::to_string(roundToInt(x)) + "/" + std::to_string(roundToInt(-y));
    }

    // "|" + text + "|": a "|" inside becomes "!", line breaks become blanks.
    static std::string text(const QString &t)
    {
        QString v = t;
        // For example, "a|b" followed by a line feed and "c" becomes "|a!b c|", so a value never
        // contains its own delimiter.
        v.replace(u'|', u'!').replace(u'\r', u' ').replace(u'\n', u' ');
        const QByteArray b = toCp1252(v);
        return "|" + std::string(b.constData(), size_t(b.size())) + "|";
    }

    void line(const std::string &s)
    {
        // Three blanks per level, e.g. a pad inside a component inside a group gets six.
        out_.append(QByteArray(3 * level_, ' '));
        out_.append(s.data(), qsizetype(s.size()));
        out_.append("\r\n");
    }

    const ObjectList &objects_;
    // Holds both "chosen for export" and "not yet written"; writeObject clears it.
    std::vector<bool> marked_;
    // Maps each object to its position in objects_, used for PAD_ID and CONn values.
    std::unordered_map<const TObjekt *, int> index_;
    // Keyed by component number; each list is in list order.
    std::map<uint16_t, std::vector<size_t>> components_;
    // Keyed by outermost group number, i.e. each object's Groups.back().
    std::map<int32_t, std::vector<size_t>> outermost_;
    // Nesting depth for indentation; raised and lowered in pairs around each block.
    int level_ = 0;
    QByteArray out_;
};

}  // namespace

// Builds a fresh Writer per call, so repeated calls start from the same marks.
QByteArray TextExchangeBytes(const ObjectList &objects, bool onlySelected)
{
    return Writer(objects, onlySelected).run();
}

QString ExportTextFile(const QString &path, const ObjectList &objects, bool onlySelected)
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only when commit() succeeds, so
    // a failed export leaves an existing file unchanged.
    if (!f.open(QIODevice::WriteOnly) || f.write(TextExchangeBytes(objects, onlySelected)) < 0 || !f.commit())
        return kSaveFailed.str() + path + (f.errorString().isEmpty() ? QString() : " (" + f.errorString() + ")");
    return {};
}


}  // namespace tracora
