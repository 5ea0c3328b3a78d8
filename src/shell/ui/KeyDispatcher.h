#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace tracora {

class BoardView;
class EditActions;
class GridMenu;

// The keyboard of the main window: it sees every key before the focused control does.
// ENTER gives the drawing area the focus; every other key acts only while the drawing area
// has it (or nothing that takes typing does) and ALT is not held, as the key table of
// `DecideKey` says: digits, SPACE, arrows, DELETE, the function keys, ESC and the mode
// letters. Keys it does not take reach the focused control untouched. The CTRL and SHIFT
// labels of the key help follow the keys held, and go back to released when the
// application loses the keyboard (the release never comes then).
class KeyDispatcher : public QObject {
    Q_OBJECT
public:
    struct PhotoView {
        std::function<bool()> shown;
        std::function<void()> turnOver;
    };
    KeyDispatcher(QWidget &window, BoardView &view, EditActions &edit, GridMenu &grid, PhotoView photo);
    ~KeyDispatcher() override;

    // Whether the drawing area (or no control that takes typing) has the focus.
    bool drawingAreaFocused() const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool key(QEvent *e);
    void showModifiers(bool shift, bool ctrl);

    QWidget &window_;
    BoardView &view_;
    EditActions &edit_;
    GridMenu &grid_;
    PhotoView photo_;
    bool shift_ = false, ctrl_ = false;
};

}  // namespace tracora
