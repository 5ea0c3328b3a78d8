/*
 * Turns a design-rule check of the layout's active board into a tab-separated text report, and
 * runs that check from the command line. The text goes to `out` or to a file, and the exit status
 * tells whether there were entries.
 */
#include "shell/BatchDrc.h"

#include "model/LayoutFile.h"
#include "shell/AppPaths.h"
#include "shell/Texts.h"

#include <QSaveFile>

namespace tracora {

QString DrcReport(const DrcResult &result, const BoardRecord &record)
{
    // Board units are ten-thousandths of a millimetre, so 25400 gives "2.540".
    const auto mm = [](double units) { return QString::number(units / 10000.0, 'f', 3); };
    QString text;
    for (const DrcEntry &e : result.entries) {
        const DRect &m = e.marker;
        const double cx = (double(m.left) + m.right) / 2, cy = (double(m.top) + m.bottom) / 2;
        const QString layer = layerLabel(e.layer);
        // An entry without a layer gets "-" so that every line keeps its five tab-separated
        // fields. The centre is measured from the board origin, and abs() gives a positive size
        // whichever edge comes first.
        text += DrcMessageText(e.message) + u'\t' + (layer.isEmpty() ? QStringLiteral("-") : layer) + u'\t' + mm(cx - record.OriginX) + u'\t' +
                mm(cy - record.OriginY) + u'\t' + mm(std::abs(double(m.right) - m.left)) + QStringLiteral(" x ") +
                mm(std::abs(double(m.bottom) - m.top)) + u'\n';
    }
    return text;
}

int RunDrcMode(const CommandLine &cl, const QString &applicationDir, QString &out, QStringList &errors)
{
    if (cl.layoutFile.isEmpty()) {
        errors << shelltexts::kDrcNeedsLayout.str();
        return ExitError;
    }
    Project project;
    const Board *active = ReadActiveBoard(cl.layoutFile, project, errors);
    if (!active) return ExitError;
    const AppPaths paths = AppPaths::detect(applicationDir, false);
    const IniFile ini(paths.settingsFile());
    const Board &board = *active;
    const DrcResult result = RunDrc(board, board.record, ReadDrcSettings(ini), DrcBoardArea(board.record));
    const QString report = DrcReport(result, board.record);
    if (cl.drcReport.isEmpty()) {
        out = report;
    } else {
        QSaveFile f(cl.drcReport);
        // QSaveFile replaces the target only on commit, so a failed write leaves an earlier report
        // as it was.
        if (!f.open(QIODevice::WriteOnly) || f.write(report.toUtf8()) < 0 || !f.commit()) {
            errors << shelltexts::kDrcReportNotWritten.str() + cl.drcReport;
            return ExitError;
        }
    }
    return result.entries.empty() ? ExitSuccess : ExitFinding;
}

}  // namespace tracora
