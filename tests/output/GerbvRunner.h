#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tracora::test {

// Runs the real reader over files we wrote. A missing gerbv is a failure, never a skip.
struct GerbvResult {
    bool ran = false;
    int exitCode = -1;
    QString stderrText;
    QByteArray stdoutText;
};

inline GerbvResult runGerbv(const QStringList &args)
{
    GerbvResult r;
    const QString exe = QStandardPaths::findExecutable("gerbv");
    if (exe.isEmpty()) {
        ADD_FAILURE() << "gerbv is not installed: the output cannot be checked by a real reader";
        return r;
    }
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "gerbv did not finish";
        p.kill();
        return r;
    }
    r.ran = true;
    r.exitCode = p.exitCode();
    r.stderrText = QString::fromLocal8Bit(p.readAllStandardError());
    r.stdoutText = p.readAllStandardOutput();
    return r;
}

// Renders the files at 254 dpi (one pixel = 0.1 mm) with the file origin at the lower
// left corner of a window of widthMm x heightMm; white copper on black.
inline QImage renderWithGerbv(const QStringList &files, const QString &png, double widthMm, double heightMm,
                              QString *stderrText = nullptr)
{
    QStringList args{"-x", "png", "-B", "0", "-D", "254", "-O", "0x0",
                     "-W", QString("%1x%2").arg(widthMm / 25.4).arg(heightMm / 25.4),
                     "-b", "#000000", "-o", png};
    for (int i = 0; i < files.size(); ++i) args << "-f" << "#FFFFFF";
    args << files;
    const GerbvResult r = runGerbv(args);
    if (stderrText) *stderrText = r.stderrText;
    return r.ran ? QImage(png) : QImage();
}

// True when the pixel at (xMm, yMm) of the file's coordinates is lit.
inline bool litAt(const QImage &img, double xMm, double yMm)
{
    const int px = int(xMm * 10), py = img.height() - 1 - int(yMm * 10);
    if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) return false;
    return qGray(img.pixel(px, py)) > 80;
}

}  // namespace tracora::test
