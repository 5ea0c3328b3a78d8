/*
 * Tests the print dialog against a 100 × 100 mm board. The checks cover printing through Qt's PDF
 * output, measured with the Poppler tools pdftoppm, pdfinfo and pdftotext, the calibration
 * question and dialog, and which controls are enabled for which board and settings. They also
 * cover preview dragging, the options, tiling and colour sub-dialogs, and the copy to the
 * clipboard. Every test builds a TPrint_Dlg on a fresh IniFile and steers it through its hooks:
 * message for questions, runDialog for sub-dialogs and pickColour for the colour picker. The tests
 * call prepare with a board and a layout path before they print, and they check the bool that
 * print returns together with the written file.
 */
#include "TestSupport.h"
#include "base/Language.h"
#include "output/ui/PrintDlg.h"
#include "WidgetSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {

// A 100 × 100 mm board covered by copper on C1, and a drilled pad on C2.
std::unique_ptr<Board> board(bool drilled = true)
{
    auto b = std::make_unique<Board>();
    b->name = "Board 1";
    // 1000000 units per side is 100 mm, at 10000 units per mm.
    b->record.Width = b->record.Height = 1000000;
    TObjekt z = NewObject();
    InitZone(z, 0, C1);
    // The zone's four corners are the board's corners, with y running negative downwards, so C1 is
    // dark over the whole board.
    for (auto [x, y] : {std::pair{0, 0}, {1000000, 0}, {1000000, -1000000}, {0, -1000000}}) AddPoint(z, {float(x), float(y)});
    b->add(std::move(z));
    if (drilled) {
        TObjekt p = NewObject();
        // The pad sits at the centre, 50 mm in from each edge, on C2; without it the board has no
        // drilled pad.
        InitPad(p, {500000, -500000}, C2, 1, 20000, 5000);
        b->add(std::move(p));
    }
    return b;
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to 60 s. A timeout or non-zero exit turns the result into "failed: " plus the error
    // output, which no caller's expected text contains.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return "failed: " + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The dark run of the page along the row and the column through its middle.
QSize darkExtent(const QString &pdf, const QString &folder)
{
    // 254 dpi is exactly 10 pixels per mm, so 1000 pixels stand for 100 mm.
    run("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, folder + "/page"});
    const QImage img(folder + "/page.png");
    // An empty size marks a render that produced no picture, or, further down, a page with no dark
    // pixel at all.
    if (img.isNull()) return {};
    int w = 0, h = 0, y0 = -1, x0 = -1;
    // Scanning rows from the top, the first dark pixel gives the board's top-left corner. The
    // break ends only the inner loop; the outer loop's y0 < 0 condition stops the rows.
    for (int y = 0; y < img.height() && y0 < 0; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                y0 = y;
                x0 = x;
                break;
            }
    if (y0 < 0) return {};
    // Within 12 cm of the corner: the info line at the foot of the page is not the board.
    for (int x = 0; x < std::min(img.width(), x0 + 1200); ++x) w += qGray(img.pixel(x, y0 + 300)) < 128;
    for (int y = 0; y < std::min(img.height(), y0 + 1200); ++y) h += qGray(img.pixel(x0 + 300, y)) < 128;
    return {w, h};
}

}  // namespace

class PrintDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { LanguageIndex = 1; }

    // Through Qt's print support into a PDF: true size, the calibration question and its answers.
    void printsToPdfAtTrueSizeWithCalibration()
    {
        test::ScopedDataDir data;
        QTemporaryDir dir;
        IniFile ini;
        TPrint_Dlg d(ini);
        QStringList asked;
        QMessageBox::StandardButton reply = QMessageBox::Yes;
        d.message = [&](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            asked << text;
            return reply;
        };
        auto b = board();
        d.prepare(b.get(), "/x/demo.trc6", data.path());
        // The last printer entry is the PDF file, as the window title then shows.
        d.selectPrinter(int(d.printerNames().size()) - 1);
        QCOMPARE(d.windowTitle(), QString("PDF file"));
        child<QCheckBox>(d, "CB_K2")->setChecked(false);
        child<QCheckBox>(d, "CB_BP")->setChecked(false);
        d.settings().offsetMm = {10, 10};
        d.pdfFile = dir.filePath("a.pdf");
        // Without a stored correction, printing asks nothing.
        QVERIFY(d.print());
        QVERIFY(asked.isEmpty());
        // The PDF title is the layout's file name without its folder.
        QVERIFY(run("pdfinfo", {d.pdfFile}).contains("Title:           demo.trc6"));
        QSize e = darkExtent(d.pdfFile, dir.path());
        // 1000 ± 1 pixels at 10 pixels per mm is the board's true 100 mm in both directions.
        QVERIFY2(std::abs(e.width() - 1000) <= 1 && std::abs(e.height() - 1000) <= 1, qPrintable(QString("%1 x %2").arg(e.width()).arg(e.height())));
        QVERIFY(run("pdftotext", {d.pdfFile, "-"}).contains("demo.trc6 [Board 1] - 100 %"));

        // Stored calibration: asked; Yes prints with it, No without, Cancel not at all.
        d.settings().correctionX = 1.02;
        d.pdfFile = dir.filePath("b.pdf");
        // With an X factor of 1.02 the question lists both factors. The default Yes prints the
        // width at 1020 pixels (102 mm) while the height stays 100 mm.
        QVERIFY(d.print());
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].startsWith("Do you want to use the saved calibration values for this printing ?\nX: 1.02\nY: 1"));
        e = darkExtent(d.pdfFile, dir.path());
        QVERIFY2(std::abs(e.width() - 1020) <= 1 && std::abs(e.height() - 1000) <= 1, qPrintable(QString::number(e.width())));
        reply = QMessageBox::No;
        d.pdfFile = dir.filePath("c.pdf");
        QVERIFY(d.print());
        QVERIFY(std::abs(darkExtent(d.pdfFile, dir.path()).width() - 1000) <= 1);
        reply = QMessageBox::Cancel;
        d.pdfFile = dir.filePath("d.pdf");
        // Cancel makes print return false and leaves no file.
        QVERIFY(!d.print());
        QVERIFY(!QFile::exists(d.pdfFile));
        // A factor that rounds to 1 at six decimals asks nothing.
        asked.clear();
        d.settings().correctionX = 1.0000004;
        d.pdfFile = dir.filePath("e.pdf");
        QVERIFY(d.print());
        QVERIFY(asked.isEmpty());
        // A file that cannot be written is reported.
        d.pdfFile = dir.filePath("missing/f.pdf");
        // print returns false and the single message names f.pdf.
        QVERIFY(!d.print());
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].contains("f.pdf"));
    }

    void calibrationDialogRefusesOutOfRangeAndStoresItsValues()
    {
        IniFile ini;
        TPrint_Dlg d(ini);
        QStringList asked;
        d.message = [&](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            asked << text;
            return QMessageBox::Ok;
        };
        // The calibration dialog is a child of the print dialog, found by its object name.
        auto *cal = d.findChild<TKorrekturDlg *>("TKorrekturDlg");
        QVERIFY(cal);
        // runDialog stands in for running a sub-dialog modally. It returns false for any other
        // dialog, and for calibration it reports whether the dialog ended accepted.
        d.runDialog = [&](QDialog &dlg) {
            if (&dlg != cal) return false;
            // 1.3 lies outside 0.8 to 1.2, so accept shows the range message and keeps the dialog
            // open; an Accepted result here makes the hook return false.
            child<QLineEdit>(*cal, "E_X")->setText("1.3");
            cal->accept();
            if (cal->result() == QDialog::Accepted) return false;  // must stay open
            // A decimal comma is accepted: "1,02" reads as 1.02.
            child<QLineEdit>(*cal, "E_X")->setText("1,02");
            child<QLineEdit>(*cal, "E_Y")->setText("0.99");
            cal->accept();
            return cal->result() == QDialog::Accepted;
        };
        child<QPushButton>(d, "B_Kalibrieren")->click();
        QCOMPARE(asked, QStringList{"Please enter values from 0.8 to 1.2"});
        QCOMPARE(d.settings().correctionX, 1.02);
        // The factors are stored as integers scaled by 1000000: 1.02 becomes 1020000 and 0.99
        // becomes 990000.
        QCOMPARE(ini.readInteger("PRINT_CORRECTION", "X", 0), 1020000);
        QCOMPARE(ini.readInteger("PRINT_CORRECTION", "Y", 0), 990000);
    }

    void enablingRulesScaleAndLayerMemory()
    {
        IniFile ini;
        TPrint_Dlg d(ini);
        auto b = board(false);
        d.prepare(b.get(), "/x/one.trc6", {});
        // Only the layers with objects; no drill plan without a drilled pad; no masks.
        QVERIFY(child<QCheckBox>(d, "CB_K1")->isEnabled() && child<QCheckBox>(d, "CB_K1")->isChecked());
        for (const char *n : {"CB_K2", "CB_B1", "CB_U", "CB_BP", "CB_LS1", "CB_LS2"})
            QVERIFY2(!child<QCheckBox>(d, n)->isEnabled(), n);
        QVERIFY(!child<QCheckBox>(d, "CB_I1")->isVisibleTo(&d));
        // "Mirror side 2" only for both sides.
        QVERIFY(!child<QCheckBox>(d, "CB_Spiegeln2")->isVisibleTo(&d));
        // Pressing SB_Nebeneinander sets the BothSideBySide arrangement and shows CB_Spiegeln2.
        child<QToolButton>(d, "SB_Nebeneinander")->setChecked(true);
        QVERIFY(child<QCheckBox>(d, "CB_Spiegeln2")->isVisibleTo(&d));
        QCOMPARE(d.settings().arrangement, PrintArrangement::BothSideBySide);
        // The slider only with the free scale; its percentage.
        QVERIFY(!child<QSlider>(d, "TB_Skalierung")->isEnabled());
        child<QRadioButton>(d, "RB_Skalierung")->setChecked(true);
        // The percentage is the slider value times 5: 10 gives 50 % and 40 gives 200 %.
        child<QSlider>(d, "TB_Skalierung")->setValue(10);
        QCOMPARE(child<QLabel>(d, "L_Prozent")->text(), QString("50 %"));
        child<QSlider>(d, "TB_Skalierung")->setValue(40);
        QCOMPARE(child<QLabel>(d, "L_Prozent")->text(), QString("200 %"));
        // Black and white: no colour squares.
        QVERIFY(child<QToolButton>(d, "Farbe_K1")->isEnabled());
        child<QCheckBox>(d, "CB_SW")->setChecked(true);
        QVERIFY(!child<QToolButton>(d, "Farbe_K1")->isEnabled());

        // Same layout printed again: the choice stays; another layout: all its layers on.
        auto drilled = board(true);
        d.prepare(drilled.get(), "/x/one.trc6", {});
        child<QCheckBox>(d, "CB_K2")->setChecked(false);
        d.pdfFile = QDir::temp().filePath("tracora-print-memory.pdf");
        d.selectPrinter(int(d.printerNames().size()) - 1);
        // The print is part of the check: after one.trc6 is printed with CB_K2 cleared, preparing
        // the same file keeps CB_K2 off. The PDF goes to the temporary folder and is removed
        // again.
        QVERIFY(d.print());
        QFile::remove(d.pdfFile);
        d.prepare(drilled.get(), "/x/one.trc6", {});
        QVERIFY(!child<QCheckBox>(d, "CB_K2")->isChecked());
        // A different layout path counts as another layout, so CB_K2 and CB_BP come back checked.
        d.prepare(drilled.get(), "/x/two.trc6", {});
        QVERIFY(child<QCheckBox>(d, "CB_K2")->isChecked());
        QVERIFY(child<QCheckBox>(d, "CB_BP")->isChecked());

        // "Scanned copy" only with a template picture, and then it reaches the print.
        QVERIFY(!child<QCheckBox>(d, "CB_Vorlage")->isEnabled());
        auto picture = std::make_shared<TemplatePicture>();
        picture->image = QImage(10, 10, QImage::Format_RGB32);
        // Template slot 1 now holds a 10 × 10 picture, and the next prepare enables CB_Vorlage.
        d.settings().templates[1] = picture;
        d.prepare(drilled.get(), "/x/two.trc6", {});
        QVERIFY(child<QCheckBox>(d, "CB_Vorlage")->isEnabled());
        child<QCheckBox>(d, "CB_Vorlage")->setChecked(true);
        QVERIFY(d.settings().scannedCopy);
    }

    // Dragging the preview moves the board on the page; the sub-dialogs and the colour squares
    // change the settings the print uses (colours with the picker's custom colours in COLORS.DAT).
    void previewDragSubDialogsAndColours()
    {
        test::ScopedDataDir data;
        IniFile ini;
        TPrint_Dlg d(ini);
        auto b = board();
        d.prepare(b.get(), "/x/one.trc6", data.path());
        d.show();
        auto *preview = d.findChild<PrintPreview *>("PB_Preview");
        QVERIFY(preview);
        const QPointF before = d.settings().offsetMm;
        // k converts millimetres to preview pixels, so a drag of 10k × 5k pixels should move the
        // board by 10 × 5 mm.
        const double k = preview->pixelsPerMm();
        QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(100, 100));
        // The move event is built by hand so that it reports the left button as held between press
        // and release.
        QMouseEvent move(QEvent::MouseMove, QPointF(100 + 10 * k, 100 + 5 * k), preview->mapToGlobal(QPointF(100 + 10 * k, 100 + 5 * k)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(100 + int(10 * k), 100 + int(5 * k)));
        QVERIFY(std::abs(d.settings().offsetMm.x() - before.x() - 10) < 1e-6);
        QVERIFY(std::abs(d.settings().offsetMm.y() - before.y() - 5) < 1e-6);

        // The hook fills in whichever sub-dialog opens and returns true, as if it had been
        // accepted.
        d.runDialog = [&](QDialog &dlg) {
            if (auto *o = qobject_cast<TPrintOptionsDlg *>(&dlg)) {
                child<QDoubleSpinBox>(*o, "SE_LS_LA")->setValue(0.5);
                child<QCheckBox>(*o, "CB_LS_SMD")->setChecked(false);
            } else if (auto *t = qobject_cast<TKachelDlg *>(&dlg)) {
                child<QSpinBox>(*t, "SE_X")->setValue(25);  // beyond the range: 20
                child<QSpinBox>(*t, "SE_Y")->setValue(2);
                child<QDoubleSpinBox>(*t, "SE_Abstand")->setValue(2.5);
            }
            return true;
        };
        child<QPushButton>(d, "B_Optionen")->click();
        // 0.5 mm in the spin box is stored as 5000 units.
        QCOMPARE(d.settings().maskPads, 5000);
        QVERIFY(!d.settings().maskSmdOn);
        child<QPushButton>(d, "B_Kacheln")->click();
        QCOMPARE(d.settings().columns, 20);
        QCOMPARE(d.settings().rows, 2);
        // The 2.5 mm spacing becomes 25000 units.
        QCOMPARE(d.settings().tileSpacing, 25000);

        // A custom colour is set in the picker so that picking a colour has custom colours to save
        // to COLORS.DAT in the data folder.
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        // pickColour stands in for the colour picker and always returns orange.
        d.pickColour = [](const QColor &) -> std::optional<QColor> { return QColor(255, 128, 0); };
        child<QToolButton>(d, "Farbe_K1")->click();
        QCOMPARE(d.settings().colour[C1], colourRef(255, 128, 0));
        QVERIFY(QFile::exists(data.file("COLORS.DAT")));
        d.writeSettings(ini);
        // The colour is written as its colourRef integer under Drucken/K1, and the mask setting as
        // 5000 under LS_LA.
        QCOMPARE(ini.readInteger("Drucken", "K1", 0), int(colourRef(255, 128, 0)));
        QCOMPARE(ini.readInteger("Drucken", "LS_LA", 0), 5000);
    }

    void clipboardGetsThePreviewAt300Dpi()
    {
        IniFile ini;
        TPrint_Dlg d(ini);
        QStringList told;
        d.message = [&](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            told << text;
            return QMessageBox::Ok;
        };
        auto b = board(false);
        d.prepare(b.get(), "/x/one.trc6", {});
        child<QPushButton>(d, "B_Clipboard")->click();
        // The copy is confirmed with a message.
        QCOMPARE(told, QStringList{"The bitmap of the preview has been copied to the clipboard."});
        const QImage img = QApplication::clipboard()->image();
        // 100 mm at 300 dpi.
        QVERIFY2(std::abs(img.width() - 1181) <= 1, qPrintable(QString::number(img.width())));
        // The centre lies inside the C1 zone, which comes out fully black.
        QCOMPARE(qGray(img.pixel(img.width() / 2, img.height() / 2)), 0);
    }
};

QTEST_MAIN(PrintDlgTest)
#include "PrintDlg_test.moc"
