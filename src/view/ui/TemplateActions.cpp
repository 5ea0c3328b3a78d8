/*
 * Manages template pictures for the two board sides. TemplateActions keeps the decoded images,
 * while the settings (file, shown, dpi, offsets, colour) live in the active board's record. It
 * passes the active side's picture to the BoardRenderer in pushToView, combined with the held hide
 * and exclusive buttons. TVorlageDlg edits that record through TemplateActions and calls
 * sideChanged after each edit. It reloads all its controls on templatesChanged, which loadPicture,
 * removeTemplate and boardActivated emit. updateTemplateButtons shows the status panel only while
 * the active layer's side has a picture, and it ends with pushToView.
 */
#include "view/ui/TemplateActions.h"

#include "base/ui/ActionHelpers.h"
#include "base/ui/HelpButton.h"
#include "view/ColorTable.h"
#include "view/Texts.h"
#include "view/ui/BoardRenderer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tracora {

namespace {

constexpr int kHelpTopic = 33;
// The smallest status panel width; updateTemplateButtons widens it when the translated captions
// need more.
constexpr int kPanelWidth = 92;

QIcon templateIcon()
{
    // The icon is drawn in code, and the menu action and the speed button share the same QIcon.
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(250, 250, 240));
        p.drawRect(QRectF(3.5, 4.5, 17, 15));
        p.setPen(QPen(QColor(0, 160, 0), 2));
        p.drawLine(QPointF(6, 16), QPointF(11, 9));
        p.drawLine(QPointF(11, 9), QPointF(18, 14));
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(QPointF(16, 8), 1.5, 1.5);
    });
}

QLabel *label(const QString &text, QWidget *parent, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

// With keyboard tracking off, valueChanged fires only when an entry is committed, so changed never
// writes half-typed numbers into the record.
QSpinBox *spin(const char *name, int lo, int hi, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setKeyboardTracking(false);
    return s;
}

void paintSquare(QPushButton *b, uint32_t colour)
{
    // The colour square is shown through a style sheet, because a button's palette background is
    // not reliably painted by every style.
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(toQColor(colour).name()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TVorlageDlg::TVorlageDlg(TemplateActions &actions, QWidget *parent) : QDialog(parent), actions_(actions)
{
    setObjectName(QStringLiteral("VorlageDlg"));
    setWindowTitle(kTemplateTitle.str());
    auto *root = new QVBoxLayout(this);
    auto *intro = label(kTemplateIntro.str(), this, "Label1");
    intro->setWordWrap(true);
    root->addWidget(intro);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->addTab(buildPage(1), kTemplatePage1.str());
    tabs_->addTab(buildPage(2), kTemplatePage2.str());
    root->addWidget(tabs_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    addHelpButton(buttons, this, kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    root->addWidget(buttons);
    refreshControls();
    connect(&actions_, &TemplateActions::templatesChanged, this, &TVorlageDlg::refreshControls);
}

QWidget *TVorlageDlg::buildPage(int side)
{
    // Sides 1 and 2 map to pages_[0] and pages_[1]; the connected lambdas capture the same side
    // number.
    Page &pg = pages_[size_t(side - 1)];
    const QString n = QString::number(side);
    auto *w = new QWidget(tabs_);
    auto *g = new QGridLayout(w);
    pg.side = label(n, w);
    pg.side->setObjectName(QStringLiteral("P_Seite") + n);
    pg.side->setAlignment(Qt::AlignCenter);
    pg.side->setFixedSize(56, 56);
    QFont big = pg.side->font();
    big.setPointSize(28);
    big.setBold(true);
    pg.side->setFont(big);
    g->addWidget(pg.side, 0, 0, 3, 1, Qt::AlignTop);

    pg.load = new QPushButton(kTemplateLoad.str(), w);
    pg.load->setObjectName(side == 1 ? QStringLiteral("B_Suchen1") : QStringLiteral("B_Suchen"));
    pg.remove = new QPushButton(kTemplateRemove.str(), w);
    pg.remove->setObjectName(QStringLiteral("B_Entfernen") + n);
    pg.file = label({}, w);
    pg.file->setObjectName(QStringLiteral("L_Dateiname") + n);
    pg.file->setMinimumWidth(320);
    pg.file->setFrameShape(QFrame::StyledPanel);
    pg.shown = new QCheckBox(kTemplateShown.str(), w);
    pg.shown->setObjectName(QStringLiteral("CB_Vorlage") + n);
    g->addWidget(pg.load, 0, 1);
    g->addWidget(pg.remove, 0, 2);
    g->addWidget(pg.file, 1, 1, 1, 3);
    g->addWidget(pg.shown, 2, 1, 1, 2);

    auto *fields = new QGridLayout;
    pg.dpi = spin(side == 1 ? "SE_DPI1" : "SE_DPI2", kTemplateMinDpi, kTemplateMaxDpi, w);
    pg.offsetX = spin(side == 1 ? "SE_XOffset1" : "SE_XOffset2", -kTemplateOffsetLimit, kTemplateOffsetLimit, w);
    pg.offsetY = spin(side == 1 ? "SE_YOffset1" : "SE_YOffset2", -kTemplateOffsetLimit, kTemplateOffsetLimit, w);
    QLabel *res = label(kTemplateResolution.str(), w, side == 1 ? "Label20" : "Label11");
    QLabel *dpiUnit = label(QStringLiteral("[dpi]"), w);
    QLabel *xl = label(QStringLiteral("X-Offset:"), w), *yl = label(QStringLiteral("Y-Offset:"), w);
    QLabel *xu = label(QStringLiteral("[1/10 mm]"), w), *yu = label(QStringLiteral("[1/10 mm]"), w);
    fields->addWidget(res, 0, 0);
    fields->addWidget(pg.dpi, 0, 1);
    fields->addWidget(dpiUnit, 0, 2);
    fields->addWidget(xl, 1, 0);
    fields->addWidget(pg.offsetX, 1, 1);
    fields->addWidget(xu, 1, 2);
    fields->addWidget(yl, 2, 0);
    fields->addWidget(pg.offsetY, 2, 1);
    fields->addWidget(yu, 2, 2);
    pg.colourLabel = label(kTemplateColour.str(), w, side == 1 ? "Label21" : "Label12");
    pg.colour = new QPushButton(w);
    pg.colour->setObjectName(QStringLiteral("P_Farbe") + n);
    pg.colour->setFixedSize(40, 22);
    fields->addWidget(pg.colourLabel, 3, 0);
    fields->addWidget(pg.colour, 3, 1, Qt::AlignLeft);
    fields->setColumnStretch(3, 1);
    g->addLayout(fields, 3, 1, 1, 3);
    g->setRowStretch(4, 1);
    // These widgets are disabled while the side has no file. The load button, the file label and
    // the colour button are not in the list and stay enabled.
    pg.needFile = {pg.remove, pg.shown, res, pg.dpi, dpiUnit, xl, pg.offsetX, xu, yl, pg.offsetY, yu};

    connect(pg.load, &QPushButton::clicked, this, &TVorlageDlg::chooseFile);
    // Removal goes through TemplateActions, whose templatesChanged signal then refreshes this
    // dialog.
    connect(pg.remove, &QPushButton::clicked, this, [this, side] { actions_.removeTemplate(side); });
    connect(pg.shown, &QCheckBox::toggled, this, [this, side] { changed(side); });
    for (QSpinBox *s : {pg.dpi, pg.offsetX, pg.offsetY})
        connect(s, &QSpinBox::valueChanged, this, [this, side] { changed(side); });
    connect(pg.colour, &QPushButton::clicked, this, [this, side] { chooseColour(side); });
    return w;
}

// Any side other than 2 selects the first tab.
void TVorlageDlg::setPage(int side) { tabs_->setCurrentIndex(side == 2 ? 1 : 0); }
int TVorlageDlg::page() const { return tabs_->currentIndex() + 1; }

void TVorlageDlg::refreshControls()
{
    // The setChecked and setValue calls below fire the page signals; updating_ makes changed
    // ignore them, so the record is not rewritten with partly refreshed values.
    updating_ = true;
    const ColorTable &colours = actions_.colours();
    for (int side = 1; side <= 2; ++side) {
        Page &pg = pages_[size_t(side - 1)];
        const TemplateSettings s = TemplateOf(actions_.record(), side);
        const bool hasFile = !s.file.isEmpty();
        pg.file->setText(pg.file->fontMetrics().elidedText(s.file, Qt::ElideMiddle, pg.file->width() - 8));
        pg.file->setToolTip(s.file);
        for (QWidget *w : pg.needFile) w->setEnabled(hasFile);
        // A side without a file always shows the box unticked, whatever the record holds.
        pg.shown->setChecked(hasFile && s.shown);
        pg.dpi->setValue(s.dpi);
        pg.offsetX->setValue(s.offsetX);
        pg.offsetY->setValue(s.offsetY);
        // The ink colour matters only for monochrome pictures, so the colour controls are hidden
        // for any other format.
        const bool twoColour = hasFile && actions_.picture(side).format() == QImage::Format_Mono;
        pg.colourLabel->setVisible(twoColour);
        pg.colour->setVisible(twoColour);
        paintSquare(pg.colour, s.colour);
        // The side number is drawn in that side's copper colour on the layout background, with C1
        // for page 1 and C2 for page 2.
        pg.side->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                   .arg(colours.qColor(ColBackground).name(),
                                        toQColor(colours.layer(side == 1 ? C1 : C2)).name()));
    }
    updating_ = false;
}

void TVorlageDlg::changed(int side)
{
    if (updating_) return;
    const Page &pg = pages_[size_t(side - 1)];
    // The record is read again and only the four edited fields are replaced, so the file and the
    // colour are kept.
    TemplateSettings s = TemplateOf(actions_.record(), side);
    s.shown = pg.shown->isChecked();
    s.dpi = pg.dpi->value();
    s.offsetX = pg.offsetX->value();
    s.offsetY = pg.offsetY->value();
    SetTemplateOf(actions_.record(), side, s);
    actions_.sideChanged(side);
}

void TVorlageDlg::chooseFile()
{
    // A remembered folder that no longer exists is dropped, and the dialog opens at its own
    // default.
    const QString start = QDir(actions_.folder()).exists() ? actions_.folder() : QString();
    const QString file = QFileDialog::getOpenFileName(this, kTemplateTitle.str(), start,
                                                      QStringLiteral("*.jpg *.jpeg *.bmp *.png (*.jpg *.jpeg *.bmp *.png)"));
    if (file.isEmpty()) return;
    // The file goes to the page that is showing, not to the active layer's side.
    const int side = page();
    actions_.loadPicture(side, file);
    // The folder is remembered even when loadPicture fails.
    actions_.folder() = QFileInfo(file).absolutePath();
    refreshControls();
}

void TVorlageDlg::chooseColour(int side)
{
    // Cancelling the colour dialog returns an invalid colour and leaves the record untouched.
    TemplateSettings s = TemplateOf(actions_.record(), side);
    const QColor c = QColorDialog::getColor(toQColor(s.colour), this);
    if (!c.isValid()) return;
    s.colour = fromQColor(c);
    SetTemplateOf(actions_.record(), side, s);
    paintSquare(pages_[size_t(side - 1)].colour, s.colour);
    actions_.sideChanged(side);
}

// ---------------------------------------------------------------------------------------------

TemplateActions::TemplateActions(QWidget *window, BoardRenderer &renderer, Project &project, EditingState &state,
                                 MessageFn message)
    : QObject(window), window_(window), renderer_(renderer), project_(project), state_(state),
      message_(std::move(message))
{
    const QIcon icon = templateIcon();
    action_ = MakeAction(this, "Vorlage1", kTemplateMenu.str(), kTemplateToolHint.str(), {}, icon);
    connect(action_, &QAction::triggered, this, &TemplateActions::showDialog);

    speed_ = new QToolButton(window);
    speed_->setObjectName(QStringLiteral("SB_Vorlage"));
    speed_->setIcon(icon);
    speed_->setAutoRaise(true);
    // Hints hold several parts separated by '|': tooltips take the text before the first one, and
    // status tips take the text after the last one.
    speed_->setToolTip(kTemplateToolHint.str().section(u'|', 0, 0));
    connect(speed_, &QToolButton::clicked, this, &TemplateActions::showDialog);

    panel_ = new QFrame(window);
    panel_->setObjectName(QStringLiteral("P_Vorlage"));
    auto *row = new QHBoxLayout(panel_);
    row->setContentsMargins(1, 0, 1, 0);
    row->setSpacing(1);
    auto button = [&](const char *name, const Text3 &text, const Text3 &hint) {
        auto *b = new QToolButton(panel_);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text.str());
        b->setToolTip(hint.str().section(u'|', 0, 0));
        b->setStatusTip(hint.str().section(u'|', -1));
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    hide_ = button("SB_HideVorlage", kTemplateHide, kTemplateHideHint);
    exclusive_ = button("SB_NurVorlage", kTemplateExclusive, kTemplateExclusiveHint);
    // Both are overrides of the drawing while they are held: the record's boxes and layer
    // switches stay as they are, whatever happens to the release.
    connect(hide_, &QToolButton::pressed, this, [this] {
        hideHeld_ = true;
        pushToView();
    });
    connect(hide_, &QToolButton::released, this, [this] {
        hideHeld_ = false;
        pushToView();
    });
    connect(exclusive_, &QToolButton::pressed, this, [this] {
        exclusiveHeld_ = true;
        pushToView();
    });
    connect(exclusive_, &QToolButton::released, this, [this] {
        exclusiveHeld_ = false;
        pushToView();
    });
    updateTemplateButtons();
}

const ColorTable &TemplateActions::colours() const { return renderer_.colours(); }

// The dialog is created once and reused. Its page follows the active layer, with C1 or S1 giving
// page 1 and any other layer page 2. modified is emitted after every closing, even when nothing
// was edited.
void TemplateActions::showDialog()
{
    if (!dialog_) dialog_ = new TVorlageDlg(*this, window_);
    const int layer = state_.board.ActiveLayer;
    dialog_->setPage(layer == C1 || layer == S1 ? 1 : 2);
    dialog_->refreshControls();
    dialog_->exec();
    updateTemplateButtons();
    emit modified();
}

bool TemplateActions::loadPicture(int side, const QString &file)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Decoding happens under a wait cursor, which is restored before any warning is shown.
    TemplateLoad l = LoadTemplatePicture(file, project_.fileName);
    QApplication::restoreOverrideCursor();
    if (!l.ok) {
        if (message_) message_(QMessageBox::Warning, QStringLiteral("Tracora"), l.error, QMessageBox::Ok);
        return false;
    }
    pictures_[side == 2 ? 1 : 0] = std::move(l.picture);
    // The record written here is the one record() returns, so the dialog and these methods edit
    // the same settings.
    TemplateSettings s = TemplateOf(state_.board, side);
    s.file = l.file;
    s.dpi = l.dpi;
    // A freshly loaded picture is always shown, and its dpi is taken from the file.
    s.shown = true;
    SetTemplateOf(state_.board, side, s);
    emit templatesChanged();
    updateTemplateButtons();
    return true;
}

void TemplateActions::removeTemplate(int side)
{
    // Clearing the file also unticks shown; the dpi, offsets and colour stay in the record.
    pictures_[side == 2 ? 1 : 0] = QImage();
    TemplateSettings s = TemplateOf(state_.board, side);
    s.file.clear();
    s.shown = false;
    SetTemplateOf(state_.board, side, s);
    emit templatesChanged();
    updateTemplateButtons();
}

void TemplateActions::boardActivated()
{
    // Both pictures are cleared first, so a side without a stored file ends with no picture from
    // the previous board.
    pictures_ = {};
    for (int side = 1; side <= 2; ++side) {
        const TemplateSettings stored = TemplateOf(state_.board, side);
        if (stored.file.isEmpty()) continue;
        // The record's settings win over the file's resolution; a picture found beside the
        // layout keeps its new path.
        if (loadPicture(side, stored.file)) {
            // loadPicture has overwritten dpi and shown, so the stored settings are written back
            // with only the new file path kept. If the load fails, the record keeps its stored
            // values and the side has no picture.
            TemplateSettings s = stored;
            s.file = TemplateOf(state_.board, side).file;
            SetTemplateOf(state_.board, side, s);
        }
    }
    emit templatesChanged();
    updateTemplateButtons();
}

void TemplateActions::sideChanged(int side)
{
    // Edits to the side that is not showing need no redraw.
    if (TemplateSide(state_.board.ActiveLayer) == side) pushToView();
}

void TemplateActions::updateTemplateButtons()
{
    const int side = TemplateSide(state_.board.ActiveLayer);
    // A side of 0 means the active layer has no template side, and the panel is then hidden.
    const bool show = side != 0 && !picture(side).isNull();
    hide_->setVisible(show);
    exclusive_->setVisible(show);
    // 92 pixels, or what the language's captions need.
    panel_->setFixedWidth(show ? std::max(kPanelWidth, panel_->layout()->sizeHint().width() + 2) : 0);
    panel_->setFrameShape(show ? QFrame::StyledPanel : QFrame::NoFrame);
    // A hidden panel cannot be released, so its held states are cleared here.
    if (!show) hideHeld_ = exclusiveHeld_ = false;
    pushToView();
}

void TemplateActions::pushToView()
{
    // A release lost to a focus change leaves the button up without a signal: the override
    // ends with the next drawing of the buttons' state.
    hideHeld_ = hideHeld_ && hide_->isDown();
    exclusiveHeld_ = exclusiveHeld_ && exclusive_->isDown();
    const int side = TemplateSide(state_.board.ActiveLayer);
    std::shared_ptr<const TemplatePicture> shown;
    // Held down, "Hide" turns the boxes over for the drawing: a hidden template shows.
    if (side != 0 && (TemplateOf(state_.board, side).shown != hideHeld_ || exclusiveHeld_)) shown = drawable(side);
    // An empty pointer tells the renderer to draw no template; the exclusive flag travels with it.
    renderer_.setTemplate(std::move(shown), exclusiveHeld_);
}

std::shared_ptr<const TemplatePicture> TemplateActions::drawable(int side) const
{
    if (side == 0 || picture(side).isNull()) return nullptr;
    const TemplateSettings s = TemplateOf(state_.board, side);
    // Each call builds a new TemplatePicture from the current record; the QImage copy shares its
    // pixel data through Qt's implicit sharing.
    auto t = std::make_shared<TemplatePicture>();
    t->image = picture(side);
    t->dpi = s.dpi;
    t->offsetX = s.offsetX;
    t->offsetY = s.offsetY;
    t->colour = s.colour;
    return t;
}

}  // namespace tracora
