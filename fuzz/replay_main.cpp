// Runs fuzz targets over stored inputs without libFuzzer, so that the normal test build
// keeps every seed and every input that once found a fault passing:
//   fuzz_replay <target> <file or folder>...
#include "FuzzTargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <random>

namespace {

struct Target {
    const char *name;
    int (*run)(const uint8_t *, size_t);
};

const Target kTargets[] = {
    {"layout", tracora::fuzz::layout},   {"export", tracora::fuzz::exportJob},
    {"settings", tracora::fuzz::settings}, {"colours", tracora::fuzz::colours},
    {"hotkeys", tracora::fuzz::hotkeys}, {"gridcodes", tracora::fuzz::gridCodes},
    {"import", tracora::fuzz::gerberImport}, {"macro", tracora::fuzz::macro},
    {"textio", tracora::fuzz::textExchange},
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

// Deterministic variants of the stored inputs for a fixed-seed run without libFuzzer: a cut
// anywhere, a few flipped bits, lines of another input spliced in.
QByteArray mutant(const QByteArray &in, const QByteArray &other, std::mt19937 &rng)
{
    QByteArray b = in;
    auto pick = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(rng() % uint32_t(n)); };
    switch (rng() % 3) {
    case 0: b.truncate(pick(b.size() + 1)); break;
    case 1:
        for (int k = int(rng() % 8) + 1; k > 0 && !b.isEmpty(); --k) b[pick(b.size())] ^= char(1u << (rng() % 8));
        break;
    default: {
        const QList<QByteArray> mine = b.split('\n'), theirs = other.split('\n');
        QList<QByteArray> out = mine.mid(0, pick(mine.size() + 1));
        const qsizetype from = pick(theirs.size());
        out += theirs.mid(from, pick(theirs.size() - from) + 1);
        out += mine.mid(pick(mine.size() + 1));
        b = out.join('\n');
    }
    }
    return b;
}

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
    // "--mutate=N" after the target: N variants of every input besides the input itself.
    int mutants = 0, first = 2;
    if (argc > 2 && std::strncmp(argv[2], "--mutate=", 9) == 0) {
        mutants = std::atoi(argv[2] + 9);
        first = 3;
    }
    std::mt19937 rng(20261213);
    QByteArray previous;
    int count = 0;
    for (int i = first; i < argc; ++i) {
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
            for (int m = 0; m < mutants; ++m) {
                const QByteArray v = mutant(bytes, previous.isEmpty() ? bytes : previous, rng);
                target->run(reinterpret_cast<const uint8_t *>(v.constData()), size_t(v.size()));
                ++count;
            }
            previous = bytes;
        }
    }
    std::printf("%s: %d inputs passed\n", target->name, count);
    return count > 0 ? 0 : 1;  // a replay that found nothing to run must not pass
}
