/*
 * Drives the component-data export dialog through its widgets, found by object name, and checks
 * what it builds from three fixed rows: the column list and preview lines, number format and row
 * filters, settings written to and read back from an IniFile, the exported file, and the help
 * topic. Where content matters, each test first calls setEntries with the rows and a square frame.
 * Message boxes and the save prompt are replaced by lambdas, so nothing waits on a user.
 */
#include "base/HelpRequest.h"
#include "base/IniFile.h"
#include "base/Language.h"
#include "output/ui/BTExportDlg.h"
#include "TestSupport.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextOption>
#include <QToolButton>
#include <QtTest>

using namespace tracora;
using test::child;

namespace {

// Builds one row. Only placed rows get a rotation and a package; the others carry "---", which is
// also what the preview prints for R2's rotation and position.
ComponentRow row(uint16_t n, const char *id, bool smd, bool placed, double x = 0, double y = 0)
{
    ComponentRow r;
    r.number = n;
    r.id = QString::fromLatin1(id);
    r.value = QStringLiteral("1k");
    r.smd = smd;
    r.usePickPlace = placed;
    r.rotation = placed ? QStringLiteral("90") : QStringLiteral("---");
    r.package = placed ? QStringLiteral("0603") : QStringLiteral("---");
    r.position = {x, y};
    return r;
}

// A square board of 1000000 units a side. The expected previews fit 10000 units per mm with y
// counted up from -1000000: R1 at (125000, -875000) prints 12.50 for both axes, and J1 at (0,
// -1000000) prints 0 and 0.
ExportFrame frame()
{
    BoardRecord r;
    r.Width = 1000000;
    r.Height = 1000000;
    return ExportFrame::forBoard(r, false);
}

QStringList order(TBT_ExportDlg &d)
{
    auto *list = child<QListWidget>(d, "LB1");
    QStringList t;
    for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
    return t;
}

}  // namespace

class BTExportDlgTest : public QObject {
    Q_OBJECT

    std::vector<ComponentRow> rows{row(1, "R1", true, true, 125000, -875000), row(2, "R2", true, false),
                                   row(3, "J1", false, true, 0, -1000000)};

private slots:
    void columnsFollowTheBoxesAndTheListOrder()
    {
        const test::ScopedLanguage english(1);
        TBT_ExportDlg d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Component-Data Export"));
        d.setEntries(rows, frame(), {}, {});
        QCOMPARE(order(d), (QStringList{"Number", "ID", "Value", "Layer", "Position", "Rotation"}));
        // Position fills two fields, X and Y, so each line has seven fields. J1, the only
        // through-hole row, is left out by default, which leaves two lines for three rows.
        QCOMPARE(d.previewLines(), (QStringList{"1\tR1\t1k\tTop\t12.50\t12.50\t90", "2\tR2\t1k\tTop\t---\t---\t---"}));
        auto *preview = child<QPlainTextEdit>(d, "Memo1");
        QCOMPARE(preview->toPlainText(), d.previewLines().join(u'\n'));
        // With tabs the columns line up: one stop per column but the last, rising.
        const QList<QTextOption::Tab> tabs = preview->document()->defaultTextOption().tabs();
        // Seven fields need six stops, one fewer than the number of fields.
        QCOMPARE(tabs.size(), 6);
        for (qsizetype i = 1; i < tabs.size(); ++i) QVERIFY(tabs[i].position > tabs[i - 1].position + 20);

        child<QCheckBox>(d, "CB_Position")->setChecked(false);
        child<QCheckBox>(d, "CB_Nummer")->setChecked(false);
        child<QCheckBox>(d, "CB_Kommentar")->setChecked(true);
        QCOMPARE(order(d), (QStringList{"ID", "Value", "Layer", "Rotation", "Comment"}));
        auto *list = child<QListWidget>(d, "LB1");
        // moveRow on the list's model stands in for a drag; the export order follows the list, as
        // settings().columns then shows.
        QVERIFY(list->model()->moveRow({}, 3, {}, 0));  // dragging "Rotation" to the top
        QCOMPARE(order(d), (QStringList{"Rotation", "ID", "Value", "Layer", "Comment"}));
        QCOMPARE(d.settings().columns, (std::vector<int>{ExpRotation, ExpId, ExpValue, ExpLayer, ExpComment}));
        child<QCheckBox>(d, "CB_RPrefix")->setChecked(true);
        child<QRadioButton>(d, "RB_Semikolon")->setChecked(true);
        // With the prefix box ticked, R is put before the rotation even where it is "---". The
        // semicolon separator replaces tabs, so the tab stops are dropped.
        QCOMPARE(d.previewLines().at(1), QStringLiteral("R---;R2;1k;Top;"));
        QVERIFY(preview->document()->defaultTextOption().tabs().isEmpty());

        // The side texts and their default.
        child<QLineEdit>(d, "E_LayerTop")->setText(QStringLiteral("A;B"));
        // A layer text that contains the separator is written in quotes, so it stays one field.
        QCOMPARE(d.previewLines().at(0), QStringLiteral("R90;R1;1k;\"A;B\";"));
        child<QPushButton>(d, "B_LayerDefault")->click();
        QCOMPARE(child<QLineEdit>(d, "E_LayerTop")->text(), QStringLiteral("Top"));
        QCOMPARE(child<QLineEdit>(d, "E_LayerBottom")->text(), QStringLiteral("Bottom"));

        for (const char *name : {"CB_Bezeichner", "CB_Wert", "CB_Layer", "CB_Rotation", "CB_Kommentar"})
            child<QCheckBox>(d, name)->setChecked(false);
        // With every column off, each shown row still yields a line; the lines are just empty.
        QCOMPARE(d.previewLines(), (QStringList{"", ""}));
    }

    void numberFormatAndFilter()
    {
        TBT_ExportDlg d;
        d.setEntries(rows, frame(), {}, {});
        child<QCheckBox>(d, "CB_Rotation")->setChecked(false);
        child<QSpinBox>(d, "SE_NK")->setValue(3);
        child<QCheckBox>(d, "CB_ZeroDel")->setChecked(true);
        // Three decimals with trailing zeros removed turn 12.500 into 12.5.
        QCOMPARE(d.previewLines().at(0), QStringLiteral("1\tR1\t1k\tTop\t12.5\t12.5"));
        child<QRadioButton>(d, "RB_mil")->setChecked(true);
        QCOMPARE(d.previewLines().at(0), QStringLiteral("1\tR1\t1k\tTop\t492.125\t492.125"));
        child<QCheckBox>(d, "CB_THT")->setChecked(true);
        // Ticking THT adds J1 to the two SMD rows.
        QCOMPARE(d.previewLines().size(), 3);
        child<QCheckBox>(d, "CB_OnlyPickPlace")->setChecked(true);
        // Only rows marked for pick and place remain, R1 and J1.
        QCOMPARE(d.previewLines().size(), 2);
        child<QCheckBox>(d, "CB_SMD")->setChecked(false);
        // Without SMD only J1 is left; its position at the frame's corner prints as 0 because
        // trailing zeros are dropped.
        QCOMPARE(d.previewLines(), QStringList{"1\tJ1\t1k\tTop\t0\t0"});
        child<QCheckBox>(d, "CB_Top")->setChecked(false);
        // Unticking Top leaves nothing, as every row here is on the top side.
        QVERIFY(d.previewLines().isEmpty());
    }

    void settingsSurviveTheSection()
    {
        IniFile ini;
        {
            TBT_ExportDlg d;
            child<QCheckBox>(d, "CB_Nummer")->setChecked(false);
            child<QCheckBox>(d, "CB_Package")->setChecked(true);
            child<QRadioButton>(d, "RB_Komma")->setChecked(true);
            child<QRadioButton>(d, "RB_mil")->setChecked(true);
            child<QSpinBox>(d, "SE_NK")->setValue(4);
            child<QLineEdit>(d, "E_LayerBottom")->setText(QStringLiteral("Lötseite"));
            d.writeSettings(ini);
        }
        TBT_ExportDlg d;
        d.readSettings(ini);
        // The new dialog turns the stored boxes back into the column list: no number column, and
        // the package column at the end.
        QCOMPARE(d.settings().columns, (std::vector<int>{ExpId, ExpValue, ExpLayer, ExpPosition, ExpRotation, ExpPackage}));
        QVERIFY(child<QRadioButton>(d, "RB_Komma")->isChecked());
        QVERIFY(child<QRadioButton>(d, "RB_mil")->isChecked());
        QCOMPARE(child<QSpinBox>(d, "SE_NK")->value(), 4);
        QCOMPARE(child<QLineEdit>(d, "E_LayerBottom")->text(), QStringLiteral("Lötseite"));
        QVERIFY(!child<QCheckBox>(d, "CB_Nummer")->isChecked());
        QVERIFY(child<QCheckBox>(d, "CB_Package")->isChecked());
    }

    void exportWritesTheFileOrSaysWhyNot()
    {
        const test::ScopedLanguage german(0);
        QTemporaryDir dir;
        TBT_ExportDlg d;
        // The source file and board name go into the header, and the header prints the board name
        // without its trailing space. The last argument is the path first offered by the save
        // prompt.
        d.setEntries(rows, frame(), {QStringLiteral("amp.trc6"), QStringLiteral("Board 1 "), {}}, dir.filePath("amp.txt"));
        QStringList messages;
        d.message = [&](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        };
        QString asked;
        d.askSaveFileName = [&](const QString &suggested, const QStringList &filters) {
            asked = suggested;
            // QCOMPARE returns from the function it is in. Wrapping it in a void lambda lets it
            // check inside a lambda that must return a QString.
            [&] { QCOMPARE(filters.value(0), QStringLiteral("Textdateien (*.txt)")); }();
            return dir.filePath(QStringLiteral("parts"));
        };
        // A chosen name without an extension gets .txt added.
        QCOMPARE(d.exportFile(), dir.filePath(QStringLiteral("parts.txt")));
        QCOMPARE(asked, dir.filePath(QStringLiteral("amp.txt")));
        // Lines end in \r\n, so splitting at \n leaves a \r on each line; the lines in between the
        // checked ones are not compared.
        const QList<QByteArray> lines = test::readFile(dir.filePath(QStringLiteral("parts.txt"))).split('\n');
        QVERIFY(lines.at(0).startsWith("* Bauteilliste aus Datei: \"amp.trc6\" [Board 1] / "));
        QCOMPARE(lines.at(2), QByteArray("* Alle Koordinaten in mm\r"));
        QCOMPARE(lines.at(4), QByteArray("* No\tName\tValue\tLayer\tPos-X\tPos-Y\tRot\r"));
        QCOMPARE(lines.at(6), QByteArray("1\tR1\t1k\tTop\t12.50\t12.50\t90\r"));
        QVERIFY(messages.isEmpty());

        // A folder that does not exist makes the write fail: exportFile returns an empty path and
        // reports the failure once.
        d.askSaveFileName = [&](const QString &, const QStringList &) { return dir.filePath(QStringLiteral("no/parts.txt")); };
        QVERIFY(d.exportFile().isEmpty());
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.at(0).startsWith(QStringLiteral("Die Datei konnte nicht geschrieben werden")));
    }

    void helpAsksForTopic61()
    {
        int topic = 0;
        // The handler captures a local, so it is cleared at the end, before that variable goes
        // away.
        setHelpHandler([&](int t) { topic = t; });
        TBT_ExportDlg d;
        child<QToolButton>(d, "B_Help")->click();
        QCOMPARE(topic, 61);
        setHelpHandler({});
    }
};

QTEST_MAIN(BTExportDlgTest)
#include "BTExportDlg_test.moc"
