#include "shell/ui/Application.h"

#include "shell/BatchExport.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <cstdio>

namespace tracora {

int runApplication(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = CommandLine::parse(args);
    if (cl.exportMode()) {
        // The batch export needs no display and never touches the settings file.
        QCoreApplication app(argc, argv);
        QStringList errors;
        const int status = RunExportMode(cl, QCoreApplication::applicationDirPath(), errors);
        for (const QString &e : errors) std::fprintf(stderr, "%s\n", qPrintable(e));
        return status;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tracora"));
    TForm1 window(args);
    window.show();
    return QApplication::exec();
}

}  // namespace tracora
