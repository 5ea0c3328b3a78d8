/*
 * Reads Gerber text into tracks, pads, zones and circles on one layer. normalise strips blanks and
 * comments and splits the text into blocks. Reader::run scans them once for the number format and
 * unit, then executes each block through command, which keeps the current modal state (exposure,
 * polarity, region, arc mode, current point, selected aperture), records macros and apertures, and
 * emits objects through put. Step-and-repeat blocks are copied when the next one opens or the file
 * ends. ImportGerberText appends to the target, cuts it back to its old size on any failure, and
 * otherwise tidies the new zones and checks their bounds.
 */
#include "exchange/GerberImport.h"

#include "base/Rounding.h"
#include "exchange/ImportGeometry.h"
#include "exchange/Texts.h"
#include "model/LayoutBounds.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>

namespace tracora {
namespace {

constexpr double kPi = std::numbers::pi;

// Thrown inside the reader for anything that makes the file unusable.
struct Damaged {
    QString what;
};

// Every reader error leaves through here or through a thrown status, so callers catch both.
[[noreturn]] void fail(const Text3 &t) { throw Damaged{t.str()}; }

// ---------------------------------------------------------------------------------------
// Normalisation: one block per command, upper case, no blanks, no comments.

struct Blocks {
    // The views in lines point into this text, so they are valid only while this Blocks lives.
    QByteArray text;  // the joined text the views point into
    std::vector<QByteArrayView> lines;
};

// Every blank, line end and NUL is removed, even inside comments, and letters become upper case
// before any block is cut.
Blocks normalise(const QByteArray &bytes)
{
    Blocks b;
    b.text.reserve(bytes.size());
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0') continue;
        b.text.append(c >= 'a' && c <= 'z' ? char(c - 32) : c);
    }
    const QByteArrayView s(b.text);
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        // A "%" block runs to the next "%" whatever "*" it holds, or to the end of the text when
        // unclosed.
        if (s[i] == '%') {
            qsizetype j = s.indexOf('%', i + 1);
            if (j < 0) j = n - 1;
            b.lines.push_back(s.sliced(i, j - i + 1));
            i = j + 1;
            continue;
        }
        qsizetype j = s.indexOf('*', i);
        if (j < 0) j = n - 1;
        // Any other block runs to its "*" inclusive, or to the end of the text.
        const QByteArrayView block = s.sliced(i, j - i + 1);
        // A comment runs to its "*", whatever it holds ("%" included).
        if (!block.startsWith("G04")) {
            // "G04" later in a block: keep what stands before it.
            const qsizetype c = block.indexOf("G04");
            // For "D10G04..." the kept block is "D10"; a block that starts with "G04" is dropped
            // whole.
            if (c > 0) b.lines.push_back(block.first(c));
            else if (c < 0) b.lines.push_back(block);
        }
        i = j + 1;
    }
    return b;
}

// ---------------------------------------------------------------------------------------
// Numbers

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number (sign, digits, point) at the start of `s`; throws when there is none.
double decimalAt(QByteArrayView s, qsizetype *used = nullptr)
{
    // Only a "+" is skipped here; a "-" is left for from_chars.
    qsizetype k = 0;
    if (k < s.size() && s[k] == '+') ++k;
    double v = 0;
    const char *begin = s.data() + k, *end = s.data() + s.size();
    // from_chars reads "-1.5", ".5" is not a form it takes: give it a leading zero.
    if (begin < end && *begin == '.') {
        // The copy is at most 40 characters long. The added zero is taken off the count of
        // characters used, so ".5X" reports 2.
        const QByteArray z = "0" + QByteArray(begin, qsizetype(std::min<ptrdiff_t>(end - begin, 40)));
        const auto r = std::from_chars(z.constData(), z.constData() + z.size(), v);
        if (r.ec != std::errc()) fail(exchangetexts::kMalformedNumber);
        if (used) *used = k + qsizetype(r.ptr - z.constData()) - 1;
    } else {
        // The fixed format takes no exponent, so "1E5" reads only the 1.
        const auto r = std::from_chars(begin, end, v, std::chars_format::fixed);
        if (r.ec != std::errc()) fail(exchangetexts::kMalformedNumber);
        if (used) *used = qsizetype(r.ptr - s.data());
    }
    if (!std::isfinite(v)) fail(exchangetexts::kMalformedNumber);
    return v;
}

struct CoordFormat {
    int intX = 3, decX = 4, intY = 3, decY = 4;
    bool trailing = false;  // trailing zeros omitted
};

// The integer coordinate after a letter, in file units; nullopt when the letter is absent.
bool coordinate(QByteArrayView line, char letter, int intDigits, int decDigits, bool trailing, double &value)
{
    // Only the first occurrence of the letter counts, and one sign may follow it.
    const qsizetype p = line.indexOf(letter);
    if (p < 0) return false;
    qsizetype k = p + 1;
    bool negative = false;
    if (k < line.size() && (line[k] == '+' || line[k] == '-')) negative = line[k++] == '-';
    const qsizetype first = k;
    while (k < line.size() && isDigit(line[k])) ++k;
    const qsizetype digits = k - first;
    // A letter without digits, or with more than kMaxNumberDigits of them, makes the file damaged.
    if (digits == 0 || digits > kMaxNumberDigits) fail(exchangetexts::kMalformedNumber);
    double v = 0;
    for (qsizetype i = first; i < k; ++i) v = v * 10 + (line[i] - '0');
    // Trailing omission: the digits stand for the left part of integer + decimal digits.
    if (trailing && digits < intDigits + decDigits) v *= std::pow(10.0, double(intDigits + decDigits - digits));
    v /= std::pow(10.0, double(decDigits));
    value = negative ? -v : v;
    return true;
}

// The number after the first "D" that is followed by a digit; -1 when there is none.
int dCode(QByteArrayView line)
{
    // In "G01X100D01*" the first "D" followed by a digit is the one in "D01", which gives 1. Six
    // or more digits past 99999 give -1.
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line[i] != 'D' || !isDigit(line[i + 1])) continue;
        int v = 0;
        for (qsizetype k = i + 1; k < line.size() && isDigit(line[k]); ++k) {
            v = v * 10 + (line[k] - '0');
            if (v > 99999) return -1;
        }
        return v;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------
// Macros and apertures

// Macro values evaluated plus primitives flashed in one file: far above any real file, low
// enough that a small file cannot keep the reader busy or fill the memory (a macro of many
// values defined for thousands of apertures, or flashed millions of times to no effect).
constexpr size_t kMaxMacroWork = 50'000'000;

// The count runs over the whole file, so many small macros add up to the same limit as one large
// one.
void spend(size_t &work, size_t amount)
{
    work += amount;
    if (work > kMaxMacroWork) fail(exchangetexts::kTooManyValues);
}

struct MacroItem {
    // For an assignment, variable names the $n set and params holds its one expression; for a
    // primitive, code is its number and params its comma-separated expressions.
    int code = -1;  // -1: assignment "$n=expr"
    int variable = 0;
    std::vector<QByteArrayView> params;  // expressions, into the normalised text
};

struct Macro {
    std::vector<MacroItem> items;
};

struct Primitive {
    int code = 0;
    std::vector<double> p;
};

struct Aperture {
    // Any letter other than those listed flashes nothing.
    char shape = 0;  // 'C', 'R', 'O', 'P', 'M' (macro) or another letter
    std::vector<double> p;
    std::vector<Primitive> prims;
    double first() const { return p.empty() ? 0.0 : p[0]; }
};

// An expression of a macro: numbers and $n with + - X /, left to right, no precedence;
// a division by 0 gives 0, an unset variable is 0.
double evaluate(QByteArrayView e, const std::map<int, double> &vars)
{
    double result = 0;
    char op = '+';
    qsizetype k = 0;
    bool any = false;
    while (k < e.size()) {
        bool negative = false;
        // Several signs before an operand combine, each "-" flipping it.
        while (k < e.size() && (e[k] == '-' || e[k] == '+')) {
            if (e[k] == '-') negative = !negative;
            ++k;
        }
        double operand = 0;
        if (k < e.size() && e[k] == '$') {
            ++k;
            int n = 0, digits = 0;
            while (k < e.size() && isDigit(e[k]) && digits < 6) n = n * 10 + (e[k++] - '0'), ++digits;
            if (digits == 0) fail(exchangetexts::kMalformedNumber);
            const auto it = vars.find(n);
            operand = it == vars.end() ? 0.0 : it->second;
        } else {
            qsizetype used = 0;
            operand = decimalAt(e.sliced(k), &used);
            k += used;
        }
        if (negative) operand = -operand;
        // Operators apply strictly in order, so "1+2X3" gives 9, and "6/0" gives 0.
        switch (op) {
        case '+': result += operand; break;
        case '-': result -= operand; break;
        case 'X': result *= operand; break;
        case '/': result = operand == 0 ? 0 : result / operand; break;
        }
        any = true;
        if (k >= e.size()) break;
        op = e[k++];
        if (op != '+' && op != '-' && op != 'X' && op != '/') fail(exchangetexts::kMalformedNumber);
        // An operator with nothing after it makes the expression malformed.
        if (k >= e.size()) fail(exchangetexts::kMalformedNumber);
    }
    if (!any || !std::isfinite(result)) fail(exchangetexts::kMalformedNumber);
    return result;
}

// A string without the separator, the empty one included, gives one part; more than limit parts
// make the file damaged.
std::vector<QByteArrayView> split(QByteArrayView s, char sep, size_t limit)
{
    std::vector<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            if (parts.size() >= limit) fail(exchangetexts::kTooManyValues);
            parts.push_back(s.sliced(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// "%AMNAME*item*item*...%"
void defineMacro(QByteArrayView block, std::unordered_map<QByteArray, Macro> &macros)
{
    // Skips "%AM"; the first "*"-separated item is the name, the rest are the macro's items.
    QByteArrayView body = block.sliced(3);
    if (body.endsWith('%')) body.chop(1);
    const std::vector<QByteArrayView> items = split(body, '*', kMaxMacroItems + 2);
    if (items.empty() || items[0].isEmpty()) fail(exchangetexts::kMalformedMacro);
    Macro m;
    for (size_t i = 1; i < items.size(); ++i) {
        const QByteArrayView it = items[i];
        // Items beginning with "0" are comments, whatever follows them.
        if (it.isEmpty() || it.startsWith('0')) continue;  // comment, whatever follows
        MacroItem item;
        if (it.startsWith('$')) {
            const qsizetype eq = it.indexOf('=');
            // "$=" and items without "=" fail; the digits between "$" and "=" name the variable,
            // at most 6 of them.
            if (eq < 2) fail(exchangetexts::kMalformedMacro);
            int n = 0;
            for (qsizetype k = 1; k < eq; ++k) {
                if (!isDigit(it[k]) || k > 6) fail(exchangetexts::kMalformedMacro);
                n = n * 10 + (it[k] - '0');
            }
            item.variable = n;
            item.params.push_back(it.sliced(eq + 1));
        } else {
            const std::vector<QByteArrayView> parts = split(it, ',', kMaxMacroItems + 1);
            int code = 0;
            // The primitive code is 1 to 4 digits; its parameters stay unevaluated until an
            // aperture uses the macro.
            const QByteArrayView c = parts[0];
            if (c.isEmpty() || c.size() > 4) fail(exchangetexts::kMalformedMacro);
            for (char ch : c) {
                if (!isDigit(ch)) fail(exchangetexts::kMalformedMacro);
                code = code * 10 + (ch - '0');
            }
            item.code = code;
            for (size_t k = 1; k < parts.size(); ++k) item.params.push_back(parts[k]);
        }
        m.items.push_back(std::move(item));
    }
    // Redefining a known name replaces it even at the limit; only a new name past kMaxMacros
    // fails.
    if (macros.size() >= kMaxMacros && !macros.count(items[0].toByteArray())) fail(exchangetexts::kTooManyValues);
    macros[items[0].toByteArray()] = std::move(m);
}

// "%ADDnnS,p1Xp2...*%"
void defineAperture(QByteArrayView block, const std::unordered_map<QByteArray, Macro> &macros,
                    std::unordered_map<int, Aperture> &apertures, size_t &work)
{
    // The aperture number starts after "%ADD" and takes at most 6 digits.
    qsizetype k = 4;
    int code = 0;
    while (k < block.size() && isDigit(block[k]) && k < 10) code = code * 10 + (block[k++] - '0');
    if (k == 4) fail(exchangetexts::kMalformedAperture);
    QByteArrayView rest = block.sliced(k);
    while (rest.endsWith('%') || rest.endsWith('*')) rest.chop(1);
    const qsizetype comma = rest.indexOf(',');
    const QByteArrayView name = comma < 0 ? rest : rest.first(comma);
    const QByteArrayView values = comma < 0 ? QByteArrayView() : rest.sliced(comma + 1);
    Aperture a;
    std::vector<double> params;
    if (!values.isEmpty())
        for (QByteArrayView v : split(values, 'X', kMaxApertureParameters)) {
            // Some writers leave an empty parameter ("0.1X") or junk after a number
            // ("0.03260.326", ".031*"): the number that stands first counts.
            if (v.isEmpty() || v == "*") continue;
            params.push_back(decimalAt(v));
        }
    // A one-letter name counts as a standard shape only when a comma follows it; "%ADD10C*%" is
    // looked up as a macro named "C".
    if (name.size() == 1 && comma == 1) {
        a.shape = name[0];
        a.p = std::move(params);
    } else {
        const auto it = macros.find(name.toByteArray());
        if (it == macros.end()) {
            a.shape = '?';  // an unknown macro flashes nothing
        } else {
            a.shape = 'M';
            std::map<int, double> vars;
            // The aperture's parameters become $1, $2 and so on, and the items are evaluated in
            // order, so an assignment changes only the items after it.
            for (size_t i = 0; i < params.size(); ++i) vars[int(i) + 1] = params[i];
            for (const MacroItem &item : it->second.items) {
                if (item.code < 0) {
                    vars[item.variable] = evaluate(item.params[0], vars);
                    continue;
                }
                Primitive pr;
                pr.code = item.code;
                for (QByteArrayView e : item.params) pr.p.push_back(evaluate(e, vars));
                // Each primitive's values are charged to the file's macro budget when the aperture
                // is defined, and again per flash in flash.
                spend(work, pr.p.size() + 1);
                a.prims.push_back(std::move(pr));
            }
            a.p = std::move(params);
        }
    }
    // Numbers outside 10..9999 are parsed but not kept, so selecting them later selects no
    // aperture.
    if (code >= 10 && code <= 9999) apertures[code] = std::move(a);
}

// ---------------------------------------------------------------------------------------
// The reader

class Reader {
public:
    Reader(int layer, ImportList &out) : layer_(layer), out_(out) {}

    void run(const Blocks &b);
    size_t droppedContours = 0;

private:
    using P = DPointU;  // board units

    // Converts a file value to board units and fails for a value outside the board's bounds.
    double units(double fileValue) const
    {
        const double v = fileValue * scale_;
        if (!WithinBoardBounds(v)) fail(exchangetexts::kOutOfRange);
        return v;
    }
    P point(double fx, double fy) const { return {units(fx), units(fy)}; }
    TObjekt &put(TObjekt o)
    {
        // The limit counts only the objects this file added since run began.
        if (out_.size() - first_ >= kMaxImportObjects) fail(exchangetexts::kTooManyObjects);
        // Every object gets the reader's layer and the default clearance, whatever its Init call
        // set.
        o.Layer = uint8_t(layer_);
        o.Clearance = kDefaultClearance;
        out_.push_back(std::move(o));
        return out_.back();
    }
    void emitTrack(P a, P b, double width)
    {
        TObjekt o;
        // A negative width becomes 0.
        InitTrack(o, roundToInt(std::max(0.0, width)), layer_);
        AddPoint(o, a.f());
        AddPoint(o, b.f());
        put(std::move(o));
    }
    void emitZone(const std::vector<P> &pts)
    {
        TObjekt o;
        InitZone(o, 0, layer_);
        o.Points.reserve(pts.size());
        for (const P &p : pts) AddPoint(o, p.f());
        put(std::move(o));
    }
    void emitDisc(P c, double r)
    {
        TObjekt o;
        InitCircle(o, c.f(), layer_, float(r), float(r));
        o.OptA = 1;
        put(std::move(o));
    }
    void flash(const Aperture &a, P at);
    void primitive(const Primitive &pr, P at);
    void draw(const Aperture *a, P from, P to);
    void arc(const Aperture *a, P s, P e, double i, double j);
    void endContour();
    void command(QByteArrayView line);
    void openRepeat(QByteArrayView line);
    void closeRepeat();

    int layer_;
    ImportList &out_;
    size_t first_ = 0;
    double scale_ = 254000;  // board units per file unit
    CoordFormat fmt_;
    std::unordered_map<QByteArray, Macro> macros_;
    std::unordered_map<int, Aperture> apertures_;
    const Aperture *current_ = nullptr;
    bool dark_ = true, exposure_ = false, region_ = false, multiQuadrant_ = false, clockwise_ = false;
    double cx_ = 0, cy_ = 0;  // current point, file units
    std::vector<P> contour_;
    bool contourOverflow_ = false;
    size_t work_ = 0;  // macro values evaluated and primitives flashed
    // The open step-and-repeat block: its first object and how it is repeated (board units).
    size_t repeatFirst_ = 0;
    int repeatX_ = 1, repeatY_ = 1;
    double stepX_ = 0, stepY_ = 0;
};

void Reader::run(const Blocks &b)
{
    // Recorded so that put and closeRepeat count the limit per file even when the list already
    // held objects.
    first_ = out_.size();
    bool haveFs = false, haveMo = false, g71 = false, mm = false;
    for (QByteArrayView l : b.lines) {
        // Only the first "%FS" block counts. A "T" right after "%FS" means trailing zeros are left
        // out, and the two digits after X and after Y give integer and decimal places:
        // "%FSLAX26Y26*%" gives 2 and 6.
        if (!haveFs && l.startsWith("%FS")) {
            haveFs = true;
            fmt_.trailing = l.size() > 3 && l[3] == 'T';
            const qsizetype x = l.indexOf('X', 4), y = l.indexOf('Y', 4);
            if (x > 0 && x + 2 < l.size() && isDigit(l[x + 1]) && isDigit(l[x + 2]))
                fmt_.intX = l[x + 1] - '0', fmt_.decX = l[x + 2] - '0';
            if (y > 0 && y + 2 < l.size() && isDigit(l[y + 1]) && isDigit(l[y + 2]))
                fmt_.intY = l[y + 1] - '0', fmt_.decY = l[y + 2] - '0';
        }
        // The first MO block decides the unit; "G71" in a normal block decides it only when no MO
        // block exists.
        if (l.startsWith("%MO") || l.contains("*MO")) {
            if (!haveMo) mm = l.contains("MM");
            haveMo = true;
        }
        if (!l.startsWith('%') && l.contains("G71")) g71 = true;
    }
    // Without a format block the text is not taken as Gerber; the status is thrown so
    // ImportGerberText cuts the list back.
    if (!haveFs) throw ImportFileResult::NotRecognised;
    // 10000 board units per millimetre, 254000 per inch.
    scale_ = (haveMo ? mm : g71) ? 10000.0 : 254000.0;

    for (QByteArrayView l : b.lines) {
        try {
            command(l);
        } catch (Damaged &d) {
            // Name the block, so that the user can find it in the file.
            d.what += QStringLiteral(" (") + QString::fromLatin1(l.first(std::min<qsizetype>(l.size(), 60))) + u')';
            // The block's first 60 characters are added to the message before it is thrown on.
            throw;
        }
    }
    // An open region or step-and-repeat at the end of the file is finished as if it had been
    // closed.
    if (region_) endContour();
    closeRepeat();
}

void Reader::command(QByteArrayView l)
{
    {
        // Any block holding "%" is an extended command; the ones not listed here are ignored.
        if (l.contains('%')) {
            if (l.startsWith("%LPD")) dark_ = true;
            else if (l.startsWith("%LPC")) dark_ = false;
            else if (l.startsWith("%AM")) defineMacro(l, macros_);
            else if (l.startsWith("%ADD")) defineAperture(l, macros_, apertures_, work_);
            else if (l.startsWith("%SR")) openRepeat(l);
            return;
        }
        const int d = dCode(l);
        // The exposure state carries over to later blocks that give only coordinates.
        if (d == 1) exposure_ = true;
        else if (d == 2) exposure_ = false;

        if (l.contains("G36")) {
            region_ = true;
            // A region's contour starts at the current point.
            contour_.assign(1, point(cx_, cy_));
            contourOverflow_ = false;
        }
        // A D02 inside a region closes the contour so far before the move is read. The move then
        // finds at most one point and makes its target the start of the next contour.
        if (region_ && d == 2) endContour();
        if (l.contains("G37")) {
            endContour();
            region_ = false;
        }
        if (l.contains("G75")) multiQuadrant_ = true;
        if (l.contains("G74")) multiQuadrant_ = false;
        if (l.contains("G03")) clockwise_ = false;
        if (l.contains("G02")) clockwise_ = true;

        double nx = cx_, ny = cy_;
        const bool hasX = coordinate(l, 'X', fmt_.intX, fmt_.decX, fmt_.trailing, nx);
        const bool hasY = coordinate(l, 'Y', fmt_.intY, fmt_.decY, fmt_.trailing, ny);
        double i = 0, j = 0;
        const bool hasI = coordinate(l, 'I', fmt_.intX, fmt_.decX, fmt_.trailing, i);
        const bool hasJ = coordinate(l, 'J', fmt_.intY, fmt_.decY, fmt_.trailing, j);
        const bool moves = hasX || hasY;
        const bool arcLine = (hasI || hasJ || l.contains("G02") || l.contains("G03")) && !l.contains("G01");

        // Under clear polarity no arc, stroke or flash is emitted, and nothing already emitted is
        // cut away.
        if (arcLine && (moves || hasI || hasJ)) {
            // A line of "G02" or "G03" alone only sets the direction.
            if (exposure_ && dark_) arc(current_, point(cx_, cy_), point(nx, ny), units(i), units(j));
        } else if (moves && d != 3) {
            if (region_) {
                if (exposure_) {
                    // Once a contour reaches kMaxContourPoints the rest of its points are skipped
                    // and the whole contour is dropped when it ends.
                    if (contour_.size() >= kMaxContourPoints) contourOverflow_ = true;
                    else contour_.push_back(point(nx, ny));
                } else if (contour_.size() <= 1) {
                    contour_.assign(1, point(nx, ny));
                }
            } else if (exposure_ && dark_) {
                draw(current_, point(cx_, cy_), point(nx, ny));
            }
        }
        // An unknown aperture number selects none, so later strokes get width 0 and flashes emit
        // nothing.
        if (d >= 10 && d <= 9999) {
            const auto it = apertures_.find(d);
            current_ = it == apertures_.end() ? nullptr : &it->second;
        }
        // The flash lands at the line's new point, and no flash is emitted inside a region.
        if (d == 3 && dark_ && current_ && !region_) flash(*current_, point(nx, ny));
        // The current point moves on every line, drawn or not.
        cx_ = nx;
        cy_ = ny;
    }
}

// "%SRX<n>Y<n>I<step>J<step>*%" ends the block before it and opens one that is laid out
// n × n times at the given steps; "%SR*%" (or the end of the file) only ends it.
void Reader::openRepeat(QByteArrayView l)
{
    // The block before is finished first, so its copies do not include this block's objects.
    closeRepeat();
    auto count = [&](char letter) {
        const qsizetype p = l.indexOf(letter);
        if (p < 0) return 1;
        int v = 0, digits = 0;
        // A count takes 1 to 6 digits and must be at least 1; a letter that is absent counts 1.
        for (qsizetype k = p + 1; k < l.size() && isDigit(l[k]); ++k, ++digits) {
            if (digits == 6) fail(exchangetexts::kMalformedNumber);
            v = v * 10 + (l[k] - '0');
        }
        if (digits == 0 || v < 1) fail(exchangetexts::kMalformedNumber);
        return v;
    };
    auto step = [&](char letter) {
        const qsizetype p = l.indexOf(letter);
        // Steps are decimal file values, converted to board units.
        return p < 0 ? 0.0 : units(decimalAt(l.sliced(p + 1)));
    };
    repeatX_ = count('X');
    repeatY_ = count('Y');
    stepX_ = step('I');
    stepY_ = step('J');
    // Objects emitted from here on belong to the new block.
    repeatFirst_ = out_.size();
}

void Reader::closeRepeat()
{
    // For X2Y3 over 5 objects: 6 copies in all, so 25 new objects and 30 in the block.
    const size_t n = out_.size() - repeatFirst_, copies = size_t(repeatX_) * size_t(repeatY_);
    if (n > 0 && copies > 1) {
        // The product is checked against the room left under the per-file limit, and the copy
        // count is checked alone first so the product cannot overflow.
        if (copies > kMaxImportObjects || n * copies > kMaxImportObjects - (repeatFirst_ - first_))
            fail(exchangetexts::kTooManyObjects);
        out_.reserve(repeatFirst_ + n * copies);
        for (int y = 0; y < repeatY_; ++y)
            for (int x = 0; x < repeatX_; ++x) {
                // The copy at offset 0, 0 is the original already in the list.
                if (x == 0 && y == 0) continue;
                for (size_t k = 0; k < n; ++k) {
                    TObjekt o = out_[repeatFirst_ + k];
                    MoveBy(o, x * stepX_, y * stepY_);
                    out_.push_back(std::move(o));
                }
            }
    }
    // After a reset a second call copies nothing, so run's closing call is harmless after an
    // explicit "%SR*%".
    repeatX_ = repeatY_ = 1;
    repeatFirst_ = out_.size();
}

void Reader::endContour()
{
    // A contour cut short by the point limit is counted rather than emitted.
    if (contourOverflow_) ++droppedContours;
    else if (dark_ && contour_.size() > 2) emitZone(contour_);
    // The next contour starts at the current point.
    contour_.assign(1, point(cx_, cy_));
    contourOverflow_ = false;
}

void Reader::flash(const Aperture &a, P at)
{
    // Missing parameters read as 0.
    auto param = [&](size_t k) { return k < a.p.size() ? units(a.p[k]) : 0.0; };
    switch (a.shape) {
    case 'C': {
        TObjekt o;
        // Parameters 0 and 1 are the diameter and the hole; both are halved to radii for form 1.
        InitPad(o, at.f(), layer_, 1, float(std::abs(param(0)) / 2), float(std::abs(param(1)) / 2));
        put(std::move(o));
        break;
    }
    case 'O': {
        const double w = std::abs(param(0)), h = std::abs(param(1)), hole = std::abs(param(2));
        const double lo = std::min(w, h), hi = std::max(w, h);
        // Equal sides after rounding give a round pad of half the shorter side.
        if (roundEven(w) == roundEven(h) && lo > 0) {
            // A round obround (KiCad plots oval pads of equal sides so): a round pad, which
            // the drill file can drill, rather than a track of no length.
            TObjekt o;
            InitPad(o, at.f(), layer_, 1, float(lo / 2), float(hole / 2));
            put(std::move(o));
        } else if (roundEven(hi) == roundEven(2 * lo) && lo > 0) {
            TObjekt o;
            InitPad(o, at.f(), layer_, w > h ? 4 : 7, float(lo / 2), float(hole / 2));
            put(std::move(o));
        } else {
            // Other ratios become a track as wide as the short side between the centres of the end
            // rounds: for 2000 × 800 it runs from 600 left of the flash point to 600 right of it,
            // 800 wide.
            const double half = hi / 2 - lo / 2;
            if (w >= h) emitTrack({at.x - half, at.y}, {at.x + half, at.y}, lo);
            else emitTrack({at.x, at.y - half}, {at.x, at.y + half}, lo);
        }
        break;
    }
    case 'P': {
        const double d = std::abs(param(0));
        // The vertex count and rotation are read as they stand in the file, not scaled; counts
        // outside 1..199 emit nothing.
        const double n = a.p.size() > 1 ? a.p[1] : 0;
        const double rot = a.p.size() > 2 ? a.p[2] : 0;
        if (!(n >= 1 && n < 200)) break;
        const int count = int(n);
        emitZone(RegularPolygon(at, d / 2, count, rot));
        break;
    }
    case 'R': {
        const double w = std::abs(param(0)), h = std::abs(param(1)), hole = std::abs(param(2));
        TObjekt o;
        // Sides equal after halving and rounding give a square pad, form 3, of half the side with
        // the hole; any other rectangle becomes an SMD pad of full width and height.
        if (roundEven(w / 2) == roundEven(h / 2)) InitPad(o, at.f(), layer_, 3, float(w / 2), float(hole / 2));
        else InitSmdPad(o, at.f(), layer_, float(w), float(h));
        put(std::move(o));
        break;
    }
    case 'M':
        // Each flash of a macro aperture is charged its primitive count against the macro budget.
        spend(work_, a.prims.size());
        for (const Primitive &pr : a.prims) primitive(pr, at);
        break;
    default: break;
    }
}

void Reader::primitive(const Primitive &pr, P at)
{
    const std::vector<double> &p = pr.p;
    auto need = [&](size_t n) {
        if (p.size() < n) fail(exchangetexts::kMissingMacroParameter);
    };
    // Parameter 0 of these primitives is never read; only lengths and positions are scaled, counts
    // and rotations are used as they stand.
    auto u = [&](size_t k) { return units(p[k]); };
    // Rotation about the flash point, anticlockwise in degrees, as the format defines it.
    auto placed = [&](P local, double rot) { return at + Rotated(local, rot); };
    switch (pr.code) {
    case 1: {
        need(4);
        const double r = std::abs(u(1)) / 2;
        // Circles with a radius under 101 units are skipped.
        if (r < 101) break;
        emitDisc(placed({u(2), u(3)}, p.size() > 4 ? p[4] : 0), r);
        break;
    }
    case 2:
    case 20: {
        // Width at 1, start at 2 and 3, end at 4 and 5, rotation at 6.
        need(6);
        const double rot = p.size() > 6 ? p[6] : 0;
        emitTrack(placed({u(2), u(3)}, rot), placed({u(4), u(5)}, rot), std::abs(u(1)));
        break;
    }
    case 4: {
        need(2);
        // The vertex count must lie in 1..kMaxMacroItems, or the parameters count as missing.
        const double n = p[1];
        if (!(n >= 1 && n <= double(kMaxMacroItems))) fail(exchangetexts::kMissingMacroParameter);
        const size_t count = size_t(n);
        need(2 + 2 * count);
        // The first count points form the zone, and the rotation is read at index 2 + 2 × (count +
        // 1) when present: for count 4 the points take indexes 2 to 9 and the rotation index 12.
        const double rot = p.size() > 2 + 2 * (count + 1) ? p[2 + 2 * (count + 1)] : 0;
        std::vector<P> pts;
        for (size_t k = 0; k < count; ++k) pts.push_back(placed({u(2 + 2 * k), u(3 + 2 * k)}, rot));
        emitZone(pts);
        break;
    }
    case 5: {
        need(5);
        const double n = p[1];
        // Counts outside 3..199 emit nothing. The polygon is built at its own centre unrotated,
        // then each vertex is turned about the flash point.
        if (!(n >= 3 && n < 200)) break;
        const double rot = p.size() > 5 ? p[5] : 0;
        std::vector<P> pts = RegularPolygon({u(2), u(3)}, std::abs(u(4)) / 2, int(n), 0);
        for (P &q : pts) q = placed(q, rot);
        emitZone(pts);
        break;
    }
    case 6: {
        // Moiré: centre, outer diameter, ring thickness, gap, rings, cross-hair width, length.
        need(8);
        const double rot = p.size() > 8 ? p[8] : 0;
        const P c = placed({u(0), u(1)}, rot);
        const double od = std::abs(u(2)), th = std::abs(u(3)), gap = std::abs(u(4));
        // The ring count is clamped to 0..1000.
        const int rings = int(std::clamp(p[5], 0.0, 1000.0));
        for (int k = 0; k < rings; ++k) {
            // Each ring steps in by a thickness and a gap: for outer diameter 1000, thickness 100
            // and gap 100 the rings are 500 to 400, 300 to 200 and 100 to 0, and the next stops
            // the loop.
            const double outer = roundEven(od / 2 - k * th - k * gap), inner = outer - th;
            if (inner < 0) break;
            TObjekt o;
            InitCircle(o, c.f(), layer_, float(outer), float(inner));
            put(std::move(o));
        }
        const double cw = std::abs(u(6)), cl = std::abs(u(7)) / 2;
        // The cross hairs are two tracks through the centre, drawn only when both width and length
        // are positive.
        if (cw > 0 && cl > 0) {
            emitTrack(placed({u(0) - cl, u(1)}, rot), placed({u(0) + cl, u(1)}, rot), cw);
            emitTrack(placed({u(0), u(1) - cl}, rot), placed({u(0), u(1) + cl}, rot), cw);
        }
        break;
    }
    case 21:
    case 22: {
        need(5);
        const double w = std::abs(u(1)), h = std::abs(u(2));
        const double rot = p.size() > 5 ? p[5] : 0;
        // Code 21 places the rectangle by its centre, code 22 by its lower left corner.
        const double left = pr.code == 21 ? u(3) - w / 2 : u(3), bottom = pr.code == 21 ? u(4) - h / 2 : u(4);
        emitZone({placed({left, bottom}, rot), placed({left + w, bottom}, rot), placed({left + w, bottom + h}, rot),
                  placed({left, bottom + h}, rot)});
        break;
    }
    default: break;
    }
}

void Reader::draw(const Aperture *a, P from, P to)
{
    // A rectangle aperture drawn along an axis becomes one SMD pad covering the swept area, as
    // wide as the move plus the aperture; for a diagonal move the swept outline becomes a zone.
    if (a && a->shape == 'R' && a->p.size() >= 2) {
        const double w = std::abs(units(a->p[0])), h = std::abs(units(a->p[1]));
        const double dx = to.x - from.x, dy = to.y - from.y;
        if (roundEven(dx) == 0 || roundEven(dy) == 0) {
            TObjekt o;
            InitSmdPad(o, ((from + to) * 0.5).f(), layer_, float(std::abs(dx) + w), float(std::abs(dy) + h));
            put(std::move(o));
        } else {
            emitZone(SweptRectangle(from, to, w, h));
        }
        return;
    }
    // Any other aperture strokes a track as wide as its first parameter; without an aperture the
    // width is 0.
    emitTrack(from, to, a ? std::abs(units(a->first())) : 0.0);
}

void Reader::arc(const Aperture *a, P s, P e, double i, double j)
{
    P c;
    if (multiQuadrant_) {
        c = {s.x + i, s.y + j};
    } else {
        i = std::abs(i);
        j = std::abs(j);
        const double dx = e.x - s.x, dy = e.y - s.y;
        if (clockwise_) {
            if (dx >= 0 && dy < 0) c = {s.x - i, s.y - j};
            else if (dx > 0) c = {s.x + i, s.y - j};
            else if (dy >= 0) c = {s.x + i, s.y + j};
            else c = {s.x - i, s.y + j};
        } else {
            if (dx <= 0 && dy > 0) c = {s.x - i, s.y - j};
            else if (dx < 0) c = {s.x + i, s.y - j};
            else if (dy <= 0) c = {s.x + i, s.y + j};
            else c = {s.x - i, s.y + j};
        }
    }
    if (!WithinBoardBounds(c.x) || !WithinBoardBounds(c.y)) fail(exchangetexts::kOutOfRange);
    // The radius is taken from the start point; the end point only gives the stop angle.
    const double r = std::hypot(s.x - c.x, s.y - c.y);
    const double d = a ? std::abs(units(a->first())) : 0.0;
    auto angle = [&](P q) {
        double deg = std::atan2(q.y - c.y, q.x - c.x) * 180.0 / kPi;
        if (deg < 0) deg += 360;
        // Angles are kept in thousandths of a degree in 0..359999: a point straight above the
        // centre gives 90000.
        int32_t t = roundToInt(deg * 1000);
        return t >= 360000 ? t - 360000 : t;
    };
    int32_t start = angle(s), stop = angle(e);
    // A clockwise arc from start to end is the anticlockwise arc from end to start, so the two
    // angles are swapped.
    if (clockwise_) std::swap(start, stop);
    TObjekt o;
    // The ring is as thick as the aperture's first parameter, and its inner radius is never below
    // 0.
    InitCircle(o, c.f(), layer_, float(r + d / 2), float(std::max(0.0, r - d / 2)));
    o.ParamB = start;
    o.ParamA = stop;
    put(std::move(o));
}

}  // namespace

ImportFileResult ReadImportFile(const QString &path, qint64 limit, QByteArray &bytes)
{
    ImportFileResult r;
    QFileInfo info(path);
    // Anything that is not an existing regular file counts as missing.
    if (!info.exists() || !info.isFile()) {
        r.status = ImportFileResult::Missing;
        return r;
    }
    if (info.size() >= limit) {
        r.status = ImportFileResult::TooLarge;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = ImportFileResult::Damaged;
        r.detail = exchangetexts::kCannotRead.str();
        return r;
    }
    // At most limit bytes are read; reaching the limit means the file grew after its size was
    // checked, and is reported as too large.
    bytes = f.read(limit);
    if (bytes.size() >= limit) r.status = ImportFileResult::TooLarge;
    return r;
}

ImportFileResult ImportGerberText(const QByteArray &bytes, int layer, ImportList &target)
{
    ImportFileResult r;
    if (bytes.size() >= kMaxGerberFileBytes) {
        r.status = ImportFileResult::TooLarge;
        return r;
    }
    const size_t first = target.size();
    try {
        const Blocks b = normalise(bytes);
        Reader reader(layer, target);
        reader.run(b);
        r.droppedContours = reader.droppedContours;
        // Tidying runs only over the objects this file added.
        TidyImportedZones(target, first);
        for (size_t k = first; k < target.size(); ++k)
            if (!ObjectWithinBounds(target[k])) fail(exchangetexts::kOutOfRange);
    } catch (const Damaged &d) {
        // Any failure removes every object this file added, leaving the list as it was.
        target.resize(first);
        r.status = ImportFileResult::Damaged;
        r.detail = d.what;
        return r;
    } catch (ImportFileResult::Status s) {
        target.resize(first);
        r.status = s;
        return r;
    }
    r.added = target.size() - first;
    return r;
}

ImportFileResult ImportGerberFile(const QString &path, int layer, ImportList &target)
{
    QByteArray bytes;
    ImportFileResult r = ReadImportFile(path, kMaxGerberFileBytes, bytes);
    if (!r.ok()) return r;
    return ImportGerberText(bytes, layer, target);
}

bool IsGerberText(const QByteArray &bytes)
{
    if (bytes.size() >= kMaxGerberFileBytes) return false;
    const Blocks b = normalise(bytes);
    // A text counts as Gerber when some block starts with "%FS", the same test run uses.
    return std::any_of(b.lines.begin(), b.lines.end(), [](QByteArrayView l) { return l.startsWith("%FS"); });
}

bool IsGerberFile(const QString &path)
{
    QByteArray bytes;
    return ReadImportFile(path, kMaxGerberFileBytes, bytes).ok() && IsGerberText(bytes);
}

void TidyImportedZones(ImportList &target, size_t first)
{
    for (size_t k = first; k < target.size(); ++k) {
        TObjekt &z = target[k];
        // Zones of two points or fewer are left alone.
        if (z.Kind != ZONE || z.Points.size() <= 2) continue;
        auto near = [](FPoint a, FPoint b) { return std::abs(a.x - b.x) <= 50 && std::abs(a.y - b.y) <= 50; };
        std::vector<FPoint> kept;
        kept.reserve(z.Points.size());
        // A point within 50 units on both axes of the last point kept is dropped, and so is a
        // closing point that repeats the first.
        for (const FPoint &p : z.Points)
            if (kept.empty() || !near(p, kept.back())) kept.push_back(p);
        if (kept.size() > 1 && near(kept.back(), kept.front())) kept.pop_back();
        z.Points = std::move(kept);
        if (z.Points.size() != 8) continue;
        // A regular octagon becomes an octagon pad.
        std::array<double, 8> side{};
        for (size_t i = 0; i < 8; ++i) {
            const FPoint a = z.Points[i], b = z.Points[(i + 1) % 8];
            side[i] = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        }
        const auto [lo, hi] = std::minmax_element(side.begin(), side.end());
        // An octagon counts as regular when its sides differ by at most 1% of the longest and none
        // exceeds 900000 units.
        if (*hi > 900000 || *lo <= 0 || *hi - *lo > *hi * 0.01) continue;
        const FPoint c = GetCentre(z);
        const FPoint v0 = z.Points[0], v1 = z.Points[1], v5 = z.Points[5];
        // Vertex 0 to vertex 5 spans the width across flats, so the radius is half that width; the
        // first side's direction gives the pad's turn.
        const double radius = std::hypot(double(v5.x) - v0.x, double(v5.y) - v0.y) / 2;
        const double turn = VectorDirection(double(v1.x) - v0.x, double(v1.y) - v0.y) * 180.0 / kPi;
        TObjekt pad;
        InitPad(pad, c, z.Layer, 2, float(radius), 0);
        pad.Clearance = z.Clearance;
        RotateAbout(pad, c.x, c.y, turn);
        z = std::move(pad);
    }
}

QString ImportProblemText(const QString &path, const ImportFileResult &r)
{
    using namespace exchangetexts;
    QString reason;
    switch (r.status) {
    // Ok has no text; any other status gives the path, two "\r" and the reason, with the detail
    // added for a damaged file.
    case ImportFileResult::Ok: return {};
    case ImportFileResult::Missing: reason = kFileMissing.str(); break;
    case ImportFileResult::NotRecognised: reason = kNotRecognised.str(); break;
    case ImportFileResult::TooLarge: reason = kTooLarge.str(); break;
    case ImportFileResult::Damaged: reason = kDamaged.str() + r.detail; break;
    }
    return path + QStringLiteral("\r\r") + reason;
}

}  // namespace tracora
