// Runs fuzz targets over stored inputs without libFuzzer, so that the normal test build
// keeps every seed and every input that once found a fault passing:
//   fuzz_replay <target> <file or folder>...
#include "FuzzTargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

struct Target {
    const char *name;
    int (*run)(const uint8_t *, size_t);
};

const Target kTargets[] = {
    {"layout", tracora::fuzz::layout},   {"export", tracora::fuzz::exportJob},
    {"settings", tracora::fuzz::settings}, {"colours", tracora::fuzz::colours},
    {"hotkeys", tracora::fuzz::hotkeys}, {"gridcodes", tracora::fuzz::gridCodes},
};

QStringList inputsOf(const QString &path)
{
    if (!QFileInfo(path).isDir()) return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
        return 2;
    }
    const Target *target = nullptr;
    for (const Target &t : kTargets)
        if (std::strcmp(t.name, argv[1]) == 0) target = &t;
    if (!target) {
        std::fprintf(stderr, "unknown target %s\n", argv[1]);
        return 2;
    }
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        for (const QString &file : inputsOf(QString::fromLocal8Bit(argv[i]))) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
                return 2;
            }
            const QByteArray bytes = f.readAll();
            std::printf("%s\n", qPrintable(file));
            std::fflush(stdout);
            target->run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++count;
        }
    }
    std::printf("%s: %d inputs passed\n", target->name, count);
    return count > 0 ? 0 : 1;  // a replay that found nothing to run must not pass
}
