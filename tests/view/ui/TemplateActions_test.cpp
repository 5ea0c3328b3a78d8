/*
 * Checks the scanned-template feature: a picture loaded under one side of the board, the
 * hold-to-hide and hold-to-show-only buttons, the template dialog's controls, and the message for
 * a missing file. Scene builds one board with a single track, a BoardView, its BoardRenderer and
 * the TemplateActions, and writes a 100 × 50 two-colour BMP to a temporary folder. Message boxes
 * go to a callback that only records their text, so failures are checked without a dialog. Results
 * are read as pixels from the viewport, with LanguageIndex 1 for English texts.
 */
#include "base/Language.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/TemplateActions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tracora;

// One 1 mm track on C1 from (10, −10) to (30, −10) mm at 1 px = 0.1 mm, no grid; a two-colour
// picture of 100 × 50 ink pixels beside it, which at 254 dpi covers (0, 0) … (100, 50) px.
struct Scene {
    Project project;
    EditingState state;
    QTemporaryDir dir;
    QString bmp;
    std::vector<QString> messages;
    std::unique_ptr<BoardView> view;
    std::unique_ptr<BoardRenderer> renderer;
    std::unique_ptr<TemplateActions> actions;

    Scene()
    {
        project.boards.push_back(std::make_unique<Board>());
        project.activeIndex = 0;
        TObjekt t = NewObject();
        // Track width 10000 units (1 mm); its points at 100000 and 300000 units are 10 and 30 mm.
        InitTrack(t, 10000, C1);
        AddPoint(t, {100000, -100000});
        AddPoint(t, {300000, -100000});
        project.boards[0]->add(std::move(t));
        state.board = project.boards[0]->record;
        state.board.ActiveLayer = C1;
        // 0.001 px per unit: 10000 units (1 mm) are 10 px, so the track runs from x 100 to 300 px
        // at y 100.
        state.board.Zoom = 0.001;
        view = std::make_unique<BoardView>(project, state);
        renderer = std::make_unique<BoardRenderer>(*view, project, state);
        // Every message box returns Ok after its text is stored in messages.
        actions = std::make_unique<TemplateActions>(view.get(), *renderer, project, state,
                                                    [this](QMessageBox::Icon, const QString &, const QString &text,
                                                           QMessageBox::StandardButtons) {
                                                        messages.push_back(text);
                                                        return QMessageBox::Ok;
                                                    });
        // With the grid off, empty areas read as the plain background colour.
        view->options().gridVisible = false;
        view->resize(500, 400);
        view->show();
        QImage ink(100, 50, QImage::Format_Mono);
        ink.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // Every pixel gets colour index 0, and the test treats the whole picture as ink.
        ink.fill(0);
        bmp = dir.filePath("scan.bmp");
        ink.save(bmp, "BMP");
    }
    // Grabs the whole viewport on each call, so every read sees the current drawing.
    QColor at(int x, int y) { return QColor(view->viewport()->grab().toImage().pixel(x, y)); }
    QToolButton *button(const char *name) { return actions->statusPanel()->findChild<QToolButton *>(name); }
};

class TemplateActionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { LanguageIndex = 1; }

    void loadedTemplateLiesUnderTheLayoutOfItsSideOnly()
    {
        Scene s;
        QVERIFY(QTest::qWaitForWindowExposed(s.view.get()));
        QVERIFY(s.button("SB_HideVorlage")->isHidden());
        // Loading sets the file name and shows the template; 254 dpi is 10 dots per mm, so one
        // picture pixel covers one view pixel of 0.1 mm.
        QVERIFY(s.actions->loadPicture(1, s.bmp));
        QCOMPARE(s.state.board.TemplateFile1, s.bmp);
        QCOMPARE(s.state.board.TemplateShown1, uint8_t(1));
        s.state.board.TemplateDpi1 = 254;
        // The dpi is written straight into the record, so sideChanged(1) is called before pixels
        // are read.
        s.actions->sideChanged(1);
        QCOMPARE(s.at(50, 25), QColor(0, 255, 0));  // ink in the default colour 65280
        // (150, 25) lies right of the 100 px picture and above the track, so it shows background;
        // (200, 100) is on the track.
        QCOMPARE(s.at(150, 25), QColor(0, 0, 0));
        QCOMPARE(s.at(200, 100), QColor(30, 106, 249));
        QVERIFY(!s.button("SB_HideVorlage")->isHidden());
        QVERIFY(!s.button("SB_NurVorlage")->isHidden());
        QVERIFY(s.actions->statusPanel()->width() >= 92);

        // The bottom side has no picture; the inner layers and the outline show none.
        for (int layer : {int(C2), int(I1), int(I2), int(O)}) {
            // Each of these layers hides the picture and both buttons after updateTemplateButtons.
            s.state.board.ActiveLayer = uint8_t(layer);
            s.actions->updateTemplateButtons();
            QCOMPARE(s.at(50, 25), QColor(0, 0, 0));
            QVERIFY(s.button("SB_HideVorlage")->isHidden());
            QVERIFY(s.button("SB_NurVorlage")->isHidden());
        }
        // S1 lies on the same side as C1, so the template shows again.
        s.state.board.ActiveLayer = S1;
        s.actions->updateTemplateButtons();
        QCOMPARE(s.at(50, 25), QColor(0, 255, 0));

        // Removing clears the file and the flag and redraws without the picture.
        s.actions->removeTemplate(1);
        QVERIFY(s.state.board.TemplateFile1.isEmpty());
        QCOMPARE(s.state.board.TemplateShown1, uint8_t(0));
        QCOMPARE(s.at(50, 25), QColor(0, 0, 0));
        QVERIFY(s.button("SB_HideVorlage")->isHidden());
        QVERIFY(s.messages.empty());
    }

    void holdingHideOrExclusiveNeverChangesTheBoardsSwitches()
    {
        Scene s;
        QVERIFY(QTest::qWaitForWindowExposed(s.view.get()));
        QVERIFY(s.actions->loadPicture(1, s.bmp));
        QVERIFY(s.actions->loadPicture(2, s.bmp));
        s.state.board.TemplateDpi1 = 254;
        // Side 2 is loaded but not shown.
        s.state.board.TemplateShown2 = 0;
        s.actions->sideChanged(1);
        // A copy of the record, to show that holding the buttons leaves the switches untouched.
        const BoardRecord before = s.state.board;

        QToolButton *hide = s.button("SB_HideVorlage");
        // While Hide is pressed the picture is gone; the release brings it back, and neither
        // TemplateShown flag changes.
        QTest::mousePress(hide, Qt::LeftButton);
        QCOMPARE(s.at(50, 25), QColor(0, 0, 0));
        QTest::mouseRelease(hide, Qt::LeftButton);
        QCOMPARE(s.at(50, 25), QColor(0, 255, 0));
        QCOMPARE(s.state.board.TemplateShown1, before.TemplateShown1);
        QCOMPARE(s.state.board.TemplateShown2, before.TemplateShown2);

        // A hidden template shows while "Hide" is held.
        s.state.board.TemplateShown1 = 0;
        s.actions->sideChanged(1);
        QCOMPARE(s.at(50, 25), QColor(0, 0, 0));
        QTest::mousePress(hide, Qt::LeftButton);
        QCOMPARE(s.at(50, 25), QColor(0, 255, 0));
        QTest::mouseRelease(hide, Qt::LeftButton);
        QCOMPARE(s.state.board.TemplateShown1, uint8_t(0));
        s.state.board.TemplateShown1 = 1;
        s.actions->sideChanged(1);

        QToolButton *exclusive = s.button("SB_NurVorlage");
        s.project.boards[0]->objects[0]->Selected = 1;  // selected objects ignore the layer switches
        s.renderer->invalidate();
        // Only-template hides even the selected track while LayerVisible stays as it was.
        QTest::mousePress(exclusive, Qt::LeftButton);
        QCOMPARE(s.at(200, 100), QColor(0, 0, 0));  // the track is gone
        QCOMPARE(s.at(50, 25), QColor(0, 255, 0));
        QVERIFY(s.state.board.LayerVisible == before.LayerVisible);
        QTest::mouseRelease(exclusive, Qt::LeftButton);
        QCOMPARE(s.at(200, 100), QColor(255, 170, 255));
        QVERIFY(s.state.board.LayerVisible == before.LayerVisible);
        s.project.boards[0]->objects[0]->Selected = 0;
        // invalidate makes the renderer redraw after the selection flag was changed directly.
        s.renderer->invalidate();

        // A release that goes astray (the button loses its press without a signal): the
        // board's switches are untouched and the next update of the buttons ends the override.
        QTest::mousePress(exclusive, Qt::LeftButton);
        QCOMPARE(s.at(200, 100), QColor(0, 0, 0));
        // setDown(false) drops the press without a released signal.
        exclusive->setDown(false);
        s.actions->updateTemplateButtons();
        // updateTemplateButtons sees the button up and draws the unselected track again.
        QCOMPARE(s.at(200, 100), QColor(30, 106, 249));
        QVERIFY(s.state.board.LayerVisible == before.LayerVisible);
        QCOMPARE(s.state.board.TemplateShown1, before.TemplateShown1);
    }

    void dialogEnablesByFileAndShowsColourForTwoColourOnly()
    {
        Scene s;
        TVorlageDlg dlg(*s.actions, s.view.get());
        auto *shown = dlg.findChild<QCheckBox *>("CB_Vorlage1");
        auto *dpi = dlg.findChild<QSpinBox *>("SE_DPI1");
        auto *colour = dlg.findChild<QPushButton *>("P_Farbe1");
        QVERIFY(shown && dpi && colour);
        // DPI is limited to 20 … 2400, and offsets reach down to −3000.
        QCOMPARE(dpi->minimum(), 20);
        QCOMPARE(dpi->maximum(), 2400);
        QCOMPARE(dlg.findChild<QSpinBox *>("SE_XOffset2")->minimum(), -3000);
        // Without a file the controls are disabled.
        QVERIFY(!shown->isEnabled());
        QVERIFY(!dpi->isEnabled());
        QVERIFY(s.actions->loadPicture(1, s.bmp));
        dlg.refreshControls();
        QVERIFY(shown->isEnabled() && shown->isChecked());
        QVERIFY(dpi->isEnabled());
        QVERIFY(!colour->isHidden());
        // The spin boxes write into the board record at once, without confirmation.
        dpi->setValue(150);
        QCOMPARE(s.state.board.TemplateDpi1, 150);
        dlg.findChild<QSpinBox *>("SE_YOffset1")->setValue(-25);
        QCOMPARE(s.state.board.TemplateOffsetY1, -25);

        QImage photo(10, 10, QImage::Format_RGB32);
        photo.fill(qRgb(200, 100, 50));
        const QString jpg = s.dir.filePath("photo.jpg");
        QVERIFY(photo.save(jpg, "JPEG"));
        QVERIFY(s.actions->loadPicture(1, jpg));
        dlg.refreshControls();
        // A JPEG photo is no two-colour picture, so the colour button is hidden.
        QVERIFY(colour->isHidden());

        // Remove clears the file, leaving the check box unchecked and disabled.
        dlg.findChild<QPushButton *>("B_Entfernen1")->click();
        QVERIFY(!shown->isEnabled() && !shown->isChecked());
        QVERIFY(!dpi->isEnabled());

        // A missing file is refused with one message naming the path, and TemplateFile2 stays
        // empty.
        QVERIFY(!s.actions->loadPicture(2, s.dir.filePath("gone.bmp")));
        QCOMPARE(s.messages.size(), size_t(1));
        QCOMPARE(s.messages[0], "Can not find the scanned-copy-bitmap: " + s.dir.filePath("gone.bmp"));
        QVERIFY(s.state.board.TemplateFile2.isEmpty());
    }
};

QTEST_MAIN(TemplateActionsTest)
#include "TemplateActions_test.moc"
