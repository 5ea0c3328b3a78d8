/*
 * Tests the program's settings: writing defaults and user values to ini sections, reading them
 * back into Settings and EditingState with clamping and repair, parsing the command line, the
 * usage and version texts, path shortening, where Gerber exports are remembered and how the data
 * folder is set up on first start. Most tests write into an in-memory IniFile and read it back, so
 * one round trip shows both the key names and the value handling.
 */
#include "base/Language.h"
#include "model/EditingState.h"
#include "model/LayoutFileCommands.h"
#include "shell/AppPaths.h"
#include "shell/Settings.h"
#include "shell/SettingsPlaces.h"
#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tracora;

TEST(Settings, DefaultsAreWrittenWithTheirKeys)
{
    Settings s;
    // Defaults are built from the data and documents folders, which reappear in written paths such
    // as Makro=/data/Makros and Layout_Last=/docs.
    s.applyDefaults(QStringLiteral("/data"), QStringLiteral("/docs"));
    IniFile ini;
    s.write(ini, EditingState{});
    const QByteArray text = ini.toBytes();
    // Each entry must appear as a complete line ending in CRLF, so a longer value such as Undo=490
    // would not pass for Undo=49.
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
    st.defaultTrackWidth = 1234;
    st.trackWidth = 999;  // a session value: the file keeps the mode's default
    st.optimiseTracks = false;
    st.unitMil = true;
    st.originTop = true;
    st.userRotAngle = 12.5;
    IniFile ini;
    s.write(ini, st);
    // These overwrites stand for a hand-edited file: 0 and 500 lie outside their ranges and ZZ is
    // not a usable hotkey list.
    ini.writeInteger(QStringLiteral("Optionen"), QStringLiteral("AutoSaveTime"), 0);
    ini.writeInteger(QStringLiteral("Optionen"), QStringLiteral("Undo"), 500);
    ini.writeString(QStringLiteral("Optionen"), QStringLiteral("Hotkeys"), QStringLiteral("ZZ"));

    Settings r;
    r.applyDefaults(QStringLiteral("/data"), QStringLiteral("/docs"));
    EditingState rst;
    r.read(ini, rst);
    // Each value lands where it lives while the program runs.
    EXPECT_EQ(rst.defaultTrackWidth, 1234);
    // trackWidth starts from the stored default, so the session's 999 is not restored.
    EXPECT_EQ(rst.trackWidth, 1234);
    EXPECT_FALSE(rst.optimiseTracks);
    EXPECT_TRUE(rst.unitMil);
    EXPECT_TRUE(rst.originTop);
    EXPECT_DOUBLE_EQ(rst.userRotAngle, 12.5);
    EXPECT_FALSE(r.view.gridVisible);
    EXPECT_EQ(r.view.userGrids, std::vector<int>{10000505});
    EXPECT_EQ(r.windowX, 40);
    EXPECT_EQ(r.mru, s.mru);
    EXPECT_EQ(r.trackPresets, (std::vector<int>{100, 200}));
    // 0 is raised to the 60000 minimum, 500 lowered to 49, and the unusable hotkeys fall back to
    // DefaultHotkeys().
    EXPECT_EQ(r.autoSaveTime, 60000);
    EXPECT_EQ(r.undo, 49);
    EXPECT_EQ(r.hotkeys, DefaultHotkeys());
}

TEST(CommandLine, FileOptionsAndRefusals)
{
    using P = CommandLine::Problem;
    struct Case {
        QStringList args;
        QString file, folder;
        bool help, version;
        P problem;
        QString bad;
    };
    const QString b = QStringLiteral("board.trc6");
    // The export value is trimmed, option names match in any case after a slash or two dashes, the
    // last export wins, a bare --export or --help=1 is unknown, only the first bad argument is
    // reported, a second file is unexpected and -- lets a file name start with a dash.
    const Case cases[] = {
        {{b}, b, {}, false, false, P::None, {}},
        {{b, QStringLiteral("/export= out ")}, b, QStringLiteral("out"), false, false, P::None, {}},
        {{QStringLiteral("b.trc6"), QStringLiteral("/EXPORT=a"), QStringLiteral("--export=b")}, QStringLiteral("b.trc6"),
         QStringLiteral("b"), false, false, P::None, {}},
        {{}, {}, {}, false, false, P::None, {}},
        {{QStringLiteral("/home/x/board.trc6")}, QStringLiteral("/home/x/board.trc6"), {}, false, false, P::None, {}},
        {{QStringLiteral("--HELP")}, {}, {}, true, false, P::None, {}},
        {{b, QStringLiteral("--version")}, b, {}, false, true, P::None, {}},
        {{QStringLiteral("--frobnicate")}, {}, {}, false, false, P::UnknownOption, QStringLiteral("--frobnicate")},
        {{b, QStringLiteral("-x"), QStringLiteral("--y")}, b, {}, false, false, P::UnknownOption, QStringLiteral("-x")},
        {{QStringLiteral("--export")}, {}, {}, false, false, P::UnknownOption, QStringLiteral("--export")},
        {{QStringLiteral("--help=1")}, {}, {}, false, false, P::UnknownOption, QStringLiteral("--help=1")},
        {{b, QStringLiteral("other.trc6")}, b, {}, false, false, P::UnexpectedArgument, QStringLiteral("other.trc6")},
        {{QStringLiteral("--"), QStringLiteral("-odd.trc6")}, QStringLiteral("-odd.trc6"), {}, false, false, P::None, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine cl = CommandLine::parse(c.args);
        EXPECT_EQ(cl.layoutFile, c.file);
        EXPECT_EQ(cl.exportFolder, c.folder);
        EXPECT_EQ(cl.exportMode(), !c.folder.isEmpty());
        EXPECT_EQ(cl.help, c.help);
        EXPECT_EQ(cl.version, c.version);
        EXPECT_EQ(cl.problem, c.problem);
        EXPECT_EQ(cl.badArgument, c.bad);
        // unattended() must be true whenever help, version, an export folder or a problem is
        // present, and false otherwise.
        EXPECT_EQ(cl.unattended(), c.help || c.version || !c.folder.isEmpty() || c.problem != P::None);
    }
}

TEST(CommandLine, UsageNamesEveryOptionInTheChosenLanguage)
{
    const uint8_t saved = LanguageIndex;
    // Each language index must give a usage text that names every long option and starts with its
    // own word for usage; LanguageIndex is saved and restored around the loop.
    for (uint8_t lang : {0, 1, 2}) {
        LanguageIndex = lang;
        const QString usage = UsageText();
        for (const CommandOption &o : CommandOptions()) EXPECT_TRUE(usage.contains(QLatin1String(o.longName)));
        EXPECT_TRUE(usage.startsWith(lang == 0 ? "Aufruf" : lang == 1 ? "Usage" : "Utilisation"));
    }
    LanguageIndex = saved;
    EXPECT_EQ(VersionText(), QStringLiteral("Tracora 6.0"));
}

TEST(Settings, ShortenedPathsFitIn35Characters)
{
    const QString longPath = QStringLiteral("/home/someone/projects/very/deep/folder/board.trc6");
    // A long path is cut to at most 35 characters but keeps the file name at its end; a short one
    // passes unchanged.
    const QString s = ShortenPath(longPath);
    EXPECT_LE(s.size(), 35);
    EXPECT_TRUE(s.endsWith(QStringLiteral("board.trc6")));
    EXPECT_EQ(ShortenPath(QStringLiteral("/a.trc6")), QStringLiteral("/a.trc6"));
}

TEST(Settings, OptionValuesAreClampedToTheDialogRangesWhenRead)
{
    // field points to an int member of Settings, so one table checks the clamping of several
    // fields.
    struct Case { const char *key; int stored; int Settings::*field; int expected; };
    // Bounds traced here: Undo 0 to 49, Imax_CU and Imax_DT 1 to 299, AutoSaveTime 60000 to
    // 3600000.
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
    // SettingsPlaces refers to s rather than a copy, so changing equalDir after construction takes
    // effect on the next call.
    SettingsPlaces places(s);
    s.equalDir = true;  // one folder for every file type
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/layouts"));
    places.rememberGerberFolder(QStringLiteral("/fab"));
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/fab"));  // the drill file follows the Gerber files
    // With equalDir the remembered folder is kept apart from lastGerber, which still holds
    // /gerber.
    EXPECT_EQ(s.lastGerber, QStringLiteral("/gerber"));
    s.equalDir = false;
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/gerber"));
    places.rememberGerberFolder(QStringLiteral("/out"));
    EXPECT_EQ(s.lastGerber, QStringLiteral("/out"));
    s.dirGerber = QStringLiteral("/fixed");
    // A fixed dirGerber overrides the remembered folder.
    EXPECT_EQ(places.gerberFolder(), QStringLiteral("/fixed"));
}

TEST(Settings, ListsAreCutAtAThousandEntries)
{
    // Each list fills a menu; 50,000 keys must not make 50,000 menu entries at start-up.
    QByteArray text = "[R_POPUP]\r\n[L_POPUP]\r\n";
    // The 5000 keys T0 to T4999, with values 1000 + i, all fall under [L_POPUP], the last section
    // header.
    for (int i = 0; i < 5000; ++i) text += "T" + QByteArray::number(i) + "=" + QByteArray::number(1000 + i) + "\r\n";
    IniFile ini;
    ini.parse(text);
    Settings s;
    EditingState st;
    s.read(ini, st);
    ASSERT_EQ(s.trackPresets.size(), 1000u);
    // Only the first thousand are kept, T0 to T999, so the last value is 1999.
    EXPECT_EQ(s.trackPresets.back(), 1999);
    EXPECT_TRUE(s.view.userGrids.empty());
}

TEST(Settings, PresetPairsOfAnySizeRoundTrip)
{
    // Found by fuzzing: a first value of 1 or 2 once turned into a placeholder when written.
    Settings s;
    // Small values such as 1 and 2 stand beside an ordinary size, and each must survive a write
    // and a read.
    s.padPresets = {{1, 2}, {2, 1}, {10, 20}, {30000, 14000}};
    s.smdPresets = {{2, 2}};
    IniFile ini;
    s.write(ini, EditingState{});
    // A pair is written as %%%<first>x<second>, so {1, 2} becomes S0=%%%1x2.
    EXPECT_TRUE(ini.toBytes().contains("S0=%%%1x2\r\n")) << ini.toBytes().toStdString();
    Settings r;
    EditingState st;
    r.read(ini, st);
    EXPECT_EQ(r.padPresets, s.padPresets);
    EXPECT_EQ(r.smdPresets, s.smdPresets);
}

TEST(Settings, PresetSectionsWithoutValidEntriesStayEmptyAcrossASave)
{
    // Hand-edited sections whose entries are all invalid read as empty lists; writing them
    // back must keep the (empty) sections, or the defaults would return at the next start.
    IniFile ini;
    // Every entry fails to parse: one is not numeric, one is negative and one lacks the %%% form.
    ini.parse("[L_POPUP]\r\n[LA_POPUP]\r\nS0=%%%abc\r\nS1=%%%-5x3\r\n[SMD_POPUP]\r\nS0=junk\r\n");
    Settings s;
    EditingState st;
    s.read(ini, st);
    EXPECT_TRUE(s.trackPresets.empty());
    EXPECT_TRUE(s.padPresets.empty());
    EXPECT_TRUE(s.smdPresets.empty());
    IniFile saved;
    s.write(saved, st);
    IniFile reread;
    reread.parse(saved.toBytes());
    Settings again;
    again.read(reread, st);
    EXPECT_TRUE(again.trackPresets.empty());
    EXPECT_TRUE(again.padPresets.empty());
    EXPECT_TRUE(again.smdPresets.empty());
    // The empty section is written as its header followed by an empty line.
    EXPECT_TRUE(saved.toBytes().contains("[LA_POPUP]\r\n\r\n"));
}

TEST(AppPaths, FirstStartCreatesTheMacroFolderTheBatchExportNothing)
{
    test::ScopedDataDir dir;
    const QString data = dir.file(QStringLiteral("fresh"));
    // TRACORA_DATA_DIR points detection at a folder that does not exist yet.
    qputenv("TRACORA_DATA_DIR", data.toUtf8());
    // The call with false must leave the folder uncreated; the one with true creates it together
    // with its Makros subfolder.
    AppPaths::detect(QStringLiteral("/nonexistent/bin"), false);
    EXPECT_FALSE(QFileInfo::exists(data));
    const AppPaths p = AppPaths::detect(QStringLiteral("/nonexistent/bin"), true);
    EXPECT_EQ(p.dataFolder, data);
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/Makros")).isDir());
}
