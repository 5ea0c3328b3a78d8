#include "model/EditingState.h"
#include "model/LayoutFileCommands.h"
#include "shell/AppPaths.h"
#include "shell/Settings.h"
#include "shell/SettingsPlaces.h"

#include <gtest/gtest.h>

using namespace tracora;

TEST(Settings, DefaultsAreWrittenWithTheirKeys)
{
    Settings s;
    s.applyDefaults(QStringLiteral("/data"), QStringLiteral("/docs"));
    IniFile ini;
    s.write(ini, EditingState{});
    const QByteArray text = ini.toBytes();
    for (const char *line : {"Track=8000", "Circle1=18000", "Circle2=6000", "SMDX=9000", "SMDY=18000",
                             "AutoSaveTime=300000", "Undo=49", "RotWinkel=450", "Fang=1", "Makro=1",
                             "RasterMarkierung=4", "1=10002545", "9=10000105", "T0=1500", "S9=%%%30000x14000",
                             "X=1000000", "EqualDir=1", "Layout_Last=/docs", "Makro=/data/Makros"})
        EXPECT_TRUE(text.contains(QByteArray(line) + "\r\n")) << line;
    EXPECT_FALSE(text.contains("WindowX"));  // no placement stored yet
}

TEST(Settings, ReadRoundTripsAndRepairsHandEditedValues)
{
    Settings s;
    s.applyDefaults(QStringLiteral("/data"), QStringLiteral("/docs"));
    s.windowX = 40;
    s.mru = {QStringLiteral("/a.trc6"), QStringLiteral("/b.trc6")};
    s.trackPresets = {100, 200};
    s.view.gridVisible = false;
    s.view.userGrids = {10000505};
    EditingState st;
    st.trackWidth = 1234;
    st.unitMil = true;
    st.originTop = true;
    st.userRotAngle = 12.5;
    IniFile ini;
    s.write(ini, st);
    ini.writeInteger(QStringLiteral("Optionen"), QStringLiteral("AutoSaveTime"), 0);
    ini.writeInteger(QStringLiteral("Optionen"), QStringLiteral("Undo"), 500);
    ini.writeString(QStringLiteral("Optionen"), QStringLiteral("Hotkeys"), QStringLiteral("ZZ"));

    Settings r;
    r.applyDefaults(QStringLiteral("/data"), QStringLiteral("/docs"));
    EditingState rst;
    r.read(ini, rst);
    // Each value lands where it lives while the program runs.
    EXPECT_EQ(rst.trackWidth, 1234);
    EXPECT_TRUE(rst.unitMil);
    EXPECT_TRUE(rst.originTop);
    EXPECT_DOUBLE_EQ(rst.userRotAngle, 12.5);
    EXPECT_FALSE(r.view.gridVisible);
    EXPECT_EQ(r.view.userGrids, std::vector<int>{10000505});
    EXPECT_EQ(r.windowX, 40);
    EXPECT_EQ(r.mru, s.mru);
    EXPECT_EQ(r.trackPresets, (std::vector<int>{100, 200}));
    EXPECT_EQ(r.autoSaveTime, 60000);
    EXPECT_EQ(r.undo, 49);
    EXPECT_EQ(r.hotkeys, DefaultHotkeys());
}

TEST(CommandLine, FileAndExportFolder)
{
    struct Case { QStringList args; QString file, folder; };
    const Case cases[] = {
        {{QStringLiteral("board.trc6")}, QStringLiteral("board.trc6"), {}},
        {{QStringLiteral("board.trc6"), QStringLiteral("/export= out ")}, QStringLiteral("board.trc6"), QStringLiteral("out")},
        {{QStringLiteral("b.trc6"), QStringLiteral("/EXPORT=a"), QStringLiteral("--export=b")}, QStringLiteral("b.trc6"), QStringLiteral("b")},
        {{}, {}, {}},
    };
    for (const Case &c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        EXPECT_EQ(cl.layoutFile, c.file);
        EXPECT_EQ(cl.exportFolder, c.folder);
        EXPECT_EQ(cl.exportMode(), !c.folder.isEmpty());
    }
}

TEST(Settings, ShortenedPathsFitIn35Characters)
{
    const QString longPath = QStringLiteral("/home/someone/projects/very/deep/folder/board.trc6");
    const QString s = ShortenPath(longPath);
    EXPECT_LE(s.size(), 35);
    EXPECT_TRUE(s.endsWith(QStringLiteral("board.trc6")));
    EXPECT_EQ(ShortenPath(QStringLiteral("/a.trc6")), QStringLiteral("/a.trc6"));
}

TEST(Settings, OptionValuesAreClampedToTheDialogRangesWhenRead)
{
    struct Case { const char *key; int stored; int Settings::*field; int expected; };
    const Case cases[] = {
        {"Undo", -5, &Settings::undo, 0},           {"Undo", 49, &Settings::undo, 49},
        {"Undo", 50, &Settings::undo, 49},          {"Imax_CU", 0, &Settings::imaxCu, 1},
        {"Imax_CU", 300, &Settings::imaxCu, 299},   {"Imax_DT", -1, &Settings::imaxDt, 1},
        {"Imax_DT", 1000, &Settings::imaxDt, 299},  {"AutoSaveTime", 59999, &Settings::autoSaveTime, 60000},
        {"AutoSaveTime", 3600001, &Settings::autoSaveTime, 3600000},
        {"AutoSaveTime", 120000, &Settings::autoSaveTime, 120000},
    };
    for (const Case &c : cases) {
        IniFile ini;
        ini.writeInteger(QStringLiteral("Optionen"), QString::fromLatin1(c.key), c.stored);
        Settings s;
        EditingState st;
        s.read(ini, st);
        EXPECT_EQ(s.*c.field, c.expected) << c.key << "=" << c.stored;
    }
}

TEST(SettingsPlaces, ExportFolderIsKeptWhereItCameFrom)
{
    Settings s;
    s.lastLayout = QStringLiteral("/layouts");
    s.lastGerber = QStringLiteral("/gerber");
    SettingsPlaces places(s);
    s.equalDir = true;  // one folder for every file type
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/layouts"));
    places.rememberGerberFolder(QStringLiteral("/fab"));
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/fab"));  // the drill file follows the Gerber files
    EXPECT_EQ(s.lastGerber, QStringLiteral("/gerber"));
    s.equalDir = false;
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/gerber"));
    places.rememberGerberFolder(QStringLiteral("/out"));
    EXPECT_EQ(s.lastGerber, QStringLiteral("/out"));
    s.dirGerber = QStringLiteral("/fixed");
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/fixed"));
}
