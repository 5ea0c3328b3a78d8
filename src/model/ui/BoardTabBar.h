#pragma once
#include <QTabBar>

namespace tracora {

// The board tabs below the drawing area. A tab is dragged onto another to move its board;
// while dragging, the tab under the pointer shows where the board would land.
class BoardTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit BoardTabBar(QWidget *parent = nullptr);

    // Captions are the board name followed by one blank.
    void setBoardNames(const QStringList &names, int current);
    QString boardName(int index) const;

signals:
    void moveRequested(int from, int to);
    void contextMenuRequestedAt(int index, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void showMarker(int target);
    void clearMarker();

    QStringList names_;
    int dragFrom_ = -1;
    QPoint pressPos_;
    bool dragging_ = false;
    int markerAt_ = -1;
};

}  // namespace tracora
