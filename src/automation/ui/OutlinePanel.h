#pragma once
#include <QFrame>

class QToolButton;

namespace tracora {

// P_Umriss: shown while isolation outlines are on the board. "Delete outlines"
// (SB_UmrisseEntfernen) asks to hide the panel and free the outlines; SB_UmrissHaarlinie
// switches between drawing them in the cutter's width and as hairlines, its picture following.
class OutlinePanel : public QFrame {
    Q_OBJECT
public:
    explicit OutlinePanel(QWidget *parent = nullptr);
    bool hairline() const;
    void setHairline(bool on);
    QToolButton *removeButton() const { return remove_; }
    QToolButton *hairlineButton() const { return hairline_; }

signals:
    void removeRequested();
    void hairlineChanged(bool on);

private:
    void drawHairlineIcon();
    QToolButton *remove_ = nullptr;
    QToolButton *hairline_ = nullptr;
};

}  // namespace tracora
