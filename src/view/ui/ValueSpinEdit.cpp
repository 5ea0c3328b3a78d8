/*
 * Implements two numeric entry widgets and the shared state of a wheel drag. ValueSpinEdit keeps
 * the value in mm (mm_) and derives display_ in the shown unit (mm or mil). Min, Max and Step
 * apply to display_. Clicks and drags on the SpinWheel child go through wheelPressed, wheelMoved
 * and wheelReleased. These read the current text, step and clamp it, store it with storeDisplay
 * and emit editChange. Typed text is committed only when the edit box loses focus, and backup()
 * fires once before each change. TMySpinEdit is a simpler field with auto-repeat arrow buttons
 * whose value lives only in its text.
 */
#include "view/ui/ValueSpinEdit.h"

#include "base/NumberFormat.h"

#include "base/Rounding.h"
#include "view/Texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tracora {

namespace {
constexpr double kMmPerMil = 0.0254;  // the one factor, both ways, so unit switches are lossless
constexpr int kWheelWidth = 13;
constexpr int kDragPixels = 8;

// Rounds to four decimals so that repeated fractional steps do not pile up float noise, e.g.
// 1.23456 becomes 1.2346.
double round4(double v) { return roundEven(v * 10000.0) / 10000.0; }
// Snaps v to the nearest multiple of m, e.g. v=1.73 and m=0.5 give 1.5; m of zero or less leaves v
// as is.
double roundToMultiple(double v, double m) { return m > 0 ? roundEven(v / m) * m : v; }

}  // namespace

// A function-local static, so one drag state is shared by every field in the process and is
// created on first use.
SpinDragState &SpinDragState::instance()
{
    static SpinDragState s;
    return s;
}

void SpinDragState::set(bool running, bool coarse)
{
    // Emits only on a real change, so listeners are not woken on every repeated call with the same
    // values.
    if (running == running_ && coarse == coarse_) return;
    running_ = running;
    coarse_ = coarse;
    emit changed(running, coarse);
}

// The ribbed wheel: clicked or dragged up and down.
class SpinWheel : public QWidget {
public:
    explicit SpinWheel(ValueSpinEdit *owner) : QWidget(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("Rad"));
        setFixedWidth(kWheelWidth);
        setCursor(Qt::SizeVerCursor);
        setMouseTracking(true);
        setStatusTip(kWheelHelp.str());
    }
    bool highlighted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The wheel stays lit during a drag even after the pointer has left it, because the
        // owner's dragging_ flag is checked as well.
        const bool lit = highlighted || owner_->dragging_;
        const QColor body = isEnabled() ? (lit ? QColor(120, 160, 220) : QColor(170, 170, 170)) : QColor(200, 200, 200);
        QRect r = rect().adjusted(1, 1, -2, -2);
        p.fillRect(r, body);
        p.setPen(body.darker(160));
        // Draws a rib every 3 pixels inside the body rectangle.
        for (int y = r.top() + 2; y < r.bottom(); y += 3) p.drawLine(r.left() + 1, y, r.right() - 1, y);
        p.drawRect(r);
    }
    void enterEvent(QEnterEvent *) override
    {
        highlighted = true;
        update();
    }
    void leaveEvent(QEvent *) override
    {
        highlighted = false;
        update();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only the left button starts a drag; a right click acts on release alone, in
        // wheelReleased.
        if (e->button() == Qt::LeftButton) owner_->wheelPressed(int(e->position().y()));
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // Moves are tracked only while a drag runs, even though mouse tracking delivers them
        // whenever the pointer is over the wheel.
        if (owner_->dragging_) owner_->wheelMoved(int(e->position().y()), e->modifiers() & Qt::ControlModifier);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        owner_->wheelReleased(e->button(), e->modifiers() & Qt::ControlModifier);
        update();
    }

private:
    ValueSpinEdit *owner_;
};

ValueSpinEdit::ValueSpinEdit(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    inner_ = new QFrame(this);
    inner_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner_->setAutoFillBackground(true);
    auto *innerLayout = new QHBoxLayout(inner_);
    innerLayout->setContentsMargins(1, 1, 1, 1);
    edit_ = new QLineEdit(inner_);
    edit_->setObjectName(QStringLiteral("Edit"));
    edit_->setFrame(false);
    edit_->setMaxLength(7);
    edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    innerLayout->addWidget(edit_);
    wheel_ = new SpinWheel(this);
    unit_ = new QLabel(QStringLiteral("mm"), this);
    unit_->setObjectName(QStringLiteral("Einheit"));
    unit_->setVisible(false);
    unit_->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(inner_, 1);
    layout->addWidget(wheel_);
    layout->addWidget(unit_);
    edit_->installEventFilter(this);
    // backupArmed_ is set on focus-in, so only the first edit of each typing session emits
    // backup().
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (backupArmed_) {
            backupArmed_ = false;
            emit backup();
        }
    });
    setBigFont(false);
    applyColours(false);
    // Forced so the text is written even though the empty edit box and the formatted zero would
    // differ anyway.
    showValue(true);
}

QWidget *ValueSpinEdit::wheel() const { return wheel_; }

void ValueSpinEdit::setNachkommaStellen(int n)
{
    decimals_ = std::clamp(n, 0, 10);
    showValue(true);
}

void ValueSpinEdit::setValue(double mm)
{
    // NaN and infinities are ignored, and the previous value stays.
    if (!std::isfinite(mm)) return;
    const double d = mil_ ? mm / kMmPerMil : mm;
    const double c = std::clamp(d, min_, max_);
    display_ = c;
    // If no clamp happened, the exact mm argument is kept instead of the round trip through mil.
    // Only a clamped value is converted back from the display unit.
    mm_ = c == d ? mm : (mil_ ? c * kMmPerMil : c);
    showValue();
}

void ValueSpinEdit::storeDisplay(double v)
{
    display_ = v;
    mm_ = mil_ ? v * kMmPerMil : v;
    showValue();
}

QString ValueSpinEdit::text() const { return edit_->text(); }

void ValueSpinEdit::setText(const QString &t)
{
    if (edit_->text() != t) edit_->setText(t);
}

// Writes the text only when it differs unless forced, so an unchanged value does not reset the
// edit box.
void ValueSpinEdit::showValue(bool force)
{
    const QString t = QString::number(display_, 'f', decimals_);
    if (force || edit_->text() != t) edit_->setText(t);
}

void ValueSpinEdit::setEditTextColor(const QColor &c)
{
    textColor_ = c;
    applyColours(editing_);
}

void ValueSpinEdit::setEditBKColor(const QColor &c)
{
    bkColor_ = c;
    applyColours(editing_);
}

void ValueSpinEdit::setLook(Look look)
{
    textColor_ = look == Look::Own ? QColor(Qt::yellow) : look == Look::Selection ? QColor(Qt::white) : QColor(192, 192, 192);
    bkColor_ = look == Look::Own ? QColor(Qt::black) : QColor(Qt::red);
    applyColours(editing_);
}

void ValueSpinEdit::applyColours(bool editing)
{
    QPalette pal = edit_->palette();
    QColor bg = bkColor_, fg = textColor_;
    // Disabled overrides everything; while editing, the owner's colours give way to black on
    // white; otherwise the owner's colours show.
    if (!isEnabled()) {
        bg = QColor(Qt::gray);
        fg = QColor(192, 192, 192);
    } else if (editing) {
        bg = Qt::white;
        fg = Qt::black;
    }
    pal.setColor(QPalette::Base, bg);
    pal.setColor(QPalette::Text, fg);
    edit_->setPalette(pal);
    QPalette ip = inner_->palette();
    // The inner frame takes the same background, so the one-pixel margin around the edit box
    // matches it.
    ip.setColor(QPalette::Window, isEnabled() ? bg : QColor(Qt::gray));
    inner_->setPalette(ip);
}

void ValueSpinEdit::changeEvent(QEvent *e)
{
    // Recolours when enabled state flips, because applyColours reads isEnabled().
    if (e->type() == QEvent::EnabledChange) applyColours(editing_);
    QFrame::changeEvent(e);
}

void ValueSpinEdit::setMil(bool on)
{
    if (on == mil_) return;
    if (on) {
        // The mm limits are saved before being converted, so switching back restores them exactly
        // rather than reconverting.
        saved_ = {min_, max_, step_, decimals_};
        decimals_ = 1;
        step_ = 0.1;
        // With max_ 99.9 mm: 99.9*39.37*10 = 39330.63, rounded to 39331, divided by 10 to 3933.1
        // and truncated to 3933 mil.
        max_ = std::trunc(roundEven(max_ * 39.37 * 10) / 10);
        min_ = std::trunc(roundEven(min_ * 39.37 * 10) / 10);
    } else {
        min_ = saved_.min;
        max_ = saved_.max;
        step_ = saved_.step;
        decimals_ = saved_.decimals;
    }
    mil_ = on;
    unit_->setText(on ? QStringLiteral("mil") : QStringLiteral("mm"));
    // The value in mm stays exactly what it was; only its display changes.
    const bool empty = edit_->text().isEmpty();
    display_ = on ? mm_ / kMmPerMil : mm_;
    // Empty text means differing values; it stays empty, and only display_ is updated.
    if (!empty) showValue();
}

void ValueSpinEdit::setMitEinheit(bool on)
{
    withUnit_ = on;
    unit_->setVisible(on);
}

void ValueSpinEdit::setBigFont(bool on)
{
    bigFont_ = on;
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(on ? 9 : 8);
    edit_->setFont(f);
}

bool ValueSpinEdit::isCoarse() const
{
    // No decimals, or one decimal with a max below 100, counts as fine. For example, mm with max
    // 99.9 is fine, while the same field in mil (max 3933) is coarse.
    if (decimals_ == 0) return false;
    if (decimals_ == 1 && max_ < 100) return false;
    if (step_ >= 0.25) return false;
    return true;
}

// An empty or unparsable text falls back to display_, so a field showing differing values steps
// from its stored value.
double ValueSpinEdit::textNumber() const { return ParseDecimal(edit_->text()).value_or(display_); }

void ValueSpinEdit::showStatus(const QString &text)
{
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(wheel_, &tip);
}

void ValueSpinEdit::click(int direction, bool ctrl)
{
    // Every click is its own undo step, unlike a drag, which emits backup() once.
    emit backup();
    double v = textNumber();
    // Coarse clicks move by 5 steps and snap to that grid. With step 0.1, 1.23 clicked up gives
    // 1.73, which snaps to 1.5. Ctrl forces a single step.
    if (isCoarse() && !ctrl) v = roundToMultiple(v + direction * 5 * step_, 5 * step_);
    else v += direction * step_;
    storeDisplay(round4(std::clamp(v, min_, max_)));
    emit editChange();
}

void ValueSpinEdit::wheelPressed(int y)
{
    emit radMouseDown();
    dragging_ = true;
    dragStepped_ = false;
    lastY_ = y;
    // Publishes whether this drag is coarse, so window-wide readers such as the key help can show
    // the right step size.
    SpinDragState::instance().set(true, isCoarse());
    showStatus(kWheelDragHelp.str());
    wheel_->update();
}

void ValueSpinEdit::wheelMoved(int y, bool ctrl)
{
    // Screen y grows downward, so dragging up gives a positive d and raises the value.
    const int d = lastY_ - y;
    // Movements under 8 pixels are accumulated until they reach the threshold, because lastY_ is
    // not updated here.
    if (std::abs(d) < kDragPixels) return;
    if (!dragStepped_) {
        dragStepped_ = true;
        emit backup();
    }
    // lastY_ jumps to the current y, so the remainder is dropped. A 20-pixel move counts as 2
    // units and the spare 4 pixels are lost.
    lastY_ = y;
    const int n = d / kDragPixels;  // toward zero
    // Speed grows quadratically: n=1 gives k=1, n=2 gives 4, n=3 gives 9, and the sign is kept.
    const int k = std::abs(n) < 2 ? n : n * std::abs(n);
    double v = textNumber();
    // Coarse drags use 10 steps per unit and snap to that grid.
    if (isCoarse() && !ctrl) v = roundToMultiple(v + 10 * k * step_, 10 * step_);
    else v += k * step_;
    storeDisplay(round4(std::clamp(v, min_, max_)));
    emit editChange();
}

void ValueSpinEdit::wheelReleased(Qt::MouseButton b, bool ctrl)
{
    // A right release without a running drag steps down once.
    if (b == Qt::RightButton && !dragging_) {
        click(-1, ctrl);
        return;
    }
    if (b != Qt::LeftButton || !dragging_) return;
    // A left press and release with no drag step counts as a single click up.
    if (!dragStepped_) click(+1, ctrl);
    dragging_ = false;
    SpinDragState::instance().set(false, false);
    showStatus(kWheelHelp.str());
    emit radMouseUp();
}

void ValueSpinEdit::commitTyping()
{
    const QString t = edit_->text();
    // Blank text keeps the differing-values state; the stored value is untouched.
    if (t.trimmed().isEmpty()) return;  // still "no value": nothing was entered
    const auto v = ParseDecimal(t);
    if (!v) {
        showValue(true);  // text that is no number keeps the value that was there
        return;
    }
    const double before = display_;
    // Typed values are clamped and stored. showValue(true) then rewrites the text in the
    // configured number of decimals, e.g. "3" becomes "3.0".
    storeDisplay(std::clamp(*v, min_, max_));
    showValue(true);
    // Leaving the box without a new value is no change (and records no undo step).
    if (display_ != before) emit editChange();
}

bool ValueSpinEdit::eventFilter(QObject *o, QEvent *e)
{
    if (o == edit_) {
        switch (e->type()) {
        case QEvent::FocusIn: {
            editing_ = true;
            backupArmed_ = true;
            applyColours(true);
            // Select-all is deferred to the event loop so that it runs after the line edit has
            // handled the mouse press that gave it focus, which would otherwise place the cursor.
            if (static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, edit_, &QLineEdit::selectAll);
            emit editEnter();
            break;
        }
        case QEvent::KeyPress: {
            // ENTER belongs to the box (a dialog's default button does not see it): it
            // leaves the box, and nothing in the window keeps the focus.
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
            // Moving focus away triggers the FocusOut branch below, which commits the text.
            // Returning true keeps Enter from reaching anything else.
            if (QWidget *w = window()) w->setFocus();
            edit_->clearFocus();
            return true;
        }
        case QEvent::FocusOut:
            // Guards against a focus-out that arrives without a matching focus-in, so commit and
            // editExit run once per session.
            if (!editing_) break;
            editing_ = false;
            backupArmed_ = false;
            applyColours(false);
            commitTyping();
            emit editExit();
            break;
        default: break;
        }
    }
    return QFrame::eventFilter(o, e);
}

TMySpinEdit::TMySpinEdit(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit"));
    auto *buttons = new QWidget(this);
    auto *col = new QVBoxLayout(buttons);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto makeButton = [&](Qt::ArrowType a, const char *name, int dir) {
        auto *b = new QToolButton(buttons);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(a);
        b->setFixedSize(15, 10);
        b->setAutoRepeat(true);
        // Auto-repeat makes a held button step repeatedly through clicked.
        connect(b, &QToolButton::clicked, this, [this, dir] { stepBy(dir); });
        col->addWidget(b);
    };
    makeButton(Qt::UpArrow, "Up", +1);
    makeButton(Qt::DownArrow, "Down", -1);
    layout->addWidget(edit_, 1);
    layout->addWidget(buttons);
    edit_->installEventFilter(this);
    setValue(0);
}

void TMySpinEdit::setNachkommaStellen(int n)
{
    decimals_ = std::clamp(n, 0, 10);
    // Reformats the current text to the new decimals; this emits valueChanged too.
    setValue(value());
}

// Unparsable text reads as 0.
double TMySpinEdit::value() const { return ParseDecimal(edit_->text()).value_or(0.0); }

// Equal min and max mean no limits. The defaults are both 0, so a fresh field is unbounded.
double TMySpinEdit::clamp(double v) const { return min_ == max_ ? v : std::clamp(v, min_, max_); }

void TMySpinEdit::setValue(double v)
{
    if (!std::isfinite(v)) return;
    v = clamp(v);
    edit_->setText(QString::number(v, 'f', decimals_));
    emit valueChanged(v);
}

bool TMySpinEdit::isReadOnly() const { return edit_->isReadOnly(); }
void TMySpinEdit::setReadOnly(bool on) { edit_->setReadOnly(on); }

void TMySpinEdit::stepBy(int direction)
{
    // A read-only field beeps instead of stepping.
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    setValue(value() + direction * increment_);
}

bool TMySpinEdit::eventFilter(QObject *o, QEvent *e)
{
    if (o != edit_) return QFrame::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            stepBy(k->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
        const QString t = k->text();
        // Only printable single characters are filtered; control keys, Backspace and Delete reach
        // the line edit unchanged.
        if (t.size() == 1 && !t[0].isNull() && t[0].unicode() >= 32 && t[0] != QChar(127)) {
            static const QString allowed = QStringLiteral("+,-.0123456789");
            if (!allowed.contains(t[0])) {
                QApplication::beep();
                return true;
            }
            // A typed comma is inserted as a point, so either decimal mark gives the same text.
            if (t[0] == QLatin1Char(',')) {
                if (!isReadOnly()) edit_->insert(QStringLiteral("."));
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut) {
        const double v = value();
        // On leaving, text out of range is clamped and rewritten. An in-range value is left as
        // typed and emits nothing.
        if (clamp(v) != v) setValue(v);
    }
    return QFrame::eventFilter(o, e);
}

}  // namespace tracora
