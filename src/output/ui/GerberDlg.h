#pragma once
#include "base/IniFile.h"
#include "model/Board.h"
#include "output/GerberJob.h"

#include <QColor>
#include <QDialog>
#include <QMessageBox>
#include <array>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tracora {

class TGerberDateinamenDlg;

// The Gerber export dialog: outputs, options, output folder and the report of the runs.
class TGerberDlg : public QDialog {
    Q_OBJECT
public:
    // The settings file is not owned; it must outlive the dialog.
    TGerberDlg(IniFile &ini, bool unitMil, QWidget *parent = nullptr);

    // What showing the dialog does: availability from the active board, folder, stem,
    // file names, layer colours (indexed by LayerId - 1). The project is not owned.
    void prepare(const Project *project, const QString &layoutPath, const QString &folder,
                 const std::array<QColor, 7> &layerColours = {});
    GerberOptions options() const;
    void refresh();
    // "Create Gerber files...": writes the checked outputs; returns the number written.
    int runExport(bool useOrigin);
    QString folder() const;
    // The unit of the offset fields follows the program's unit.
    void setMil(bool mil);
    // The folder of the last export run since prepare(); empty when nothing was exported.
    QString exportedFolder() const { return exportedFolder_; }

    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;
    TGerberDateinamenDlg *namesDialog() const { return names_; }

    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &, const QString &,
                                              QMessageBox::StandardButtons)>
        message;
    std::function<QString(const QString &start)> chooseFolder;
    bool useOrigin = true;  // "CAM_Nullpunkt", set by the main window

private:
    QCheckBox *check(const char *name, const QString &text, bool on);
    QDoubleSpinBox *offsetField(const char *name);
    void showUnit(QDoubleSpinBox *f) const;
    void setOffset(QDoubleSpinBox *f, int hundredths);
    int offsetOf(const QDoubleSpinBox *f) const;

    IniFile &ini_;
    bool mil_;
    QString exportedFolder_;
    const Project *project_ = nullptr;
    std::array<QCheckBox *, kGerberJobCount> jobs_{};
    std::array<QLabel *, kGerberJobCount> colours_{};
    std::array<QLineEdit *, kGerberJobCount> nameFields_{};
    QLabel *dir_;
    QLineEdit *prefix_;
    QCheckBox *mirror_, *frame_, *punch_, *centrePunch_, *lsPads_, *lsSmd_, *lsOthers_, *lsInverted_, *smdInverted_;
    QDoubleSpinBox *seLsPads_, *seLsSmd_, *seLsOthers_, *seSmd_;
    QPlainTextEdit *memo_;
    QPushButton *ok_;
    TGerberDateinamenDlg *names_;
};

}  // namespace tracora
