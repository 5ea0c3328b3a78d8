/*
 * Builds the autorouter side panel and acts as the router's observer while a search runs. The
 * length fields and the grid checkbox write into current_, which holds board units, and every
 * change recomputes the routing-grid label through refreshPitch; setMainGrid and setMil also
 * recompute it. started() installs an application-wide event filter and enables Cancel. step() and
 * cancelRequested() report progress and run the event loop so the window repaints and Cancel still
 * works. finished() removes the filter and clears the shown search rectangle; readSettings and
 * writeSettings go through setSettings and settings, so stored values are board units.
 */
#include "automation/ui/AutoRouterPanel.h"

#include "view/ui/ValueSpinEdit.h"

#include "automation/Texts.h"
#include "base/IniFile.h"
#include "base/Rounding.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tracora {

namespace {

const QString kSection = QStringLiteral("AutoRouter");

// Parents the caption label to the panel, so the layout and Qt's parent ownership delete it
// together with the panel.
QLabel *caption(const Text3 &t, QWidget *parent) { return new QLabel(t.str(), parent); }

}  // namespace

TAutoRouter::TAutoRouter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TAutoRouter"));
    setWindowTitle(kRouterCaption.str());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 6, 2, 2);
    v->setSpacing(2);
    auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(kRouterCaption.str()), this);
    v->addWidget(title);
    // Adds one caption and one length field to the column and wires the field. It is called once
    // for the width and once for the distance, and the returned pointer is what later tells the
    // two apart.
    const auto field = [this, v](const Text3 &t, const char *name) {
        v->addWidget(caption(t, this));
        // The program's length field: mm or mil, "," or "." as the decimal point.
        auto *f = new ValueSpinEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setNachkommaStellen(2);
        // Two decimals, 0.05 to 9.99 in steps of 0.05, so neither width nor distance can be
        // entered as zero or negative.
        f->setMin(0.05);
        f->setMax(9.99);
        f->setStep(0.05);
        v->addWidget(f);
        connect(f, &ValueSpinEdit::editChange, this, [this, f] {
            (f == width_ ? current_.width : current_.distance) = roundToInt(f->value() * 10000.0);
            refreshPitch();
        });
        return f;
    };
    width_ = field(kRouterWidth, "SE_AutoWidth");
    distance_ = field(kRouterDistance, "SE_AutoAbstand");
    raster_ = new QCheckBox(kRouterOrient.str(), this);
    raster_->setObjectName(QStringLiteral("CB_Raster"));
    v->addWidget(raster_);
    // clicked, unlike toggled, fires only on user clicks, so setChecked in setSettings does not
    // write back into current_.
    connect(raster_, &QCheckBox::clicked, this, [this](bool on) {
        current_.orientOnGrid = on;
        refreshPitch();
    });
    v->addWidget(caption(kRouterGrid, this));
    pitchLabel_ = new QLabel(this);
    pitchLabel_->setObjectName(QStringLiteral("L_Raster"));
    v->addWidget(pitchLabel_);
    v->addWidget(caption(kRouterStatus, this));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Progress1"));
    v->addWidget(status_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(8);
    v->addWidget(progress_);
    cancel_ = new QPushButton(kRouterCancel.str(), this);
    cancel_->setObjectName(QStringLiteral("B_Cancel"));
    cancel_->setEnabled(false);
    // Only sets a flag. The running search sees it through step() or cancelRequested(), which run
    // the event loop so that this click can be delivered.
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel_requested_ = true; });
    v->addWidget(cancel_);
    // Starts from default settings so that the fields, the checkbox and the pitch label agree
    // before readSettings is called.
    setSettings({});
    setStatus(kRouteReady.str());
}

TAutoRouter::~TAutoRouter()
{
    // The filter is installed on the application only while a search runs, so a panel destroyed
    // during a search must remove it itself.
    if (running_) qApp->removeEventFilter(this);
    // A field that loses the focus while the panel goes commits its text: not to us any more.
    for (ValueSpinEdit *f : {width_, distance_}) f->disconnect(this);
}

void TAutoRouter::readSettings(const IniFile &ini)
{
    // Any key missing from the file falls back to the default-constructed setting.
    const AutoRouteSettings d;
    AutoRouteSettings s;
    s.width = ini.readInteger(kSection, QStringLiteral("Width"), d.width);
    s.distance = ini.readInteger(kSection, QStringLiteral("Abstand"), d.distance);
    s.orientOnGrid = ini.readBool(kSection, QStringLiteral("Raster"), d.orientOnGrid);
    setSettings(s);
}

void TAutoRouter::writeSettings(IniFile &ini) const
{
    const AutoRouteSettings s = settings();
    ini.writeInteger(kSection, QStringLiteral("Width"), s.width);
    ini.writeInteger(kSection, QStringLiteral("Abstand"), s.distance);
    ini.writeBool(kSection, QStringLiteral("Raster"), s.orientOnGrid);
}

AutoRouteSettings TAutoRouter::settings() const { return current_; }

void TAutoRouter::setSettings(const AutoRouteSettings &s)
{
    current_ = s;
    // Converts board units to the shown value, so 2500 becomes 0.25.
    width_->setValue(s.width / 10000.0);
    distance_->setValue(s.distance / 10000.0);
    raster_->setChecked(s.orientOnGrid);
    refreshPitch();
}

void TAutoRouter::setMainGrid(double units)
{
    mainGrid_ = units;
    refreshPitch();
}

void TAutoRouter::setMil(bool mil)
{
    // Does nothing when the unit is unchanged.
    if (mil == mil_) return;
    mil_ = mil;
    // The same lengths, 0.05 … 9.99 mm, in the unit shown; a switch keeps the exact values.
    for (ValueSpinEdit *f : {width_, distance_}) f->setMil(mil);
    // Refreshes both fields and the pitch label in the new unit from current_.
    setSettings(current_);
}

// The pitch depends on width, distance, grid orientation and the main grid, so every setter of
// those ends here; mil_ only changes how the text is formatted.
void TAutoRouter::refreshPitch() { pitchLabel_->setText(RoutingPitchText(RoutingPitch(settings(), mainGrid_), mil_)); }

void TAutoRouter::setStatus(const QString &text) { status_->setText(u' ' + text); }

QString TAutoRouter::status() const { return status_->text(); }

void TAutoRouter::started()
{
    // Clears the cancel flag so that a Cancel or Escape from an earlier search cannot stop this
    // one.
    running_ = true;
    cancel_requested_ = false;
    cancel_->setEnabled(true);
    progress_->setValue(0);
    qApp->installEventFilter(this);
}

void TAutoRouter::finished()
{
    running_ = false;
    qApp->removeEventFilter(this);
    cancel_->setEnabled(false);
    progress_->setValue(0);
    // Hides the search area in the view; otherwise the last step's rectangle would stay drawn.
    emit searchRectChanged(QRectF());
}

void TAutoRouter::pump()
{
    // Records when events were last processed so that cancelRequested can limit how often it
    // pumps. Socket notifiers are left out of this processing.
    lastPump_ = QDateTime::currentMSecsSinceEpoch();
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

bool TAutoRouter::step(int percent, const DRect &r)
{
    setStatus(QString::number(percent) + u'%');
    progress_->setValue(percent);
    // normalized() swaps edges where left > right or top > bottom, so a rectangle given with its
    // corners in either order still has a positive size.
    emit searchRectChanged(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized());
    pump();
    // True means go on; it becomes false once Cancel or Escape has been seen, including during
    // this pump.
    return !cancel_requested_;
}

bool TAutoRouter::cancelRequested()
{
    // Pumps at most about once every 50 ms between steps. After a pump at 980 ms, a call at 1000
    // ms only returns the flag, while a call at 1030 ms pumps again.
    if (QDateTime::currentMSecsSinceEpoch() - lastPump_ >= 50) pump();
    return cancel_requested_;
}

// While a search runs, Escape anywhere stops it (and goes no further, so the mode stays), and
// input other than to this panel's Cancel button is held back: no tool may act meanwhile.
bool TAutoRouter::eventFilter(QObject *watched, QEvent *e)
{
    // Returning false lets Qt deliver the event as usual.
    if (!running_) return false;
    switch (e->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) cancel_requested_ = true;
        // Every key press is swallowed during a search; Escape is swallowed too, after it has set
        // the flag.
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Mouse and wheel input is swallowed unless it is addressed to the Cancel button itself,
        // which keeps that button clickable.
        return watched != cancel_;
    default: return false;
    }
}

}  // namespace tracora
