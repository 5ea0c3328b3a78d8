/*
 * Exercises the Gerber, Gerber file-name, drill-file and drill-list dialogs on small boards built
 * here, with English texts and message boxes answered by an Answers object. Boards are 400000 by
 * 200000 units with the origin moved down by their height, and pads are placed in mm, so tests can
 * state positions and drill sizes in mm. Each Gerber test calls prepare with a project, a source
 * path and a folder before it reads widget states or runs the export. The drill tests replace the
 * dialog's show and save prompts with lambdas, so the command runs without a user.
 */
#include "TestSupport.h"
#include "base/HelpRequest.h"
#include "base/Language.h"
#include "output/ui/BohrInfoDlg.h"
#include "output/ui/GerberDateinamenDlg.h"
#include "output/ui/GerberDlg.h"
#include "output/ui/LochDlg.h"
#include "WidgetSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QLayout>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {

// Board height in units; it is also the shift that maps mm y values onto a board whose OriginY is
// -kH.
constexpr int32_t kH = 200000;

std::unique_ptr<Board> board(const QString &name = "Board 1")
{
    auto b = std::make_unique<Board>();
    b->name = name;
    b->record.Width = 400000;
    b->record.Height = kH;
    b->record.OriginY = -kH;
    return b;
}

// Places a pad at (x, y) mm at 10000 units per mm, with y shifted down by kH. The drill size is
// scaled the same way, and half of it is passed as well. Setting via sets ThroughPad, and the
// drill list treats such pads as vias.
TObjekt &addPad(Board &b, double x, double y, double drillMm, int layer = C1, bool via = false)
{
    TObjekt o = NewObject();
    InitPad(o, {float(x * 10000), float(y * 10000 - kH)}, layer, 1, float(drillMm * 10000), float(drillMm * 5000));
    o.ThroughPad = via;
    return b.add(std::move(o));
}

// Stands in for message boxes: it records each text and answers with reply, which tests change to
// steer the overwrite and reset questions. install works on any dialog that has a message member
// of this signature.
struct Answers {
    QStringList texts;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
    template <class D> void install(D &d)
    {
        d.message = [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            texts << text;
            return reply;
        };
    }
};

}  // namespace

class ExportDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Index 1 selects the English texts that the expected strings are written in.
    void initTestCase() { LanguageIndex = 1; }

    void gerberDialogOffersOnlyLayersInUse()
    {
        IniFile ini;
        TGerberDlg d(ini, false);
        Project p;
        p.boards.push_back(board());
        p.activeIndex = 0;
        addPad(*p.boards[0], 5, 5, 0.8).SolderMask = 1;
        // A box ticked before prepare stands for a choice left from an earlier board. prepare must
        // untick it when its layer is not offered.
        child<QCheckBox>(d, "CB_K2")->setChecked(true);  // left over from an earlier board
        d.prepare(&p, "/x/name.trc6", "/tmp");
        // One pad on C1 with a solder mask enables only these three layer boxes, and every other
        // layer box stays disabled.
        for (const char *n : {"CB_K1", "CB_U", "CB_LS1"}) QVERIFY2(child<QCheckBox>(d, n)->isEnabled(), n);
        for (const char *n : {"CB_K2", "CB_B1", "CB_B2", "CB_I1", "CB_I2", "CB_LS2", "CB_SMD1", "CB_SMD2"})
            QVERIFY2(!child<QCheckBox>(d, n)->isEnabled(), n);
        QVERIFY(!child<QCheckBox>(d, "CB_K2")->isChecked());
        QVERIFY(child<QCheckBox>(d, "CB_Rahmen")->isChecked());
        // The prefix is the source file's name without its folder or extension.
        QCOMPARE(child<QLineEdit>(d, "E_Prefix")->text(), QString("name"));
        QCOMPARE(child<QPlainTextEdit>(d, "Memo1")->toPlainText(), QString("Created files:"));

        // OK stays disabled, and the drill option unavailable, until a layer such as K1 is ticked.
        QVERIFY(!child<QPushButton>(d, "OKBtn")->isEnabled());
        QVERIFY(!child<QCheckBox>(d, "CB_BohrungenFreistanzen")->isEnabled());
        child<QCheckBox>(d, "CB_K1")->setChecked(true);
        QVERIFY(child<QPushButton>(d, "OKBtn")->isEnabled());
        QVERIFY(child<QCheckBox>(d, "CB_BohrungenFreistanzen")->isEnabled());
        QVERIFY(!child<QCheckBox>(d, "CB_BohrungenKoernen")->isEnabled());
        QVERIFY(!child<QDoubleSpinBox>(d, "SE_LS_LA")->isEnabled());
        child<QCheckBox>(d, "CB_LS1")->setChecked(true);
        // The pad offset field is enabled only while LS1 is ticked.
        QVERIFY(child<QDoubleSpinBox>(d, "SE_LS_LA")->isEnabled());
        QCOMPARE(child<QLineEdit>(d, "E_K1Name")->text(), QString("name_copper_top.gbr"));
        {
            // A shown name field is wide enough for the whole file name.
            d.show();
            QLineEdit *field = child<QLineEdit>(d, "E_LS1Name");
            QCoreApplication::processEvents();
            d.layout()->activate();
            QVERIFY2(field->contentsRect().width() > field->fontMetrics().horizontalAdvance(field->text()),
                     qPrintable(QString::number(field->width())));
            d.hide();
        }
        // The name fields of unticked layers are hidden.
        QVERIFY(!child<QLineEdit>(d, "E_K2Name")->isVisibleTo(&d));
        {
            // Ticking layers shows their names in room kept for them: the dialog keeps its size.
            d.show();
            d.layout()->activate();
            // Hiding the three name fields must change neither the dialog's size nor the position
            // of the next row.
            const QSize before = d.size();
            const QRect rowBefore = child<QCheckBox>(d, "CB_B1")->geometry();
            for (const char *n : {"CB_K1", "CB_LS1", "CB_U"}) child<QCheckBox>(d, n)->setChecked(false);
            QCoreApplication::processEvents();
            d.layout()->activate();
            QCOMPARE(d.size(), before);
            QCOMPARE(child<QCheckBox>(d, "CB_B1")->geometry(), rowBefore);
            d.hide();
            for (const char *n : {"CB_K1", "CB_LS1"}) child<QCheckBox>(d, n)->setChecked(true);
        }

        p.boards.push_back(board("Board 2"));
        p.activeIndex = 1;
        addPad(*p.boards[1], 5, 5, 0.8, O);
        d.prepare(&p, "/x/name.trc6", "/tmp");
        // For the project's second board, the prefix adds the board's name in brackets.
        QCOMPARE(child<QLineEdit>(d, "E_Prefix")->text(), QString("name-[Board 2]"));
        QVERIFY(!child<QCheckBox>(d, "CB_Rahmen")->isChecked());
    }

    void gerberOffsetsFollowTheUnit()
    {
        IniFile ini;
        TGerberDlg d(ini, false);
        auto *pads = child<QDoubleSpinBox>(d, "SE_LS_LA");
        pads->setValue(0.3);
        d.setMil(true);
        QCOMPARE(pads->suffix(), QString(" mil"));
        // 0.3 mm shows as 11.8 mil, that is 0.3 / 0.0254 to one decimal. Switching back shows 0.3
        // again, and options() stores it as 30, in hundredths of a mm.
        QCOMPARE(pads->value(), 11.8);
        d.setMil(false);
        QCOMPARE(pads->value(), 0.3);
        QCOMPARE(d.options().offsetPads, 30);
    }

    void gerberRunAsksBeforeOverwritingAndReports()
    {
        QTemporaryDir dir;
        IniFile ini;
        TGerberDlg d(ini, false);
        Answers a;
        a.install(d);
        Project p;
        p.boards.push_back(board());
        p.activeIndex = 0;
        addPad(*p.boards[0], 5, 5, 0.8);
        d.prepare(&p, "/x/s.trc6", dir.filePath("missing"));
        child<QCheckBox>(d, "CB_K1")->setChecked(true);
        child<QCheckBox>(d, "CB_U")->setChecked(true);
        // The target folder does not exist, so nothing is written: runExport returns 0 and one
        // message says why.
        QCOMPARE(d.runExport(false), 0);
        QVERIFY(d.exportedFolder().isEmpty());  // nothing went anywhere: no folder to remember
        QCOMPARE(a.texts.size(), 1);
        QVERIFY(a.texts[0].startsWith("The directory: \"" + dir.filePath("missing") + "\" does not exist."));

        // An empty s_outline.gbr already in the folder triggers the overwrite question.
        QFile f(dir.filePath("s_outline.gbr"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        d.prepare(&p, "/x/s.trc6", dir.path());
        child<QCheckBox>(d, "CB_K1")->setChecked(true);
        child<QCheckBox>(d, "CB_U")->setChecked(true);
        a.texts.clear();
        a.reply = QMessageBox::Cancel;
        // Cancel skips only that file. The copper file is still written, so the count is 1.
        QCOMPARE(d.runExport(false), 1);
        QCOMPARE(a.texts, QStringList({"The file \"" + dir.filePath("s_outline.gbr") + "\" already exists.\r\rOverwrite?"}));
        const QString memo = child<QPlainTextEdit>(d, "Memo1")->toPlainText();
        // The report holds a line of 48 dashes, an arrow line for each written file and the count
        // at the end.
        QVERIFY(memo.contains(QString(48, '-')));
        QVERIFY(memo.contains("-> " + dir.path() + "/s_copper_top.gbr"));
        QVERIFY(memo.endsWith("1 files created."));
        QCOMPARE(d.folder(), dir.path());
        QCOMPARE(d.exportedFolder(), dir.path());
        // prepare clears the folder remembered from the last run.
        d.prepare(&p, "/x/s.trc6", dir.path());
        QVERIFY(d.exportedFolder().isEmpty());
    }

    void offsetsAndSuffixesLiveInTheSettings()
    {
        IniFile ini;
        // Offsets are stored in hundredths of a mm: -5 reads as -0.05, and 0.12 is written as 12.
        ini.writeInteger("Gerber", "LS_Offset_LA", -5);
        ini.writeString("Gerber", "K1", ".top");
        TGerberDlg d(ini, false);
        QCOMPARE(child<QDoubleSpinBox>(d, "SE_LS_LA")->value(), -0.05);
        QCOMPARE(d.options().offsetPads, -5);
        // A suffix from the ini replaces that layer's default.
        QCOMPARE(d.options().suffixes[JobK1], QString(".top"));
        child<QDoubleSpinBox>(d, "SE_SMD")->setValue(0.12);
        d.writeSettings(ini);
        QCOMPARE(ini.readInteger("Gerber", "SMD_Maske_Offset", 0), 12);

        TGerberDateinamenDlg *names = d.namesDialog();
        Answers a;
        a.install(*names);
        child<QLineEdit>(*names, "E_K2")->setText(".bottom");
        // reject puts the field back to the stored suffix, while accept writes the new one to the
        // ini.
        names->reject();
        QCOMPARE(child<QLineEdit>(*names, "E_K2")->text(), QString("_copper_bottom.gbr"));
        child<QLineEdit>(*names, "E_K2")->setText(".bottom");
        names->accept();
        QCOMPARE(ini.readString("Gerber", "K2"), QString(".bottom"));
        a.reply = QMessageBox::Cancel;
        // Answering Cancel to the question leaves every suffix as it is.
        names->resetToDefaults();
        QCOMPARE(names->suffixes()[JobK2], QString(".bottom"));
        a.reply = QMessageBox::Ok;
        names->resetToDefaults();
        QCOMPARE(a.texts.last(), QString("Reset all filenames to default values ?"));
        QCOMPARE(names->suffixes()[JobK1], QString("_copper_top.gbr"));
        // Confirming the reset restores the defaults and removes the whole Gerber section,
        // including the offsets written earlier.
        QVERIFY(!ini.hasSection("Gerber"));

        // Every suffix shows whole, the longest included.
        names->show();
        names->layout()->activate();
        // Each field must be wider than its text's advance, the longest default suffix included.
        for (QLineEdit *e : names->findChildren<QLineEdit *>())
            QVERIFY2(e->contentsRect().width() > e->fontMetrics().horizontalAdvance(e->text()), qPrintable(e->text()));
        names->hide();
    }

    void drillExportCommand()
    {
        QTemporaryDir dir;
        IniFile ini;
        ini.writeBool("Excellon", "Zoll", false);
        ini.writeBool("Excellon", "MM32", true);
        ini.writeBool("Excellon", "Kommentare", true);
        TLochDlg d;
        d.readSettings(ini);
        QVERIFY(child<QRadioButton>(d, "RB_MM32")->isChecked());
        QVERIFY(child<QCheckBox>(d, "CB_NoComments")->isChecked());
        // RB_Kupfer sets the mirror option to BottomGerber.
        child<QRadioButton>(d, "RB_Kupfer")->setChecked(true);
        QCOMPARE(d.options().mirror, int(ExcellonOptions::BottomGerber));
        child<QRadioButton>(d, "RB_Best")->setChecked(true);

        Answers a;
        a.install(d);
        bool shown = false;
        // Replaces the modal show with a lambda that accepts at once.
        d.execDialog = [&] {
            shown = true;
            return true;
        };
        QString suggested;
        // Replaces the save prompt. The chosen filter index is passed back through the reference.
        d.askSaveFileName = [&](const QString &s, const QStringList &filters, int &index) {
            suggested = s;
            // QCOMPARE returns void on failure, so it runs in its own lambda here.
            [&] { QCOMPARE(filters, QStringList({"Drill files (*.drl)", "Drill files (*.xln)"})); }();
            index = 1;
            return dir.filePath("out");
        };
        Project p;
        p.boards.push_back(board());
        p.activeIndex = 0;
        addPad(*p.boards[0], 10, 10, 0.8);
        // The pad on S1 is the drilling that the silkscreen warning counts and that is left out of
        // the file.
        addPad(*p.boards[0], 20, 10, 0.8, S1);
        QString folder = "/somewhere";
        const QString written = d.runCommand(p, "/x/name.trc6", folder, false);
        QVERIFY(shown);
        QCOMPARE(a.texts, QStringList({"There are 1 drillings on the silkscreen layer.\rThese drillings will be ignored."}));
        // The suggestion joins the folder passed in, the source file's name and the .drl
        // extension.
        QCOMPARE(suggested, QString("/somewhere/name.drl"));  // the name the preselected filter gives
        QCOMPARE(written, dir.filePath("out.drl"));
        // runCommand writes the folder of the saved file back into folder.
        QCOMPARE(folder, dir.path());
        // Only the C1 pad at (10, 10) mm is drilled, giving one tool of 0.8 and one hit.
        QCOMPARE(test::readFile(written), QByteArray("M48\r\nMETRIC,LZ\r\nT01C0.8\r\n%\r\nG05\r\nG90\r\nT01\r\nX01000Y01000\r\nM30\r\n"));
        QCOMPARE(d.fileExtension(), 1);
    }

    void drillListDialog()
    {
        TBohrInfoDlg d;
        Answers a;
        a.install(d);
        auto b = board();
        addPad(*b, 10, 10, 0.8);
        addPad(*b, 20, 10, 0.8, C1, true);
        addPad(*b, 30, 10, 1.0, C1, true);
        d.setBoard(b.get(), true);
        // Drill sizes show in mil, 0.8 mm as 31 and 1.0 mm as 39. Two pads share 0.8 mm, giving
        // three drillings in two sizes.
        QCOMPARE(d.text(), QString("   2 x       31 mil\n   1 x       39 mil\n----------------\n   3 drillings"));
        // Clicking CB_Vias drops the two via pads and leaves the single 0.8 mm pad.
        child<QCheckBox>(d, "CB_Vias")->click();
        QCOMPARE(d.text(), QString("   1 x       31 mil\n----------------\n   1 drillings"));
        child<QPushButton>(d, "B_Clipboard")->click();
        // The copy goes to the system clipboard, and a message confirms it.
        QCOMPARE(QApplication::clipboard()->text(), d.text());
        QCOMPARE(a.texts, QStringList({"The text is now in the clipboard"}));
        int asked = -1;
        // The handler captures a local, so it is cleared after the click.
        setHelpHandler([&asked](int topic) { asked = topic; });
        child<QPushButton>(d, "B_Help")->click();
        QCOMPARE(asked, 46);
        setHelpHandler({});
    }
};

QTEST_MAIN(ExportDialogsTest)
#include "ExportDialogs_test.moc"
