/*
 * Turns component rows into the component export text file. The settings live in ini section
 * "BT_Export" and are read and written as a whole. ComponentExportFields filters the rows and
 * builds each line's fields in the configured column order, shifting positions by the ExportFrame.
 * ComponentExportFile adds the header, unit and title lines, quotes the fields and encodes the
 * text as Windows-1252. WriteComponentExport then stores those bytes.
 */
#include "output/ComponentExport.h"

#include "base/Codec1252.h"
#include "output/Texts.h"

#include <QSaveFile>
#include <algorithm>

namespace tracora {

namespace {

const QString kSection = QStringLiteral("BT_Export");

// Valid codes are exactly the enum range, 1 to 8.
bool validColumn(int code) { return code >= ExpNumber && code <= ExpComment; }

}  // namespace

// Starts from the defaults, and replaces the columns only when the section exists. Keys R0, R1,
// ... are read up to the first missing one, and invalid codes and duplicates are skipped: R0=2,
// R1=2, R2=9, R3=5 gives {2, 5}. A section without R keys leaves no columns.
void ComponentExportSettings::read(const IniFile &ini)
{
    *this = ComponentExportSettings{};
    if (ini.hasSection(kSection)) {
        columns.clear();
        for (int i = 0; ini.hasKey(kSection, QStringLiteral("R%1").arg(i)); ++i) {
            const int code = ini.readInteger(kSection, QStringLiteral("R%1").arg(i), 0);
            if (validColumn(code) && std::find(columns.begin(), columns.end(), code) == columns.end())
                columns.push_back(code);
        }
    }
    // The delimiter is stored as a character code: 44 gives ',', 59 gives ';', and anything else
    // gives TAB. write() stores delimiter.unicode(), so the three choices round-trip.
    const int d = ini.readInteger(kSection, QStringLiteral("Delimiter"), 9);
    delimiter = d == 44 ? u',' : d == 59 ? u';' : u'\t';
    layerTop = ini.readString(kSection, QStringLiteral("LayerTop"), layerTop);
    layerBottom = ini.readString(kSection, QStringLiteral("LayerBottom"), layerBottom);
    mil = ini.readInteger(kSection, QStringLiteral("Unit"), 0) == 1;
    // NK is the number of decimals, clamped to 0..4.
    decimals = std::clamp(ini.readInteger(kSection, QStringLiteral("NK"), 2), 0, 4);
    zeroDel = ini.readBool(kSection, QStringLiteral("ZeroDel"), false);
    rPrefix = ini.readBool(kSection, QStringLiteral("RPrefix"), false);
}

void ComponentExportSettings::write(IniFile &ini) const
{
    // The section is cleared first, because read() takes every R key up to the first gap. Old keys
    // beyond the current column count would otherwise come back as columns.
    ini.eraseSection(kSection);
    ini.ensureSection(kSection);
    for (size_t i = 0; i < columns.size(); ++i) ini.writeInteger(kSection, QStringLiteral("R%1").arg(i), columns[i]);
    ini.writeInteger(kSection, QStringLiteral("Delimiter"), delimiter.unicode());
    ini.writeString(kSection, QStringLiteral("LayerTop"), layerTop);
    ini.writeString(kSection, QStringLiteral("LayerBottom"), layerBottom);
    ini.writeInteger(kSection, QStringLiteral("Unit"), mil ? 1 : 0);
    ini.writeInteger(kSection, QStringLiteral("NK"), decimals);
    ini.writeBool(kSection, QStringLiteral("ZeroDel"), zeroDel);
    ini.writeBool(kSection, QStringLiteral("RPrefix"), rPrefix);
}

// All three conditions must hold. With the default filter an SMD row on either side is accepted,
// and a through-hole row is not.
bool ComponentExportFilter::accepts(const ComponentRow &row) const
{
    return (!onlyPickPlace || row.usePickPlace) && ((smd && row.smd) || (throughHole && !row.smd)) &&
           ((top && row.top) || (bottom && !row.top));
}

QString FormatExportCoordinate(double units, bool mil, int decimals, bool zeroDel)
{
    // Board units divided by 10000 give mm, and times 39.37 give mil. 1234500 units become
    // "123.45" mm, or "4860.23" mil with 2 decimals.
    double v = units / 10000.0;
    if (mil) v *= 39.37;
    QString t = QString::asprintf("%5.*f", std::clamp(decimals, 0, 4), v).replace(u',', u'.');
    // Zeros are stripped only when a '.' is present, so "100" with 0 decimals stays "100". With 2
    // decimals, "120.00" becomes "120." and then "120".
    if (zeroDel && t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t.trimmed();
}

std::vector<QStringList> ComponentExportFields(const std::vector<ComponentRow> &rows,
                                               const ComponentExportSettings &settings,
                                               const ComponentExportFilter &filter, const ExportFrame &frame)
{
    // Numbers come from lines.size() + 1, so they count exported lines only, and rows skipped by
    // the filter leave no gaps.
    std::vector<QStringList> lines;
    const QString none = QStringLiteral("---");
    for (const ComponentRow &row : rows) {
        if (!filter.accepts(row)) continue;
        QStringList f;
        for (int code : settings.columns) {
            switch (code) {
            case ExpNumber: f << QString::number(lines.size() + 1); break;
            case ExpId: f << row.id; break;
            case ExpValue: f << row.value; break;
            case ExpLayer: f << (row.top ? settings.layerTop : settings.layerBottom); break;
            case ExpPosition:
                // A row without pick-and-place gets "---" for both X and Y, so each line keeps as
                // many fields as there are titles.
                if (!row.usePickPlace) {
                    f << none << none;
                } else {
                    // Both coordinates are shifted by the frame; Y also adds the frame height.
                    const double x = row.position.x + frame.shiftX;
                    const double y = row.position.y + frame.shiftY + frame.height;
                    f << FormatExportCoordinate(x, settings.mil, settings.decimals, settings.zeroDel)
                      << FormatExportCoordinate(y, settings.mil, settings.decimals, settings.zeroDel);
                }
                break;
            case ExpRotation:
                // The rotation text gets '.' in place of ',', and an optional "R" in front.
                f << (settings.rPrefix ? QStringLiteral("R") : QString()) + QString(row.rotation).replace(u',', u'.');
                break;
            case ExpPackage: f << row.package; break;
            case ExpComment: f << row.comment; break;
            // An unknown code adds no field, just as ComponentExportTitles adds no title for it,
            // so fields and titles stay aligned.
            default: break;
            }
        }
        lines.push_back(std::move(f));
    }
    return lines;
}

QStringList ComponentExportTitles(const ComponentExportSettings &settings)
{
    QStringList t;
    for (int code : settings.columns) {
        switch (code) {
        case ExpNumber: t << QStringLiteral("No"); break;
        case ExpId: t << QStringLiteral("Name"); break;
        case ExpValue: t << QStringLiteral("Value"); break;
        case ExpLayer: t << QStringLiteral("Layer"); break;
        case ExpPosition: t << QStringLiteral("Pos-X") << QStringLiteral("Pos-Y"); break;
        case ExpRotation: t << QStringLiteral("Rot"); break;
        case ExpPackage: t << QStringLiteral("Package"); break;
        case ExpComment: t << QStringLiteral("Comment"); break;
        default: break;
        }
    }
    return t;
}

// With ';' as the delimiter, a field holding a;"b is written as "a;""b". Plain fields are copied
// unchanged.
QString JoinExportFields(const QStringList &fields, QChar delimiter)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i) line += delimiter;
        const QString &f = fields[i];
        if (f.contains(delimiter) || f.contains(u'"') || f.contains(u'\r') || f.contains(u'\n'))
            line += u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            line += f;
    }
    return line;
}

QByteArray ComponentExportFile(const std::vector<QStringList> &lines, const ComponentExportSettings &settings,
                               const ComponentExportHeader &header)
{
    // The first line quotes the layout name, puts the trimmed board caption in brackets, and ends
    // with the time stamp.
    QString text = kBtHeaderFile.str() + u'"' + header.layoutName + QStringLiteral("\" [") + header.boardCaption.trimmed() +
                   QStringLiteral("] / ") + header.when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString eol = QStringLiteral("\r\n");
    text += eol + u'*' + eol;
    // The unit line is written only when the position column is selected.
    if (std::find(settings.columns.begin(), settings.columns.end(), int(ExpPosition)) != settings.columns.end())
        text += kBtHeaderUnit.str() + (settings.mil ? QStringLiteral("mil") : QStringLiteral("mm")) + eol + u'*' + eol;
    // The title line starts with "* "; titles are joined with the delimiter and are not quoted.
    text += QStringLiteral("* ") + ComponentExportTitles(settings).join(settings.delimiter) + eol + u'*' + eol;
    for (const QStringList &l : lines) text += JoinExportFields(l, settings.delimiter) + eol;
    return toCp1252(text);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves an existing file as it was. The message holds the path, plus the error text
// when there is one.
QString WriteComponentExport(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return kWriteFailed.str() + path + (f.errorString().isEmpty() ? QString() : QStringLiteral(" (") + f.errorString() + u')');
    return {};
}

}  // namespace tracora
