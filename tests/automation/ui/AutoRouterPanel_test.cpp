/*
 * Qt widget tests for the autorouter panel. Its settings are read from and written to the
 * "AutoRouter" ini section, where distances are in board units, while the spin edits show
 * millimetres. A running search, bracketed by started() and finished(), can be cancelled by Escape
 * or the Cancel button, after which step() returns false.
 */
#include "automation/Texts.h"
#include "automation/ui/AutoRouterPanel.h"
#include "base/IniFile.h"
#include "WidgetSupport.h"

#include "TestSupport.h"

#include <QApplication>
#include "view/ui/ValueSpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

class AutoRouterPanelTest : public QObject {
    Q_OBJECT

private slots:
    void settingsRoundTripThroughTheSection()
    {
        test::ScopedDataDir dir;
        const QString path = dir.file(QStringLiteral("r.ini"));
        {
            IniFile ini(path);
            // Writes the section in board units: 3000 is shown as 0.3 mm below.
            ini.writeInteger(QStringLiteral("AutoRouter"), QStringLiteral("Width"), 3000);
            ini.writeInteger(QStringLiteral("AutoRouter"), QStringLiteral("Abstand"), 1500);
            ini.writeBool(QStringLiteral("AutoRouter"), QStringLiteral("Raster"), false);
            QVERIFY(ini.save());
        }
        IniFile ini(path);
        QVERIFY(ini.load());
        TAutoRouter panel;
        panel.readSettings(ini);
        QCOMPARE(panel.findChild<ValueSpinEdit *>(QStringLiteral("SE_AutoWidth"))->value(), 0.3);
        QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("L_Raster"))->text(), QStringLiteral("0.6 mm"));
        // Typing a distance ("," or "." as the decimal point) changes the settings in board units.
        typeInto(panel.findChild<ValueSpinEdit *>(QStringLiteral("SE_AutoAbstand")), "0,25");
        IniFile out(dir.file(QStringLiteral("w.ini")));
        panel.writeSettings(out);
        QCOMPARE(out.readInteger(QStringLiteral("AutoRouter"), QStringLiteral("Width"), 0), 3000);
        // Typing 0,25 mm stores 2500 board units.
        QCOMPARE(out.readInteger(QStringLiteral("AutoRouter"), QStringLiteral("Abstand"), 0), 2500);
        QCOMPARE(out.readBool(QStringLiteral("AutoRouter"), QStringLiteral("Raster"), true), false);
    }

    void escapeOrCancelStopOnlyARunningSearch()
    {
        TAutoRouter panel;
        panel.show();
        // The ready status is prefixed with a space.
        QCOMPARE(panel.status(), u' ' + kRouteReady.str());
        auto *cancel = panel.findChild<QPushButton *>(QStringLiteral("B_Cancel"));
        QVERIFY(!cancel->isEnabled());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape before started() sets no cancel request, as checked after started().
        QApplication::sendEvent(&panel, &esc);
        panel.started();
        QVERIFY(!panel.cancelRequested());
        // While not cancelled, step() returns true and shows the percentage in the status.
        QVERIFY(panel.step(12, DRect{0, -2000, 1000, 0}));
        QCOMPARE(panel.status(), QStringLiteral(" 12%"));
        QApplication::sendEvent(&panel, &esc);
        QVERIFY(panel.cancelRequested());
        // After a cancel request, step() returns false.
        QVERIFY(!panel.step(20, DRect{}));
        panel.finished();

        panel.started();
        QVERIFY(cancel->isEnabled());
        cancel->click();
        QVERIFY(panel.cancelRequested());
        panel.finished();
        // The Cancel button is enabled only between started() and finished().
        QVERIFY(!cancel->isEnabled());
    }
};

QTEST_MAIN(AutoRouterPanelTest)
#include "AutoRouterPanel_test.moc"
