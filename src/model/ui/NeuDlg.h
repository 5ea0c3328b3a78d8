#pragma once
#include "model/BoardList.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace tracora {

// The new-board dialog: an empty work area, a rectangular or a round board outline.
class TNeuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNeuDlg(bool unitMil, QWidget *parent = nullptr);

    NewBoardInput input() const;
    QString boardName() const;
    void setPage(NewBoardPage page);
    NewBoardPage page() const { return page_; }
    // Shows the "too big" message; replaceable so tests can count it.
    std::function<void(const QString &)> showMessage;

public slots:
    void accept() override;

private:
    QDoubleSpinBox *lengthField(const char *name, double minMm, double maxMm, double valueMm);
    double mmOf(const QDoubleSpinBox *box) const;
    void updateLabels();
    void keyPressEvent(QKeyEvent *e) override;

    bool mil_;
    NewBoardPage page_ = NewBoardPage::Rectangular;
    QLineEdit *name_;
    QToolButton *pageButtons_[3];
    QStackedWidget *pages_;
    QDoubleSpinBox *emptyW_, *emptyH_, *rectW_, *rectH_, *rectM_, *roundD_, *roundM_;
    QLabel *emptyArea_, *rectArea_, *roundArea_;
};

}  // namespace tracora
