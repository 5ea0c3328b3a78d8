/*
 * Exercises the status-bar widgets on their own: the ground-plane panel's plane button, cutout
 * buttons and clearance edit, the layer bar's visibility and active-layer buttons, and the
 * antialias check box. Each case builds a widget, finds its children by object name, drives them
 * with QTest clicks or typed text and checks the emitted signals through QSignalSpy. Setting a
 * layer state or value from outside is expected to emit nothing; user actions emit the signals.
 */
#include "view/ui/AntialiasSwitch.h"
#include "view/ui/GroundPlanePanel.h"
#include "view/ui/LayerBar.h"
#include "view/ui/ValueSpinEdit.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace tracora;

class StatusWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void planeButtonWorksOnCopperLayersOnly()
    {
        GroundPlanePanel panel;
        panel.show();
        auto *button = panel.findChild<QToolButton *>(QStringLiteral("SB_AutoMasse"));
        auto *edit = panel.findChild<ValueSpinEdit *>(QStringLiteral("SE_FreistanzOffset"));
        auto *poly = panel.findChild<QToolButton *>(QStringLiteral("SB_Sperrflaeche_Polygon"));
        auto *rect = panel.findChild<QToolButton *>(QStringLiteral("SB_Sperrflaeche_Rect"));
        QVERIFY(button && edit && poly && rect);
        QSignalSpy toggled(&panel, &GroundPlanePanel::planeToggled);

        // On copper layer C1 the button is enabled; with the plane off the clearance edit is
        // hidden.
        panel.setLayerState(C1, false);
        QVERIFY(button->isEnabled());
        QVERIFY(!edit->isVisible());
        QCOMPARE(panel.width(), 90);  // the room of the hidden controls is kept
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(toggled.count(), 1);
        // planeToggled carries the layer and the new state, here (C1, true).
        QCOMPARE(toggled.at(0).at(0).toInt(), int(C1));
        QCOMPARE(toggled.at(0).at(1).toBool(), true);
        QVERIFY(edit->isVisible() && poly->isVisible() && rect->isVisible());
        QCOMPARE(panel.width(), 90);

        // S1 is no copper layer: the button is disabled, a click emits nothing and the edit is
        // hidden again.
        panel.setLayerState(S1, false);
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(toggled.count(), 1);
        QVERIFY(!edit->isVisible());
    }

    void cutoutButtonsExcludeEachOtherAndAreReleasedWithThePlane()
    {
        GroundPlanePanel panel;
        panel.show();
        panel.setLayerState(C2, true);
        auto *button = panel.findChild<QToolButton *>(QStringLiteral("SB_AutoMasse"));
        auto *poly = panel.findChild<QToolButton *>(QStringLiteral("SB_Sperrflaeche_Polygon"));
        auto *rect = panel.findChild<QToolButton *>(QStringLiteral("SB_Sperrflaeche_Rect"));
        QSignalSpy chosen(&panel, &GroundPlanePanel::cutoutToolChosen);
        QSignalSpy released(&panel, &GroundPlanePanel::cutoutToolReleased);
        QTest::mouseClick(poly, Qt::LeftButton);
        // Pressing the rectangle releases the polygon; the second chosen signal carries false for
        // the rectangle.
        QTest::mouseClick(rect, Qt::LeftButton);
        QVERIFY(!panel.polygonCutoutDown() && panel.rectCutoutDown());
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(1).at(0).toBool(), false);
        QTest::mouseClick(button, Qt::LeftButton);  // plane off
        // Switching the plane off also releases the cutout tool, reported once by
        // cutoutToolReleased.
        QVERIFY(!panel.rectCutoutDown());
        QCOMPARE(released.count(), 1);
    }

    void clearanceEditRules()
    {
        GroundPlanePanel panel;
        panel.setLayerState(C1, true);
        panel.show();
        auto *edit = panel.findChild<ValueSpinEdit *>(QStringLiteral("SE_FreistanzOffset"));
        QVERIFY(edit);
        // Default clearance 4000 units, which is 0.4 mm at the 10000 units per mm seen below.
        QCOMPARE(panel.clearance(), 4000);
        QSignalSpy before(&panel, &GroundPlanePanel::clearanceAboutToChange);
        QSignalSpy changed(&panel, &GroundPlanePanel::clearanceChanged);
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        // Replaces the whole text and confirms it with Return, as a user would.
        auto type = [&](const char *text) {
            edit->edit()->setFocus();
            edit->edit()->selectAll();
            QTest::keyClicks(edit->edit(), QString::fromLatin1(text));
            QTest::keyClick(edit->edit(), Qt::Key_Return);
        };
        panel.setClearance(2500, true);
        QCOMPARE(changed.count(), 0);  // showing a value is no change
        // 0.3 mm becomes 3000 units, and clearanceAboutToChange fires before clearanceChanged.
        type("0.3");
        QCOMPARE(before.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 3000);
        QCOMPARE(changed.at(0).at(1).toBool(), false);  // the selection's value, not the user's own
        panel.setClearance(4000, false);
        // After setClearance with false, the typed value is flagged true: the emitted flag is the
        // opposite of the one the shown value was set with.
        type("0.25");
        QCOMPARE(changed.last().at(0).toInt(), 2500);
        QCOMPARE(changed.last().at(1).toBool(), true);
        panel.setClearance(-100, false);
        QCOMPARE(panel.clearance(), 0);  // never negative
    }

    void layerBarKeepsTheActiveLayerVisible()
    {
        LayerBar bar;
        bar.show();
        LayerState s;
        s.activeLayer = C1;
        bar.setLayerState(s);
        QSignalSpy vis(&bar, &LayerBar::visibilityToggled);
        QSignalSpy act(&bar, &LayerBar::activeLayerChosen);
        auto *visC1 = bar.findChild<QAbstractButton *>(visibilityButtonName(C1));
        auto *visS2 = bar.findChild<QAbstractButton *>(visibilityButtonName(S2));
        auto *rbB2 = bar.findChild<QRadioButton *>(QStringLiteral("RB_B2"));
        QVERIFY(visC1 && visS2 && rbB2);
        // Clicking the visibility of the active layer C1 emits nothing, so it cannot be hidden; S2
        // emits (S2, false).
        QTest::mouseClick(visC1, Qt::LeftButton);
        QCOMPARE(vis.count(), 0);
        QTest::mouseClick(visS2, Qt::LeftButton);
        QCOMPARE(vis.count(), 1);
        QCOMPARE(vis.at(0).at(0).toInt(), int(S2));
        QCOMPARE(vis.at(0).at(1).toBool(), false);
        // The B2 radio button chooses layer S2 as active.
        QTest::mouseClick(rbB2, Qt::LeftButton);
        QCOMPARE(act.count(), 1);
        QCOMPARE(act.at(0).at(0).toInt(), int(S2));
        QVERIFY(!bar.findChild<QRadioButton *>(QStringLiteral("RB_I1"))->isVisible());  // no inner layers
        s.innerLayers = true;
        bar.setLayerState(s);
        QVERIFY(bar.findChild<QRadioButton *>(QStringLiteral("RB_I1"))->isVisible());
        QCOMPARE(act.count(), 1);  // showing state signals nothing
        // Only with TRACORA_DEMO_PNG_DIR set are pictures of the bar and the panel saved there;
        // visible is indexed by layer − 1.
        if (const QByteArray dir = qgetenv("TRACORA_DEMO_PNG_DIR"); !dir.isEmpty()) {
            s.visible[S2 - 1] = 0;
            bar.setLayerState(s);
            GroundPlanePanel panel;
            panel.setLayerState(C1, true);
            panel.show();
            bar.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/layerbar.png"));
            panel.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/planepanel.png"));
        }
    }

    void antialiasSwitch()
    {
        AntialiasSwitch sw;
        QCOMPARE(sw.objectName(), QStringLiteral("CB_Antialias"));
        QCOMPARE(sw.text(), QStringLiteral("Antialias"));
        QSignalSpy spy(&sw, &QCheckBox::toggled);
        // The switch starts checked: one click emits one toggle and unchecks it.
        sw.click();
        QCOMPARE(spy.count(), 1);
        QVERIFY(!sw.isChecked());
    }
};

QTEST_MAIN(StatusWidgetsTest)
#include "StatusWidgets_test.moc"
