#include "shell/ui/MainWindow.h"

namespace tracora {

TForm1::TForm1(const QStringList &, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tracora 6.0"));
}

}  // namespace tracora
