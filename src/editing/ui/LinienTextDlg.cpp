/*
 * Builds the text dialog and moves a TextDialogValues in and out of its widgets. setValues() and
 * values() both pass the values through Bounded, so the widgets are filled with bounded values and
 * values() returns bounded ones. When the height limit is on, limitHeight() may raise the height
 * each time the height field is left and again on OK. The constructor ends by loading default
 * values, and each showing puts the focus on the text with all of it selected.
 */
#include "editing/ui/LinienTextDlg.h"

#include "base/ui/HelpButton.h"
#include "editing/Texts.h"
#include "view/ui/ValueSpinEdit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tracora {

namespace {
// Topic number handed to addHelpButton for this dialog's Help button.
constexpr int kHelpTopic = 18;

// Creates a group box with the given caption and object name.
QGroupBox *group(QWidget *parent, const char *name, const Text3 &caption)
{
    auto *g = new QGroupBox(caption.str(), parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
}  // namespace

TLinienText_Dlg::TLinienText_Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LinienText_Dlg"));
    setWindowTitle(kTextDlgCaption.str());

    auto *textBox = group(this, "GroupBox1", kTextDlgText);
    text_ = named(new QLineEdit(textBox), "E_Text");
    text_->setMaxLength(kTextMaxLength);
    text_->setMinimumWidth(260);
    (new QVBoxLayout(textBox))->addWidget(text_);

    auto *heightBox = group(this, "GroupBox5", kTextDlgHeight);
    height_ = named(new TMySpinEdit(heightBox), "SE_Hoehe");
    height_->setMinValue(kTextMinHeightMm);
    height_->setMaxValue(kTextMaxHeightMm);
    height_->setIncrement(0.1);
    height_->setNachkommaStellen(1);
    // This starting height is replaced by setValues(TextDialogValues{}) at the end of the
    // constructor.
    height_->setValue(2);
    (new QVBoxLayout(heightBox))->addWidget(height_);
    // The height limit is applied only on the line edit's editingFinished and in accept(), not on
    // valueChanged.
    connect(height_->edit(), &QLineEdit::editingFinished, this, &TLinienText_Dlg::limitHeight);

    // Creates one radio button per (object name, caption) pair, in order, in a vertical layout in
    // the box, and returns them in the same order. Index 0, 1 and 2 therefore match the values 0,
    // 1 and 2 used by setValues() and values(). Buttons in the same box are auto-exclusive.
    auto radios = [this](QGroupBox *box, std::initializer_list<std::pair<const char *, const Text3 *>> items) {
        auto *layout = new QVBoxLayout(box);
        std::vector<QRadioButton *> out;
        for (const auto &[name, caption] : items) {
            out.push_back(named(new QRadioButton(caption->str(), box), name));
            layout->addWidget(out.back());
        }
        return out;
    };
    auto *classBox = group(this, "GroupBox3", kTextDlgWidth);
    const auto classes = radios(classBox, {{"RB_Duenn", &kTextDlgThin}, {"RB_Normal", &kTextDlgNormal},
                                           {"RB_Dick", &kTextDlgBold}});
    thin_ = classes[0], normal_ = classes[1], bold_ = classes[2];
    auto *styleBox = group(this, "GroupBox7", kTextDlgStyle);
    const auto styles = radios(styleBox, {{"RB_Stil_Eng", &kTextDlgNarrow}, {"RB_Stil_Normal", &kTextDlgNormal},
                                          {"RB_Stil_Weit", &kTextDlgWide}});
    narrow_ = styles[0], styleNormal_ = styles[1], wide_ = styles[2];

    auto *angleBox = group(this, "GroupBox4", kTextDlgAngle);
    angle_ = named(new QSpinBox(angleBox), "SE_Winkel");
    angle_->setRange(0, 359);
    angle_->setSuffix(QStringLiteral("°"));
    auto *angleLayout = new QGridLayout(angleBox);
    angleLayout->addWidget(angle_, 0, 0, 1, 4);
    const struct {
        const char *name;
        int degrees;
    } quick[] = {{"B_W0", 0}, {"B_W90", 90}, {"B_W180", 180}, {"B_W270", 270}};
    for (int i = 0; i < 4; ++i) {
        auto *b = named(new QPushButton(QStringLiteral("%1°").arg(quick[i].degrees), angleBox), quick[i].name);
        // Each quick button also keeps its angle in the "Tag" property.
        b->setProperty("Tag", quick[i].degrees);
        // With autoDefault off, Enter still triggers the OK button even while a quick button has
        // the focus.
        b->setAutoDefault(false);
        b->setMinimumWidth(44);
        connect(b, &QPushButton::clicked, this, [this, d = quick[i].degrees] { angle_->setValue(d); });
        angleLayout->addWidget(b, 1, i);
    }

    auto *mirrorBox = group(this, "GroupBox2", kTextDlgMirror);
    horz_ = named(new QCheckBox(kTextDlgHorizontal.str(), mirrorBox), "CB_Horz");
    vert_ = named(new QCheckBox(kTextDlgVertical.str(), mirrorBox), "CB_Vert");
    auto *mirrorLayout = new QHBoxLayout(mirrorBox);
    mirrorLayout->addWidget(horz_);
    mirrorLayout->addWidget(vert_);

    auto *autoBox = group(this, "GroupBox6", kTextDlgAutomatic);
    addNumber_ = named(new QCheckBox(kTextDlgAddNumber.str(), autoBox), "CB_WillsteZahl");
    auto *startLabel = named(new QLabel(kTextDlgStartAt.str(), autoBox), "Label1");
    start_ = named(new QSpinBox(autoBox), "SE_Start");
    start_->setRange(0, kTextMaxStartNumber);
    // The buddy lets the label's mnemonic move the focus to the start number.
    startLabel->setBuddy(start_);
    auto *autoLayout = new QGridLayout(autoBox);
    autoLayout->addWidget(addNumber_, 0, 0, 1, 2);
    autoLayout->addWidget(startLabel, 1, 0);
    autoLayout->addWidget(start_, 1, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = named(buttons->addButton(kTextDlgOk.str(), QDialogButtonBox::AcceptRole), "Button1");
    named(buttons->addButton(kTextDlgCancel.str(), QDialogButtonBox::RejectRole), "Button2");
    ok->setDefault(true);
    addHelpButton(buttons, this, kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(textBox, 0, 0, 1, 2);
    grid->addWidget(heightBox, 1, 0);
    grid->addWidget(angleBox, 1, 1);
    grid->addWidget(classBox, 2, 0);
    grid->addWidget(styleBox, 2, 1);
    grid->addWidget(mirrorBox, 3, 0);
    grid->addWidget(autoBox, 3, 1);
    grid->addWidget(buttons, 4, 0, 1, 2);

    setValues(TextDialogValues{});
}

void TLinienText_Dlg::setValues(const TextDialogValues &values)
{
    // Bounds the input first, so the widgets never show values outside what Bounded allows.
    const TextDialogValues v = Bounded(values);
    text_->setText(v.text);
    height_->setValue(v.heightMm);
    (v.strokeClass == 0 ? thin_ : v.strokeClass == 2 ? bold_ : normal_)->setChecked(true);
    (v.style == 0 ? narrow_ : v.style == 2 ? wide_ : styleNormal_)->setChecked(true);
    angle_->setValue(v.angle);
    horz_->setChecked(v.mirrorH);
    vert_->setChecked(v.mirrorV);
    addNumber_->setChecked(v.addNumber);
    start_->setValue(v.start);
}

TextDialogValues TLinienText_Dlg::values() const
{
    TextDialogValues v;
    v.text = text_->text();
    v.heightMm = height_->value();
    // The reverse of setValues(): bold or wide gives 2, the middle button gives 1 and anything
    // else gives 0.
    v.strokeClass = bold_->isChecked() ? 2 : normal_->isChecked() ? 1 : 0;
    v.style = wide_->isChecked() ? 2 : styleNormal_->isChecked() ? 1 : 0;
    v.angle = angle_->value();
    v.mirrorH = horz_->isChecked();
    v.mirrorV = vert_->isChecked();
    v.addNumber = addNumber_->isChecked();
    v.start = start_->value();
    return Bounded(v);
}

void TLinienText_Dlg::limitHeight()
{
    // Reads values(), so the height is bounded and the stroke class is the current one, since the
    // limit depends on the class.
    const TextDialogValues v = values();
    const double limited = limit_ ? SchrifthoeheBegrenzen(v.heightMm, v.strokeClass) : v.heightMm;
    // The result is compared with the raw field rather than v.heightMm, so a height that Bounded
    // changed is also written back, even with the limit off.
    if (limited != height_->value()) height_->setValue(limited);
}

void TLinienText_Dlg::accept()
{
    // The limit is applied before closing, so values() read after exec() returns the limited
    // height.
    limitHeight();
    QDialog::accept();
}

void TLinienText_Dlg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Focusing and selecting all after the base showEvent means typing replaces the whole text.
    text_->setFocus();
    text_->selectAll();
}

}  // namespace tracora
