/*
 * Drives the Gerber export. A fixed table of eleven jobs gives each output its layer, %LN name,
 * ini key and default suffix. GerberOptions reads and writes its suffixes and offsets in the
 * "Gerber" section, and ComputeAvailability derives from the board's objects which jobs can run.
 * WriteGerberJobBody writes the passes of one job into a TGerberFile that has had BeginFile;
 * GerberJobText keeps the result in memory, while WriteGerberJob writes it to disk.
 * RunGerberExport walks the checked jobs in table order, and the batch entry points check paths,
 * read the layout if needed, and write an Excellon file after the Gerber files.
 */
#include "output/GerberJob.h"

#include "base/Rounding.h"
#include "model/LayoutFile.h"
#include "output/Excellon.h"
#include "output/Texts.h"

#include <QFileInfo>
#include <cmath>

namespace tracora {
namespace {

const QString kSection = QStringLiteral("Gerber");

// Straight-line distance between points a and b of an object, in board units; both indices must
// exist, which the SMD job ensures by requiring at least four points.
double side(const TObjekt &o, int a, int b)
{
    return std::hypot(double(o.Points[a].x) - o.Points[b].x, double(o.Points[a].y) - o.Points[b].y);
}

// Zones flagged as solder mask cutouts stay out of every copper pass; only the mask jobs draw
// them, through WriteSolderMaskZone.
bool isMaskOnlyZone(const TObjekt &o) { return o.Kind == ZONE && o.SolderMaskCutout; }

// Fills the whole board rectangle dark and then switches to clear polarity, so everything written
// next removes material from it. Ground planes and inverted masks use this, and a caller that
// needs dark again calls DarkPolarity.
void darkBoardThenClear(TGerberFile &g)
{
    g.BeginRegion();
    g.BoardRectangle();
    g.EndRegion();
    g.ClearPolarity();
}

}  // namespace

// Built once on first call. Entry order must match the GerberJob enum, because job numbers index
// this table. Mask jobs carry C1 or C2 as their layer, so they pick up the objects of that copper
// side.
const std::array<GerberJobInfo, kGerberJobCount> &GerberJobs()
{
    static const std::array<GerberJobInfo, kGerberJobCount> jobs{{
        {"CB_K1", "E_K1Name", "E_K1", &kJobK1, C1, "COPPER_TOP", "K1", "_copper_top.gbr"},
        {"CB_K2", "E_K2Name", "E_K2", &kJobK2, C2, "COPPER_BOTTOM", "K2", "_copper_bottom.gbr"},
        {"CB_B1", "E_B1Name", "E_B1", &kJobB1, S1, "SILK_TOP", "B1", "_silkscreen_top.gbr"},
        {"CB_B2", "E_B2Name", "E_B2", &kJobB2, S2, "SILK_BOTTOM", "B2", "_silkscreen_bottom.gbr"},
        {"CB_I1", "E_I1Name", "E_I1", &kJobI1, I1, "COPPER_INNER1", "I1", "_copper_inner1.gbr"},
        {"CB_I2", "E_I2Name", "E_I2", &kJobI2, I2, "COPPER_INNER2", "I2", "_copper_inner2.gbr"},
        {"CB_U", "E_UName", "E_U", &kJobU, O, "OUTLINE", "U", "_outline.gbr"},
        {"CB_LS1", "E_LS1Name", "E_LS1", &kJobLS1, C1, "SOLDERMASK_TOP", "LS1", "_soldermask_top.gbr"},
        {"CB_LS2", "E_LS2Name", "E_LS2", &kJobLS2, C2, "SOLDERMASK_BOTTOM", "LS2", "_soldermask_bottom.gbr"},
        {"CB_SMD1", "E_SMD1Name", "E_SMD1", &kJobSMD1, C1, "SMDMASK_TOP", "SMD1", "_smdmask_top.gbr"},
        {"CB_SMD2", "E_SMD2Name", "E_SMD2", &kJobSMD2, C2, "SMDMASK_BOTTOM", "SMD2", "_smdmask_bottom.gbr"},
    }};
    return jobs;
}

GerberOptions::GerberOptions()
{
    // Every job starts with its table default, so a name exists even before any ini file is read.
    for (int j = 0; j < kGerberJobCount; ++j) suffixes[size_t(j)] = GerberJobs()[size_t(j)].defaultSuffix;
}

void GerberOptions::readSuffixes(const IniFile &ini)
{
    for (int j = 0; j < kGerberJobCount; ++j) {
        const GerberJobInfo &info = GerberJobs()[size_t(j)];
        // A key missing from the ini file falls back to the table's default suffix.
        suffixes[size_t(j)] = ini.readString(kSection, info.iniKey, info.defaultSuffix);
    }
}

void GerberOptions::writeSuffixes(IniFile &ini) const
{
    for (int j = 0; j < kGerberJobCount; ++j) ini.writeString(kSection, GerberJobs()[size_t(j)].iniKey, suffixes[size_t(j)]);
}

void GerberOptions::readOffsets(const IniFile &ini)
{
    // Out-of-range values from a hand-edited file are brought into the field's range.
    auto rd = [&](const char *key, int def) { return std::clamp(ini.readInteger(kSection, key, def), -999, 999); };
    // Stored in hundredths of a millimetre; the job writer multiplies by 100, so the default 30
    // becomes 3000 board units (0.3 mm).
    offsetPads = rd("LS_Offset_LA", 30);
    offsetSmd = rd("LS_Offset_SMD", 10);
    offsetOthers = rd("LS_Offset_Sonstige", 10);
    smdOffset = rd("SMD_Maske_Offset", 0);
}

void GerberOptions::writeOffsets(IniFile &ini) const
{
    ini.writeInteger(kSection, "LS_Offset_LA", offsetPads);
    ini.writeInteger(kSection, "LS_Offset_SMD", offsetSmd);
    ini.writeInteger(kSection, "LS_Offset_Sonstige", offsetOthers);
    ini.writeInteger(kSection, "SMD_Maske_Offset", smdOffset);
}

bool OnExportLayer(const TObjekt &o, int layer, const Board &board)
{
    // An object's own layer always matches. Beyond that, only through pads match: on both outer
    // copper layers, and on the inner layers only when the board has them.
    if (o.Layer == layer) return true;
    if (!IsThroughPad(o)) return false;
    return layer == C1 || layer == C2 || ((layer == I1 || layer == I2) && board.record.InnerLayers);
}

GerberAvailability ComputeAvailability(const Board &board)
{
    GerberAvailability a;
    // The outline job is always possible. The frame stays checked until the first object found on
    // layer O.
    a.enabled[JobU] = true;
    for (const auto &up : board.objects) {
        const TObjekt &o = *up;
        for (int j : {JobK1, JobK2, JobB1, JobB2, JobI1, JobI2})
            if (OnExportLayer(o, GerberJobs()[size_t(j)].layer, board)) a.enabled[size_t(j)] = true;
        if (o.Layer == O) a.frameChecked = false;
        if (o.SolderMask && OnExportLayer(o, C1, board)) a.enabled[JobLS1] = true;
        if (o.SolderMask && OnExportLayer(o, C2, board)) a.enabled[JobLS2] = true;
        // SMD mask jobs require an SMD pad whose own layer is that side; through pads do not
        // enable them.
        if (o.Kind == SMDPAD && o.Layer == C1) a.enabled[JobSMD1] = true;
        if (o.Kind == SMDPAD && o.Layer == C2) a.enabled[JobSMD2] = true;
    }
    return a;
}

QString ExportStem(const QString &layoutPath, const Project &project, bool withBoardPart)
{
    // completeBaseName drops only the last extension, so "a.b.lay" gives "a.b".
    QString stem = QFileInfo(layoutPath).completeBaseName();
    if (withBoardPart && project.boards.size() >= 2 && project.active()) {
        QString caption = (project.active()->name + " ").trimmed();
        // Characters that Windows forbids in file names become underscores, so a board named
        // "Top/1" adds "-[Top_1]".
        for (QChar c : QStringLiteral("<>:\"/\\~?*|")) caption.replace(c, '_');
        stem += "-[" + caption + "]";
    }
    return stem;
}

QString WithTrailingSeparator(const QString &folder)
{
    // Either separator counts, so a Windows path does not get a second one.
    return folder.endsWith('/') || folder.endsWith('\\') ? folder : folder + '/';
}

void WriteGerberJobBody(TGerberFile &g, int job, const Board &board, const GerberOptions &opt)
{
    const int L = GerberJobs()[size_t(job)].layer;
    auto onL = [&](const TObjekt &o) { return OnExportLayer(o, L, board); };
    auto normalPass = [&] {
        for (const auto &o : board.objects)
            if (onL(*o) && !o->Cutout && !isMaskOnlyZone(*o)) g.WriteObject(*o, 0, false);
    };

    switch (job) {
    case JobK1:
    case JobK2:
    case JobI1:
    case JobI2:
        // The range check keeps L - 1 a valid index into PlaneOn before the plane flag is read.
        if (L >= 1 && L <= 7 && board.record.PlaneOn[size_t(L - 1)]) {
            // Ground plane: the board is copper, every object's gap is cleared, spokes bridge it.
            darkBoardThenClear(g);
            for (const auto &o : board.objects) {
                if (!onL(*o) || isMaskOnlyZone(*o)) continue;
                // Clear pass: cutouts are cleared at their own shape, objects with a clearance are
                // cleared grown by it, and OptB zones are cleared at their own size. Objects with
                // none of these stay merged with the plane.
                if (o->Cutout)
                    g.WriteObject(*o, 0, true);
                else if (o->Clearance > 0)
                    g.WriteObject(*o, o->Clearance, true);
                else if (o->Kind == ZONE && o->OptB)
                    g.WriteObject(*o, 0, true);
            }
            // Back to dark, so thermal spokes of OptB pads bridge the gaps that were just cleared.
            g.DarkPolarity();
            for (const auto &o : board.objects) {
                if (!onL(*o) || !o->OptB) continue;
                if (o->Kind == PAD) g.WritePadThermal(*o, L);
                if (o->Kind == SMDPAD) g.WriteSmdThermal(*o);
            }
        }
        // The objects themselves are drawn last in dark, on top of the plane and its gaps.
        normalPass();
        if (opt.punch) {
            g.BeginHolePunch();
            for (const auto &o : board.objects) {
                // SizeB is taken as the drill radius; pads whose doubled radius rounds to zero
                // have no hole to punch.
                if (o->Kind != PAD || !onL(*o) || roundToInt(2.0 * o->SizeB) <= 0) continue;
                g.MoveTo(g.toFile(o->X, o->Y));
                // A centre punch uses a fixed 3000-unit flash (0.3 mm) instead of the drill
                // diameter.
                g.SetPenwidth(opt.centrePunch ? 3000 : roundToInt(2.0 * o->SizeB));
                g.Flash();
            }
        }
        break;
    case JobLS1:
    case JobLS2:
        // Inverted: the board becomes dark and every opening written below is cleared out of it.
        if (opt.maskInverted) darkBoardThenClear(g);
        for (const auto &o : board.objects) {
            if (!onL(*o)) continue;
            if (isMaskOnlyZone(*o)) {
                g.WriteSolderMaskZone(*o);
                continue;
            }
            // Cutouts and objects without the SolderMask flag get no opening; each remaining kind
            // is grown by its own offset, scaled from hundredths of a millimetre to board units.
            if (!o->SolderMask || o->Cutout) continue;
            if (o->Kind == PAD) {
                if (opt.maskPads) g.WriteObject(*o, opt.offsetPads * 100, false);
            } else if (o->Kind == SMDPAD) {
                if (opt.maskSmd) g.WriteObject(*o, opt.offsetSmd * 100, false);
            } else if (opt.maskOthers) {
                g.WriteObject(*o, opt.offsetOthers * 100, false);
            }
        }
        break;
    case JobSMD1:
    case JobSMD2:
        if (opt.smdInverted) darkBoardThenClear(g);
        for (const auto &o : board.objects) {
            if (o->Kind != SMDPAD || !onL(*o) || o->Cutout || o->Points.size() < 4) continue;
            int32_t a = opt.smdOffset * 100;
            if (a < 0) {
                // A shrinking offset leaves every opening at least 0.05 mm wide.
                const double sx = side(*o, 0, 1), sy = side(*o, 1, 2);
                // Example: a side of 1000 units with offset -10 (a = -1000) gives 2a + sx = -1000
                // <= 500, so a becomes -250, leaving 500. The narrower side wins, because a wider
                // side fails the second test with the new a.
                if (2.0 * a + sx <= 500) a = -roundToInt((sx - 500) / 2);
                if (2.0 * a + sy <= 500) a = -roundToInt((sy - 500) / 2);
            }
            g.WriteObject(*o, a, false);
        }
        break;
    case JobU:
        if (opt.frame) {
            // A 20-unit pen traces the board rectangle; this happens only when the frame option is
            // set.
            g.SetPenwidth(20);
            g.BoardRectangle();
        }
        normalPass();
        break;
    // Silkscreen layers get only the plain pass.
    default: normalPass(); break;
    }
}

QByteArray GerberJobText(int job, const Board &board, const GerberOptions &opt, const ExportFrame &frame)
{
    // With an empty path the text stays in memory; nothing is written and the format check is not
    // reported.
    TGerberFile g(QString(), frame, opt.mirror);
    g.BeginFile(GerberJobs()[size_t(job)].layerName);
    WriteGerberJobBody(g, job, board, opt);
    return g.text();
}

QString WriteGerberJob(int job, const QString &path, const Board &board, const GerberOptions &opt,
                       const ExportFrame &frame)
{
    TGerberFile g(path, frame, opt.mirror);
    g.BeginFile(GerberJobs()[size_t(job)].layerName);
    WriteGerberJobBody(g, job, board, opt);
    // Finish writes the file in one piece and returns its error text, including the case where a
    // coordinate did not fit the number format.
    return g.Finish();
}

GerberRunResult RunGerberExport(const Board &board, const GerberOptions &opt, const QString &folder,
                                const QString &stem, const ExportFrame &frame,
                                const std::function<bool(const QString &path)> &mayWrite)
{
    GerberRunResult r;
    const QString dir = WithTrailingSeparator(folder);
    for (int j = 0; j < kGerberJobCount; ++j) {
        if (!opt.checked[size_t(j)]) continue;
        const QString path = dir + stem + opt.suffixes[size_t(j)];
        // mayWrite is consulted only when it is set and the file already exists; an empty callback
        // overwrites.
        if (mayWrite && QFileInfo::exists(path) && !mayWrite(path)) continue;
        const QString err = WriteGerberJob(j, path, board, opt, frame);
        // A failed job is recorded and the loop goes on, so the later jobs are still written.
        if (!err.isEmpty()) {
            r.errors << err;
            continue;
        }
        r.report << "-> " + path;
        ++r.written;
    }
    return r;
}

int RunBatchExport(const Project &project, const QString &layoutPath, const QString &folder, const IniFile &ini,
                   QStringList &messages)
{
    // An invalid layout path, or any message already present on entry, returns 2 at once; the
    // folder is then checked only so its message is added too.
    if (!QFileInfo(layoutPath).isFile()) messages << kInvalidFilename.str() + layoutPath;
    if (!messages.isEmpty()) {
        if (!QFileInfo(folder).isDir()) messages << kInvalidExportPath.str() + folder;
        return 2;
    }
    return ExportProjectFiles(project, layoutPath, folder, ini, messages);
}

int ExportProjectFiles(const Project &project, const QString &layoutPath, const QString &folder, const IniFile &ini,
                       QStringList &messages)
{
    if (!QFileInfo(folder).isDir()) messages << kInvalidExportPath.str() + folder;
    const Board *board = project.active();
    if (!messages.isEmpty() || !board) return 2;

    // "CAM_Nullpunkt" (default true) chooses whether the frame uses the board origin.
    const bool useOrigin = ini.readBool("Optionen", "CAM_Nullpunkt", true);
    const ExportFrame frame = ExportFrame::forBoard(board->record, useOrigin);
    GerberOptions opt;
    opt.readSuffixes(ini);
    opt.readOffsets(ini);
    const GerberAvailability avail = ComputeAvailability(*board);
    // The checked jobs are exactly the available ones, and the frame follows the board's outline
    // objects. Mirror, punch and mask choices keep the GerberOptions defaults.
    opt.checked = avail.enabled;
    opt.frame = avail.frameChecked;
    const QString stem = ExportStem(layoutPath, project, false);
    const GerberRunResult r = RunGerberExport(*board, opt, folder, stem, frame);
    messages << r.errors;

    ExcellonOptions xo;
    xo.read(ini);
    // The drill file is written even after Gerber errors; it shares the stem and the export frame.
    const QString err = WriteExcellon(WithTrailingSeparator(folder) + stem + ".xln", *board, xo, frame);
    if (!err.isEmpty()) messages << err;
    // Messages from before this call also make the result 2.
    return messages.isEmpty() ? 0 : 2;
}

int RunBatchExport(const QString &layoutPath, const QString &folder, const IniFile &ini, QStringList &messages)
{
    // Both paths are checked before the file is read, so one call reports both problems.
    if (!QFileInfo(layoutPath).isFile()) messages << kInvalidFilename.str() + layoutPath;
    if (!QFileInfo(folder).isDir()) messages << kInvalidExportPath.str() + folder;
    if (!messages.isEmpty()) return 2;
    Project project;
    const LayoutReadResult read = ReadLayoutFile(layoutPath, project);
    if (!read.ok) {
        messages << read.message;
        return 2;
    }
    return RunBatchExport(project, layoutPath, folder, ini, messages);
}

}  // namespace tracora
