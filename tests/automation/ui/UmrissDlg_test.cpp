/*
 * Tests the milling dialog TUmrissDlg and the MillingProgressWindow. prepare hands the dialog two
 * callbacks over a board: one reports what the board allows to mill, the other turns the planned
 * jobs into the job list's lines. The slots change widgets by object name and check which controls
 * are enabled, what the job list shows and what settings() holds. Settings are read from and
 * written to the "Fraesen" section of an IniFile. The progress window is driven through report
 * calls and their return value.
 */
#include "automation/Texts.h"
#include "automation/ui/MillingProgress.h"
#include "automation/ui/UmrissDlg.h"
#include "base/Language.h"
#include "shell/MillingRun.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include "view/ui/ValueSpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {


// Every pad is on C1 with radius 9000; only the drill radius varies.
TObjekt pad(float x, float y, float drillRadius)
{
    TObjekt o = NewObject();
    InitPad(o, {x, y}, C1, 1, 9000, drillRadius);
    return o;
}

// Drilled pads on C1 (0.8 and 1.0 mm), an outline on O.
void fill(Board &b)
{
    // Drill radii 5000 and 4000 give the 1.0 and 0.8 mm holes.
    b.add(pad(200000, -500000, 5000));
    b.add(pad(300000, -500000, 4000));
    TObjekt o = NewObject();
    // A straight track on layer O, 800000 units (80 mm) long, serves as the board outline.
    InitTrack(o, 2000, O);
    o.Points = {{100000, -900000}, {900000, -900000}};
    b.add(o);
}

void prepare(TUmrissDlg &d, const Board &b)
{
    // Both lambdas capture the board by reference, so the board must outlive every later rebuild
    // the dialog makes. prepare may be called again with another board, as
    // enablingRulesAndOkOnlyWithJobs does.
    d.prepare([&b](const MillingSettings &s) { return ComputeMillingAvailability(b, s); },
              [&b](const MillingSettings &s) { return MillingJobLines(PlanMillingJobs(b, s), false); }, QString());
}

}  // namespace

class UmrissDlgTest : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once, so every slot compares against English captions.
    void initTestCase() { LanguageIndex = 1; }

    void enablingRulesAndOkOnlyWithJobs()
    {
        // An empty board has no copper, drilling or outline. The layer boxes are disabled, both
        // groups are hidden and there is no job.
        Board empty;
        TUmrissDlg d;
        prepare(d, empty);
        QVERIFY(!child<QCheckBox>(d, "CB_K1")->isEnabled());
        QVERIFY(!child<QCheckBox>(d, "CB_K2")->isEnabled());
        QVERIFY(!child<QCheckBox>(d, "CB_NurMarkierte")->isEnabled());
        // The cover texts stand in for the drilling and the outline groups.
        QCOMPARE(child<QComboBox>(d, "CB_Bohrungen")->isVisibleTo(&d), false);
        QCOMPARE(child<QComboBox>(d, "CB_Platinenkontur")->isVisibleTo(&d), false);
        QVERIFY(!child<QPushButton>(d, "B_OK")->isEnabled());
        // A reference hole alone is a job.
        child<QCheckBox>(d, "CB_Passbohrung3")->setChecked(true);
        QVERIFY(child<QPushButton>(d, "B_OK")->isEnabled());
        // Column 1 holds the job name with its count, column 2 the side, and "-" stands for no
        // side.
        QCOMPARE(d.jobList()->topLevelItem(0)->text(1), QStringLiteral("Reference holes (1)"));
        QCOMPARE(d.jobList()->topLevelItem(0)->text(2), QStringLiteral("-"));

        Board b;
        fill(b);
        // Preparing again with the filled board checks and enables K1 for the C1 pads. fill puts
        // no copper elsewhere, so K2 stays off.
        prepare(d, b);
        QVERIFY(child<QCheckBox>(d, "CB_K1")->isEnabled() && child<QCheckBox>(d, "CB_K1")->isChecked());
        QVERIFY(!child<QCheckBox>(d, "CB_K2")->isEnabled() && !child<QCheckBox>(d, "CB_K2")->isChecked());
        QVERIFY(child<QComboBox>(d, "CB_Bohrungen")->isVisibleTo(&d));
        // The default order is reference holes, top, drillings and outline.
        QCOMPARE(d.jobList()->topLevelItemCount(), 4);  // reference holes, top, drillings, outline
        QCOMPARE(d.jobList()->topLevelItem(1)->text(2), QStringLiteral("Top"));

        // Overlap only with more than one pass; the hole cutter only for milled holes.
        QVERIFY(!child<QSpinBox>(d, "SE_Overlap")->isEnabled());
        child<QSpinBox>(d, "SE_Anzahl")->setValue(2);
        QVERIFY(child<QSpinBox>(d, "SE_Overlap")->isEnabled());
        QVERIFY(!child<ValueSpinEdit>(d, "SE_CI_Breite")->isEnabled());
        child<QRadioButton>(d, "RB_Bohrungen_CI")->setChecked(true);
        QVERIFY(child<ValueSpinEdit>(d, "SE_CI_Breite")->isEnabled());
        // The width is typed with a comma as decimal mark. "(1/2)" counts one of the two drillings
        // as done with the cutter.
        typeInto(child<ValueSpinEdit>(d, "SE_CI_Breite"), "0,9");
        QCOMPARE(d.jobList()->topLevelItem(2)->text(1), QStringLiteral("Drillings with milling cutter (1/2)"));
        // Separate drilling adds rows, so at least five now exist, numbered on in column 0.
        child<QRadioButton>(d, "RB_Bohrungen_Separat")->setChecked(true);
        QCOMPARE(d.jobList()->topLevelItem(3)->text(0), QStringLiteral("6"));
        QCOMPARE(d.jobList()->topLevelItem(4)->text(0), QStringLiteral("7"));
        child<QComboBox>(d, "CB_Bohrungen")->setCurrentIndex(0);
        QVERIFY(!child<QRadioButton>(d, "RB_Bohrungen_Equal")->isEnabled());

        // Centre punching: one side at most, and only on a checked layer.
        auto *punch1 = child<QCheckBox>(d, "CB_Koernen_K1");
        QVERIFY(punch1->isEnabled());
        QVERIFY(!child<QCheckBox>(d, "CB_Koernen_K2")->isEnabled());
        punch1->setChecked(true);
        // Unchecking K1 both clears and disables the punch box of that side.
        child<QCheckBox>(d, "CB_K1")->setChecked(false);
        QVERIFY(!punch1->isEnabled() && !punch1->isChecked());

        // Reference holes in every file: separate files and a reference hole.
        auto *every = child<QCheckBox>(d, "CB_PassbohrungenAlsNullpunkt");
        QVERIFY(!every->isEnabled());
        child<QCheckBox>(d, "CB_GetrennteDateien")->setChecked(true);
        QVERIFY(every->isEnabled());
        child<QCheckBox>(d, "CB_Passbohrung3")->setChecked(false);
        QVERIFY(!every->isEnabled());

        // Nothing left to do: OK goes grey.
        child<QComboBox>(d, "CB_Platinenkontur")->setCurrentIndex(0);
        QCOMPARE(d.jobList()->topLevelItemCount(), 0);
        QVERIFY(!child<QPushButton>(d, "B_OK")->isEnabled());
    }

    // A line dropped on another takes its place; the order stays through later rebuilds and
    // reaches the settings.
    void droppingALineReordersTheJobs()
    {
        Board b;
        fill(b);
        TUmrissDlg d;
        prepare(d, b);
        d.show();
        // The window must be exposed for visualItemRect to return real geometry for the drop
        // point.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        MillingJobList *list = d.jobList();
        QCOMPARE(list->pens(), (std::vector<int>{2, 4, 5}));
        // The current item is the line being moved. Dropping it on the centre of row 0 puts row 2
        // first.
        list->setCurrentItem(list->topLevelItem(2));
        QMimeData mime;
        const QPoint onFirst = list->visualItemRect(list->topLevelItem(0)).center();
        QDropEvent drop(onFirst, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        list->dropEvent(&drop);
        QCOMPARE(list->pens(), (std::vector<int>{5, 2, 4}));
        // Toggling a box rebuilds the list, and the reordered pens survive the rebuild into
        // settings() and the planner.
        child<QCheckBox>(d, "CB_Bohrungen_Vorschub")->setChecked(true);
        QCOMPARE(list->pens(), (std::vector<int>{5, 2, 4}));
        QCOMPARE(d.settings().order, (std::vector<int>{5, 2, 4}));
        QCOMPARE(pens(PlanMillingJobs(b, d.settings())), (std::vector<int>{5, 2, 4}));
    }

    void fraesenSectionIsReadAndWritten()
    {
        IniFile ini;
        // Widths are stored in ten-thousandths of a millimetre: 2500 shows as 0.25 and 52000 as
        // 5.2.
        ini.writeInteger("Fraesen", "Breite", 2500);
        // BohrenArt 0 selects drilling with the milling cutter.
        ini.writeInteger("Fraesen", "BohrenArt", 0);
        ini.writeInteger("Fraesen", "Skalierung", 0);
        ini.writeInteger("Fraesen", "Passbohrung4", 1);
        ini.writeInteger("Fraesen", "PassbohrungenAbstand", 52000);
        ini.writeBool("Fraesen", "GetrennteDateien", true);
        TUmrissDlg d;
        d.readSettings(ini);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_Breite")->value(), 0.25);
        QVERIFY(child<QRadioButton>(d, "RB_Bohrungen_CI")->isChecked());
        QCOMPARE(child<QComboBox>(d, "CB_Skalierung")->currentIndex(), 0);
        QVERIFY(child<QCheckBox>(d, "CB_Passbohrung4")->isChecked());
        QCOMPARE(child<ValueSpinEdit>(d, "SE_Passbohrungen_Abstand")->value(), 5.2);
        QVERIFY(child<QCheckBox>(d, "CB_GetrennteDateien")->isChecked());

        typeInto(child<ValueSpinEdit>(d, "SE_Breite"), "0.3");
        child<QCheckBox>(d, "CB_JobListe")->setChecked(true);
        // The pass count is not written to the settings, as the missing "Anzahl" key below shows.
        child<QSpinBox>(d, "SE_Anzahl")->setValue(3);  // not kept
        IniFile out;
        d.writeSettings(out);
        QCOMPARE(out.readInteger("Fraesen", "Breite", -1), 3000);
        QCOMPARE(out.readInteger("Fraesen", "Jobliste", -1), 1);
        QCOMPARE(out.readInteger("Fraesen", "PassbohrungenAbstand", -1), 52000);
        QVERIFY(!out.hasKey("Fraesen", "Anzahl"));
    }

    void progressWindowCountsPassesAndCancels()
    {
        MillingProgressWindow w;
        // report takes the step, a zero-based pass, the pass count and a fraction, and returns
        // true until cancelled. The fraction is truncated into percent: 0.004 gives 0 and 0.637
        // gives 63. The title shows pass + 1 over the count, but not for SortOutlines.
        QVERIFY(w.report(MillingStep::CreateSegments, 0, 2, 0.004));
        QCOMPARE(w.percent(), 0);
        QCOMPARE(w.windowTitle(), kMillingProgressTitle.str() + QStringLiteral(" (1/2)"));
        QVERIFY(w.report(MillingStep::CreateOutlines, 1, 2, 0.637));
        QCOMPARE(child<QProgressBar>(w, "PB_Fortschritt")->value(), 63);
        QCOMPARE(w.windowTitle(), kMillingProgressTitle.str() + QStringLiteral(" (2/2)"));
        QVERIFY(w.report(MillingStep::SortOutlines, 1, 2, 0.98));
        QCOMPARE(w.windowTitle(), kMillingProgressTitle.str());
        QTest::mouseClick(child<QPushButton>(w, "B_Abbrechen"), Qt::LeftButton);
        // After the cancel click, report returns false so the caller can stop.
        QVERIFY(!w.report(MillingStep::SortOutlines, 1, 2, 0.99));
    }

private:
    // Lists the pens in job order, for comparing against the job list.
    static std::vector<int> pens(const std::vector<HpglJob> &jobs)
    {
        std::vector<int> p;
        for (const HpglJob &j : jobs) p.push_back(j.pen);
        return p;
    }
};

QTEST_MAIN(UmrissDlgTest)
#include "UmrissDlg_test.moc"
