/*
 * Turns the text of an Excellon drill file into holes on an existing list of objects. The text is
 * cut into trimmed lines, the tool table gives each tool number a diameter, and ImportExcellonText
 * walks the lines with a current point that keeps an axis a line leaves out. Each drilled point
 * goes to HolePlacer, which drills the pads under it, turns an oblong track into a pad, or adds a
 * bare pad. All of this happens on a copy of the list, which replaces the target only when the
 * whole file was read. The Detect and Is functions guess unit, number form and file kind from the
 * same lines.
 */
#include "exchange/ExcellonImport.h"

#include "base/Rounding.h"
#include "exchange/Texts.h"
#include "model/LayoutBounds.h"

#include <QList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace tracora {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Thrown for a malformed coordinate; its text becomes the result's detail.
struct Damaged {
    QString what;
};

// Trimmed lines without empty ones and ";" comments.
std::vector<QByteArrayView> drillLines(const QByteArray &bytes)
{
    std::vector<QByteArrayView> lines;
    const QByteArrayView s(bytes);
    qsizetype start = 0;
    // A line ends at "\n" or "\r", so a "\r\n" pair leaves an empty line between them, which is
    // dropped. The pass with i equal to the size closes a last line that has no line end.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != '\n' && s[i] != '\r') continue;
        const QByteArrayView l = s.sliced(start, i - start).trimmed();
        start = i + 1;
        if (l.isEmpty() || l.startsWith(';')) continue;
        lines.push_back(l);
    }
    return lines;
}

// The digits right after a leading "T"; -1 when there are none or too many.
int toolNumber(QByteArrayView l)
{
    // k starts at 1 to step over the "T": "T12C0.8" gives 12, "TCST,OFF" gives -1 because no digit
    // follows, and a value past 99999 gives -1.
    int n = 0, k = 1;
    for (; k < l.size() && isDigit(l[k]); ++k) {
        n = n * 10 + (l[k] - '0');
        if (n > 99999) return -1;
    }
    return k == 1 ? -1 : n;
}

// The text of a coordinate after a letter: sign and digits (and "." "," in decimal form).
QByteArrayView coordinateText(QByteArrayView l, qsizetype at, bool decimal)
{
    // The text stops at the first other character: for "X1.5Y2" read after the X it is "1.5" in
    // decimal form and "1" otherwise.
    qsizetype k = at;
    while (k < l.size() && (isDigit(l[k]) || l[k] == '+' || l[k] == '-' || (decimal && (l[k] == '.' || l[k] == ','))))
        ++k;
    return l.sliced(at, k - at);
}

// Board units per file unit: 10000 per millimetre and 254000 per inch.
double unitScale(DrillUnit u) { return u == DrillUnit::Mm ? 10000.0 : 254000.0; }

// The tool table: diameter per tool number, board units.
std::array<int32_t, kMaxToolNumber + 1> toolTable(const std::vector<QByteArrayView> &lines, DrillUnit unit, bool *any)
{
    // Every slot starts at the default, so a tool the file selects without defining it still
    // drills.
    std::array<int32_t, kMaxToolNumber + 1> tools;
    tools.fill(kDefaultToolDiameter);
    if (any) *any = false;
    for (QByteArrayView l : lines) {
        if (!l.startsWith('T')) continue;
        // The first "C" anywhere on the line starts the diameter.
        const qsizetype c = l.indexOf('C');
        const int n = toolNumber(l);
        if (c < 0 || n < 0) continue;  // "TCST,OFF" and the like are no tool
        qsizetype k = c + 1;
        while (k < l.size() && (isDigit(l[k]) || l[k] == '.')) ++k;
        const QByteArrayView text = l.sliced(c + 1, k - c - 1);
        double d = 0;
        // Only digits and "." were taken, so the text is a plain fixed number or empty.
        const auto r = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::fixed);
        if (text.isEmpty() || r.ec != std::errc() || !std::isfinite(d)) continue;
        if (n < 1 || n > kMaxToolNumber) continue;  // beyond the table: ignored
        if (any) *any = true;
        // For example "T3C0.8" in millimetres gives 8000 units and "T3C0.035" in inches gives
        // 8890.
        const double units = d * unitScale(unit);
        // The diameter is capped at the board's largest value and is never below 5 units, so a
        // zero diameter still drills.
        tools[size_t(n)] = units > kMaxBoardValue ? int32_t(kMaxBoardValue) : std::max(5, roundToInt(units));
    }
    return tools;
}

// Places holes onto the objects of a list; pads and oblong tracks are found through a grid of
// cells, so a drill file of many holes costs one lookup per hole.
class HolePlacer {
public:
    // Pads are indexed by their centre and oblong tracks by their middle, each in its own grid.
    // Indexes into the list stay valid because the constructor runs before any hole is placed and
    // hole only appends.
    HolePlacer(ImportList &target, bool vias) : t_(target), vias_(vias)
    {
        for (size_t i = 0; i < t_.size(); ++i) {
            if (t_[i].Kind == PAD) index(pads_, t_[i].X, t_[i].Y, i);
            else if (oblong(t_[i])) {
                const FPoint m = trackMiddle(t_[i]);
                index(tracks_, m.x, m.y, i);
            }
        }
        // One flag per object; a set flag hides the object from every later lookup and makes
        // finish remove it.
        dead_.assign(t_.size(), 0);
    }

    // The cases are tried in order: pads within the tolerance on both axes, then oblong tracks
    // whose middle is within 100 units, then a new bare pad.
    void hole(double x, double y, double r)
    {
        std::vector<size_t> hit = near(pads_, x, y, kHolePadTolerance, [&](size_t i) {
            return t_[i].Kind == PAD && std::abs(t_[i].X - x) <= kHolePadTolerance &&
                   std::abs(t_[i].Y - y) <= kHolePadTolerance;
        });
        if (!hit.empty()) {
            drill(hit, r);
            return;
        }
        // Only reached when no pad was hit, so a track under a pad that takes the hole is left as
        // it is.
        hit = near(tracks_, x, y, 100, [&](size_t i) {
            if (!oblong(t_[i])) return false;
            const FPoint m = trackMiddle(t_[i]);
            return std::abs(m.x - x) < 100 && std::abs(m.y - y) < 100;
        });
        if (!hit.empty()) {
            for (size_t i : hit) {
                TObjekt &tr = t_[i];
                // A track whose ends differ by less than 100 in x runs vertically and gets form 7;
                // any other gets form 4. Its width becomes the pad's radius times two.
                const bool vertical = std::abs(tr.Points[0].x - tr.Points[1].x) < 100;
                const int layer = tr.Layer;
                const float radius = float(tr.ParamA / 2.0);
                TObjekt pad;
                InitPad(pad, {float(x), float(y)}, layer, vertical ? 7 : 4, radius, float(r));
                pad.Clearance = kDefaultClearance;
                tr = std::move(pad);
                // The new pad stays in tracks_ as well, but the oblong test fails for a pad, so
                // later holes find it only through pads_.
                index(pads_, x, y, i);
            }
            drill(hit, r);
            return;
        }
        // Holes farther than 5000000 units from the origin on either axis add nothing.
        if (std::abs(x) < 5000000 && std::abs(y) < 5000000) {
            // The status thrown here reaches ImportExcellonText, which reports it with the text
            // for too many objects.
            if (t_.size() >= limit_) throw ImportFileResult::Damaged;
            TObjekt pad;
            InitPad(pad, {float(x), float(y)}, C2, 1, float(r), float(r));
            pad.Clearance = 0;
            t_.push_back(std::move(pad));
            dead_.push_back(0);
            index(pads_, x, y, t_.size() - 1);
        }
    }

    // Removes the pads merged into vias.
    void finish()
    {
        // Moves the objects not flagged forward in place, keeping their order, then cuts the list
        // to the count kept.
        size_t w = 0;
        for (size_t i = 0; i < t_.size(); ++i)
            if (!dead_[i]) {
                if (w != i) t_[w] = std::move(t_[i]);
                ++w;
            }
        t_.resize(w);
    }

    // Largest list size before a new bare pad fails; ImportExcellonText sets it to the old size
    // plus the import limit.
    size_t limit_ = SIZE_MAX;

private:
    static constexpr double kCell = 1000;
    using Grid = std::unordered_map<int64_t, std::vector<size_t>>;

    // The cell column fills the upper 32 bits and the cell row the lower 32, so each pair of cells
    // within 32-bit range has its own key.
    static int64_t key(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }
    static int64_t cell(double v) { return int64_t(std::floor(v / kCell)); }
    static void index(Grid &g, double x, double y, size_t i) { g[key(cell(x), cell(y))].push_back(i); }

    template <typename Pred> std::vector<size_t> near(const Grid &g, double x, double y, double tol, Pred pred) const
    {
        std::vector<size_t> found;
        // Scans every cell the square of side 2 × tol overlaps: for x = 950 and tol = 300 that is
        // cells 0 and 1, for x = 2500 only cell 2.
        for (int64_t cx = cell(x - tol); cx <= cell(x + tol); ++cx)
            for (int64_t cy = cell(y - tol); cy <= cell(y + tol); ++cy) {
                const auto it = g.find(key(cx, cy));
                if (it == g.end()) continue;
                // Thousands of pads on one spot would make every hole there slow: the
                // candidates looked at are bounded per file.
                looked_ += it->second.size();
                // The count runs over the whole file and includes cells whose candidates fail the
                // test.
                if (looked_ > kMaxLooks) throw ImportFileResult::Damaged;
                for (size_t i : it->second)
                    if (!dead_[i] && pred(i)) found.push_back(i);
            }
        // Sorted so that the lowest index comes first, which drill makes the surviving via;
        // duplicates are removed.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    static bool oblong(const TObjekt &o)
    {
        if (o.Kind != TRACK || o.Points.size() != 2) return false;
        const FPoint a = o.Points[0], b = o.Points[1];
        const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        // A track counts as oblong when its length is within 100 units of its width, so its
        // outline is twice as long as wide, and when it runs along one axis within 100 units.
        if (!(std::abs(len - o.ParamA) < 100)) return false;
        return std::abs(a.y - b.y) < 100 || std::abs(a.x - b.x) < 100;
    }
    static FPoint trackMiddle(const TObjekt &o)
    {
        const FPoint a = o.Points[0], b = o.Points[1];
        // An exactly vertical track would also pass the horizontal test, so the vertical case is
        // checked first.
        if (std::abs(a.x - b.x) < 100) return {a.x, (a.y + b.y) / 2};  // vertical wins
        return {(a.x + b.x) / 2, a.y};
    }

    // Every hit pad gets the hole as its drill and grows to the hole's radius if it was smaller.
    void drill(const std::vector<size_t> &pads, double r)
    {
        bool top = false, bottom = false;
        for (size_t i : pads) {
            TObjekt &p = t_[i];
            p.SizeB = float(r);
            if (p.SizeA < r) SetPadRadius(p, r);
            top |= p.Layer == C1;
            bottom |= p.Layer == C2;
        }
        // With vias enabled and pads hit on both C1 and C2, the first pad becomes a through pad
        // and the others are flagged for removal, so stacked pads merge into one via.
        if (vias_ && top && bottom) {
            t_[pads[0]].ThroughPad = 1;
            for (size_t k = 1; k < pads.size(); ++k) dead_[pads[k]] = 1;
        }
    }
    static void SetPadRadius(TObjekt &p, double r)
    {
        p.SizeA = float(r);
        SetPadForm(p, -1, 0);
    }

    static constexpr size_t kMaxLooks = 200'000'000;
    mutable size_t looked_ = 0;
    ImportList &t_;
    bool vias_;
    Grid pads_, tracks_;
    std::vector<uint8_t> dead_;
};

}  // namespace

// Any number of "+" signs are dropped and each "-" flips the sign; "," becomes ".". Empty text or
// more than kMaxNumberDigits + 2 characters fails.
bool ParseDrillNumber(QByteArrayView text, const DrillFormat &f, double &units)
{
    bool negative = false;
    QByteArray digits;
    for (char c : text) {
        if (c == '-') negative = !negative;
        else if (c != '+') digits.append(c == ',' ? '.' : c);
    }
    if (digits.isEmpty() || digits.size() > kMaxNumberDigits + 2) return false;
    double v = 0;
    // Decimal form: the whole text must parse as one fixed-point number.
    if (f.zeros == DrillZeros::Decimal) {
        const auto r = std::from_chars(digits.constData(), digits.constData() + digits.size(), v, std::chars_format::fixed);
        if (r.ec != std::errc() || r.ptr != digits.constData() + digits.size() || !std::isfinite(v)) return false;
    } else {
        for (char c : digits)
            if (!isDigit(c)) return false;
        // Leading zeros left out: the digits are right-aligned, so with 4 decimal digits "12345"
        // gives 1.2345.
        if (f.zeros == DrillZeros::Leading) {
            for (char c : digits) v = v * 10 + (c - '0');
            v /= std::pow(10.0, f.decDigits);
        } else {
            while (digits.size() < f.intDigits) digits.append('0');
            const QByteArrayView whole(digits);
            const QByteArrayView ip = whole.first(std::min<qsizetype>(f.intDigits, whole.size()));
            QByteArrayView fp = whole.sliced(ip.size());
            if (fp.size() > 10) fp = fp.first(10);
            for (char c : ip) v = v * 10 + (c - '0');
            double frac = 0;
            // The fraction is built from its last digit backwards, and at most 10 digits are read.
            for (qsizetype k = fp.size(); k-- > 0;) frac = (frac + (fp[k] - '0')) / 10;
            v += frac;
        }
    }
    // Scaled before the sign and the bounds test, so the bounds apply to board units: 12.3 mm
    // gives 123000.
    v *= unitScale(f.unit);
    if (negative) v = -v;
    if (!WithinBoardBounds(v)) return false;
    units = v;
    return true;
}

ImportFileResult ImportExcellonText(const QByteArray &bytes, const DrillOptions &opt, ImportList &target)
{
    ImportFileResult r;
    // The same cap ReadImportFile applies when reading from a file.
    if (bytes.size() >= kMaxDrillFileBytes) {
        r.status = ImportFileResult::TooLarge;
        return r;
    }
    const std::vector<QByteArrayView> lines = drillLines(bytes);
    // The table is built once from every line, so a tool defined after its first use still has its
    // diameter.
    const auto tools = toolTable(lines, opt.format.unit, nullptr);
    // Work on a copy so that a damaged file leaves the list as it was.
    ImportList work = target;
    const size_t before = work.size();
    HolePlacer placer(work, opt.createVias);
    // The limit counts only objects added by this file.
    placer.limit_ = before + kMaxImportObjects;
    const bool decimal = opt.format.zeros == DrillZeros::Decimal;
    double x = 0, y = 0, radius = 0;
    double slotX = 0, slotY = 0;  // where the routed slot being cut began
    bool haveTool = false;
    try {
        for (QByteArrayView l : lines) {
            // Any line starting with "T" is handled here, header definitions included; one that
            // names a tool in 1..kMaxToolNumber selects it. The radius is half the diameter,
            // rounded by roundEven.
            if (l.startsWith('T')) {
                const int n = toolNumber(l);
                if (n > 0 && n <= kMaxToolNumber) {
                    radius = roundEven(tools[size_t(n)] / 2.0);
                    haveTool = true;
                }
                continue;
            }
            // A line starting with "Y" counts only when it has no "X"; a line with both is an X
            // line.
            const bool xLine = l.startsWith('X'), yLine = l.startsWith('Y') && !l.contains('X');
            // A routed slot (KiCad writes its oval holes so): "G00" moves to its start, "G01"
            // cuts to its end. It is drilled at its middle, where an oblong pad has its centre.
            const bool routeMove = l.startsWith("G00"), routeCut = l.startsWith("G01");
            const bool routed = (routeMove || routeCut) && (l.contains('X') || l.contains('Y'));
            if (!xLine && !yLine && !routed) continue;
            // Stops at the first coordinate that comes before any tool selection; the holes placed
            // up to then are kept.
            if (!haveTool) break;  // coordinates before any tool: the rest is ignored
            const qsizetype xAt = l.indexOf('X');
            if (xAt >= 0 && !ParseDrillNumber(coordinateText(l, xAt + 1, decimal), opt.format, x))
                throw Damaged{exchangetexts::kMalformedNumber.str()};
            const qsizetype yAt = l.indexOf('Y');
            if (yAt >= 0 && !ParseDrillNumber(coordinateText(l, yAt + 1, decimal), opt.format, y))
                throw Damaged{exchangetexts::kMalformedNumber.str()};
            // A "G01" cut drills one hole at the middle between where the slot began and its end.
            // A "G00" move drills nothing, and a plain coordinate line drills at its point.
            if (routeCut && routed) placer.hole((slotX + x) / 2, (slotY + y) / 2, radius);
            else if (!routed) placer.hole(x, y, radius);
            // Every coordinate line, drilled or not, becomes the start of the next slot.
            slotX = x;
            slotY = y;
        }
    } catch (const Damaged &d) {
        r.status = ImportFileResult::Damaged;
        r.detail = d.what;
        return r;
    } catch (ImportFileResult::Status s) {
        r.status = s;
        r.detail = exchangetexts::kTooManyObjects.str();
        return r;
    }
    placer.finish();
    // finish may remove pads that were there before, so the count never goes below zero.
    r.added = work.size() > before ? work.size() - before : 0;
    target = std::move(work);
    return r;
}

ImportFileResult ImportExcellonFile(const QString &path, const DrillOptions &opt, ImportList &target)
{
    QByteArray bytes;
    ImportFileResult r = ReadImportFile(path, kMaxDrillFileBytes, bytes);
    if (!r.ok()) return r;
    return ImportExcellonText(bytes, opt, target);
}

// Only whether some line defines a tool matters here, so the unit passed has no effect.
bool IsExcellonText(const QByteArray &bytes)
{
    if (bytes.size() >= kMaxDrillFileBytes) return false;
    bool any = false;
    toolTable(drillLines(bytes), DrillUnit::Mm, &any);
    return any;
}

bool IsExcellonFile(const QString &path)
{
    QByteArray bytes;
    return ReadImportFile(path, kMaxDrillFileBytes, bytes).ok() && IsExcellonText(bytes);
}

// "METRIC" or "M71" anywhere in any line means millimetres; a file without either is read as
// inches.
DrillUnit DetectExcellonUnit(const QByteArray &bytes)
{
    for (QByteArrayView l : drillLines(bytes))
        if (l.contains("METRIC") || l.contains("M71")) return DrillUnit::Mm;
    return DrillUnit::Inch;
}

// Collects the X and Y texts of lines that start with "X" and also hold a "Y", each without its
// sign.
DrillZeros DetectExcellonFormat(const QByteArray &bytes, bool *certain)
{
    std::vector<QByteArrayView> texts;
    for (QByteArrayView l : drillLines(bytes)) {
        if (!l.startsWith('X')) continue;
        const qsizetype y = l.indexOf('Y');
        if (y < 0) continue;
        for (QByteArrayView t : {l.sliced(1, y - 1), l.sliced(y + 1)}) {
            t = t.trimmed();
            if (t.startsWith('+') || t.startsWith('-')) t = t.sliced(1);
            texts.push_back(t);
        }
    }
    if (certain) *certain = true;
    auto anyOf = [&](auto pred) { return std::any_of(texts.begin(), texts.end(), pred); };
    auto allOf = [&](auto pred) { return std::all_of(texts.begin(), texts.end(), pred); };
    // Any point or comma means decimal form; numbers that all have the same length mean no zeros
    // are left out.
    if (anyOf([](QByteArrayView t) { return t.contains('.') || t.contains(','); })) return DrillZeros::Decimal;
    if (!texts.empty()) {
        const qsizetype len = texts[0].size();
        if (allOf([&](QByteArrayView t) { return t.size() == len; })) return DrillZeros::None;
        // Zeros at the end of some numbers but never at the start mean leading zeros are left out;
        // zeros at the start but never at the end mean trailing zeros are.
        if (!anyOf([](QByteArrayView t) { return t.startsWith('0'); }) &&
            anyOf([](QByteArrayView t) { return t.endsWith('0'); }))
            return DrillZeros::Leading;
        if (!anyOf([](QByteArrayView t) { return t.endsWith('0'); }) &&
            anyOf([](QByteArrayView t) { return t.startsWith('0'); }))
            return DrillZeros::Trailing;
    }
    // No coordinates, or numbers showing both kinds of zero, leave the form undecided.
    if (certain) *certain = false;
    return DrillZeros::None;
}

bool DetectExcellonFile(const QString &path, DrillFormat &format, bool *certain)
{
    QByteArray bytes;
    if (!ReadImportFile(path, kMaxDrillFileBytes, bytes).ok()) return false;
    format.unit = DetectExcellonUnit(bytes);
    format.zeros = DetectExcellonFormat(bytes, certain);
    return true;
}

// Digits count up from 1 across the integer and then the decimal places, wrapping after 9, and the
// part the format does not fix is shown as "...". With 2 and 4 digits, Trailing gives "12,...",
// Leading gives "...,3456" and Decimal gives "...,...".
QString DrillFormatSample(const DrillFormat &f)
{
    const bool intOn = f.zeros == DrillZeros::None || f.zeros == DrillZeros::Trailing;
    const bool decOn = f.zeros == DrillZeros::Leading;
    QString s;
    if (intOn)
        for (int k = 1; k <= f.intDigits; ++k) s += QChar(u'0' + ((k - 1) % 9 + 1));
    else
        s += QStringLiteral("...");
    s += u',';
    if (decOn)
        for (int k = f.intDigits + 1; k <= f.intDigits + f.decDigits; ++k) s += QChar(u'0' + ((k - 1) % 9 + 1));
    else
        s += QStringLiteral("...");
    return s;
}

}  // namespace tracora
