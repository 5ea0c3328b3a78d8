#include "shell/ui/Application.h"

#include "shell/ui/MainWindow.h"

#include <QApplication>

namespace tracora {

int runApplication(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tracora"));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    TForm1 window(args);
    if (window.exportMode()) return window.runExport();
    window.show();
    return QApplication::exec();
}

}  // namespace tracora
