/*
 * Builds the new-board dialog: a name field, three checkable picture buttons that choose between
 * an empty work area, a rectangular outline and a round outline, and a stacked page of length
 * fields for each choice. Every length field shows mil or mm according to the constructor flag,
 * but mmOf converts it back, so input() always hands millimetres to NewBoardInput. Any value
 * change or page switch runs updateLabels, which computes the work area for all three pages at
 * once and marks a side above kMaxBoardSide in red. OK is refused with a message while
 * NewBoardTooBig holds for the current input.
 */
#include "model/ui/NeuDlg.h"

#include "base/HelpRequest.h"
#include "base/ui/DecimalSpinBox.h"
#include "model/Texts.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {
namespace {

// One mil is 0.0254 mm, so dividing millimetres by it gives mil: 160 mm becomes about 6299.2 mil.
constexpr double kMmPerMil = 0.0254;

// Small pictures of the three choices.
QIcon pageIcon(NewBoardPage page)
{
    QPixmap pm(64, 48);
    pm.fill(QColor(24, 24, 24));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    p.drawRect(4, 4, 55, 39);
    p.setPen(QPen(Qt::white, 2));
    if (page == NewBoardPage::Rectangular) p.drawRect(12, 11, 39, 25);
    if (page == NewBoardPage::Round) p.drawEllipse(QPointF(32, 24), 14, 14);
    return QIcon(pm);
}

// mil is shown with one decimal and mm with two: 160 mm reads "160.00 mm" or "6299.2 mil".
QString formatMm(double mm, bool mil)
{
    return mil ? QStringLiteral("%1 mil").arg(mm / kMmPerMil, 0, 'f', 1) : QStringLiteral("%1 mm").arg(mm, 0, 'f', 2);
}

}  // namespace

// The order of the steps matters: the spin boxes get their values before they are connected, so no
// updateLabels call reaches the area labels while they are still unset. The closing setPage then
// fills all three labels once everything exists.
TNeuDlg::TNeuDlg(bool unitMil, QWidget *parent) : QDialog(parent), mil_(unitMil)
{
    setObjectName(QStringLiteral("NeuDlg"));
    setWindowTitle(kNeuCaption.str());
    // This is the default message handler, a warning box owned by the dialog. accept() only ever
    // calls it through the member, so a replacement takes effect at once.
    showMessage = [this](const QString &text) { QMessageBox::warning(this, QStringLiteral("Tracora"), text); };

    auto *top = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(kLabelName.str()));
    name_ = new QLineEdit(kNewBoardName.str());
    name_->setObjectName(QStringLiteral("E_Name"));
    name_->setMaxLength(kMaxBoardName);
    nameRow->addWidget(name_, 1);
    top->addLayout(nameRow);

    auto *buttons = new QHBoxLayout;
    // Index i means the same choice in all three arrays, for the buttons and for the pages added
    // below. setPage uses int(page) to pick both the button and the stacked page, so these must
    // stay in NewBoardPage order.
    const Text3 *captions[3] = {&kPageEmpty, &kPageRect, &kPageRound};
    const Text3 *hints[3] = {&kHintEmpty, &kHintRect, &kHintRound};
    const char *names[3] = {"SB_Leer", "SB_Rechteck", "SB_Rund"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(names[i]));
        b->setText(captions[i]->str());
        b->setToolTip(hints[i]->str());
        b->setIcon(pageIcon(NewBoardPage(i)));
        b->setIconSize(QSize(64, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setMinimumWidth(130);
        // The button index is captured by value, so each button selects its own page.
        connect(b, &QToolButton::clicked, this, [this, i] { setPage(NewBoardPage(i)); });
        pageButtons_[i] = b;
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    pages_ = new QStackedWidget;
    // Adds one stacked page, with a form row for each (label, spin box) pair and a final work-area
    // label whose pointer is written back through `area`. Pages are appended, so the order of the
    // calls fixes their stack index.
    auto makePage = [&](std::initializer_list<std::pair<const Text3 *, QDoubleSpinBox *>> rows, QLabel *&area,
                        const char *areaName) {
        auto *w = new QWidget;
        auto *form = new QFormLayout(w);
        for (auto [label, box] : rows) form->addRow(label->str(), box);
        area = new QLabel;
        area->setObjectName(QLatin1String(areaName));
        form->addRow(kLabelWorkArea.str(), area);
        pages_->addWidget(w);
    };
    // The limits and defaults are given in mm and converted inside lengthField. Sides run from 1
    // to 500 mm and margins start at 0. The default board is 160 x 100 mm with a 20 mm margin.
    emptyW_ = lengthField("SE_LeerBreite", 1, 500, 160);
    emptyH_ = lengthField("SE_LeerHoehe", 1, 500, 100);
    rectW_ = lengthField("SE_Breite", 1, 500, 160);
    rectH_ = lengthField("SE_Hoehe", 1, 500, 100);
    rectM_ = lengthField("SE_Rand", 0, 500, 20);
    roundD_ = lengthField("SE_Durchmesser", 1, 500, 100);
    roundM_ = lengthField("SE_RandRund", 0, 99.99, 20);
    makePage({{&kLabelWidth, emptyW_}, {&kLabelHeight, emptyH_}}, emptyArea_, "L_FlaecheLeer");
    makePage({{&kLabelWidth, rectW_}, {&kLabelHeight, rectH_}, {&kLabelMargin, rectM_}}, rectArea_, "L_FlaecheRechteck");
    makePage({{&kLabelDiameter, roundD_}, {&kLabelMargin, roundM_}}, roundArea_, "L_FlaecheRund");
    top->addWidget(pages_);

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    box->button(QDialogButtonBox::Ok)->setText(kOk.str());
    box->button(QDialogButtonBox::Cancel)->setText(kCancel.str());
    box->button(QDialogButtonBox::Help)->setText(QStringLiteral("?"));
    connect(box, &QDialogButtonBox::accepted, this, &TNeuDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TNeuDlg::reject);
    // The help button and F1 (see keyPressEvent) both open help topic 6.
    connect(box, &QDialogButtonBox::helpRequested, this, [] { requestHelp(6); });
    top->addWidget(box);

    setPage(NewBoardPage::Rectangular);
}

// The mm limits are converted once, at creation. In mil mode the range 1..500 mm becomes about
// 39.4..19685.0 mil, with one decimal instead of two.
QDoubleSpinBox *TNeuDlg::lengthField(const char *name, double minMm, double maxMm, double valueMm)
{
    auto *b = new DecimalSpinBox;
    b->setObjectName(QLatin1String(name));
    if (mil_) {
        b->setDecimals(1);
        b->setRange(minMm / kMmPerMil, maxMm / kMmPerMil);
        b->setValue(valueMm / kMmPerMil);
        b->setSuffix(QStringLiteral(" mil"));
    } else {
        b->setDecimals(2);
        b->setRange(minMm, maxMm);
        b->setValue(valueMm);
        b->setSuffix(QStringLiteral(" mm"));
    }
    connect(b, &QDoubleSpinBox::valueChanged, this, &TNeuDlg::updateLabels);
    return b;
}

// This reverses the display unit: 6299.2 mil times 0.0254 gives about 160.0 mm.
double TNeuDlg::mmOf(const QDoubleSpinBox *box) const { return mil_ ? box->value() * kMmPerMil : box->value(); }

// Checks only the chosen button and paints its text red, while the others get the dialog's own
// button text colour back. It then recomputes the area labels.
void TNeuDlg::setPage(NewBoardPage page)
{
    page_ = page;
    pages_->setCurrentIndex(int(page));
    for (int i = 0; i < 3; ++i) {
        pageButtons_[i]->setChecked(i == int(page));
        QPalette pal = pageButtons_[i]->palette();
        pal.setColor(QPalette::ButtonText, i == int(page) ? QColor(Qt::red) : palette().color(QPalette::ButtonText));
        pageButtons_[i]->setPalette(pal);
    }
    updateLabels();
}

// The Empty page reads its own width and height and uses a zero margin. Rectangular and Round both
// take width, height and margin from the rectangle fields. Diameter and round margin are always
// filled, whatever the page.
NewBoardInput TNeuDlg::input() const
{
    NewBoardInput in;
    in.page = page_;
    if (page_ == NewBoardPage::Empty) {
        in.widthMm = mmOf(emptyW_);
        in.heightMm = mmOf(emptyH_);
        in.marginMm = 0;
    } else {
        in.widthMm = mmOf(rectW_);
        in.heightMm = mmOf(rectH_);
        in.marginMm = mmOf(rectM_);
    }
    in.diameterMm = mmOf(roundD_);
    in.roundMarginMm = mmOf(roundM_);
    return in;
}

QString TNeuDlg::boardName() const { return name_->text().trimmed(); }

// Each label is computed from the current input with the page overridden, so all three previews
// stay current whichever page is shown.
void TNeuDlg::updateLabels()
{
    auto show = [this](QLabel *label, NewBoardPage page) {
        NewBoardInput in = input();
        in.page = page;
        if (page == NewBoardPage::Empty) {
            in.widthMm = mmOf(emptyW_);
            in.heightMm = mmOf(emptyH_);
        } else {
            in.widthMm = mmOf(rectW_);
            in.heightMm = mmOf(rectH_);
            in.marginMm = mmOf(rectM_);
        }
        // The result's sides are divided by 10000 to give mm, so a width of 1600000 reads as
        // 160.00 mm.
        const NewBoardResult r = ComputeNewBoard(in, false);
        label->setText(formatMm(r.width / 10000.0, mil_) + QStringLiteral(" × ") + formatMm(r.height / 10000.0, mil_));
        // The red mark compares the raw result against kMaxBoardSide in the same units.
        const bool red = r.width > kMaxBoardSide || r.height > kMaxBoardSide;
        label->setStyleSheet(red ? QStringLiteral("color: red; font-weight: bold") : QString());
    };
    show(emptyArea_, NewBoardPage::Empty);
    show(rectArea_, NewBoardPage::Rectangular);
    show(roundArea_, NewBoardPage::Round);
}

// Only the page currently selected is checked; when it is too big, the dialog stays open with its
// values unchanged.
void TNeuDlg::accept()
{
    if (NewBoardTooBig(input())) {
        showMessage(kTooBig.str());
        return;
    }
    QDialog::accept();
}

// F1 is taken here and not passed on to QDialog.
void TNeuDlg::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        requestHelp(6);
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace tracora
