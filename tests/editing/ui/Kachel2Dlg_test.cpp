#include "base/Language.h"
#include "editing/ui/Kachel2Dlg.h"
#include "view/ui/ObjectPreview.h"
#include "view/ui/ValueSpinEdit.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {

void addSelected(Board &b, int n, bool pads = false)
{
    for (int i = 0; i < n; ++i) {
        TObjekt o = NewObject();
        if (pads) InitPad(o, {float(100000 + i * 20000), -100000}, C1, 1, 8000, 4000);
        else InitTrack(o, 2000, C1), o.Points = {{float(i * 100), -1000}, {float(i * 100), -2000}};
        o.Selected = 1;
        b.add(std::move(o));
    }
}

}  // namespace

class Kachel2DlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() { LanguageIndex = 1; }

    void limitsFollowTheSelection()
    {
        Board one;
        addSelected(one, 1);
        TKachel2Dlg d;
        TileValues v;
        d.open(one, v, ColorTable{}, false);
        QCOMPARE(child<QLabel>(d, "P_MaxKacheln")->text(), QStringLiteral("Maximal 3000 tiles"));
        child<QSpinBox>(d, "SE_X")->setValue(60);
        child<QSpinBox>(d, "SE_Y")->setValue(60);
        QCOMPARE(d.values().rows, 50);  // 3000 div 60
        QCOMPARE(child<ObjectPreview>(d, "PB_Vorschau")->count(), size_t(60 * 50));

        // 2000 selected objects: the limit is 2, counts over it fall back to 1.
        Board many;
        addSelected(many, 2000);
        v.columns = 3;
        v.count = 5;
        d.open(many, v, ColorTable{}, false);
        QCOMPARE(d.limit(), 2);
        QCOMPARE(d.values().columns, 1);
        QCOMPARE(d.values().count, 1);
        QCOMPARE(child<QSpinBox>(d, "SE_Anzahl")->maximum(), 2);
    }

    void circleControlsAngleRangeAndPadChoice()
    {
        Board b;
        addSelected(b, 3, true);  // pads at x = 10, 12, 14 mm: the centre at 12 mm
        TKachel2Dlg d;
        TileValues v;
        v.circular = true;
        v.count = 9;
        v.angle = 15;
        d.open(b, v, ColorTable{}, false);
        QCOMPARE(child<QLabel>(d, "P_Winkel")->text(), QStringLiteral("Angle range: 120 °"));
        // A typed angle counts when the field is left.
        auto *angle = child<TMySpinEdit>(d, "SE_Winkel");
        angle->edit()->setText(QStringLiteral("10"));
        emit angle->edit()->editingFinished();
        QCOMPARE(child<QLabel>(d, "P_Winkel")->text(), QStringLiteral("Angle range: 80 °"));
        QVERIFY(!child<QWidget>(d, "SE_dX")->isEnabled());
        QVERIFY(child<QWidget>(d, "SE_MP_XOffset")->isEnabled());
        QCOMPARE(child<QLabel>(d, "L_Pads")->text(), QStringLiteral("1/3"));
        // The previous pad wraps to the last one: 2 mm right of the centre.
        QTest::mousePress(child<QToolButton>(d, "SB_PadMinus"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(d, "L_Pads")->text(), QStringLiteral("3/3"));
        QCOMPARE(d.values().offsetX, 2.0);
        QCOMPARE(d.values().offsetY, 0.0);
        QTest::mouseClick(child<QPushButton>(d, "B_Center"), Qt::LeftButton);
        QCOMPARE(d.values().offsetX, 0.0);
        // Without turning, the start point stays the centre: its controls are off.
        child<QCheckBox>(d, "CB_Mitdrehen")->setChecked(false);
        QVERIFY(!child<QWidget>(d, "SE_MP_XOffset")->isEnabled());
        QVERIFY(!child<QWidget>(d, "SB_PadPlus")->isEnabled());
        // Tile mode: dX only with more than one column.
        child<QRadioButton>(d, "RB_Kacheln")->setChecked(true);
        child<QSpinBox>(d, "SE_X")->setValue(1);
        QVERIFY(!child<QWidget>(d, "SE_dX")->isEnabled());
        child<QSpinBox>(d, "SE_X")->setValue(2);
        QVERIFY(child<QWidget>(d, "SE_dX")->isEnabled());
        QVERIFY(!child<QWidget>(d, "P_Winkel")->isVisibleTo(&d));
        // The chosen mode's picture is navy, the other grey (their first square is filled).
        const QImage tiles = child<QWidget>(d, "Image_Kacheln")->grab().toImage();
        const QImage circle = child<QWidget>(d, "Image_Kreis")->grab().toImage();
        QCOMPARE(QColor(tiles.pixel(7, 8)), QColor(0, 0, 128));
        QCOMPARE(QColor(circle.pixel(22, 5)), QColor(160, 160, 160));
        // The dialog never touches the board.
        QCOMPARE(b.objects.size(), size_t(3));
    }
};

QTEST_MAIN(Kachel2DlgTest)
#include "Kachel2Dlg_test.moc"
