#pragma once
#include "model/Board.h"

#include <QDialog>
#include <QIcon>

class QLineEdit;
class QPlainTextEdit;

namespace tracora {

// The project information: title, author and company (100 characters each) and a comment
// (1900). Only OK takes the texts; the closing box discards what was typed.
// The glyph of TB_Info.
QIcon IconProjectInfo();

class TProjektInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProjektInfoDlg(QWidget *parent = nullptr);

    void setInfo(const ProjectInfo &info);
    ProjectInfo info() const;

private:
    QLineEdit *title_, *author_, *company_;
    QPlainTextEdit *comment_;
};

}  // namespace tracora
