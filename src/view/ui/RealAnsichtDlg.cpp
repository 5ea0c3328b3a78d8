/*
 * Holds the photo-view controls and maps them to and from PhotoSettings. settings() reads the
 * widgets directly. setSettings writes them with loading_ raised, so the report lambda emits
 * changed only for user edits and for toggleSide. readSettings and writeSettings store everything
 * except the side under one IniFile section.
 */
#include "view/ui/RealAnsichtDlg.h"

#include "base/IniFile.h"
#include "base/ui/HelpButton.h"
#include "view/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {

namespace {

const QString kSection = QStringLiteral("RealAnsicht");
constexpr int kHelpTopic = 29;

// Returns the same pointer, so creating a widget and naming it fit in one expression.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

TRealAnsichtDlg::TRealAnsichtDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRealAnsichtDlg"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 4, 2, 4);
    v->setSpacing(3);

    auto *head = new QHBoxLayout;
    auto *title = new QLabel(kPhotoCaption.str(), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(title, 1);
    // The help button is made compact and flat so it can sit in the narrow header beside the close
    // button.
    QToolButton *help = addHelpButton(this, kHelpTopic);
    help->setObjectName(QStringLiteral("SB_Help"));
    help->setAutoRaise(true);
    help->setMinimumWidth(0);
    head->addWidget(help);
    auto *close = named(new QToolButton(this), "SB_Close");
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(kPhotoClose.str());
    close->setAutoRaise(true);
    head->addWidget(close);
    v->addLayout(head);

    // Both radio buttons share this widget as parent, so Qt makes them mutually exclusive, and
    // checking one unchecks the other.
    top_ = named(new QRadioButton(kPhotoTop.str(), this), "RB_K1");
    bottom_ = named(new QRadioButton(kPhotoBottom.str(), this), "RB_K2");
    silkscreen_ = named(new QCheckBox(kPhotoSilkscreen.str(), this), "CB_Bestueckung");
    xray_ = named(new QCheckBox(kPhotoXRay.str(), this), "CB_XRay");
    board_ = named(new QComboBox(this), "CB_Platine");
    board_->addItems({kPhotoGreen.str(), kPhotoBlue.str(), kPhotoCopper.str()});
    finish_ = named(new QComboBox(this), "CB_LS");
    finish_->addItems({kPhotoGold.str(), kPhotoSilver.str(), kPhotoNoFinish.str()});
    // The long captions wrap rather than widen the tool column.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{top_, bottom_, silkscreen_, xray_}) {
        // The tooltip repeats the full caption, so it can still be read when the column is narrow.
        b->setToolTip(b->text());
        v->addWidget(b);
    }
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 2, 0, 0);
    grid->addWidget(new QLabel(kPhotoBoard.str(), this), 0, 0);
    grid->addWidget(board_, 1, 0);
    grid->addWidget(new QLabel(kPhotoFinish.str(), this), 2, 0);
    grid->addWidget(finish_, 3, 0);
    v->addLayout(grid);

    // Puts PhotoSettings' defaults into the controls before any connection exists, so this first
    // fill emits nothing.
    setSettings({});
    const auto report = [this] {
        if (!loading_) emit changed();
    };
    // Only bottom_ is connected: any side switch toggles bottom_, so one changed is emitted per
    // switch, not two.
    connect(bottom_, &QRadioButton::toggled, this, report);
    connect(silkscreen_, &QCheckBox::toggled, this, report);
    connect(xray_, &QCheckBox::toggled, this, report);
    connect(board_, &QComboBox::currentIndexChanged, this, report);
    connect(finish_, &QComboBox::currentIndexChanged, this, report);
    // Closing is only requested; leaving the photo view is up to whoever handles closeRequested.
    connect(close, &QToolButton::clicked, this, &TRealAnsichtDlg::closeRequested);
}

void TRealAnsichtDlg::readSettings(const IniFile &ini)
{
    // Starting from the current controls keeps the side, which the file does not store.
    PhotoSettings s = settings();
    s.silkscreen = ini.readBool(kSection, QStringLiteral("Best"), true);
    s.xray = ini.readBool(kSection, QStringLiteral("XRay"), true);
    s.boardColour = ini.readInteger(kSection, QStringLiteral("PL_Color"), 0);
    s.finish = ini.readInteger(kSection, QStringLiteral("LS_Color"), 0);
    // A damaged index falls back to the first entry.
    if (s.boardColour < 0 || s.boardColour > 2) s.boardColour = 0;
    if (s.finish < 0 || s.finish > 2) s.finish = 0;
    // setSettings emits no changed, so loading from the file does not count as a user edit.
    setSettings(s);
}

void TRealAnsichtDlg::writeSettings(IniFile &ini) const
{
    const PhotoSettings s = settings();
    ini.writeBool(kSection, QStringLiteral("Best"), s.silkscreen);
    ini.writeBool(kSection, QStringLiteral("XRay"), s.xray);
    ini.writeInteger(kSection, QStringLiteral("PL_Color"), s.boardColour);
    ini.writeInteger(kSection, QStringLiteral("LS_Color"), s.finish);
}

PhotoSettings TRealAnsichtDlg::settings() const
{
    PhotoSettings s;
    s.bottom = bottom_->isChecked();
    s.silkscreen = silkscreen_->isChecked();
    s.xray = xray_->isChecked();
    s.boardColour = board_->currentIndex();
    s.finish = finish_->currentIndex();
    return s;
}

void TRealAnsichtDlg::setSettings(const PhotoSettings &s)
{
    loading_ = true;
    (s.bottom ? bottom_ : top_)->setChecked(true);
    silkscreen_->setChecked(s.silkscreen);
    xray_->setChecked(s.xray);
    // The combo boxes have three entries, so indices are clamped into 0–2, for example 3 → 2.
    board_->setCurrentIndex(std::clamp(s.boardColour, 0, 2));
    finish_->setCurrentIndex(std::clamp(s.finish, 0, 2));
    loading_ = false;
}

// This runs outside loading_, so the side switch reaches changed through bottom_'s toggled signal.
void TRealAnsichtDlg::toggleSide() { (bottom_->isChecked() ? top_ : bottom_)->setChecked(true); }

}  // namespace tracora
