/*
 * Drives the picture export from the Qt side: the export dialog's derived labels, its
 * large-picture question, its captions and help topics, and then OutputActions exporting one small
 * board to BMP, PNG, JPEG and SVG. The dialog is steered through its message hook, the global help
 * handler and zero-delay timers that fire once its modal loop is running. The written files are
 * checked with ImageMagick's identify and with rsvg-convert. OutputActions is built from the
 * project, editing state, folder store, settings file and colour table, and the tests read back
 * what it wrote into each of them.
 */
#include "TestSupport.h"
#include "base/HelpRequest.h"
#include "base/Language.h"
#include "model/EditingState.h"
#include "output/ui/ExportDlg.h"
#include "output/ui/OutputActions.h"
#include "WidgetSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {

// Keeps the export folders in memory, so the test can set the starting bitmap folder and see what
// the actions remember; useOrigin is fixed to false.
struct Places : ExportPlaces {
    QString gerber, bitmap;
    QString gerberFolder() const override { return gerber; }
    void rememberGerberFolder(const QString &f) override { gerber = f; }
    bool useOrigin() const override { return false; }
    QString bitmapFolder() const override { return bitmap; }
    void rememberBitmapFolder(const QString &f) override { bitmap = f; }
};

// Asks identify for width, height, bit depth and horizontal resolution in pixels per inch, as one
// line such as "236 118 1 300". If the tool cannot start or prints nothing, the result is empty
// and the comparison fails.
QString identify(const QString &file)
{
    QProcess p;
    p.start("identify", {"-units", "PixelsPerInch", "-format", "%w %h %z %x", file});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

class PictureExportTest : public QObject {
    Q_OBJECT
private slots:
    // Index 1 selects the English texts that the captions and the large-bitmap question are
    // compared against.
    void initTestCase() { LanguageIndex = 1; }

    void dialogDerivesSizePixelsAndMemory()
    {
        TExportDlg d;
        // Board sizes are in units of 1/10000 mm, as the size label shows: 1000000 × 800000
        // becomes 100.0 mm × 80.0 mm.
        d.setBoardSize(1000000, 800000);
        // Step 6 reads as 600 dpi, and slider value 1 further down reads as 100 dpi.
        d.setStep(6);
        d.setColour(false);
        // 100 mm at 600 dpi is 100 / 25.4 × 600 ≈ 2362.2 pixels and 80 mm is ≈ 1889.8, rounded to
        // 2362 × 1890.
        QCOMPARE(child<QLabel>(d, "L_Pixel")->text(), QString("2362 x 1890"));
        QCOMPARE(child<QLabel>(d, "L_Speicher")->text(), QString("545 kB"));
        QCOMPARE(child<QLabel>(d, "L_dpi")->text(), QString("600 dpi"));
        QCOMPARE(child<QLabel>(d, "L_Original")->text(), QLocale().toString(100.0, 'f', 1) + " mm x " +
                                                              QLocale().toString(80.0, 'f', 1) + " mm");
        // Switching to colour raises the memory estimate for the same pixels from 545 kB to 13080
        // kB.
        child<QRadioButton>(d, "RB_Farbe")->setChecked(true);
        QCOMPARE(child<QLabel>(d, "L_Speicher")->text(), QString("13080 kB"));
        child<QSlider>(d, "TrackBar")->setValue(1);
        QCOMPARE(child<QLabel>(d, "L_dpi")->text(), QString("100 dpi"));
    }

    void largePictureAsksAndCancelKeepsTheDialog()
    {
        TExportDlg d;
        QStringList asked;
        QMessageBox::StandardButton reply = QMessageBox::Cancel;
        // The message hook replaces the real message box. It records the question and returns
        // whatever reply holds at that moment, so the same dialog is tried first with Cancel and
        // then with Ok.
        d.message = [&](QMessageBox::Icon, const QString &title, const QString &text, QMessageBox::StandardButtons) {
            asked << title + ": " + text;
            return reply;
        };
        // 160 × 100 mm at step 12 in colour gives an estimate large enough that accepting asks
        // first.
        d.setBoardSize(1600000, 1000000);
        d.setStep(12);
        d.setColour(true);
        QCOMPARE(child<QLabel>(d, "L_Speicher")->text(), QString("104616 kB"));
        d.show();
        // With Cancel as the answer, accept leaves the dialog open and its result Rejected.
        d.accept();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].startsWith("Tracora: You are about to create a large bitmap."));
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        reply = QMessageBox::Ok;
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Black and white (4359 kB) closes without a question.
        asked.clear();
        d.setColour(false);
        QCOMPARE(child<QLabel>(d, "L_Speicher")->text(), QString("4359 kB"));
        d.show();
        d.accept();
        QVERIFY(asked.isEmpty());
        QVERIFY(!d.isVisible());
    }

    void captionsAndHelpTopicsByKind()
    {
        TExportDlg d;
        int topic = 0;
        // The handler captures the local topic by reference, so it is cleared at the end of the
        // test before topic goes out of scope.
        setHelpHandler([&](int t) { topic = t; });
        const std::tuple<ImageKind, const char *, int> cases[] = {
            {ImageKind::Bitmap, "Bitmap export (all visible layers)", 41},
            {ImageKind::Png, "PNG export (all visible layers)", 42},
            {ImageKind::Jpeg, "JPG-Export (all visible layer)", 43}};
        // One dialog is reused, so setKind alone must change both the window title and the topic
        // the help button sends.
        for (const auto &[kind, caption, help] : cases) {
            d.setKind(kind);
            QCOMPARE(d.windowTitle(), QString(caption));
            child<QToolButton>(d, "B_Help")->click();
            QCOMPARE(topic, help);
        }
        setHelpHandler({});
    }

    // The command end to end: the dialog's choice is stored even when cancelled; the file
    // has the size, depth and resolution chosen; the board's selection stays as it was.
    void exportCommandWritesThePictureAndKeepsTheBoard()
    {
        test::ScopedDataDir data;
        QTemporaryDir dir;
        QWidget window;
        Project project;
        EditingState state;
        auto b = std::make_unique<Board>();
        // A 20 × 10 mm board with one 1 mm wide C1 track across it at half height (y = -50000),
        // running from 1 mm to 19 mm.
        b->record.Width = 200000;
        b->record.Height = 100000;
        TObjekt t = NewObject();
        InitTrack(t, 10000, C1);
        AddPoint(t, {10000, -50000});
        AddPoint(t, {190000, -50000});
        // The track starts selected, so the test can show that exporting neither clears the
        // selection nor paints it in the highlight colour.
        t.Selected = 1;
        b->add(std::move(t));
        project.boards.push_back(std::move(b));
        project.activeIndex = 0;
        state.board = project.boards[0]->record;
        Places places;
        places.bitmap = dir.path();
        IniFile ini;
        ColorTable colours;
        QStringList messages;
        MessageFn message = [&](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        };
        OutputActions actions(&window, project, state, places, ini, colours, message);
        // The view hook supplies a drawing context for the board with the test's colour table and
        // a 300 × 200 view size; the SVG export below comes out at that size.
        actions.viewPicture = [&] {
            DrawContext c = DrawContext::forRecord(project.boards[0]->record);
            c.colours = colours;
            return ViewPicture{c, QSize(300, 200)};
        };
        QString startedIn;
        QString answer = dir.filePath("pic.bmp");
        // The save hook records the folder the file dialog would open in and answers with whatever
        // file name the current step has set.
        actions.askSaveFile = [&](const QString &folder, const QString &, const QString &) {
            startedIn = folder;
            return answer;
        };
        // The dialog pointer is taken before any export runs, so the timers below can steer the
        // same dialog that exportImage shows.
        TExportDlg *d = actions.exportDialog();

        // Cancelled: nothing written, the choice kept.
        QTimer::singleShot(0, [&] {
            d->setStep(3);
            d->setColour(false);
            d->reject();
        });
        actions.exportImage(ImageKind::Bitmap);
        // The step is stored as 3, not as 300 dpi, together with the colour flag in the Optionen
        // section.
        QCOMPARE(ini.readInteger("Optionen", "ExportBitmapDPI", 0), 3);
        QCOMPARE(ini.readBool("Optionen", "ExportBitmapFarbe", true), false);
        QVERIFY(!QFile::exists(answer));

        // Accepting unchanged reuses the kept step 3 and black and white.
        QTimer::singleShot(0, [&] { d->accept(); });
        actions.exportImage(ImageKind::Bitmap);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        // The save dialog starts in the bitmap folder that Places held.
        QCOMPARE(startedIn, dir.path());
        // 20 × 10 mm at 300 dpi, one bit per pixel.
        QCOMPARE(identify(answer), QString("236 118 1 300"));
        QCOMPARE(project.boards[0]->objects[0]->Selected, uint8_t(1));

        answer = dir.filePath("pic.png");
        QTimer::singleShot(0, [&] {
            d->setColour(true);
            d->setStep(6);
            d->accept();
        });
        actions.exportImage(ImageKind::Png);
        // At step 6 the same board gives 20 / 25.4 × 600 ≈ 472 by 10 mm ≈ 236 pixels, now 8 bits
        // deep.
        QCOMPARE(identify(answer), QString("472 236 8 600"));
        const QImage png(answer);
        const QRgb selection = toQRgb(colours.highlightColour());
        // Row 118 is half of 236, the track's centre line; no pixel on it may be in the highlight
        // colour.
        for (int x = 0; x < png.width(); ++x) QVERIFY(png.pixel(x, 118) != selection);
        // Pixel 236 is the horizontal middle and lies inside the track, so it carries C1's layer
        // colour.
        QCOMPARE(png.pixel(236, 118), toQRgb(colours.layer(C1)));

        // A write error is reported, never taken for success.
        answer = dir.filePath("missing/x.jpg");
        QTimer::singleShot(0, [&] { d->accept(); });
        // The JPEG export reuses the kept colour and step. Its folder does not exist, so the write
        // fails and exactly one message naming the file comes back.
        actions.exportImage(ImageKind::Jpeg);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains("x.jpg"));

        // SVG: the view, written and on the clipboard.
        messages.clear();
        answer = dir.filePath("view.svg");
        // exportSvg opens no export dialog, so no timer is needed; it still asks the save hook for
        // the file.
        actions.exportSvg();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        const QString svg = readFileText(answer);
        QVERIFY(svg.contains("<svg"));
        QCOMPARE(QString::fromUtf8(QApplication::clipboard()->mimeData()->data("image/svg+xml")), svg);
        // The track a vector line in its layer colour, not in the selection colour.
        auto hex = [](uint32_t c) { return QColor(toQRgb(c)).name(); };
        QVERIFY(svg.contains("stroke=\"" + hex(colours.layer(C1)) + "\""));
        QVERIFY(!svg.contains(hex(colours.highlightColour())));
        QVERIFY(!svg.contains("<image"));
        // rsvg-convert renders the written SVG. A zero exit code and a 300 × 200 result show the
        // file is a readable picture at the view size.
        QProcess rsvg;
        rsvg.start("rsvg-convert", {"-o", dir.filePath("svg.png"), answer});
        QVERIFY(rsvg.waitForFinished());
        QCOMPARE(rsvg.exitCode(), 0);
        QCOMPARE(QImage(dir.filePath("svg.png")).size(), QSize(300, 200));
        QCOMPARE(project.boards[0]->objects[0]->Selected, uint8_t(1));

        // Its write error is reported.
        answer = dir.filePath("missing/x.svg");
        actions.exportSvg();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains("x.svg"));
    }

private:
    static QString readFileText(const QString &path) { return QString::fromUtf8(test::readFile(path)); }
};

QTEST_MAIN(PictureExportTest)
#include "PictureExport_test.moc"
