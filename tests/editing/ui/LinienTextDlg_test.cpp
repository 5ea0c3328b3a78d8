/*
 * Tests the text dialog alone and as opened by the editing window. The standalone tests check the
 * controls by object name, their ranges and defaults, and that values set are read back unchanged
 * or held inside the ranges. They also check the minimum height per stroke class, applied when the
 * height field is left or at OK, plus keys, focus, help and the captions per language. In the
 * window test, a zero-delay timer acts on the modal dialog once its event loop runs, because
 * setMode does not return until the dialog closes. LanguageIndex is global, so cleanup puts it
 * back after each slot.
 */
#include "base/HelpRequest.h"
#include "base/Language.h"
#include "editing/EditController.h"
#include "editing/Texts.h"
#include "editing/ui/LinienTextDlg.h"
#include "editing/ui/ViewToolHost.h"
#include "model/BoardList.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/ValueSpinEdit.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace tracora;
using test::child;
using test::typeInto;

class LinienTextDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Resets the global language after every slot, so a language chosen in one test does not carry
    // into the captions of the next.
    void cleanup() { LanguageIndex = 0; }

    void controlsAndRanges()
    {
        TLinienText_Dlg d;
        // Each name is also the QVERIFY2 message, so a missing child is named in the failure.
        for (const char *name : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6", "GroupBox7"})
            QVERIFY2(child<QGroupBox>(d, name), name);
        for (const char *name : {"RB_Duenn", "RB_Normal", "RB_Dick", "RB_Stil_Eng", "RB_Stil_Normal", "RB_Stil_Weit"})
            QVERIFY2(child<QRadioButton>(d, name), name);
        for (const char *name : {"CB_Horz", "CB_Vert", "CB_WillsteZahl"}) QVERIFY2(child<QCheckBox>(d, name), name);
        for (const char *name : {"B_W0", "B_W90", "B_W180", "B_W270", "Button1", "Button2", "B_Help"})
            QVERIFY2(child<QPushButton>(d, name), name);
        QVERIFY(child<QLabel>(d, "Label1"));

        // The ranges checked here: text at most 99 characters, height 0.1 to 50 mm in 0.1 steps
        // with one decimal, angle 0 to 359 degrees, start number 0 to 9999.
        QCOMPARE(child<QLineEdit>(d, "E_Text")->maxLength(), 99);
        auto *height = child<TMySpinEdit>(d, "SE_Hoehe");
        QCOMPARE(height->minValue(), 0.1);
        QCOMPARE(height->maxValue(), 50.0);
        QCOMPARE(height->increment(), 0.1);
        QCOMPARE(height->nachkommaStellen(), 1);
        auto *angle = child<QSpinBox>(d, "SE_Winkel");
        QCOMPARE(angle->minimum(), 0);
        QCOMPARE(angle->maximum(), 359);
        QCOMPARE(angle->suffix(), QStringLiteral("°"));
        auto *start = child<QSpinBox>(d, "SE_Start");
        QCOMPARE(start->minimum(), 0);
        QCOMPARE(start->maximum(), 9999);
        QVERIFY(child<QPushButton>(d, "Button1")->isDefault());

        // Defaults: 2 mm, normal class and style.
        QCOMPARE(d.values(), TextDialogValues{});
        // The 2 mm default is shown with the one decimal place set above.
        QCOMPARE(height->edit()->text(), QStringLiteral("2.0"));
        QVERIFY(child<QRadioButton>(d, "RB_Normal")->isChecked());
        QVERIFY(child<QRadioButton>(d, "RB_Stil_Normal")->isChecked());

        // The angle buttons set their angle.
        for (const auto &[name, degrees] : {std::pair{"B_W90", 90}, {"B_W270", 270}, {"B_W180", 180}, {"B_W0", 0}}) {
            child<QPushButton>(d, name)->click();
            QCOMPARE(angle->value(), degrees);
        }
    }

    void valuesRoundTrip()
    {
        TLinienText_Dlg d;
        TextDialogValues a;
        a.text = QStringLiteral("GND Ä€");
        a.heightMm = 12.3;
        a.strokeClass = 0;
        a.style = 2;
        a.angle = 271;
        a.mirrorH = true;
        a.addNumber = true;
        a.start = 9999;
        TextDialogValues b;
        b.text = QStringLiteral("x");
        b.heightMm = 0.1;
        b.strokeClass = 2;
        b.style = 0;
        b.mirrorV = true;
        // Each set must read back equal. The default set comes last, so it also proves that
        // setValues clears what a and b had set.
        for (const TextDialogValues &v : {a, b, TextDialogValues{}}) {
            d.setValues(v);
            QCOMPARE(d.values(), v);
        }
        // Values beyond the ranges arrive held inside them.
        TextDialogValues wild = a;
        wild.text = QString(150, 'W');
        wild.heightMm = 80;
        wild.angle = 365;
        wild.start = 20000;
        d.setValues(wild);
        const TextDialogValues got = d.values();
        QCOMPARE(got.text.size(), 99);
        QCOMPARE(got.heightMm, 50.0);
        QCOMPARE(got.angle, 5);
        QCOMPARE(got.start, 9999);
    }

    void heightLimitWhenTheFieldIsLeft()
    {
        // Each case gives the limit switch, the stroke class, the typed height and the height read
        // back. With the limit on, thin raises 1 to 2.5, normal raises 1 to 1.5 and bold raises
        // 0.4 to 1.0. A height of 3, already above thin's minimum, stays 3, and with the limit off
        // 1 stays 1.
        const struct {
            bool limit;
            const char *cls;
            const char *typed;
            double expected;
        } cases[] = {{true, "RB_Duenn", "1", 2.5}, {true, "RB_Normal", "1", 1.5}, {true, "RB_Dick", "0.4", 1.0},
                     {true, "RB_Duenn", "3", 3.0}, {false, "RB_Duenn", "1", 1.0}};
        for (const auto &k : cases) {
            TLinienText_Dlg d;
            d.setHeightLimit(k.limit);
            child<QRadioButton>(d, k.cls)->setChecked(true);
            QLineEdit *edit = child<TMySpinEdit>(d, "SE_Hoehe")->edit();
            edit->setText(QLatin1String(k.typed));
            // Emitting editingFinished stands for leaving the field; the minimum is applied then,
            // not while typing.
            emit edit->editingFinished();
            QCOMPARE(d.values().heightMm, k.expected);
        }
        // A class changed after the height was left is caught at OK.
        TLinienText_Dlg d;
        d.setHeightLimit(true);
        TextDialogValues v;
        v.heightMm = 1.5;
        d.setValues(v);
        child<QRadioButton>(d, "RB_Duenn")->setChecked(true);
        d.accept();
        QCOMPARE(d.values().heightMm, 2.5);
    }

    void keysFocusAndHelp()
    {
        TLinienText_Dlg d;
        TextDialogValues v;
        v.text = QStringLiteral("LED1");
        d.setValues(v);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *text = child<QLineEdit>(d, "E_Text");
        // Focus arrives only after the window is shown, so QTRY_VERIFY polls. The whole text is
        // selected, so typing replaces it.
        QTRY_VERIFY(text->hasFocus());
        QCOMPARE(text->selectedText(), QStringLiteral("LED1"));
        // ENTER in the height field is OK.
        QLineEdit *height = child<TMySpinEdit>(d, "SE_Hoehe")->edit();
        height->setFocus();
        // Return in the height field accepts the dialog, which also hides it.
        QTest::keyClick(height, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        // ESC is Cancel.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(child<QLineEdit>(d, "E_Text"), Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));

        int asked = 0;
        // The handler records the requested topic. It is cleared right after the click because it
        // holds a reference to the local asked.
        setHelpHandler([&asked](int topic) { asked = topic; });
        child<QPushButton>(d, "B_Help")->click();
        setHelpHandler({});
        QCOMPARE(asked, 18);
    }

    // The window's host opens the dialog for the text tool, with the height limit as the
    // option says, and shows messages under the title they come with.
    void windowHostOpensTheDialog()
    {
        Project project;
        EditingState state;
        AddBoard(project, state, QStringLiteral("B"), 1600000, 1000000);
        // With C2 active, the dialog opens with CB_Horz checked, as the timer below checks.
        state.board.ActiveLayer = C2;
        BoardView view(project, state);
        BoardRenderer renderer(view, project, state);
        QStringList titles;
        // The first callback records each message title; the second answers every question with
        // true.
        ViewToolHost host(
            view, renderer, state, [&titles](MessageKind, const QString &title, const QString &) { titles << title; },
            [](const QString &) { return true; });
        // The getter returns true, so the host opens the dialog with the height limit on.
        host.setTextHeightLimit([] { return true; });
        EditController controller(project, state, host);

        bool seen = false;
        // setMode opens the dialog modally, so this timer fires inside its loop, fills in the
        // text, the thin class and a 1 mm height, and presses OK.
        QTimer::singleShot(0, [&seen] {
            auto *d = qobject_cast<TLinienText_Dlg *>(QApplication::activeModalWidget());
            QVERIFY(d);
            seen = true;
            QVERIFY(child<QCheckBox>(*d, "CB_Horz")->isChecked());  // the bottom side starts mirrored
            child<QLineEdit>(*d, "E_Text")->setText(QStringLiteral("Q"));
            child<QRadioButton>(*d, "RB_Duenn")->setChecked(true);
            child<TMySpinEdit>(*d, "SE_Hoehe")->setValue(1);
            child<QPushButton>(*d, "Button1")->click();
        });
        QVERIFY(controller.setMode(EditMode::TextPlacement));
        QVERIFY(seen);
        QCOMPARE(controller.mode(), EditMode::TextPlacement);
        QCOMPARE(project.active()->objects.size(), size_t(1));
        const TObjekt &t = *project.active()->objects[0];
        QCOMPARE(t.Text, QStringLiteral("Q"));
        // The 1 mm height is raised by the limit to thin's 2.5 mm, which is stored as 25000, ten
        // thousand units per millimetre.
        QCOMPARE(t.SizeA, 25000.0f);  // 1 mm thin, raised by the limit
        QCOMPARE(t.OptB, uint8_t(1));

        // Cancel in the dialog is Cancel for the tool.
        QTimer::singleShot(0, [] {
            if (auto *d = QApplication::activeModalWidget()) child<QPushButton>(*d, "Button2")->click();
        });
        QVERIFY(controller.setMode(EditMode::Standard));
        QVERIFY(controller.setMode(EditMode::TextPlacement));
        QCOMPARE(controller.mode(), EditMode::Standard);
        QVERIFY(project.active()->objects.empty());

        // A titled message passes its title on, while a plain message passes an empty one; the
        // recorded list holds both.
        host.titledMessage(MessageKind::Warning, kTextWarningTitle.str(), kTextNotGenerated.str());
        host.message(MessageKind::Warning, QStringLiteral("x"));
        QCOMPARE(titles, (QStringList{QStringLiteral("Layout-Text"), QString()}));
    }

    void captionsInThreeLanguages()
    {
        const struct {
            uint8_t language;
            const char *title, *bold, *addNumber, *cancel, *height;
        } cases[] = {{0, "Texteigenschaften", "Dick", "Zahl an Text anhängen", "&Abbrechen", "Hoehe [mm]"},
                     {1, "Text", "&Bold", "Add number", "&Cancel", "Height (mm)"},
                     {2, "Texte", "&Gras", "Ajouter numéro", "&Annuler", "Hauteur (mm)"}};
        for (const auto &k : cases) {
            // Indexes 0, 1 and 2 give the three caption sets below. Cleanup sets the index back
            // after this slot.
            LanguageIndex = k.language;
            TLinienText_Dlg d;
            QCOMPARE(d.windowTitle(), QString::fromUtf8(k.title));
            QCOMPARE(child<QRadioButton>(d, "RB_Dick")->text(), QString::fromUtf8(k.bold));
            QCOMPARE(child<QCheckBox>(d, "CB_WillsteZahl")->text(), QString::fromUtf8(k.addNumber));
            QCOMPARE(child<QPushButton>(d, "Button2")->text(), QString::fromUtf8(k.cancel));
            QCOMPARE(child<QGroupBox>(d, "GroupBox5")->title(), QString::fromUtf8(k.height));
        }
    }
};

QTEST_MAIN(LinienTextDlgTest)
#include "LinienTextDlg_test.moc"
