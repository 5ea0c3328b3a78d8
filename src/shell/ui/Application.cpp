#include "shell/ui/Application.h"

#include "shell/BatchExport.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

namespace tracora {

int runApplication(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = CommandLine::parse(args);
    if (cl.unattended()) {
        // Help, version, a refused argument and the batch commands need no display, open no
        // window and never touch the settings file.
        QCoreApplication app(argc, argv);
        QString out;
        QStringList errors;
        const int status = RunUnattended(cl, QCoreApplication::applicationDirPath(), out, errors);
        std::fputs(qPrintable(out), stdout);
        for (const QString &e : errors) std::fprintf(stderr, "%s\n", qPrintable(e));
        return status;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tracora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tracora.svg")));
    TForm1 window(args);
    window.show();
    return QApplication::exec();
}

}  // namespace tracora
