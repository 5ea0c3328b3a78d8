#pragma once
#include "base/IniFile.h"
#include "model/ComponentList.h"
#include "output/ExportFrame.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace tracora {

// The columns of the component export by their settings codes.
enum ExportColumn { ExpNumber = 1, ExpId, ExpValue, ExpLayer, ExpPosition, ExpRotation, ExpPackage, ExpComment };

// What the export dialog keeps in section "BT_Export".
struct ComponentExportSettings {
    std::vector<int> columns{ExpNumber, ExpId, ExpValue, ExpLayer, ExpPosition, ExpRotation};
    QChar delimiter = u'\t';  // ',', ';' or TAB
    QString layerTop = QStringLiteral("Top"), layerBottom = QStringLiteral("Bottom");
    bool mil = false;
    int decimals = 2;  // 0 to 4
    bool zeroDel = false, rPrefix = false;

    void read(const IniFile &ini);
    void write(IniFile &ini) const;
};

// Which entries are written.
struct ComponentExportFilter {
    bool smd = true, throughHole = false, top = true, bottom = true, onlyPickPlace = false;
    bool accepts(const ComponentRow &row) const;
};

// A position in board units as the file writes it: mm or mil with `decimals` decimals, "."
// as separator, trailing zeros (and then a trailing ".") removed with `zeroDel`.
QString FormatExportCoordinate(double units, bool mil, int decimals, bool zeroDel);

// The fields of each exported entry in column order (the position gives two fields). The
// rows need their positions (BuildComponentRows with positions); `frame` puts the zero point.
std::vector<QStringList> ComponentExportFields(const std::vector<ComponentRow> &rows,
                                               const ComponentExportSettings &settings,
                                               const ComponentExportFilter &filter, const ExportFrame &frame);
// The header titles in column order ("Pos-X" and "Pos-Y" for the position).
QStringList ComponentExportTitles(const ComponentExportSettings &settings);

// One line of fields. A field holding the delimiter, a double quote or a line break is put
// in double quotes with its quotes doubled; any other field stays as it is.
QString JoinExportFields(const QStringList &fields, QChar delimiter);

// The whole file: the header lines and one line per entry, CR LF, Windows-1252.
struct ComponentExportHeader {
    QString layoutName;    // without folder
    QString boardCaption;  // the tab caption
    QDateTime when;
};
QByteArray ComponentExportFile(const std::vector<QStringList> &lines, const ComponentExportSettings &settings,
                               const ComponentExportHeader &header);

// Writes the bytes atomically; answers an error message, empty on success.
QString WriteComponentExport(const QString &path, const QByteArray &bytes);

}  // namespace tracora
