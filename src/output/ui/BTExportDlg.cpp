/*
 * A dialog that collects settings for exporting component rows, shows a live preview and writes
 * the export file. Each option widget is wired to rebuildPreview, which reads settings() and
 * filter() from the widgets and formats rows_ with ComponentExportFields and JoinExportFields. The
 * column checkboxes and the LB1 list are kept in step by columnToggled, and LB1's item order is
 * the column order of the output. The filling_ flag stops rebuilds while setColumns or
 * readSettings set several widgets, and each of them rebuilds once at its end. setEntries supplies
 * the rows, and exportFile writes them with a freshly stamped header.
 */
#include "output/ui/BTExportDlg.h"

#include "base/ui/HelpButton.h"
#include "output/Texts.h"
#include "output/ui/LochDlg.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tracora {

namespace {

// The same topic is used for the help button and for the help key.
constexpr int kHelpTopic = 61;

// Links a column code to the object name of its checkbox and to its caption; an entry's index in
// kColumns is the index of its checkbox in columns_.
struct ColumnInfo {
    int code;
    const char *name;
    const Text3 *caption;
};
const ColumnInfo kColumns[] = {
    {ExpNumber, "CB_Nummer", &kBtNumber},     {ExpId, "CB_Bezeichner", &kBtId},
    {ExpValue, "CB_Wert", &kBtValue},         {ExpLayer, "CB_Layer", &kBtLayer},
    {ExpPosition, "CB_Position", &kBtPosition}, {ExpRotation, "CB_Rotation", &kBtRotation},
    {ExpPackage, "CB_Package", &kBtPackage},  {ExpComment, "CB_Kommentar", &kBtComment},
};

// Linear search over kColumns; a code that is not listed gives an empty caption.
QString captionOf(int code)
{
    for (const ColumnInfo &c : kColumns)
        if (c.code == code) return c.caption->str();
    return {};
}

}  // namespace

TBT_ExportDlg::TBT_ExportDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBT_ExportDlg"));
    setWindowTitle(kBtExportCaption.str());
    // Helpers that create a named child widget; the checkbox helper also sets its initial state.
    const auto check = [this](const char *name, const Text3 &t, bool on) {
        auto *c = new QCheckBox(t.str(), this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        return c;
    };
    const auto radio = [this](const char *name, const QString &t) {
        auto *r = new QRadioButton(t, this);
        r->setObjectName(QLatin1String(name));
        return r;
    };

    // Columns: a box per column, the chosen ones in their order in LB1.
    auto *columnBox = new QGroupBox(kBtColumns.str(), this);
    auto *columnGrid = new QGridLayout(columnBox);
    // The eight checkboxes fill two columns of four: entry i goes to row i % 4, column i / 4, so i
    // = 5 lands in row 1, column 1.
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        columns_[i] = check(kColumns[i].name, *kColumns[i].caption, false);
        columnGrid->addWidget(columns_[i], int(i % 4), int(i / 4));
        const int code = kColumns[i].code;
        // The code is captured by value, so each checkbox reports its own column.
        connect(columns_[i], &QCheckBox::toggled, this, [this, code](bool on) { columnToggled(code, on); });
    }
    order_ = new QListWidget(this);
    order_->setObjectName(QStringLiteral("LB1"));
    // Dragging reorders the items, and rowsMoved rebuilds the preview because settings() takes the
    // column order from LB1.
    order_->setDragDropMode(QAbstractItemView::InternalMove);
    order_->setDefaultDropAction(Qt::MoveAction);
    order_->setToolTip(kBtOrderHint.str());
    order_->setMinimumWidth(130);
    connect(order_->model(), &QAbstractItemModel::rowsMoved, this, &TBT_ExportDlg::rebuildPreview);
    auto *orderHint = new QLabel(kBtOrderHint.str(), this);
    orderHint->setWordWrap(true);

    auto *delimiterBox = new QGroupBox(kBtDelimiter.str(), this);
    auto *delimiterLayout = new QVBoxLayout(delimiterBox);
    comma_ = radio("RB_Komma", kBtComma.str() + QStringLiteral(" ( , )"));
    semicolon_ = radio("RB_Semikolon", kBtSemicolon.str() + QStringLiteral(" ( ; )"));
    tab_ = radio("RB_Tab", kBtTab.str());
    // Tab is the separator until readSettings says otherwise.
    tab_->setChecked(true);
    for (QRadioButton *r : {comma_, semicolon_, tab_}) delimiterLayout->addWidget(r);

    auto *sideBox = new QGroupBox(kBtSides.str(), this);
    auto *sideGrid = new QGridLayout(sideBox);
    layerTop_ = new QLineEdit(QStringLiteral("Top"), this);
    layerTop_->setObjectName(QStringLiteral("E_LayerTop"));
    layerBottom_ = new QLineEdit(QStringLiteral("Bottom"), this);
    layerBottom_->setObjectName(QStringLiteral("E_LayerBottom"));
    for (QLineEdit *e : {layerTop_, layerBottom_}) e->setMaxLength(255);
    auto *layerDefault = new QPushButton(kBtLayerDefault.str(), this);
    layerDefault->setObjectName(QStringLiteral("B_LayerDefault"));
    sideGrid->addWidget(new QLabel(kBtSideTop.str(), this), 0, 0);
    sideGrid->addWidget(layerTop_, 0, 1);
    sideGrid->addWidget(new QLabel(kBtSideBottom.str(), this), 1, 0);
    sideGrid->addWidget(layerBottom_, 1, 1);
    sideGrid->addWidget(layerDefault, 2, 1, Qt::AlignRight);
    connect(layerDefault, &QPushButton::clicked, this, [this] {
        layerTop_->setText(QStringLiteral("Top"));
        layerBottom_->setText(QStringLiteral("Bottom"));
    });

    auto *unitBox = new QGroupBox(kBtUnit.str(), this);
    auto *unitGrid = new QGridLayout(unitBox);
    mm_ = radio("RB_mm", QStringLiteral("mm"));
    mil_ = radio("RB_mil", QStringLiteral("mil"));
    mm_->setChecked(true);
    decimals_ = new QSpinBox(this);
    decimals_->setObjectName(QStringLiteral("SE_NK"));
    // Between 0 and 4 decimal places, with 2 as the default.
    decimals_->setRange(0, 4);
    decimals_->setValue(2);
    zeroDel_ = check("CB_ZeroDel", kBtZeroDel, false);
    rPrefix_ = check("CB_RPrefix", kBtRPrefix, false);
    unitGrid->addWidget(mm_, 0, 0);
    unitGrid->addWidget(mil_, 0, 1);
    auto *decimalsLabel = new QLabel(kBtDecimals.str(), this);
    decimalsLabel->setBuddy(decimals_);
    unitGrid->addWidget(decimalsLabel, 1, 0);
    unitGrid->addWidget(decimals_, 1, 1);
    unitGrid->addWidget(zeroDel_, 2, 0, 1, 2);
    unitGrid->addWidget(rPrefix_, 3, 0, 1, 2);

    auto *filterBox = new QGroupBox(kBtFilter.str(), this);
    auto *filterLayout = new QVBoxLayout(filterBox);
    smd_ = check("CB_SMD", kBtSmd, true);
    throughHole_ = check("CB_THT", kBtThroughHole, false);
    top_ = check("CB_Top", kBtTop, true);
    bottom_ = check("CB_Bottom", kBtBottom, true);
    onlyPickPlace_ = check("CB_OnlyPickPlace", kBtOnlyPickPlace, false);
    for (QCheckBox *c : {smd_, throughHole_, top_, bottom_, onlyPickPlace_}) filterLayout->addWidget(c);

    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName(QStringLiteral("Memo1"));
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setMinimumHeight(160);

    auto *exportButton = new QPushButton(kBtExport.str(), this);
    exportButton->setObjectName(QStringLiteral("B_Exportieren"));
    auto *closeButton = new QPushButton(kBtClose.str(), this);
    closeButton->setObjectName(QStringLiteral("B_Close"));
    connect(exportButton, &QPushButton::clicked, this, &TBT_ExportDlg::exportFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *help = addHelpButton(this, kHelpTopic);
    help->setObjectName(QStringLiteral("B_Help"));
    installHelpKey(this, kHelpTopic);

    auto *left = new QVBoxLayout;
    left->addWidget(columnBox);
    left->addWidget(order_, 1);
    left->addWidget(orderHint);
    auto *middle = new QVBoxLayout;
    middle->addWidget(delimiterBox);
    middle->addWidget(sideBox);
    middle->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(unitBox);
    right->addWidget(filterBox);
    right->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(middle);
    top->addLayout(right);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(kBtPreview.str(), this));
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);
    resize(760, 600);

    // Switching radio buttons emits toggled(false) for the old one and toggled(true) for the new
    // one; only the second rebuilds, so one change gives one rebuild.
    for (QRadioButton *r : {comma_, semicolon_, tab_, mm_, mil_})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) rebuildPreview();
        });
    for (QCheckBox *c : {zeroDel_, rPrefix_, smd_, throughHole_, top_, bottom_, onlyPickPlace_})
        connect(c, &QCheckBox::toggled, this, &TBT_ExportDlg::rebuildPreview);
    for (QLineEdit *e : {layerTop_, layerBottom_}) connect(e, &QLineEdit::textChanged, this, &TBT_ExportDlg::rebuildPreview);
    connect(decimals_, &QSpinBox::valueChanged, this, &TBT_ExportDlg::rebuildPreview);

    // Both are public members, so tests can replace them after construction.
    message = MessageBoxesOver(this);
    askSaveFileName = [this](const QString &suggested, const QStringList &filters) {
        return QFileDialog::getSaveFileName(this, QString(), suggested, filters.join(QStringLiteral(";;")));
    };
    // Starts from the default column list of ComponentExportSettings.
    setColumns(ComponentExportSettings{}.columns);
}

// Rebuilds LB1 from codes, in their order. While filling_ is set, the toggle handlers still add
// items but do not rebuild the preview. Unchecking after clear() removes nothing, and since every
// box is unchecked first, each setChecked(true) emits a toggle. A duplicate code checks a box that
// is already checked, which emits nothing, so it is ignored. Codes not in kColumns are skipped.
void TBT_ExportDlg::setColumns(const std::vector<int> &codes)
{
    filling_ = true;
    order_->clear();
    for (size_t i = 0; i < std::size(kColumns); ++i) columns_[i]->setChecked(false);
    for (int code : codes)
        for (size_t i = 0; i < std::size(kColumns); ++i)
            if (kColumns[i].code == code) columns_[i]->setChecked(true);  // appends in this order
    filling_ = false;
    rebuildPreview();
}

// Removes any item for this code and, if the box is now checked, appends a new item. Re-checking a
// column therefore puts it at the end of LB1.
void TBT_ExportDlg::columnToggled(int code, bool on)
{
    // Walks backwards so that removing an item does not shift the rows still to be checked;
    // takeItem hands the item over, and it is deleted here.
    for (int i = order_->count() - 1; i >= 0; --i)
        if (order_->item(i)->data(Qt::UserRole).toInt() == code) delete order_->takeItem(i);
    if (on) {
        auto *item = new QListWidgetItem(captionOf(code), order_);
        item->setData(Qt::UserRole, code);
    }
    rebuildPreview();
}

// filling_ keeps each widget change from rebuilding the preview; setColumns clears the flag and
// rebuilds once with all values in place.
void TBT_ExportDlg::readSettings(const IniFile &ini)
{
    ComponentExportSettings s;
    s.read(ini);
    filling_ = true;
    (s.delimiter == u',' ? comma_ : s.delimiter == u';' ? semicolon_ : tab_)->setChecked(true);
    layerTop_->setText(s.layerTop);
    layerBottom_->setText(s.layerBottom);
    (s.mil ? mil_ : mm_)->setChecked(true);
    decimals_->setValue(s.decimals);
    zeroDel_->setChecked(s.zeroDel);
    rPrefix_->setChecked(s.rPrefix);
    filling_ = false;
    setColumns(s.columns);
}

void TBT_ExportDlg::writeSettings(IniFile &ini) const
{
    settings().write(ini);
}

ComponentExportSettings TBT_ExportDlg::settings() const
{
    ComponentExportSettings s;
    // Cleared because a fresh settings object may already hold the default columns; the list is
    // then taken from LB1 in its displayed order.
    s.columns.clear();
    for (int i = 0; i < order_->count(); ++i) s.columns.push_back(order_->item(i)->data(Qt::UserRole).toInt());
    s.delimiter = comma_->isChecked() ? u',' : semicolon_->isChecked() ? u';' : u'\t';
    s.layerTop = layerTop_->text();
    s.layerBottom = layerBottom_->text();
    s.mil = mil_->isChecked();
    s.decimals = decimals_->value();
    s.zeroDel = zeroDel_->isChecked();
    s.rPrefix = rPrefix_->isChecked();
    return s;
}

ComponentExportFilter TBT_ExportDlg::filter() const
{
    ComponentExportFilter f;
    f.smd = smd_->isChecked();
    f.throughHole = throughHole_->isChecked();
    f.top = top_->isChecked();
    f.bottom = bottom_->isChecked();
    f.onlyPickPlace = onlyPickPlace_->isChecked();
    return f;
}

void TBT_ExportDlg::setEntries(std::vector<ComponentRow> rows, const ExportFrame &frame,
                               const ComponentExportHeader &header, const QString &suggestedPath)
{
    rows_ = std::move(rows);
    frame_ = frame;
    header_ = header;
    suggestedPath_ = suggestedPath;
    rebuildPreview();
}

// Same line text as rebuildPreview produces, without the tab-stop layout.
QStringList TBT_ExportDlg::previewLines() const
{
    const ComponentExportSettings s = settings();
    QStringList lines;
    for (const QStringList &f : ComponentExportFields(rows_, s, filter(), frame_))
        lines << JoinExportFields(f, s.delimiter);
    return lines;
}

// With the tab separator the columns line up: each stop lies 20 pixels after the widest
// text of the column before it.
void TBT_ExportDlg::rebuildPreview()
{
    // Skips the work while setColumns or readSettings are still setting widgets.
    if (filling_) return;
    const ComponentExportSettings s = settings();
    const std::vector<QStringList> fields = ComponentExportFields(rows_, s, filter(), frame_);
    QStringList lines;
    lines.reserve(qsizetype(fields.size()));
    for (const QStringList &f : fields) lines << JoinExportFields(f, s.delimiter);
    QTextOption option = preview_->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    if (s.delimiter == u'\t') {
        const QFontMetrics fm(preview_->font());
        std::vector<int> widest;
        for (const QStringList &f : fields)
            for (qsizetype i = 0; i < f.size(); ++i) {
                // Rows may differ in field count, so the width list grows to match the longest
                // row.
                if (size_t(i) >= widest.size()) widest.resize(size_t(i) + 1, 0);
                widest[size_t(i)] = std::max(widest[size_t(i)], fm.horizontalAdvance(f[i]));
            }
        qreal at = 0;
        // No stop follows the last column. For example, widest widths 40, 100 and 30 give stops at
        // 60 and 180.
        for (size_t i = 0; i + 1 < widest.size(); ++i) {
            at += widest[i] + 20;
            tabs << QTextOption::Tab(at, QTextOption::LeftTab);
        }
    }
    // With a comma or semicolon separator the list stays empty, which removes any stops left from
    // an earlier tab layout.
    option.setTabs(tabs);
    preview_->document()->setDefaultTextOption(option);
    preview_->setPlainText(lines.join(u'\n'));
}

QString TBT_ExportDlg::exportFile()
{
    // An empty answer, such as a cancelled dialog, returns an empty path and writes nothing.
    QString path = askSaveFileName(suggestedPath_, FileDialogFilters(kBtFilterText.str()));
    if (path.isEmpty()) return {};
    // A name without an extension gets ".txt": "parts" becomes "parts.txt", while "parts.csv" is
    // kept as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    const ComponentExportSettings s = settings();
    // Works on a copy, so the stored header_ keeps no time, and each export is stamped with the
    // moment it is written.
    ComponentExportHeader header = header_;
    header.when = QDateTime::currentDateTime();
    const QString err = WriteComponentExport(path, ComponentExportFile(ComponentExportFields(rows_, s, filter(), frame_), s, header));
    // A non-empty error text is shown as a critical message box, and an empty path is returned, as
    // for a cancel.
    if (!err.isEmpty()) {
        message(QMessageBox::Critical, QStringLiteral("Tracora"), err, QMessageBox::Ok);
        return {};
    }
    return path;
}

}  // namespace tracora
