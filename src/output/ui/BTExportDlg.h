#pragma once
#include "base/IniFile.h"
#include "base/ui/WindowPrompts.h"
#include "output/ComponentExport.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace tracora {

// The component data export: the columns and their order (LB1, reordered by dragging), the
// separator, the side texts, unit and number format of positions, the filter and a live
// preview of the data lines; "Export..." writes the file.
class TBT_ExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBT_ExportDlg(QWidget *parent = nullptr);

    // Section "BT_Export".
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

    ComponentExportSettings settings() const;
    ComponentExportFilter filter() const;

    // The entries to export (rows with positions, in the list's order), where positions put
    // their zero point, the header's names and the proposed file path.
    void setEntries(std::vector<ComponentRow> rows, const ExportFrame &frame, const ComponentExportHeader &header,
                    const QString &suggestedPath);
    // The data lines as the preview shows them.
    QStringList previewLines() const;

    // "Export...": asks for the file name and writes the file; answers the path written.
    QString exportFile();

    // Tests answer these.
    MessageFn message;
    std::function<QString(const QString &suggestedPath, const QStringList &filters)> askSaveFileName;

private:
    void setColumns(const std::vector<int> &codes);
    void columnToggled(int code, bool on);
    void rebuildPreview();

    std::vector<ComponentRow> rows_;
    ExportFrame frame_;
    ComponentExportHeader header_;
    QString suggestedPath_;
    bool filling_ = false;

    QListWidget *order_ = nullptr;
    QCheckBox *columns_[8] = {};
    QRadioButton *comma_, *semicolon_, *tab_, *mm_, *mil_;
    QLineEdit *layerTop_, *layerBottom_;
    QSpinBox *decimals_;
    QCheckBox *zeroDel_, *rPrefix_;
    QCheckBox *smd_, *throughHole_, *top_, *bottom_, *onlyPickPlace_;
    QPlainTextEdit *preview_;
};

}  // namespace tracora
