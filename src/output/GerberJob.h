#pragma once
#include "base/IniFile.h"
#include "base/Language.h"
#include "model/Board.h"
#include "output/ExportFrame.h"
#include "output/Gerber.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace tracora {

// The eleven outputs of the Gerber export, in the order a run writes them.
struct GerberJobInfo {
    const char *checkBox;   // objectName of the check box
    const char *nameField;  // objectName of the file-name field beside it
    const char *suffixEdit; // objectName of the suffix field in the file-name dialog
    const Text3 *caption;
    int layer;
    const char *layerName;  // written into the %LN line
    const char *iniKey;     // suffix key in section "Gerber"
    const char *defaultSuffix;
};
constexpr int kGerberJobCount = 11;
enum GerberJob { JobK1, JobK2, JobB1, JobB2, JobI1, JobI2, JobU, JobLS1, JobLS2, JobSMD1, JobSMD2 };
const std::array<GerberJobInfo, kGerberJobCount> &GerberJobs();

// Options of the export dialog. Offsets are whole hundredths of a millimetre as stored.
struct GerberOptions {
    std::array<bool, kGerberJobCount> checked{};
    std::array<QString, kGerberJobCount> suffixes;
    bool mirror = false;       // CB_Spiegeln
    bool frame = true;         // CB_Rahmen
    bool punch = false;        // CB_BohrungenFreistanzen
    bool centrePunch = false;  // CB_BohrungenKoernen
    bool maskPads = true, maskSmd = true, maskOthers = true, maskInverted = false;
    int offsetPads = 30, offsetSmd = 10, offsetOthers = 10;  // LS_Offset_LA, _SMD, _Sonstige
    int smdOffset = 0;                                       // SMD_Maske_Offset
    bool smdInverted = false;

    GerberOptions();
    void readSuffixes(const IniFile &ini);
    void writeSuffixes(IniFile &ini) const;
    void readOffsets(const IniFile &ini);
    void writeOffsets(IniFile &ini) const;
};

// Which check boxes a board allows: every layer that carries an object, the outline
// always, the frame unless the board has its own outline objects.
struct GerberAvailability {
    std::array<bool, kGerberJobCount> enabled{};
    bool frameChecked = true;
};
GerberAvailability ComputeAvailability(const Board &board);

// The layer test of the export: an object's own layer, or every copper layer for a via.
bool OnExportLayer(const TObjekt &o, int layer, const Board &board);

// File-name stem: the layout's name without extension, plus "-[tab caption]" when the
// project has two or more boards and withBoardPart is set.
QString ExportStem(const QString &layoutPath, const Project &project, bool withBoardPart);
QString WithTrailingSeparator(const QString &folder);

// Writes the passes of one job into a writer that has had BeginFile.
void WriteGerberJobBody(TGerberFile &g, int job, const Board &board, const GerberOptions &opt);
// The complete file of one job; an empty string on success, else the error text.
QString WriteGerberJob(int job, const QString &path, const Board &board, const GerberOptions &opt,
                       const ExportFrame &frame);
QByteArray GerberJobText(int job, const Board &board, const GerberOptions &opt, const ExportFrame &frame);

// One export run over the checked jobs. mayWrite is asked for each file that exists
// (false skips it); the report receives "-> path" per written file.
struct GerberRunResult {
    int written = 0;
    QStringList report;
    QStringList errors;
};
GerberRunResult RunGerberExport(const Board &board, const GerberOptions &opt, const QString &folder,
                                const QString &stem, const ExportFrame &frame,
                                const std::function<bool(const QString &path)> &mayWrite = {});

// The unattended export of a project the caller has read: every available Gerber job with
// the stored suffixes and offsets, then "<stem>.xln". Returns the exit status: 0 when every
// file was written, 2 on any error (bad file or folder, a file that could not be written or
// whose numbers its format cannot hold); problems go to messages.
int RunBatchExport(const Project &project, const QString &layoutPath, const QString &folder, const IniFile &ini,
                   QStringList &messages);
// The same without the check that the layout file exists: for a project made in memory (an
// import), whose files are named after `layoutPath` all the same.
int ExportProjectFiles(const Project &project, const QString &layoutPath, const QString &folder, const IniFile &ini,
                       QStringList &messages);
// The same for a layout file that is read here; a file that cannot be read gives 2.
// ini is the settings file (suffixes, offsets, drill options, "CAM_Nullpunkt"); it is only read.
int RunBatchExport(const QString &layoutPath, const QString &folder, const IniFile &ini, QStringList &messages);

}  // namespace tracora
