#pragma once
#include <QMainWindow>

namespace tracora {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const QStringList &arguments, QWidget *parent = nullptr);
    bool exportMode() const { return false; }
    int runExport() { return 0; }
};

}  // namespace tracora
