#include "output/Excellon.h"

#include "base/Rounding.h"
#include "output/Texts.h"

#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace tracora {
namespace {

const QString kSection = QStringLiteral("Excellon");

int decimalsOf(const ExcellonOptions &o) { return o.format == ExcellonOptions::MM32 ? 2 : o.format == ExcellonOptions::MM33 ? 3 : 4; }
int widthOf(const ExcellonOptions &o) { return o.format == ExcellonOptions::MM32 ? 5 : 6; }

}  // namespace

void ExcellonOptions::read(const IniFile &ini)
{
    const bool mm32 = ini.readBool(kSection, "MM32", false);
    const bool mm33 = ini.readBool(kSection, "MM33", false);
    const bool zoll = ini.readBool(kSection, "Zoll", true);
    format = zoll ? Inch24 : mm33 ? MM33 : mm32 ? MM32 : Inch24;
    deleteLeadingZeros = ini.readBool(kSection, "Zero", false);
    decimalPoint = ini.readBool(kSection, "Komma", false);
    m71 = ini.readBool(kSection, "M71", false);
    noG90 = ini.readBool(kSection, "G90", false);
    noComments = ini.readBool(kSection, "Kommentare", false);
}

void ExcellonOptions::write(IniFile &ini) const
{
    ini.writeBool(kSection, "MM32", format == MM32);
    ini.writeBool(kSection, "MM33", format == MM33);
    ini.writeBool(kSection, "Zoll", format == Inch24);
    ini.writeBool(kSection, "Zero", deleteLeadingZeros);
    ini.writeBool(kSection, "Komma", decimalPoint);
    ini.writeBool(kSection, "M71", m71);
    ini.writeBool(kSection, "G90", noG90);
    ini.writeBool(kSection, "Kommentare", noComments);
}

namespace {

// The coordinate at the formats' resolution: 0.001 inch or 0.01 mm.
double steps(double v, const ExcellonOptions &opt)
{
    return opt.format == ExcellonOptions::Inch24 ? v / 254000.0 * 1000.0 : v / 100.0;
}

constexpr double kMaxSteps = 99999;  // five digits; 2.4 and 3.3 append a sixth, always 0

}  // namespace

bool ExcellonFits(double v, const ExcellonOptions &opt)
{
    return std::abs(roundEven(steps(v, opt))) <= kMaxSteps;  // false for a value that is not a number
}

namespace {

// Appends one coordinate that fits the format (see ExcellonFits), built in a small buffer.
void appendCoordinate(QByteArray &out, double v, const ExcellonOptions &opt)
{
    // The resolution is 0.001 inch or 0.01 mm in every format; 2.4 and 3.3 end in a 0.
    const int64_t n = roundToInt64(steps(v, opt));
    const bool negative = n < 0;
    char digits[32];
    char *end = std::to_chars(digits, digits + 24, negative ? -n : n).ptr;
    if (opt.format != ExcellonOptions::MM32) *end++ = '0';
    int len = int(end - digits);
    const int decimals = decimalsOf(opt);
    const int width = !opt.deleteLeadingZeros ? widthOf(opt) : opt.decimalPoint ? decimals + 1 : 0;
    char buf[40];
    int k = 0;
    if (negative) buf[k++] = '-';
    // Leading zeros up to the width (one before the point), the point before the decimals.
    const int padded = std::max(len, width), zeros = padded - len;
    const int pointAt = opt.decimalPoint ? padded - decimals : -1;
    for (int i = 0; i < padded; ++i) {
        if (i == pointAt) buf[k++] = '.';
        buf[k++] = i < zeros ? '0' : digits[i - zeros];
    }
    out.append(buf, k);
}

}  // namespace

QString ExcellonCoordinate(double v, const ExcellonOptions &opt)
{
    if (!ExcellonFits(v, opt)) return {};
    QByteArray b;
    appendCoordinate(b, v, opt);
    return QString::fromLatin1(b);
}

QString ExcellonToolSize(int32_t d, const ExcellonOptions &opt)
{
    const double v = opt.format == ExcellonOptions::Inch24 ? roundEven(d / 254000.0 * 10000.0) / 10000.0
                                                           : roundEven(d / 10000.0 * 1000.0) / 1000.0;
    QString s = QString::number(v, 'g', 4);
    if (!s.contains('.')) s += ".0";
    return s;
}

QByteArray ExcellonText(const Board &board, const ExcellonOptions &opt, const ExportFrame &frame, bool *fits)
{
    const DrillList list = BuildDrillList(board, opt.simpleHoles, opt.vias, false, 0);
    bool allFit = true;
    for (const DrillTool &t : list) allFit = allFit && ExcellonFits(t.diameter, opt);
    const bool inch = opt.format == ExcellonOptions::Inch24;
    QStringList out;  // header lines; the holes go straight into bytes below
    if (!opt.noComments) {
        out << "; Drill file";
        out << (opt.format == ExcellonOptions::MM32   ? "; Format: 3.2 (000.00)"
                : opt.format == ExcellonOptions::MM33 ? "; Format: 3.3 (000.000)"
                                                      : "; Format: 2.4 (00.0000)");
    }
    out << "M48";
    if (opt.m71)
        out << (inch ? "M72" : "M71");
    else  // the unit line carries the zero mode, so that readers need not guess it
        out << QString(inch ? "INCH" : "METRIC") + (opt.deleteLeadingZeros ? ",TZ" : ",LZ");
    // Readers take millimetres as 3.3 digits. 3.2 digits without a point read the same only
    // while leading zeros are kept and the unit line says so; otherwise the digits must be
    // stated, and no Excellon command does that in a way readers follow (gerbv ignores the
    // digits of "METRIC,TZ,000.00", M71 has none). The line readers do follow is this one,
    // a comment in form only: it stays even with "Suppress comments", since without it every
    // hole would land ten times too close to the origin. It must follow the unit line, which
    // resets the digits in some readers.
    if (opt.format == ExcellonOptions::MM32 && !opt.decimalPoint && (opt.deleteLeadingZeros || opt.m71))
        out << ";FILE_FORMAT=3:2";
    for (size_t i = 0; i < list.size(); ++i)
        out << "T" + QString::number(i + 1).rightJustified(2, '0') + "C" + ExcellonToolSize(list[i].diameter, opt);

    double left = 0, right = 0;
    if (opt.mirror == ExcellonOptions::BottomHpgl && !board.objects.empty()) {
        left = 1e300;
        right = -1e300;
        for (const auto &o : board.objects) {
            const DRect b = GetBounds(*o);
            left = std::min(left, double(b.left));
            right = std::max(right, double(b.right));
        }
        left += frame.shiftX;
        right += frame.shiftX;
    }

    out << "%" << "G05";
    if (!opt.noG90) out << "G90";
    QByteArray text = (out.join("\r\n") + "\r\n").toLatin1();
    size_t holes = 0;
    for (const DrillTool &t : list) holes += t.holes.size();
    text.reserve(text.size() + qsizetype(holes) * 24 + qsizetype(list.size()) * 8 + 8);
    for (size_t i = 0; i < list.size(); ++i) {
        text.append('T');
        if (i + 1 < 10) text.append('0');
        text.append(QByteArray::number(qulonglong(i + 1)));
        text.append("\r\n");
        for (const TObjekt *p : list[i].holes) {
            const double x = p->X + frame.shiftX, y = p->Y + frame.shiftY;
            double xw = x;
            if (opt.mirror == ExcellonOptions::BottomGerber)
                xw = (frame.originInUse ? 0 : frame.width) - x;
            else if (opt.mirror == ExcellonOptions::BottomHpgl)
                xw = right - x + left;
            const double fx = roundEven(xw), fy = roundEven(y + frame.height);
            text.append('X');
            if (ExcellonFits(fx, opt))
                appendCoordinate(text, fx, opt);
            else
                allFit = false;
            text.append('Y');
            if (ExcellonFits(fy, opt))
                appendCoordinate(text, fy, opt);
            else
                allFit = false;
            text.append("\r\n");
        }
    }
    text.append("M30\r\n");
    if (fits) *fits = allFit;
    return text;
}

QString WriteExcellon(const QString &path, const Board &board, const ExcellonOptions &opt, const ExportFrame &frame)
{
    bool fits = true;
    const QByteArray text = ExcellonText(board, opt, frame, &fits);
    if (!fits) return kExcellonOutOfFormat.str() + path;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) < 0 || !f.commit())
        return kWriteFailed.str() + path + (f.errorString().isEmpty() ? QString() : " (" + f.errorString() + ")");
    return {};
}

QString SilkscreenDrillMessage(const Board &board)
{
    const int n = CountSilkscreenDrills(board);
    if (n == 0) return {};
    return kSilkDrillsA.str() + QString::number(n) + kSilkDrillsB.str();
}

}  // namespace tracora
