#include "output/Excellon.h"

#include "base/Rounding.h"
#include "output/Texts.h"

#include <QSaveFile>
#include <QStringList>
#include <algorithm>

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

QString ExcellonCoordinate(double v, const ExcellonOptions &opt)
{
    // The resolution is 0.001 inch or 0.01 mm in every format; 2.4 and 3.3 end in a 0.
    int64_t n;
    QString tail;
    if (opt.format == ExcellonOptions::Inch24) {
        n = roundToInt64(v / 254000.0 * 1000.0);
        tail = "0";
    } else {
        n = roundToInt64(v / 100.0);
        if (opt.format == ExcellonOptions::MM33) tail = "0";
    }
    const bool negative = n < 0;
    QString digits = QString::number(negative ? -n : n) + tail;
    const int decimals = decimalsOf(opt);
    if (!opt.deleteLeadingZeros)
        digits = digits.rightJustified(widthOf(opt), '0');
    else if (opt.decimalPoint)
        digits = digits.rightJustified(decimals + 1, '0');  // keep a digit before the point
    if (opt.decimalPoint) digits.insert(digits.size() - decimals, '.');
    return negative ? "-" + digits : digits;
}

QString ExcellonToolSize(int32_t d, const ExcellonOptions &opt)
{
    const double v = opt.format == ExcellonOptions::Inch24 ? roundEven(d / 254000.0 * 10000.0) / 10000.0
                                                           : roundEven(d / 10000.0 * 1000.0) / 1000.0;
    QString s = QString::number(v, 'g', 4);
    if (!s.contains('.')) s += ".0";
    return s;
}

QByteArray ExcellonText(const Board &board, const ExcellonOptions &opt, const ExportFrame &frame)
{
    const DrillList list = BuildDrillList(board, opt.simpleHoles, opt.vias, false, 0);
    const bool inch = opt.format == ExcellonOptions::Inch24;
    QStringList out;
    if (!opt.noComments) {
        out << "; Drill file";
        out << (opt.format == ExcellonOptions::MM32   ? "; Format: 3.2 (000.00)"
                : opt.format == ExcellonOptions::MM33 ? "; Format: 3.3 (000.000)"
                                                      : "; Format: 2.4 (00.0000)");
    }
    out << "M48";
    // Without leading zeros and without a point, 3.2 digits cannot be told from 3.3
    // digits by the header alone: readers take the format from this line.
    if (opt.format == ExcellonOptions::MM32 && opt.deleteLeadingZeros && !opt.decimalPoint)
        out << ";FILE_FORMAT=3:2";
    if (opt.m71) out << (inch ? "M72" : "M71");
    // The unit line always carries the zero mode, so that readers need not guess it.
    out << QString(inch ? "INCH" : "METRIC") + (opt.deleteLeadingZeros ? ",TZ" : ",LZ");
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
    for (size_t i = 0; i < list.size(); ++i) {
        out << "T" + QString::number(i + 1).rightJustified(2, '0');
        for (const TObjekt *p : list[i].holes) {
            const double x = p->X + frame.shiftX, y = p->Y + frame.shiftY;
            double xw = x;
            if (opt.mirror == ExcellonOptions::BottomGerber)
                xw = (frame.originInUse ? 0 : frame.width) - x;
            else if (opt.mirror == ExcellonOptions::BottomHpgl)
                xw = right - x + left;
            out << "X" + ExcellonCoordinate(roundEven(xw), opt) + "Y" + ExcellonCoordinate(roundEven(y + frame.height), opt);
        }
    }
    out << "M30";
    return (out.join("\r\n") + "\r\n").toLatin1();
}

QString WriteExcellon(const QString &path, const Board &board, const ExcellonOptions &opt, const ExportFrame &frame)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(ExcellonText(board, opt, frame)) < 0 || !f.commit())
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
