#pragma once
#include "automation/MillingSettings.h"
#include "output/Hpgl.h"
#include "shell/CommandLine.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tracora {

// An isolation-milling run: the jobs the settings ask for, their outlines and the files that
// carry them. Used by the dialog's command and by "--hpgl=folder"; nothing here shows a window.

// The jobs in list order (the settings' order, else by the table: reference holes, isolation
// top and bottom, drillings, board outline, one job per diameter), isolation jobs without
// their outlines. The settings are taken as the board allows them (EffectiveMillingSettings).
std::vector<HpglJob> PlanMillingJobs(const Board &board, const MillingSettings &s);
// The job list lines of the dialog for these jobs; lengths in mil or mm.
std::vector<MillingJobLine> MillingJobLines(const std::vector<HpglJob> &jobs, bool mil);

// The plot frame: the milled area, the unit and, with `useOrigin` ("CAM_Nullpunkt"), the user
// origin as plotter (0, 0); else the board's lower left corner.
HpglFrame MillingFrame(const Board &board, const MillingSettings &s, bool useOrigin);

// Progress of a whole run: the step, the pass of the side being milled, and the part of the
// run done (0 … 1). Answering false cancels.
using MillingRunProgress = std::function<bool(MillingStep step, int pass, int passes, double done)>;

struct MillingRun {
    std::vector<HpglJob> jobs;  // in list order, isolation jobs with their outlines
    HpglFrame frame;
    ContourList outlines;       // every isolation outline in board coordinates, for display
    // The texts: one file ("" path) or one per job ("_Pen" n ".plt" paths), the job list.
    std::vector<HpglFile> files;
    QByteArray jobList;
    size_t walksTooLong = 0, withoutSamplePoint = 0;
    bool groundPlaneIgnored = false;  // a milled side has its ground plane on
    bool cancelled = false;
};
MillingRun ComputeMilling(const Board &board, const MillingSettings &s, bool useOrigin, bool mil,
                          const MillingRunProgress &progress = {});

// The files of a run under `base` (the path without extension): the single file `base.plt`
// or `base_PenN.plt`, and `base_joblist.txt` when the settings ask for it.
std::vector<HpglFile> MillingFilesAt(const MillingRun &run, const MillingSettings &s, const QString &base);

// "--hpgl=folder": the milling files of the active board with the stored "Fraesen" settings,
// named after the layout ("-[" board "]" with more than one board). No window; the settings
// file is only read. Exit status 0 when every file was written, 2 on any problem.
int RunHpglMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors);

}  // namespace tracora
