#pragma once
#include "base/IniFile.h"
#include "base/ui/WindowPrompts.h"
#include "output/ImageExport.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QSlider;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace tracora {

// The picture export dialog: resolution step (100 to 1200 dpi), colour or black and white,
// with the board size, the picture's pixels and the memory it takes. OK on a picture above
// 25000 kB asks first; Cancel there keeps the dialog open.
class TExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExportDlg(QWidget *parent = nullptr);

    // Caption and help topic by kind (bitmap 41, PNG 42, JPEG 43).
    void setKind(ImageKind kind);
    ImageKind kind() const { return kind_; }
    void setBoardSize(int32_t width, int32_t height);

    int step() const;
    void setStep(int step);
    bool colour() const;
    void setColour(bool on);
    ExportSize size() const { return ComputeExportSize(width_, height_, step(), colour()); }

    // "ExportBitmapDPI" and "ExportBitmapFarbe" of "Optionen".
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

    MessageFn message;

    void accept() override;

private:
    void refresh();

    ImageKind kind_ = ImageKind::Bitmap;
    int32_t width_ = 1600000, height_ = 1000000;
    QSlider *trackBar_;
    QLabel *original_, *dpi_, *pixel_, *speicher_;
    QRadioButton *sw_, *farbe_;
    QToolButton *help_;
};

}  // namespace tracora
