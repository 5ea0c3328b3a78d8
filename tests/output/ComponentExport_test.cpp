// The component data export: number format, columns, filter, header and the file itself.
#include "base/Codec1252.h"
#include "base/IniFile.h"
#include "base/Language.h"
#include "model/Component.h"
#include "model/StrokeFont.h"
#include "output/ComponentExport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

TObjekt &add(ObjectList &l, TObjekt o, uint16_t component) { return test::addMember(l, std::move(o), component); }

// Two pads of a component, 10 mm apart, centred on (x, y); SMD pads on C1 or through pads.
void pads(ObjectList &l, uint16_t n, float x, float y, bool smd)
{
    // Offsets of ±50000 put the two pads 100000 units (10 mm) apart, so every expected coordinate
    // below reads 10000 units as 1 mm.
    for (float dx : {-50000.0f, 50000.0f}) {
        TObjekt o = NewObject();
        if (smd) InitSmdPad(o, {x + dx, y}, C1, 10000, 10000);
        else InitPad(o, {x + dx, y}, C1, 2, 9000, 4000);
        add(l, std::move(o), n);
    }
}

// Adds the component's name text on S1 with its strokes generated. The tests set placement data,
// package and comment on the returned object.
TObjekt &idText(ObjectList &l, uint16_t n, const QString &text)
{
    TObjekt o = NewObject();
    InitText(o, {0, 0}, text, S1, 13000, 1, 1, false, false, 0);
    o.Form = 1;
    o.OptA = 1;
    GenerateStrokes(o, false);
    return add(l, std::move(o), n);
}

ComponentExportSettings columns(std::vector<int> codes)
{
    ComponentExportSettings s;
    s.columns = std::move(codes);
    return s;
}

// A frame for a board with no origin in use, so positions count from the lower-left corner. For
// example, a y of -300000 on a board 500000 high comes out as 20 mm.
ExportFrame lowerLeft(int32_t width, int32_t height)
{
    BoardRecord r;
    r.Width = width;
    r.Height = height;
    return ExportFrame::forBoard(r, false);
}

// Fields joined by '|', readable in a failure message.
std::string joined(const QStringList &fields) { return fields.join(u'|').toStdString(); }

}  // namespace

TEST(ComponentExport, CoordinatesFollowUnitDecimalsAndZeroSuppression)
{
    struct Case {
        double units;
        bool mil;
        int decimals;
        bool zeroDel;
        const char *text;
    } cases[] = {
        {1000000, false, 0, true, "100"},  {125000, false, 3, true, "12.5"},  {120000, false, 3, true, "12"},
        {120000, false, 3, false, "12.000"}, {5000, false, 2, false, "0.50"}, {-25000, false, 2, false, "-2.50"},
        {254, true, 2, false, "1.00"},     {10000, true, 1, false, "39.4"},   {0, false, 4, true, "0"},
        {1005000, false, 4, true, "100.5"}, {7, false, 4, false, "0.0007"},
    };
    // Each case gives units, the mil flag, decimals and zero suppression. 125000 units are 12.5
    // mm, printed as 12.500 with 3 decimals and cut to 12.5 when zeros are dropped. 254 units are
    // 1 mil. 10000 units, which is 1 mm, are 39.37 mil and round to 39.4 with one decimal.
    for (const Case &c : cases)
        EXPECT_EQ(FormatExportCoordinate(c.units, c.mil, c.decimals, c.zeroDel), QString::fromLatin1(c.text))
            << c.units << " " << c.decimals;
}

TEST(ComponentExport, FieldsFollowColumnsFilterAndPlacementData)
{
    ObjectList l;
    pads(l, 1, 200000, -300000, true);  // SMD, placement data
    TObjekt &r1 = idText(l, 1, QStringLiteral("R1"));
    r1.UsePickPlace = 1;
    r1.PlaceRotation = 45.46;
    r1.Package = QStringLiteral("0805");
    pads(l, 2, 100000, -100000, true);  // SMD without placement data
    idText(l, 2, QStringLiteral("R2"));
    pads(l, 3, 100000, -100000, false);  // through-hole
    idText(l, 3, QStringLiteral("J1"));
    // Three components: R1 with placement data, R2 without it, and J1 with through pads.
    const std::vector<ComponentRow> rows = BuildComponentRows(l, true);
    const ExportFrame frame = lowerLeft(1000000, 500000);

    ComponentExportSettings s;  // No, Name, Value, Layer, Pos-X, Pos-Y, Rot
    auto lines = ComponentExportFields(rows, s, ComponentExportFilter{}, frame);
    ASSERT_EQ(lines.size(), 2u);  // the default filter leaves out the through-hole part
    // R1's pads are centred on (200000, -300000), which is 20.00 mm from the left and, on a board
    // 500000 high, 20.00 mm up. The rotation 45.46 is printed with one decimal, and the Value
    // field is empty because no value was set.
    EXPECT_EQ(joined(lines[0]), "1|R1||Top|20.00|20.00|45.5");
    // R2 has no placement data, so its position and rotation print as ---.
    EXPECT_EQ(joined(lines[1]), "2|R2||Top|---|---|---");

    // rPrefix puts R before the rotation field, even before ---. The lines now come out in the
    // order J1, R1, R2, not in the order the parts were added.
    s.rPrefix = true;
    s.columns = {ExpRotation, ExpPackage, ExpId};
    ComponentExportFilter withThroughHole;
    withThroughHole.throughHole = true;
    lines = ComponentExportFields(rows, s, withThroughHole, frame);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(joined(lines[0]), "R---|---|J1");
    EXPECT_EQ(joined(lines[1]), "R45.5|0805|R1");
    EXPECT_EQ(joined(lines[2]), "R---|---|R2");

    ComponentExportFilter onlyPlaced;
    onlyPlaced.onlyPickPlace = true;
    // Only R1 has placement data, and all three parts are on top, so the bottom-only filter gets
    // nothing.
    EXPECT_EQ(ComponentExportFields(rows, columns({ExpId}), onlyPlaced, frame).size(), 1u);
    ComponentExportFilter bottomOnly;
    bottomOnly.top = false;
    EXPECT_TRUE(ComponentExportFields(rows, columns({ExpId}), bottomOnly, frame).empty());

    // The running number counts exported entries; the origin moves the zero point.
    BoardRecord rec;
    rec.Width = 1000000;
    rec.Height = 500000;
    rec.OriginX = 100000;
    rec.OriginY = -400000;
    // With the origin at (100000, -400000), R1's position becomes (100000, 100000) units, which is
    // 10.00 mm on each axis.
    lines = ComponentExportFields(rows, columns({ExpNumber, ExpPosition}), onlyPlaced, ExportFrame::forBoard(rec, true));
    EXPECT_EQ(joined(lines[0]), "1|10.00|10.00");
}

TEST(ComponentExport, FileHasTheHeaderLines)
{
    const test::ScopedLanguage english(1);
    ObjectList l;
    pads(l, 1, 100000, -100000, true);
    TObjekt &id = idText(l, 1, QStringLiteral("R1"));
    id.Comment = QStringLiteral("Grün");
    id.UsePickPlace = 1;
    const auto rows = BuildComponentRows(l, true);
    // The board name is written trimmed inside the brackets, and the date follows in
    // year-month-day form.
    const ComponentExportHeader header{QStringLiteral("board.trc6"), QStringLiteral(" Board 1 "),
                                       QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
    ComponentExportSettings s = columns({ExpId, ExpPosition, ExpComment});
    s.delimiter = u';';
    s.mil = true;
    // R1's pads are centred on (100000, -100000) on a 500000 board, which is 10 mm and 40 mm from
    // the lower-left corner, or 393.70 and 1574.80 mil. Every line ends in CR LF, and the column
    // names are joined by the chosen delimiter.
    const QByteArray file = ComponentExportFile(ComponentExportFields(rows, s, {}, lowerLeft(500000, 500000)), s, header);
    EXPECT_EQ(fromCp1252(file).toStdString(), (QStringLiteral("* Partlist from file: \"board.trc6\" [Board 1] / 2026-03-04 05:06:07\r\n"
                                            "*\r\n* All coordinates in mil\r\n*\r\n"
                                            "* Name;Pos-X;Pos-Y;Comment\r\n*\r\n"
                                            "R1;393.70;1574.80;Grün\r\n").toStdString()));
    EXPECT_TRUE(file.contains("Gr\xfcn"));  // Windows-1252

    // No columns: empty data lines and the header "* ", no unit lines.
    const test::ScopedLanguage german(0);
    const ComponentExportSettings none = columns({});
    const QByteArray empty = ComponentExportFile(ComponentExportFields(rows, none, {}, lowerLeft(1, 1)), none, header);
    EXPECT_TRUE(empty.startsWith("* Bauteilliste aus Datei: \"board.trc6\" [Board 1]"));
    // The file ends with the header's closing lines, the column header reduced to "* ", and R1's
    // data line, which is empty.
    EXPECT_TRUE(empty.endsWith("\r\n*\r\n* \r\n*\r\n\r\n")) << empty.toStdString();
    EXPECT_FALSE(empty.contains("Koordinaten"));
}

TEST(ComponentExport, FieldsThatNeedItAreQuoted)
{
    const QStringList fields{"plain", "a,b", "say \"hi\"", "two\r\nlines", "tab\there", ""};
    // A field is quoted when it holds the delimiter, a quote or a line break, and inner quotes are
    // doubled. With a comma delimiter the tab stays bare, with a tab delimiter the comma does, and
    // the empty field stays empty.
    EXPECT_EQ(JoinExportFields(fields, u','), QStringLiteral("plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",tab\there,"));
    EXPECT_EQ(JoinExportFields(fields, u'\t'),
              QStringLiteral("plain\ta,b\t\"say \"\"hi\"\"\"\t\"two\r\nlines\"\t\"tab\there\"\t"));
}

// Python's csv module reads the written file back into the same fields, whatever they hold.
TEST(ComponentExport, CsvReadersGetTheFieldsBack)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without python3 the test is skipped rather than failed.
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    ObjectList l;
    const char *comments[] = {"plain", "a,b;c", "quote \"x\"", "tab\there", "ends with \"", "Grün µ"};
    uint16_t n = 1;
    // The comments, the package "SO-8, wide" and the top layer name hold delimiters, quotes or
    // non-ASCII characters, and every second part lacks placement data. This way all three
    // delimiters meet fields that need quoting.
    for (const char *c : comments) {
        pads(l, n, 10000.0f * n, -100000, true);
        TObjekt &t = idText(l, n, QStringLiteral("R%1").arg(n));
        t.Comment = QString::fromUtf8(c);
        t.UsePickPlace = n % 2;
        t.Package = QStringLiteral("SO-8, wide");
        ++n;
    }
    const auto rows = BuildComponentRows(l, true);
    QTemporaryDir dir;
    for (QChar delimiter : {u',', u';', u'\t'}) {
        ComponentExportSettings s;
        s.columns = {ExpNumber, ExpId, ExpLayer, ExpPosition, ExpRotation, ExpPackage, ExpComment};
        s.delimiter = delimiter;
        s.layerTop = QStringLiteral("top; \"side\"");
        const auto lines = ComponentExportFields(rows, s, {}, lowerLeft(1000000, 1000000));
        const QString path = dir.filePath(QStringLiteral("parts.txt"));
        ASSERT_EQ(WriteComponentExport(path, ComponentExportFile(lines, s, {QStringLiteral("x.trc6"), QStringLiteral("B"), {}})),
                  QString());
        QProcess p;
        // The script skips the '*' header lines, reads the rest as Windows-1252 with the given
        // delimiter and prints the rows as JSON for comparison.
        p.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import csv, json, sys\n"
                                        "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                        "    rows = [r for r in csv.reader((l for l in f if not l.startswith('*')), "
                                        "delimiter=sys.argv[2])]\n"
                                        "print(json.dumps(rows))\n"),
                         path, QString(delimiter)});
        // Waits up to 30 seconds for the script. On a non-zero exit, Python's error output is
        // shown in the failure message.
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QJsonArray read = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        ASSERT_EQ(read.size(), qsizetype(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            QStringList got;
            for (const auto &v : read[qsizetype(i)].toArray()) got << v.toString();
            EXPECT_EQ(joined(got), joined(lines[i])) << "delimiter " << int(delimiter.unicode()) << " line " << i;
        }
    }
}

TEST(ComponentExport, WriteErrorIsReportedAndLeavesNoFile)
{
    QTemporaryDir dir;
    // The subfolder does not exist, so writing fails. The result is a non-empty error text and no
    // file is created, while a successful write returns an empty string and the exact bytes.
    const QString path = dir.filePath(QStringLiteral("missing/parts.txt"));
    EXPECT_FALSE(WriteComponentExport(path, "x\r\n").isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    const QString good = dir.filePath(QStringLiteral("parts.txt"));
    EXPECT_EQ(WriteComponentExport(good, "x\r\n"), QString());
    EXPECT_EQ(test::readFile(good), QByteArray("x\r\n"));
}

TEST(ComponentExport, SettingsRoundTripAndDefaults)
{
    IniFile ini;
    ComponentExportSettings s;
    // Read from an empty file, the settings take their defaults: six columns, a tab delimiter and
    // 2 decimals.
    s.read(ini);
    EXPECT_EQ(s.columns, (std::vector<int>{ExpNumber, ExpId, ExpValue, ExpLayer, ExpPosition, ExpRotation}));
    EXPECT_EQ(s.delimiter, u'\t');
    EXPECT_EQ(s.decimals, 2);

    s.columns = {ExpComment, ExpId};
    s.delimiter = u';';
    s.layerTop = QStringLiteral("Oben");
    s.layerBottom = QStringLiteral("Unten");
    s.mil = true;
    s.decimals = 4;
    s.zeroDel = s.rPrefix = true;
    s.write(ini);
    // The delimiter is stored as its character code, 59 for ';'.
    EXPECT_EQ(ini.readInteger(QStringLiteral("BT_Export"), QStringLiteral("Delimiter"), 0), 59);
    ComponentExportSettings back;
    back.read(ini);
    EXPECT_EQ(back.columns, s.columns);
    EXPECT_EQ(back.delimiter, u';');
    EXPECT_EQ(back.layerTop, QStringLiteral("Oben"));
    EXPECT_EQ(back.layerBottom, QStringLiteral("Unten"));
    EXPECT_TRUE(back.mil && back.zeroDel && back.rPrefix);
    EXPECT_EQ(back.decimals, 4);

    // Fewer columns are written over more; reading stops at the first gap; an empty section
    // means no columns.
    s.columns = {ExpValue};
    // After one column is written over the two stored before, read returns only that one.
    s.write(ini);
    back.read(ini);
    EXPECT_EQ(back.columns, (std::vector<int>{ExpValue}));
    // These values are written directly: a column entry named R2, a decimals count of 9 and a
    // delimiter code of 65. Afterwards read still returns the single column and 4 decimals, and
    // the delimiter comes back as tab.
    ini.writeInteger(QStringLiteral("BT_Export"), QStringLiteral("R2"), ExpId);
    ini.writeInteger(QStringLiteral("BT_Export"), QStringLiteral("NK"), 9);
    ini.writeInteger(QStringLiteral("BT_Export"), QStringLiteral("Delimiter"), 65);
    back.read(ini);
    EXPECT_EQ(back.columns, (std::vector<int>{ExpValue}));
    EXPECT_EQ(back.decimals, 4);
    EXPECT_EQ(back.delimiter, u'\t');
    s.columns.clear();
    s.write(ini);
    back.read(ini);
    EXPECT_TRUE(back.columns.empty());
}
