#pragma once
#include "base/IniFile.h"
#include "output/GerberJob.h"

#include <QDialog>
#include <QMessageBox>
#include <array>
#include <functional>

class QLineEdit;

namespace tracora {

// Edits the file-name suffixes of the eleven Gerber outputs ("Gerber-File extensions").
class TGerberDateinamenDlg : public QDialog {
    Q_OBJECT
public:
    // The settings file is not owned; suffixes are read from it now and written on OK.
    explicit TGerberDateinamenDlg(IniFile &ini, QWidget *parent = nullptr);

    const std::array<QString, kGerberJobCount> &suffixes() const { return suffixes_; }
    void resetToDefaults();  // asks first

    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &, const QString &,
                                              QMessageBox::StandardButtons)>
        message;

public slots:
    void accept() override;
    void reject() override;

private:
    void load();

    IniFile &ini_;
    std::array<QString, kGerberJobCount> suffixes_;
    std::array<QLineEdit *, kGerberJobCount> edits_{};
};

}  // namespace tracora
