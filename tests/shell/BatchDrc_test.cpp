/*
 * Runs the command-line design-rule check on layouts written to a temporary file, and checks its
 * exit status and report. It then reads and writes the DRC settings section. RunDrcMode takes a
 * parsed command line and a folder, fills an output string and an error list, and returns
 * ExitSuccess, ExitFinding or ExitError.
 */
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "shell/BatchDrc.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

// Two C1 tracks 0.3 mm wide, `gap` units apart (edge to edge), of different nets.
QByteArray twoTracks(int32_t gap)
{
    Project p;
    EditingState s;
    // A 50 × 50 mm board. Both tracks run from 10 to 30 mm with their own clearance set to 0.
    Board &b = AddBoard(p, s, QStringLiteral("B"), 500000, 500000);
    for (int k = 0; k < 2; ++k) {
        TObjekt t = NewObject();
        InitTrack(t, 3000, C1);
        t.Clearance = 0;
        // Centre lines are 3000 + gap apart, so with 0.3 mm width the edges are gap apart: 1400
        // units is 0.14 mm.
        const float y = float(-200000 - k * (3000 + gap));
        t.Points = {{100000, y}, {300000, y}};
        b.add(std::move(t));
    }
    return WriteLayout(p, LayoutForm::Project);
}

}  // namespace

TEST(BatchDrc, ExitStatusAndOneLinePerFinding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The data folder is pointed into the temporary folder for this test and unset at its end.
    qputenv("TRACORA_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    // Each run rewrites b.trc6, clears both outputs and parses the file name followed by the extra
    // arguments.
    const auto run = [&](const QByteArray &layout, QStringList extra, QString &out, QStringList &errors) {
        const QString file = dir.filePath(QStringLiteral("b.trc6"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(layout);
        f.close();
        out.clear();
        errors.clear();
        return RunDrcMode(CommandLine::parse(QStringList{file} + extra), dir.path(), out, errors);
    };
    QString out;
    QStringList errors;
    const QString distance = DrcMessageText(DrcMessage::Distance);
    // 0.14 mm under the 0.15 mm rule: one line; 0.16 mm: none.
    EXPECT_EQ(run(twoTracks(1400), {QStringLiteral("--drc")}, out, errors), ExitFinding);
    EXPECT_EQ(out.count(u'\n'), 1);
    EXPECT_TRUE(out.startsWith(distance + u'\t')) << out.toStdString();
    EXPECT_EQ(run(twoTracks(1600), {QStringLiteral("--drc")}, out, errors), ExitSuccess);
    EXPECT_TRUE(out.isEmpty());
    // The report may go to a file.
    const QString report = dir.filePath(QStringLiteral("report.txt"));
    EXPECT_EQ(run(twoTracks(1400), {QStringLiteral("--drc=") + report}, out, errors), ExitFinding);
    QFile r(report);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(r.readAll()).startsWith(distance));
    EXPECT_TRUE(out.isEmpty());
    // A damaged layout: status 2 and a message.
    EXPECT_EQ(run(twoTracks(1400).left(300), {QStringLiteral("--drc")}, out, errors), ExitError);
    EXPECT_FALSE(errors.isEmpty());
    qunsetenv("TRACORA_DATA_DIR");
}

TEST(BatchDrc, RulesComeFromTheSettingsSection)
{
    IniFile ini;
    // 1500 units is the 0.15 mm copper rule the first test runs against.
    EXPECT_EQ(ReadDrcSettings(ini).copper.value, 1500);  // defaults without the section
    ini.writeInteger(QStringLiteral("DRC"), QStringLiteral("WKupfer"), 1000);
    ini.writeBool(QStringLiteral("DRC"), QStringLiteral("LSFremd"), false);
    const DrcSettings s = ReadDrcSettings(ini);
    EXPECT_EQ(s.copper.value, 1000);
    EXPECT_TRUE(s.copper.enabled);
    EXPECT_FALSE(s.maskOutsidePads);
    // Written back as read, out-of-range values clamped to the fields' 99.99 mm.
    DrcSettings changed = s;
    // 123456 units (12.3456 mm) is within range and comes back unchanged, together with its
    // disabled flag.
    changed.drillMax = {false, 123456};
    changed.holeOnSmd = false;
    IniFile out;
    WriteDrcSettings(out, changed);
    EXPECT_EQ(out.readInteger(QStringLiteral("DRC"), QStringLiteral("WBohrMax"), 0), 123456);
    const DrcSettings back = ReadDrcSettings(out);
    EXPECT_FALSE(back.drillMax.enabled);
    EXPECT_EQ(back.drillMax.value, 123456);
    EXPECT_FALSE(back.holeOnSmd);
    EXPECT_EQ(back.copper.value, 1000);
    // 5000000 units is 500 mm and is clamped to kDrcMaxValue when read.
    out.writeInteger(QStringLiteral("DRC"), QStringLiteral("WBohrMax"), 5000000);
    EXPECT_EQ(ReadDrcSettings(out).drillMax.value, kDrcMaxValue);
}
