#pragma once
#include "base/IniFile.h"
#include "model/Board.h"
#include "output/Excellon.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>

class QCheckBox;
class QRadioButton;

namespace tracora {

// The options of the drill export ("Excellon export").
class TLochDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLochDlg(QWidget *parent = nullptr);

    ExcellonOptions options() const;
    void setOptions(const ExcellonOptions &o);
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;
    // The save dialog's last filter (1 ".drl", 2 ".xln"), kept with the dialog's settings.
    int fileExtension() const { return fileExtension_; }
    void setFileExtension(int index) { fileExtension_ = index; }

    // Message boxes and the save dialog go through these, so tests can answer them.
    using MessageFn = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &title,
                                                                const QString &text, QMessageBox::StandardButtons)>;
    MessageFn message;
    // Returns the chosen path or an empty string; filterIndex is 1 (.drl) or 2 (.xln), in and out.
    std::function<QString(const QString &suggestedPath, const QStringList &filters, int &filterIndex)> askSaveFileName;
    // Shows the dialog; replaceable by tests. True on OK.
    std::function<bool()> execDialog;

    // The menu command: silkscreen check, this dialog, the file name, the file.
    // folder is the starting folder and receives the folder written to. Returns the path
    // written or an empty string.
    QString runCommand(const Project &project, const QString &layoutPath, QString &folder, bool useOrigin);

private:
    QCheckBox *bohrungen_, *vias_, *sortieren_, *leadingZero_, *mitKomma_, *m71_, *noG90_, *noComments_;
    QRadioButton *best_, *kupfer_, *kupferHpgl_, *mm32_, *mm33_, *zoll_;
    int fileExtension_ = 0;
};

// Qt file-dialog filters from a "text|pattern|text|pattern" list.
QStringList FileDialogFilters(const QString &pipeList);

}  // namespace tracora
