// A layout file through every Gerber job and the drill file, with options taken from the
// input's length. A file the writers accept must hold only numbers its format can carry.
#include "FuzzTargets.h"
#include "model/LayoutFile.h"
#include "output/Excellon.h"
#include "output/GerberJob.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace tracora::fuzz {
namespace {

// Every X, Y, I and J number of a Gerber text has at most 7 digits (3.4).
bool gerberNumbersFit(const QByteArray &text)
{
    static const QRegularExpression number(QStringLiteral("[XYIJ](-?\\d+)"));
    for (auto it = number.globalMatch(QString::fromLatin1(text)); it.hasNext();) {
        const QString n = it.next().captured(1);
        if (n.size() - (n.startsWith(u'-') ? 1 : 0) > 7) return false;
    }
    return true;
}

// Every drill coordinate has at most six digits before and after an optional point.
bool excellonNumbersFit(const QByteArray &text)
{
    static const QRegularExpression number(QStringLiteral("^X(-?[\\d.]+)Y(-?[\\d.]+)$"),
                                           QRegularExpression::MultilineOption);
    for (auto it = number.globalMatch(QString::fromLatin1(text)); it.hasNext();) {
        const auto m = it.next();
        for (int i : {1, 2}) {
            QString n = m.captured(i);
            n.remove(u'-').remove(u'.');
            if (n.size() > 6) return false;
        }
    }
    return true;
}

}  // namespace

int exportJob(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    Project p;
    if (!ReadLayout(bytes, QStringLiteral("fuzz.trc6"), p).ok) return 0;
    const Board &board = *p.active();
    const unsigned bits = unsigned(size);
    GerberOptions opt;
    opt.mirror = bits & 1;
    opt.punch = bits & 2;
    opt.maskInverted = bits & 4;
    opt.offsetPads = (bits & 8) ? -999 : 999;
    const ExportFrame frame = ExportFrame::forBoard(board.record, bits & 16);
    for (int job = 0; job < kGerberJobCount; ++job) {
        TGerberFile g(QString(), frame, opt.mirror);
        g.BeginFile(GerberJobs()[size_t(job)].layerName);
        WriteGerberJobBody(g, job, board, opt);
        if (g.fitsFormat()) FUZZ_CHECK(gerberNumbersFit(g.text()));
    }
    ExcellonOptions xo;
    xo.format = int(bits >> 5) % 3;
    xo.deleteLeadingZeros = bits & 32;
    xo.decimalPoint = bits & 64;
    xo.mirror = int(bits >> 7) % 3;
    bool fits = false;
    const QByteArray drill = ExcellonText(board, xo, frame, &fits);
    if (fits) FUZZ_CHECK(excellonNumbersFit(drill));
    return 0;
}

}  // namespace tracora::fuzz

TRACORA_FUZZ_ENTRY(exportJob)
