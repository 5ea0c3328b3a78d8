/*
 * Checks that the layer info dialog paints with the colour table handed to it, and that the layer
 * bar's question-mark button opens it modally with the bar's colours. Pixels are sampled at fixed
 * positions in the grabbed images: the C1 and S1 bands of the layer stack and the top view's
 * background.
 */
#include "base/Language.h"
#include "model/Objekt.h"
#include "view/ui/LayerBar.h"
#include "view/ui/LayerInfo.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tracora;

class LayerInfoTest : public QObject {
    Q_OBJECT

private slots:
    // The stack's C1 band (second from the top) and the top view's background.
    void drawsInTheColoursItIsMadeWith()
    {
        ColorTable colours;
        TLayerInfo first(colours);
        QImage a = first.grab().toImage();
        const QPoint c1Band(60, 10 + 4 * 110 + 22 + 30 + 3), background(25, 10 + 4 * 110 + 22 + 5);
        QCOMPARE(QColor(a.pixel(c1Band)), colours.qColor(C1));
        QCOMPARE(QColor(a.pixel(background)), colours.qColor(ColBackground));

        // Changing the table after the first dialog is built affects only the second dialog, which
        // must then differ at the C1 band.
        colours.set(C1, 0x00FF00FF);
        TLayerInfo second(colours);
        QImage b = second.grab().toImage();
        QCOMPARE(QColor(b.pixel(c1Band)), colours.qColor(C1));
        QVERIFY(a.pixel(c1Band) != b.pixel(c1Band));
    }

    void theQuestionMarkOpensItWithTheBarsColours()
    {
        LanguageIndex = 1;
        LayerBar bar;
        ColorTable colours;
        colours.set(S1, 0x0000FF00);
        bar.setColours(colours);
        auto *button = bar.findChild<QToolButton *>(QStringLiteral("SB_LayerInfo"));
        QVERIFY(button);
        QString title;
        QColor stackS1;
        // The single-shot runs inside the modal loop that click() enters, reads the dialog and
        // closes it with reject so click() returns.
        QTimer::singleShot(0, [&] {
            if (auto *w = qobject_cast<TLayerInfo *>(QApplication::activeModalWidget())) {
                title = w->windowTitle();
                stackS1 = w->grab().toImage().pixel(60, 10 + 4 * 110 + 22 + 14 + 3);
                w->reject();
            }
        });
        button->click();
        QCOMPARE(title, QStringLiteral("LayerInfo"));
        QCOMPARE(stackS1, colours.qColor(S1));
    }
};

QTEST_MAIN(LayerInfoTest)
#include "LayerInfo_test.moc"
