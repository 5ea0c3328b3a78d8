#pragma once
#include "base/IniFile.h"
#include "base/ui/WindowPrompts.h"
#include "output/PrintJob.h"

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolButton;
class QPushButton;

namespace tracora {

// The page preview: the sheet with its shadow, rulers in millimetres, the printable area as a
// red dotted border, optional quarter lines, and the print itself. Dragging moves the board.
class PrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget *parent = nullptr);
    void setPage(const QSizeF &paperMm, const QRectF &printableMm);
    void setContent(const Board *board, const PrintSettings *settings, const QString &title);
    // Pixels per page millimetre at the current size.
    double pixelsPerMm() const;
    QPointF sheetOrigin() const;  // widget position of the sheet's corner

signals:
    void offsetDragged(QPointF offsetMm);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QSizeF paper_{210, 297};
    QRectF printable_{0, 0, 210, 297};
    const Board *board_ = nullptr;
    const PrintSettings *settings_ = nullptr;
    QString title_;
    std::optional<QPointF> dragStart_;
    QPointF offsetAtStart_;
};

// "Options": solder-mask growth for pads, SMD pads and other objects, each switchable, and
// the text height of the drill plan.
class TPrintOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrintOptionsDlg(QWidget *parent = nullptr);
    void load(const PrintSettings &s);
    void store(PrintSettings &s) const;

private:
    QDoubleSpinBox *pads_, *smd_, *others_, *height_;
    QCheckBox *padsOn_, *smdOn_, *othersOn_;
};

// "Printer calibration": horizontal and vertical correction factors, 0.8 to 1.2.
class TKorrekturDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKorrekturDlg(QWidget *parent = nullptr);
    void load(double x, double y);
    double x() const { return x_; }
    double y() const { return y_; }
    MessageFn message;
    void accept() override;

private:
    QLineEdit *editX_, *editY_;
    double x_ = 1, y_ = 1;
};

// "Tiles": copies in columns and rows (1 to 20) and their spacing (0 to 50 mm).
class TKachelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKachelDlg(QWidget *parent = nullptr);
    void load(const PrintSettings &s);
    void store(PrintSettings &s) const;

private:
    QSpinBox *columns_, *rows_;
    QDoubleSpinBox *spacing_;
};

// The print dialog: printer (the system's and Qt's PDF output), layers and their colours,
// masks, drill plan, arrangement of the sides, options, scale, orientation, copies,
// calibration, and the page preview. Prints the active board; the board is never changed.
class TPrint_Dlg : public QDialog {
    Q_OBJECT
public:
    TPrint_Dlg(IniFile &ini, QWidget *parent = nullptr);
    ~TPrint_Dlg() override;

    // Before each run: the board, its layout file (for the title and the layer memory) and
    // the folder for COLORS.DAT.
    void prepare(const Board *board, const QString &layoutFile, const QString &dataFolder);

    PrintSettings &settings() { return settings_; }
    QPrinter *printer() const { return printer_.get(); }
    // The printer names offered; the last is always Qt's PDF output.
    QStringList printerNames() const;
    void selectPrinter(int index);
    // The PDF output's file (asked for when printing to PDF, unless set).
    QString pdfFile;

    MessageFn message;
    std::function<QString()> askPdfFile;
    std::function<std::optional<QColor>(const QColor &)> pickColour;
    std::function<bool(QDialog &)> runDialog;  // the sub-dialogs (tests answer them)

    // The print job: the calibration question, then the pages. False when nothing was printed.
    bool print();
    // The preview's images as one 300 dpi picture on the clipboard.
    void copyToClipboard();
    void center();
    void writeSettings(IniFile &ini) const;

private:
    void buildUi();
    void fromControls();
    void toControls();
    void refreshPage();
    void refresh();
    void pickLayerColour(int index);
    QString title() const;

    IniFile &ini_;
    PrintSettings settings_;
    std::unique_ptr<QPrinter> printer_;
    const Board *board_ = nullptr;
    QString layoutFile_, dataFolder_, lastPrinted_;
    bool updating_ = false;

    PrintPreview *preview_;
    QComboBox *printers_;
    std::array<QCheckBox *, PrintLayerCount> layerBoxes_{};
    std::array<QToolButton *, PrintLayerCount> colourButtons_{};
    std::array<QToolButton *, 4> arrangement_{};
    QCheckBox *mirrorSide2_, *blackWhite_, *mirror_, *targets_, *outline_, *scanned_, *invert_, *grid_, *infoLine_;
    QRadioButton *oneToOne_, *freeScale_, *portrait_, *landscape_;
    QSlider *scale_;
    QLabel *percent_;
    QPushButton *optionsButton_;
    TPrintOptionsDlg *options_;
    TKorrekturDlg *calibration_;
    TKachelDlg *tiles_;
};

}  // namespace tracora
