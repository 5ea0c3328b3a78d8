/*
 * Checks the TVielEckDlg shape dialog with Qt Test: the preview follows the chosen tab page, the
 * spiral page reports its diameter, the turns field rounds to quarters, OK checks the shape
 * against the work area and suggests a zoom, and Autosize fills the frame fields. init sets
 * LanguageIndex to 1 before each test, and the expected texts are English.
 */
#include "base/Language.h"
#include "editing/ui/VielEckDlg.h"
#include "view/ui/ObjectPreview.h"
#include "view/ui/ValueSpinEdit.h"
#include "WidgetSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace tracora;
using test::child;
using test::typeInto;

class VielEckDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() { LanguageIndex = 1; }

    void previewFollowsThePageAndSpiralShowsItsDiameter()
    {
        TVielEckDlg d;
        auto *preview = child<ObjectPreview>(d, "PB_Vorschau");
        QCOMPARE(preview->count(), size_t(1));  // the hexagon
        child<QTabWidget>(d, "PageControl1")->setCurrentIndex(ShapeValues::Spiral);
        // Six turns of four quarter arcs each give 24 preview objects.
        QCOMPARE(preview->count(), size_t(24));  // six turns of quarter arcs
        // Start radius 2 mm, 2.4 mm more per turn: about 2 × (2 + 6 × 2.4) mm across.
        const QString diameter = child<QLabel>(d, "L_Spirale_DM")->text();
        // Takes the first word of the label and turns a decimal comma into a point, so the text
        // parses in either form.
        const double mm = diameter.section(u' ', 0, 0).replace(u',', u'.').toDouble();
        // 2 × (2 + 6 × 2.4) = 32.8 mm, hence the window from 30 to 34.
        QVERIFY2(mm > 30 && mm < 34 && diameter.endsWith(QStringLiteral("mm")), qPrintable(diameter));
        // English starts the band lists on their first side.
        QCOMPARE(child<QComboBox>(d, "CB_Spalten_Visible")->currentText(), QStringLiteral("Top"));
        QCOMPARE(child<QComboBox>(d, "CB_Zeilen_Visible")->currentText(), QStringLiteral("Left"));
    }

    void turnsAreRoundedToQuartersOnLeavingTheField()
    {
        TVielEckDlg d;
        auto *turns = child<TMySpinEdit>(d, "SE_Spirale_Umdrehungen");
        turns->edit()->setText(QStringLiteral("2.3"));
        // The signal is emitted by hand because the field never loses focus in the test; 2.3 goes
        // to the nearest quarter, 2.25.
        emit turns->edit()->editingFinished();
        QCOMPARE(turns->value(), 2.25);
        QCOMPARE(d.values().turns, 2.25);
    }

    void okRefusesAShapeLargerThanTheWorkAreaAndSuggestsAZoom()
    {
        TVielEckDlg d;
        QStringList refused;
        // The refuse hook collects the messages, so the test sees what would be shown to the user.
        d.refuse = [&refused](const QString &t) { refused << t; };
        TVielEckDlg::Setting s;
        s.workWidth = 200000;  // 20 × 20 mm: the 24 mm hexagon does not fit
        s.workHeight = 200000;
        s.client = QSize(620, 420);
        d.setSetting(s);
        d.accept();
        QCOMPARE(refused, QStringList{QStringLiteral("Object too big for the current working-space.")});
        QCOMPARE(d.result(), int(QDialog::Rejected));

        ShapeValues v = d.values();
        // With radius 5 the shape fits, so the second accept goes through without another message.
        v.radius = 5;
        d.setValues(v);
        d.accept();
        QCOMPARE(refused.size(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // 10 mm + the line across, 8.66 mm + the line high: (420 − 20) / height decides.
        QVERIFY(std::abs(d.suggestedZoom() - 400.0 / (86603 + 4000)) < 0.0002);
    }

    void autosizeTakesTheWorkAreaLessTwoGridUnits()
    {
        TVielEckDlg d;
        TVielEckDlg::Setting s;
        s.workWidth = 1600000;
        s.workHeight = 1000000;
        d.setSetting(s);
        QTest::mouseClick(child<QWidget>(d, "B_Autosize"), Qt::LeftButton);
        // 1600000 is 160 mm; 160 − 154.92 = 5.08, and likewise 100 − 94.92 = 5.08 for the height.
        QCOMPARE(d.values().frameWidth, 154.92);
        QCOMPARE(d.values().frameHeight, 94.92);
    }
};

QTEST_MAIN(VielEckDlgTest)
#include "VielEckDlg_test.moc"
