/*
 * Plans and computes isolation milling with HPGL output. PlanMillingJobs turns the effective
 * settings into jobs, and ComputeMilling fills the isolation jobs with outlines while reporting
 * progress. ComputeMilling then builds the file texts and job list, which MillingFilesAt places
 * under a path stem. RunHpglMode does all of this without a window for "--hpgl=", reading the
 * layout and the stored settings and writing each file. A cancelled run returns without files.
 */
#include "shell/MillingRun.h"

#include "model/LayoutFile.h"
#include "automation/Texts.h"
#include "output/ExportFrame.h"
#include "output/GerberJob.h"
#include "output/Texts.h"
#include "shell/AppPaths.h"
#include "shell/Texts.h"

#include <QFileInfo>
#include <algorithm>

namespace tracora {

namespace {

// Side 1 is the top and 2 the bottom, stored at mirror[0] and mirror[1]; side 0 or any other value
// means no mirroring.
HpglMirror mirrorOf(const MillingSettings &s, int side)
{
    if (side < 1 || side > 2) return HpglMirror::None;
    const int m = s.mirror[size_t(side - 1)];
    return m == MillingSettings::MirrorHorizontal ? HpglMirror::Horizontal
           : m == MillingSettings::MirrorVertical ? HpglMirror::Vertical
                                                  : HpglMirror::None;
}

// Pens missing from `order` rank after every listed pen, and the stable sort keeps planning order
// among equal ranks. For example, with order {5, 2} the outline comes first, then top isolation,
// then the rest as planned.
void orderJobs(std::vector<HpglJob> &jobs, const std::vector<int> &order)
{
    auto rank = [&](int pen) {
        const auto it = std::find(order.begin(), order.end(), pen);
        return it == order.end() ? order.size() : size_t(it - order.begin());
    };
    std::stable_sort(jobs.begin(), jobs.end(), [&](const HpglJob &a, const HpglJob &b) { return rank(a.pen) < rank(b.pen); });
}

}  // namespace

std::vector<HpglJob> PlanMillingJobs(const Board &board, const MillingSettings &settings)
{
    const MillingSettings s = EffectiveMillingSettings(board, settings);
    // The selection filter applies only to centre-punch holes and drill jobs; the empty filter is
    // used otherwise.
    const ObjectFilter only = s.onlySelected ? ObjectFilter([](const TObjekt &o) { return o.Selected != 0; }) : ObjectFilter();
    std::vector<HpglJob> jobs;
    if (s.referenceHoles) {
        // Pen numbers: 1 reference holes, 2 and 3 top and bottom isolation, 5 board outline; drill
        // jobs bring their own pens.
        HpglJob ref{1, HpglJobKind::ReferenceHoles};
        ref.holes = ReferenceHoles(MilledArea(board, HpglScale(s.scale)), s.referenceHoles, s.referenceDistance);
        jobs.push_back(std::move(ref));
    }
    for (int side = 0; side < 2; ++side) {
        if (!s.layers[size_t(side)]) continue;
        HpglJob iso{2 + side, HpglJobKind::Isolation};
        iso.side = side + 1;
        iso.mirror = mirrorOf(s, side + 1);
        iso.cutterWidth = s.cutterWidth;
        iso.minimumFeed = s.minimumFeed;
        iso.lines = SingleLineTextStrokes(board, s.optionsFor(side));
        // Centre-punch marks are added to each side's isolation job that asks for them.
        if (s.centrePunch[size_t(side)]) iso.holes = CentrePunchHoles(board, only);
        jobs.push_back(std::move(iso));
    }
    std::vector<HpglJob> perDiameter;
    // drillSide 0 means no drilling; drill jobs with pen 6 or above are held back and appended
    // after the outline, the rest go in before it.
    if (s.drillSide != 0)
        for (HpglJob &d : HpglDrillJobs(board, s.drillMode, mirrorOf(s, s.drillSide), s.minimumFeed, s.holeCutterWidth, only)) {
            d.side = s.drillSide;
            (d.pen >= 6 ? perDiameter : jobs).push_back(std::move(d));
        }
    if (s.outlineSide != 0) {
        HpglJob outline{5, HpglJobKind::BoardOutline};
        outline.side = s.outlineSide;
        outline.mirror = mirrorOf(s, s.outlineSide);
        outline.lines = BoardOutlinePaths(board);
        // A board without outline paths gets no outline job.
        if (!outline.lines.empty()) jobs.push_back(std::move(outline));
    }
    for (HpglJob &d : perDiameter) jobs.push_back(std::move(d));
    orderJobs(jobs, s.order);
    return jobs;
}

std::vector<MillingJobLine> MillingJobLines(const std::vector<HpglJob> &jobs, bool mil)
{
    std::vector<MillingJobLine> lines;
    for (const HpglJob &j : jobs) {
        const QString side = j.side == 1 ? kHpglTop.str() : j.side == 2 ? kHpglBottom.str() : QStringLiteral("-");
        lines.push_back({j.pen, HpglJobName(j, mil), side});
    }
    return lines;
}

HpglFrame MillingFrame(const Board &board, const MillingSettings &s, bool useOrigin)
{
    HpglFrame f = MilledArea(board, HpglScale(s.scale));
    const ExportFrame e = ExportFrame::forBoard(board.record, useOrigin);
    f.shiftX = e.shiftX;
    f.shiftY = e.shiftY;
    return f;
}

MillingRun ComputeMilling(const Board &board, const MillingSettings &settings, bool useOrigin, bool mil,
                          const MillingRunProgress &progress)
{
    const MillingSettings s = EffectiveMillingSettings(board, settings);
    MillingRun run;
    run.jobs = PlanMillingJobs(board, s);
    run.frame = MillingFrame(board, s, useOrigin);

    size_t sides = 0;
    // The number of isolation jobs, that is of milled sides, for the progress scale.
    for (const HpglJob &j : run.jobs) sides += j.kind == HpglJobKind::Isolation;
    const int passes = std::max(1, s.passes);
    // For 2 sides with 3 passes there are 2 × 3 × 5 + 1 = 31 units, the last one for sorting; a
    // pass count below 1 counts as 1.
    const double units = double(sides * size_t(passes) * 5 + 1);  // five steps a pass, then the sorting
    size_t sideNo = 0;
    for (HpglJob &job : run.jobs) {
        if (job.kind != HpglJobKind::Isolation) continue;
        const auto report = [&](MillingStep step, int pass, int n, double fraction) {
            if (!progress) return true;
            // Units already done are (side × passes + pass) × 5 plus the step's number and the
            // fraction. For the second side (sideNo 1), pass 0, step 2 and fraction 0.5 with 3
            // passes that is (15 + 2.5) / 31.
            const double done = (double((sideNo * size_t(passes) + size_t(pass)) * 5) + int(step) + fraction) / units;
            return progress(step, pass, n, done);
        };
        MillingResult r = IsolationOutlines(board, s.optionsFor(job.side - 1), report);
        // Counted only after the side is milled, because `report` reads sideNo by reference while
        // IsolationOutlines runs.
        ++sideNo;
        run.walksTooLong += r.walksTooLong;
        run.withoutSamplePoint += r.withoutSamplePoint;
        run.groundPlaneIgnored = run.groundPlaneIgnored || r.groundPlaneIgnored;
        // A cancelled run keeps the counts gathered so far but has no files or job list.
        if (r.cancelled) {
            run.cancelled = true;
            return run;
        }
        // Copied into the run's display list, then moved into the job that writes them.
        for (const Contour &c : r.outlines) run.outlines.push_back(c);
        job.outlines = std::move(r.outlines);
    }
    // The last unit before the files are built; answering false cancels at (units - 1) / units.
    if (progress && !progress(MillingStep::SortOutlines, passes - 1, passes, (units - 1) / units)) {
        run.cancelled = true;
        return run;
    }
    if (s.separateFiles) run.files = HpglSeparateFiles(QString(), run.jobs, run.frame, s.referenceHolesInEveryFile);
    else run.files = {{QString(), HpglSingleFile(run.jobs, run.frame)}};
    if (s.jobList) run.jobList = HpglJobListText(run.jobs, mil);
    // The final report at 1.0 cannot cancel; its answer is ignored.
    if (progress) progress(MillingStep::SortOutlines, passes - 1, passes, 1.0);
    return run;
}

std::vector<HpglFile> MillingFilesAt(const MillingRun &run, const MillingSettings &s, const QString &base)
{
    std::vector<HpglFile> out;
    // An empty path means the single file, written as base + ".plt"; otherwise the job's suffix
    // (such as "_Pen2.plt") is appended to the base.
    for (const HpglFile &f : run.files) out.push_back({base + (f.path.isEmpty() ? QStringLiteral(".plt") : f.path), f.text});
    if (s.jobList) out.push_back({base + QStringLiteral("_joblist.txt"), run.jobList});
    return out;
}

int RunHpglMode(const CommandLine &cl, const QString &applicationDir, QStringList &errors)
{
    // The milling files are made from a layout, so without one nothing can be planned.
    if (cl.layoutFile.isEmpty()) {
        errors << shelltexts::kHpglNeedsLayout.str();
        return ExitError;
    }
    // The folder must already exist; it is not created.
    if (!QFileInfo(cl.hpglFolder).isDir()) {
        errors << kInvalidExportPath.str() + cl.hpglFolder;
        return ExitError;
    }
    Project project;
    const Board *active = ReadActiveBoard(cl.layoutFile, project, errors);
    if (!active) return ExitError;
    const AppPaths paths = AppPaths::detect(applicationDir, false);
    const IniFile ini(paths.settingsFile());
    const MillingSettings s = ReadMillingSettings(ini);
    const Board &board = *active;
    // The origin choice and the unit come from the stored options, with the defaults true and
    // false when a key is missing.
    const MillingRun run = ComputeMilling(board, s, ini.readBool("Optionen", "CAM_Nullpunkt", true),
                                          ini.readBool("Optionen", "MIL", false));
    // No job means no file, and that is an error.
    if (run.jobs.empty()) {
        errors << shelltexts::kHpglNoJobs.str();
        return ExitError;
    }
    // Notes, not failures: the files are still written.
    if (run.groundPlaneIgnored) errors << kMillingPlaneIgnored.str();
    if (run.walksTooLong || run.withoutSamplePoint)
        errors << kMillingDropped.str().arg(run.walksTooLong).arg(run.withoutSamplePoint);
    const QString base = WithTrailingSeparator(cl.hpglFolder) + ExportStem(cl.layoutFile, project, true);
    int status = ExitSuccess;
    // Each file is tried even after one fails; any failure makes the status 2.
    for (const HpglFile &f : MillingFilesAt(run, s, base)) {
        const QString err = WriteHpgl(f.path, f.text);
        if (!err.isEmpty()) {
            errors << err;
            status = ExitError;
        }
    }
    return status;
}

}  // namespace tracora
