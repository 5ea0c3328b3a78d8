#pragma once
// Boards and real readers shared by the picture and print tests.
#include "model/Board.h"
#include "model/Objekt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

namespace tracora::test {

// Text (drill plan, info line) needs a font database, hence an application object.
inline void ensureGuiApp()
{
    static int argc = 1;
    static char name[] = "core_tests";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

inline float mmUnits(double v) { return float(v * 10000); }

// A board of w × h mm (top edge y = 0) without objects.
inline std::unique_ptr<Board> emptyBoard(double wMm, double hMm)
{
    auto b = std::make_unique<Board>();
    b->name = QStringLiteral("Test");
    b->record.Width = int32_t(wMm * 10000);
    b->record.Height = int32_t(hMm * 10000);
    b->record.OriginY = -b->record.Height;
    return b;
}

// A filled rectangle zone on `layer` from (x0, y0) to (x1, y1) mm, y measured down from the top.
inline TObjekt &addZone(Board &b, int layer, double x0, double y0, double x1, double y1)
{
    TObjekt o = NewObject();
    InitZone(o, 0, layer);
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) AddPoint(o, {mmUnits(x), -mmUnits(y)});
    return b.add(std::move(o));
}

inline TObjekt &addTrack(Board &b, int layer, double x0, double y0, double x1, double y1, double widthMm)
{
    TObjekt o = NewObject();
    InitTrack(o, int32_t(mmUnits(widthMm)), layer);
    AddPoint(o, {mmUnits(x0), -mmUnits(y0)});
    AddPoint(o, {mmUnits(x1), -mmUnits(y1)});
    return b.add(std::move(o));
}

inline TObjekt &addPad(Board &b, int layer, double x, double y, double outerMm, double drillMm)
{
    TObjekt o = NewObject();
    InitPad(o, {mmUnits(x), -mmUnits(y)}, layer, 1, mmUnits(outerMm / 2), mmUnits(drillMm / 2));
    return b.add(std::move(o));
}

// Runs a reader over a file we wrote. A missing program is a failure, never a skip.
struct ToolRun {
    bool ran = false;
    int exitCode = -1;
    QByteArray out, err;
};

inline ToolRun runTool(const QString &program, const QStringList &args)
{
    ToolRun r;
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is not installed: the output cannot be checked by a real reader";
        return r;
    }
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        p.kill();
        return r;
    }
    r.ran = true;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

}  // namespace tracora::test
