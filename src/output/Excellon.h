#pragma once
#include "base/IniFile.h"
#include "model/Board.h"
#include "output/DrillList.h"
#include "output/ExportFrame.h"

#include <QByteArray>
#include <QString>

namespace tracora {

// The options of the drill export; the keyed ones live in section "Excellon" (its key
// "FileExtension" belongs to the program settings, see TLochDlg::setFileExtension).
struct ExcellonOptions {
    enum Mirror { Top = 0, BottomGerber = 1, BottomHpgl = 2 };
    enum Format { MM32 = 0, MM33 = 1, Inch24 = 2 };
    bool simpleHoles = true;  // CB_Bohrungen
    bool vias = true;         // CB_Vias
    int mirror = Top;
    bool sort = true;  // CB_Sortieren: shown, the order is always nearest-neighbour
    int format = Inch24;
    bool deleteLeadingZeros = false;  // "Zero"
    bool decimalPoint = false;        // "Komma"
    bool m71 = false;                 // "M71"
    bool noG90 = false;               // "G90"
    bool noComments = false;          // "Kommentare"

    void read(const IniFile &ini);
    void write(IniFile &ini) const;
};

// One coordinate in the file's number format (board units in).
QString ExcellonCoordinate(double v, const ExcellonOptions &opt);
// Whether the format holds the coordinate: five digits at its resolution, that is below
// 1000 mm (3.2, 3.3) or 100 inch (2.4), with or without leading zeros or a point.
bool ExcellonFits(double v, const ExcellonOptions &opt);
// A tool diameter in the file's unit: at most 4 significant digits, always with a point.
QString ExcellonToolSize(int32_t diameter, const ExcellonOptions &opt);

// The complete drill file of a board, CR LF line ends. *fits (when given) tells whether every
// hole and tool fitted the number format.
QByteArray ExcellonText(const Board &board, const ExcellonOptions &opt, const ExportFrame &frame,
                        bool *fits = nullptr);

// Writes the drill file atomically; returns an empty string or the error text. A file whose
// holes or tools do not fit the number format is not written at all.
QString WriteExcellon(const QString &path, const Board &board, const ExcellonOptions &opt, const ExportFrame &frame);

// "There are n drillings on the silkscreen layer..." for n > 0, empty otherwise.
QString SilkscreenDrillMessage(const Board &board);

}  // namespace tracora
