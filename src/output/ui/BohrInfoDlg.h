#pragma once
#include "model/Board.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>

class QCheckBox;
class QPlainTextEdit;

namespace tracora {

// The drill list ("Drillings"): holes per diameter, with a copy to the clipboard.
class TBohrInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBohrInfoDlg(QWidget *parent = nullptr);

    // Lists the holes of a board (not owned; it must outlive the dialog's use).
    void setBoard(const Board *board, bool unitMil);
    QString text() const;
    void copyToClipboard();

    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &, const QString &,
                                              QMessageBox::StandardButtons)>
        message;

private:
    void rebuild();

    const Board *board_ = nullptr;
    bool mil_ = false;
    QCheckBox *bohrungen_, *vias_;
    QPlainTextEdit *memo_;
};

}  // namespace tracora
