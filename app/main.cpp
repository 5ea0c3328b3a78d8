#include "shell/ui/Application.h"

#include <QtCore/qglobal.h>

int main(int argc, char **argv)
{
    // The icon and other resources live in a static library: without a reference from the
    // program the linker leaves them out.
    Q_INIT_RESOURCE(tracora);
    return tracora::runApplication(argc, argv);
}
