/*
 * Builds the project information dialog: three single-line fields in a group box (title, author,
 * company, each limited to 100 characters) and a comment memo held to 1900 characters, with OK and
 * a help button. setInfo fills the widgets from a ProjectInfo, and info() reads them back in the
 * same order. IconProjectInfo draws the toolbar glyph with DrawnIcon.
 */
#include "model/ui/ProjektInfoDlg.h"

#include "base/ui/ActionHelpers.h"
#include "base/ui/HelpButton.h"
#include "model/Texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tracora {

namespace {
// The help topic number handed to addHelpButton.
constexpr int kHelpTopic = 56;
constexpr int kLineLimit = 100;
constexpr int kCommentLimit = 1900;
}  // namespace

// Draws a blue-rimmed circle centred at (12,12) with a dot above a bar inside it.
QIcon IconProjectInfo()
{
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(30, 60, 140), 1.6));
        p.setBrush(QColor(235, 240, 250));
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 60, 140));
        p.drawEllipse(QPointF(12, 7.5), 1.6, 1.6);
        p.drawRect(QRectF(10.8, 10.5, 2.4, 7.5));
    });
}

TProjektInfoDlg::TProjektInfoDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TProjektInfoDlg"));
    setWindowTitle(kProjectInfoCaption.str());
    auto *copyright = new QGroupBox(kProjectInfoCopyright.str(), this);
    auto *form = new QFormLayout(copyright);
    // Every line edit is parented to the group box and gets the same length limit and minimum
    // width.
    const auto line = [copyright](const char *name) {
        auto *e = new QLineEdit(copyright);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(kLineLimit);
        e->setMinimumWidth(360);
        return e;
    };
    title_ = line("E_Titel");
    author_ = line("E_Autor");
    company_ = line("E_Firma");
    form->addRow(kProjectInfoTitle.str(), title_);
    form->addRow(kProjectInfoAuthor.str(), author_);
    form->addRow(kProjectInfoCompany.str(), company_);

    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("Memo1"));
    comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo stops taking characters at its limit, as the lines do.
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = comment_->toPlainText();
        if (t.size() <= kCommentLimit) return;
        // QPlainTextEdit has no length limit of its own, so an overlong text is cut after it
        // arrives. setPlainText moves the cursor, so the old position is put back, clamped to the
        // limit: pasting 40 characters at position 1890 leaves the cursor at 1900. The
        // setPlainText call fires textChanged again, but the text is then within the limit and the
        // handler returns at once.
        QTextCursor c = comment_->textCursor();
        const int at = c.position();
        comment_->setPlainText(t.left(kCommentLimit));
        c = comment_->textCursor();
        c.setPosition(std::min(at, int(kCommentLimit)));
        comment_->setTextCursor(c);
    });

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(kProjectInfoOk.str(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("B_OK"));
    // OK is the default button, so Enter accepts. Only the accept role is connected, so any other
    // way of closing rejects.
    ok->setDefault(true);
    addHelpButton(buttons, this, kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *v = new QVBoxLayout(this);
    v->addWidget(copyright);
    v->addWidget(new QLabel(kProjectInfoComment.str(), this));
    v->addWidget(comment_, 1);
    v->addWidget(buttons);
    resize(480, 380);
}

void TProjektInfoDlg::setInfo(const ProjectInfo &info)
{
    title_->setText(info.title);
    author_->setText(info.author);
    company_->setText(info.company);
    comment_->setPlainText(info.comment);
}

ProjectInfo TProjektInfoDlg::info() const
{
    // The values go in brace order: title, author, company, comment.
    return {title_->text(), author_->text(), company_->text(), comment_->toPlainText()};
}

}  // namespace tracora
