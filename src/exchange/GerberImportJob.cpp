/*
 * Gathers the objects of one import job: each Gerber slot's file is read onto that slot's layer,
 * the drill file is added, and every failure becomes a message in the result instead of stopping
 * the run. When asked, it then joins tracks that meet end to end into polylines and arcs of one
 * circle that continue each other into one arc, compacting the list after each pass. Other
 * functions measure the objects, shift them so a 50000-unit margin surrounds them, and put them in
 * place of the active board's contents, keeping a bottom origin at the bottom. A folder can also
 * be sorted into slots by KiCad layer-name endings or file extensions, and a drill format text of
 * the form "unit,zeros[,i.d]" can be parsed.
 */
#include "exchange/GerberImportJob.h"

#include "base/Rounding.h"
#include "exchange/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace tracora {

const char *SlotName(int slot)
{
    // The order of the names follows the slot numbers, and SlotFromName depends on it; any slot
    // outside the table gets an empty name.
    static const char *names[kImportSlots] = {"C1", "S1", "C2", "S2", "I1", "I2", "O"};
    return slot >= 0 && slot < kImportSlots ? names[slot] : "";
}

bool GerberImportJob::any() const
{
    // A job needs at least one path, whether a drill file or any Gerber slot, to count as having
    // work.
    return !drill.isEmpty() || std::any_of(gerber.begin(), gerber.end(), [](const QString &s) { return !s.isEmpty(); });
}

GerberImportResult RunGerberImport(const GerberImportJob &job, const ImportProgress &progress)
{
    GerberImportResult out;
    for (int slot = 0; slot < kImportSlots; ++slot) {
        const QString &path = job.gerber[size_t(slot)];
        if (path.isEmpty()) continue;
        // Every file appends to the same list. A file whose status is not Ok adds nothing, so the
        // list keeps the objects of the earlier files.
        const ImportFileResult r = ImportGerberFile(path, kSlotLayer[size_t(slot)], out.objects);
        // The messages follow ImportProblemText's layout: file name, two CRs, reason. Dropped
        // contours are reported, but the rest of that file is kept.
        if (!r.ok()) out.problems << ImportProblemText(path, r);
        else if (r.droppedContours)
            out.problems << path + QStringLiteral("\r\r") +
                                exchangetexts::kDroppedContours.str().arg(r.droppedContours);
    }
    if (!job.drill.isEmpty()) {
        // A file without tool table is still read (its tools drill 0.8 mm), and named.
        if (QFileInfo::exists(job.drill) && !IsExcellonFile(job.drill))
            out.problems << job.drill + QStringLiteral("\r\r") + exchangetexts::kNotExcellon.str();
        // Reading goes ahead even after the not-Excellon message, so such a file can both be named
        // and add objects.
        const ImportFileResult r = ImportExcellonFile(job.drill, job.drillOptions, out.objects);
        if (!r.ok()) out.problems << ImportProblemText(job.drill, r);
    }
    // Runs after every file is in, so tracks from different files can join when their layer and
    // width match.
    if (job.optimise) OptimizeConnectedTracks(out.objects, progress);
    return out;
}

namespace {

// Tracks may join at a point only when all four fields match: rounded x, rounded y, width (ParamA)
// and layer.
struct EndKey {
    int64_t x, y;
    int32_t width;
    uint8_t layer;
    bool operator==(const EndKey &) const = default;
};
struct EndKeyHash {
    size_t operator()(const EndKey &k) const
    {
        uint64_t h = uint64_t(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= uint64_t(k.y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h ^= uint64_t(uint32_t(k.width)) * 0xBF58476D1CE4E5B9ull + uint64_t(k.layer);
        return size_t(h ^ (h >> 31));
    }
};

// Rounding lets ends that differ by less than a unit meet. For example, 9.6 and 10.4 both become
// 10, but 10.4 and 10.6 become 10 and 11.
EndKey endKey(const TObjekt &t, FPoint p) { return {roundToInt64(p.x), roundToInt64(p.y), t.ParamA, t.Layer}; }

bool sameEnd(const TObjekt &a, FPoint pa, const TObjekt &b, FPoint pb)
{
    return endKey(a, pa) == endKey(b, pb);
}

// A track growing at both ends: points added before its start are kept in reverse in `head`
// and put in front once, so that a long chain joined at its start costs no repeated shifting.
struct Chain {
    TObjekt &p;
    std::vector<FPoint> head;
    // Because head holds the prepended points reversed, its last entry is the chain's current
    // first point.
    FPoint front() const { return head.empty() ? p.Points.front() : head.back(); }
    FPoint back() const { return p.Points.back(); }
    // Joins Q where it meets P; false when they share no end point.
    bool join(const TObjekt &q)
    {
        // Q's shared end point is skipped in every case so it is not stored twice. For example,
        // with P=(A,B) and Q=(C,D,A), Q's end meets P's front, so head gets D,C and the front
        // becomes C.
        const FPoint qs = q.Points.front(), qe = q.Points.back();
        std::vector<FPoint> &pts = p.Points;
        if (sameEnd(p, back(), q, qs)) pts.insert(pts.end(), q.Points.begin() + 1, q.Points.end());
        else if (sameEnd(p, back(), q, qe)) pts.insert(pts.end(), q.Points.rbegin() + 1, q.Points.rend());
        else if (sameEnd(p, front(), q, qe)) head.insert(head.end(), q.Points.rbegin() + 1, q.Points.rend());
        else if (sameEnd(p, front(), q, qs)) head.insert(head.end(), q.Points.begin() + 1, q.Points.end());
        else return false;
        return true;
    }
    // Must run once the chain has stopped growing, since head's points are not yet in p.Points.
    // For the example above, it reverses head to C,D and appends A,B, giving C,D,A,B.
    void finish()
    {
        if (head.empty()) return;
        std::reverse(head.begin(), head.end());
        head.insert(head.end(), p.Points.begin(), p.Points.end());
        p.Points = std::move(head);
    }
};

int32_t angleGap(int32_t a, int32_t b)
{
    // Angles run 360000 units to a turn, and the result is the shorter way round. For example,
    // 359000 and 1000 give min(358000, 2000) = 2000.
    int64_t d = std::abs(int64_t(a) - b) % 360000;
    return int32_t(std::min<int64_t>(d, 360000 - d));
}

// Compacts in place and keeps order, so indices taken before the call are no longer valid
// afterwards.
void removeMarked(ImportList &objects, const std::vector<uint8_t> &marked)
{
    size_t w = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (marked[i]) continue;
        if (w != i) objects[w] = std::move(objects[i]);
        // Every object that stays is also deselected.
        objects[w].Selected = 0;
        ++w;
    }
    objects.resize(w);
}

}  // namespace

bool OptimizeConnectedTracks(ImportList &objects, const ImportProgress &progress)
{
    const size_t n = objects.size();
    std::vector<uint8_t> marked(n, 0);
    // The tracks ending at each point, in list order; `head` passes over the tracks that can
    // no longer be joined (before the current one, or joined already), so every entry is
    // passed once however many tracks meet at one point.
    struct Bucket {
        std::vector<size_t> tracks;
        size_t head = 0;
    };
    std::unordered_map<EndKey, Bucket, EndKeyHash> ends;
    for (size_t i = 0; i < n; ++i) {
        const TObjekt &t = objects[i];
        if (t.Kind != TRACK || t.Points.size() < 2) continue;
        ends[endKey(t, t.Points.front())].tracks.push_back(i);
        Bucket &b = ends[endKey(t, t.Points.back())];
        // A track whose two ends give the same key, such as a closed loop, is listed in that
        // bucket only once.
        if (b.tracks.empty() || b.tracks.back() != i) b.tracks.push_back(i);
    }
    bool stopped = false;
    for (size_t i = 0; i < n && !stopped; ++i) {
        TObjekt &p = objects[i];
        if (marked[i] || p.Kind != TRACK || p.Points.size() < 2) continue;
        // Checked every 256 tracks. A false return stops the joining, skips the arc pass as well,
        // and makes the function return false; tracks already joined stay joined.
        if (progress && (i & 255) == 0 && !progress(i, n)) {
            stopped = true;
            break;
        }
        // The chain grows objects[i] itself, and the tracks it takes are marked and removed
        // afterwards.
        Chain chain{p, {}};
        for (;;) {
            // The first later track, in list order, that meets either end of P.
            size_t best = SIZE_MAX;
            for (FPoint e : {chain.front(), chain.back()}) {
                const auto it = ends.find(endKey(p, e));
                if (it == ends.end()) continue;
                Bucket &b = it->second;
                while (b.head < b.tracks.size() && (b.tracks[b.head] <= i || marked[b.tracks[b.head]])) ++b.head;
                if (b.head < b.tracks.size()) best = std::min(best, b.tracks[b.head]);
            }
            if (best == SIZE_MAX) break;
            // The chosen track has an end on a bucket key taken from the chain's ends with P's
            // width and layer, so the join finds that end.
            chain.join(objects[best]);
            marked[best] = 1;
        }
        chain.finish();
    }
    removeMarked(objects, marked);

    // Arcs of one circle that continue each other.
    const size_t m = objects.size();
    std::vector<uint8_t> gone(m, 0);
    // Any centre within 4 units of P's centre, in x and in y, lies in P's cell or a neighbouring
    // one. For example, X=7.9 falls in cell 0 and X=11.9 in cell 1.
    std::unordered_map<EndKey, std::vector<size_t>, EndKeyHash> circles;  // by centre cell of 8 units
    auto cellKey = [](const TObjekt &c, int64_t dx, int64_t dy) {
        return EndKey{int64_t(std::floor(c.X / 8.0)) + dx, int64_t(std::floor(c.Y / 8.0)) + dy, 0, c.Layer};
    };
    // Only arcs are indexed here, with ParamA and ParamB as the start and end angles; equal angles
    // mean a whole circle.
    for (size_t i = 0; i < m; ++i)
        if (objects[i].Kind == CIRCLE && objects[i].ParamA != objects[i].ParamB) circles[cellKey(objects[i], 0, 0)].push_back(i);
    for (size_t i = 0; i < m && !stopped; ++i) {
        TObjekt &p = objects[i];
        if (gone[i] || p.Kind != CIRCLE || p.ParamA == p.ParamB) continue;
        // Each extension moves one of P's ends, so the neighbourhood is scanned again until
        // nothing more joins.
        for (bool again = true; again;) {
            again = false;
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    const auto it = circles.find(cellKey(p, dx, dy));
                    if (it == circles.end()) continue;
                    for (size_t q : it->second) {
                        TObjekt &o = objects[q];
                        // Centre and both sizes must match within 4 units. Comparisons are always
                        // against P's own centre, so a run of arcs cannot drift away from it.
                        if (q == i || gone[q] || o.Layer != p.Layer || std::abs(o.X - p.X) > 4 ||
                            std::abs(o.Y - p.Y) > 4 || std::abs(o.SizeA - p.SizeA) > 4 || std::abs(o.SizeB - p.SizeB) > 4)
                            continue;
                        // If P runs from 0 to 90000 and O from 90003 to 180000, the gap at P's end
                        // is 3, so P becomes 0 to 180000 and O goes.
                        if (angleGap(p.ParamB, o.ParamA) <= 4) p.ParamB = o.ParamB;
                        else if (angleGap(p.ParamA, o.ParamB) <= 4) p.ParamA = o.ParamA;
                        else continue;
                        gone[q] = 1;
                        again = true;
                        if (p.ParamA == p.ParamB) again = false;  // a whole circle now
                    }
                }
        }
    }
    removeMarked(objects, gone);
    return !stopped;
}

ImportBox BoundsOf(const ImportList &objects)
{
    ImportBox box;
    for (const TObjekt &o : objects) {
        const DRect b = GetBounds(o);
        const double l = std::min(b.left, b.right), r = std::max(b.left, b.right);
        const double lo = std::min(b.top, b.bottom), hi = std::max(b.top, b.bottom);
        // The first object's bounds seed the box, and each rectangle is first put in order because
        // its sides may come in either order.
        if (box.empty) box = {l, r, lo, hi, false};
        box.left = std::min(box.left, l);
        box.right = std::max(box.right, r);
        box.bottom = std::min(box.bottom, lo);
        box.top = std::max(box.top, hi);
    }
    return box;
}

void PlaceWithMargin(ImportList &objects, int32_t &width, int32_t &height)
{
    const ImportBox box = BoundsOf(objects);
    // Moves the left edge to x=50000 and the top (the largest y) to y=-50000.
    const double dx = 50000 - box.left, dy = -50000 - box.top;
    for (TObjekt &o : objects) MoveBy(o, dx, dy);
    // Adds the 50000 margin on both sides. For example, content from x=-20000 to 80000 gets width
    // 200000.
    width = roundToInt(box.width() + 100000);
    height = roundToInt(box.height() + 100000);
}

void ReplaceBoardContents(Project &p, EditingState &s, ImportList &&objects)
{
    Board *b = p.active();
    // Without an active board nothing happens, and the objects stay in the list.
    if (!b) return;
    // Every object goes, so no reference can be left pointing at one of them.
    b->objects.clear();
    int32_t width = 0, height = 0;
    PlaceWithMargin(objects, width, height);
    // A board whose origin sits at its bottom edge keeps it there. If the height goes from 300000
    // to 200000, OriginY goes from -300000 to -200000.
    const bool originAtBottom = s.board.OriginY == -s.board.Height;
    s.board.Width = width;
    s.board.Height = height;
    if (originAtBottom) s.board.OriginY = -height;
    b->objects.reserve(objects.size());
    for (TObjekt &o : objects) b->add(std::move(o));
    b->touch();
}

}  // namespace tracora

namespace tracora {

int SlotFromName(const QString &name)
{
    // Surrounding blanks and letter case are ignored, so " s1 " gives slot 1.
    const QString n = name.trimmed().toUpper();
    for (int slot = 0; slot < kImportSlots; ++slot)
        if (n == QLatin1String(SlotName(slot))) return slot;
    // The drill file uses kImportSlots, one past the last Gerber slot, the same convention as the
    // rules of AssignImportFolder; an unknown name gives -1.
    if (n == QLatin1String("DRILL")) return kImportSlots;
    return -1;
}

GerberImportJob AssignImportFolder(const QString &folder)
{
    struct Rule {
        int slot;
        const char *nameEnd;     // KiCad's layer name before the extension
        const char *extensions;  // blank-separated, lower case
    };
    static const Rule rules[] = {
        {SlotC1, "-F_Cu", "gtl"},         {SlotC2, "-B_Cu", "gbl"},   {SlotS1, "-F_SilkS", "gto"},
        {SlotS2, "-B_SilkS", "gbo"},      {SlotI1, "-In1_Cu", "g1"},  {SlotI2, "-In2_Cu", "g2"},
        {SlotO, "-Edge_Cuts", "gko gm1"}, {kImportSlots, "", "drl xln"},
        // KiCad 6 names the silkscreen layers in full.
        {SlotS1, "-F_Silkscreen", "gto"}, {SlotS2, "-B_Silkscreen", "gbo"},
    };
    GerberImportJob job;
    QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &f : files) {
        const QString base = f.completeBaseName(), ext = f.suffix().toLower();
        for (const Rule &r : rules) {
            // For a file named "board-F_Cu.gtl", completeBaseName gives "board-F_Cu". An empty
            // ending turns name matching off, which the drill rule relies on.
            const bool byName = *r.nameEnd && base.endsWith(QLatin1String(r.nameEnd), Qt::CaseInsensitive);
            const bool byExt = QString::fromLatin1(r.extensions).split(u' ').contains(ext);
            if (!byName && !byExt) continue;
            QString &target = r.slot == kImportSlots ? job.drill : job.gerber[size_t(r.slot)];
            // KiCad writes plated and unplated holes to "-PTH" and "-NPTH" files unless told to
            // merge them: the unplated ones drill no pads, so any other drill file is better.
            auto unplated = [](const QString &path) {
                return QFileInfo(path).completeBaseName().endsWith(QLatin1String("-NPTH"), Qt::CaseInsensitive);
            };
            // Files come in name order, and the first file for a slot keeps it. The one exception
            // is that a later drill file replaces an unplated "-NPTH" one.
            if (target.isEmpty() || (r.slot == kImportSlots && unplated(target) && !unplated(f.filePath())))
                target = f.filePath();
            // A file is tested only against the first rule it fits, even when that rule's slot is
            // already taken.
            break;
        }
    }
    return job;
}

bool ParseDrillFormat(const QString &text, DrillFormat &format)
{
    const QStringList parts = text.split(u',');
    // For example, "mm,lz,3.3" gives Mm, the zeros value for "lz", and 3 integer and 3 decimal
    // digits. With only two parts, the digit counts keep DrillFormat's defaults.
    if (parts.size() < 2 || parts.size() > 3) return false;
    DrillFormat f;
    const QString unit = parts[0].trimmed().toLower(), zeros = parts[1].trimmed().toLower();
    if (unit == QLatin1String("mm")) f.unit = DrillUnit::Mm;
    else if (unit == QLatin1String("inch")) f.unit = DrillUnit::Inch;
    else return false;
    if (zeros == QLatin1String("lz")) f.zeros = DrillZeros::Trailing;
    else if (zeros == QLatin1String("tz")) f.zeros = DrillZeros::Leading;
    else if (zeros == QLatin1String("decimal")) f.zeros = DrillZeros::Decimal;
    else if (zeros == QLatin1String("none")) f.zeros = DrillZeros::None;
    else return false;
    if (parts.size() == 3) {
        const QString d = parts[2].trimmed();
        // Each digit count must be exactly one digit around a dot, so "10.4" is refused.
        if (d.size() != 3 || d[1] != u'.' || !d[0].isDigit() || !d[2].isDigit()) return false;
        f.intDigits = d[0].digitValue();
        f.decDigits = d[2].digitValue();
    }
    // `format` is written only after every part has parsed, so a refused text leaves it unchanged.
    format = f;
    return true;
}

}  // namespace tracora
