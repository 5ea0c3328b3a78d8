#pragma once
#include <QColor>
#include <QFrame>

class QLabel;
class QLineEdit;

namespace tracora {

// Window-wide state of a running wheel drag: the status bar and the key help read it.
class SpinDragState : public QObject {
    Q_OBJECT
public:
    static SpinDragState &instance();
    bool running() const { return running_; }
    bool coarse() const { return coarse_; }
    void set(bool running, bool coarse);
signals:
    void changed(bool running, bool coarse);

private:
    bool running_ = false, coarse_ = false;
};

class SpinWheel;

// The length entry field: an edit box with a ribbed wheel that is clicked or dragged, in
// mm or mil. Min, Max and Step are in the displayed unit; Value is always read and
// written in mm. backup() is emitted once before each change (typing session, drag,
// click) so that the owner can record an undo step.
class ValueSpinEdit : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double Min READ min WRITE setMin)
    Q_PROPERTY(double Max READ max WRITE setMax)
    Q_PROPERTY(double Step READ step WRITE setStep)
    Q_PROPERTY(double Value READ value WRITE setValue)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int NachkommaStellen READ nachkommaStellen WRITE setNachkommaStellen)
    Q_PROPERTY(QColor EditTextColor READ editTextColor WRITE setEditTextColor)
    Q_PROPERTY(QColor EditBKColor READ editBKColor WRITE setEditBKColor)
    Q_PROPERTY(bool MIL READ mil WRITE setMil)
    Q_PROPERTY(bool MitEinheit READ mitEinheit WRITE setMitEinheit)
    Q_PROPERTY(bool BigFont READ bigFont WRITE setBigFont)
public:
    explicit ValueSpinEdit(QWidget *parent = nullptr);

    double min() const { return min_; }
    void setMin(double v) { min_ = v; }
    double max() const { return max_; }
    void setMax(double v) { max_ = v; }
    double step() const { return step_; }
    void setStep(double v) { step_ = v; }
    int nachkommaStellen() const { return decimals_; }
    void setNachkommaStellen(int n);

    // In mm. Reading never re-parses the text: typed text takes effect when the box is left.
    double value() const { return mm_; }
    void setValue(double mm);
    // The number as shown, in the display unit.
    double displayValue() const { return display_; }
    QString text() const;
    // Empty text = no value shown (differing values); the stored value stays.
    void setText(const QString &t);

    QColor editTextColor() const { return textColor_; }
    void setEditTextColor(const QColor &c);
    QColor editBKColor() const { return bkColor_; }
    void setEditBKColor(const QColor &c);
    // The owner's colours for what the field shows: its own value (yellow on black), the one
    // value of the selected objects (white on red), or differing values (silver on red).
    enum class Look { Own, Selection, Differing };
    void setLook(Look look);
    bool mil() const { return mil_; }
    void setMil(bool on);
    bool mitEinheit() const { return withUnit_; }
    void setMitEinheit(bool on);
    bool bigFont() const { return bigFont_; }
    void setBigFont(bool on);

    // The edit box has the focus: the user may be typing, and the owner leaves the text alone.
    bool isEditing() const { return editing_; }
    // Clicks and drags move by 5 or 10 steps unless the field is fine-grained.
    bool isCoarse() const;
    QLineEdit *edit() const { return edit_; }
    QWidget *wheel() const;

signals:
    void editChange();
    void editEnter();
    void editExit();
    void backup();
    void radMouseDown();
    void radMouseUp();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    friend class SpinWheel;
    void wheelPressed(int y);
    void wheelMoved(int y, bool ctrl);
    void wheelReleased(Qt::MouseButton b, bool ctrl);
    void click(int direction, bool ctrl);
    double textNumber() const;  // the number in the text, or the stored value
    void storeDisplay(double v);
    void showValue(bool force = false);
    void commitTyping();
    void applyColours(bool editing);
    void layoutParts();
    void showStatus(const QString &text);

    QFrame *inner_ = nullptr;
    QLineEdit *edit_ = nullptr;
    SpinWheel *wheel_ = nullptr;
    QLabel *unit_ = nullptr;
    double min_ = 0, max_ = 99.9, step_ = 0.1;
    int decimals_ = 1;
    double display_ = 0;  // in the display unit
    double mm_ = 0;       // the value itself; display_ is derived from it
    QColor textColor_{Qt::yellow}, bkColor_{Qt::black};
    bool mil_ = false, withUnit_ = false, bigFont_ = false;
    struct MmLimits {
        double min, max, step;
        int decimals;
    } saved_{};
    bool backupArmed_ = false;
    bool editing_ = false;
    bool dragging_ = false, dragStepped_ = false;
    int lastY_ = 0;
};

// A plain numeric field with up and down buttons (character height of the text dialog).
class TMySpinEdit : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double Increment READ increment WRITE setIncrement)
    Q_PROPERTY(double Value READ value WRITE setValue)
    Q_PROPERTY(int NachkommaStellen READ nachkommaStellen WRITE setNachkommaStellen)
public:
    explicit TMySpinEdit(QWidget *parent = nullptr);
    double minValue() const { return min_; }
    void setMinValue(double v) { min_ = v; }
    double maxValue() const { return max_; }
    void setMaxValue(double v) { max_ = v; }
    double increment() const { return increment_; }
    void setIncrement(double v) { increment_ = v; }
    int nachkommaStellen() const { return decimals_; }
    void setNachkommaStellen(int n);
    double value() const;
    void setValue(double v);
    bool isReadOnly() const;
    void setReadOnly(bool on);
    QLineEdit *edit() const { return edit_; }

signals:
    void valueChanged(double v);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void stepBy(int direction);
    double clamp(double v) const;

    QLineEdit *edit_ = nullptr;
    double min_ = 0, max_ = 0, increment_ = 0.1;
    int decimals_ = 0;
};

}  // namespace tracora
