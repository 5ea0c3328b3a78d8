#pragma once
#include "base/ui/WindowPrompts.h"
#include "exchange/GerberImportJob.h"
#include "view/ColorTable.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace tracora {

class ImportPreview;

// "Gerber-Import": seven Gerber files, one drill file with its number format, where the
// result goes, and a preview of everything chosen. Import... validates the choice and closes
// with Accepted; the caller runs the import with job().
class TGerberImport_Dlg : public QDialog {
    Q_OBJECT
public:
    TGerberImport_Dlg(const MessageFn &message, QWidget *parent = nullptr);

    // Layer colours for the squares and the preview.
    void prepare(const ColorTable &colours, bool boardHasObjects);

    // Sets a slot's file (empty clears it) and reads it into that slot's preview.
    void setSlotFile(int slot, const QString &path);
    // Sets the drill file; `detect` sets unit and number format from the file first.
    void setDrillFile(const QString &path, bool detect);
    QString slotFile(int slot) const;

    GerberImportJob job() const;
    bool newBoard() const;
    DrillFormat drillFormat() const;
    void setDrillFormat(const DrillFormat &f);

    // The text under the preview ("Size: 30.0 x 20.0 mm") and the objects it shows.
    QString sizeText() const;
    size_t previewObjects() const;

    // Checks the chosen files, asking where a file does not look like what it should be;
    // false keeps the dialog open.
    bool validate();

    // Detection as the "Auto..." buttons do it (the format one says when it cannot decide).
    void detectUnit();
    void detectFormat(bool quiet);

private:
    void browse(int slot);  // slot kImportSlots: the drill file
    void drillFormatChanged();
    void updateDigitFields();
    void refreshPreview();
    void togglePreviewSize();
    QLineEdit *field(int slot) const;

    const MessageFn &message_;
    std::array<QLineEdit *, kImportSlots + 1> fields_{};
    std::array<QLabel *, kImportSlots> squares_{};
    std::array<ImportList, kImportSlots> previews_;
    ImportList drillPreview_;
    ColorTable colours_;
    QRadioButton *inch_ = nullptr, *mm_ = nullptr, *newBoard_ = nullptr, *currentBoard_ = nullptr;
    QSpinBox *intDigits_ = nullptr, *decDigits_ = nullptr;
    QComboBox *zeros_ = nullptr;
    QLabel *sample_ = nullptr, *size_ = nullptr;
    QCheckBox *vias_ = nullptr, *optimise_ = nullptr;
    QWidget *controls_ = nullptr;
    ImportPreview *preview_ = nullptr;
    bool previewLarge_ = false;
    bool quiet_ = false;  // while several fields change at once
};

}  // namespace tracora
