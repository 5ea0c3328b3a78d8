#include "TestSupport.h"

#include "base/Language.h"

#include <QDir>
#include <QFile>

namespace tracora::test {

ScopedLanguage::ScopedLanguage(uint8_t language) : saved_(LanguageIndex) { LanguageIndex = language; }
ScopedLanguage::~ScopedLanguage() { LanguageIndex = saved_; }

ScopedDataDir::ScopedDataDir()
{
    hadPrevious_ = qEnvironmentVariableIsSet("TRACORA_DATA_DIR");
    previous_ = qgetenv("TRACORA_DATA_DIR");
    qputenv("TRACORA_DATA_DIR", dir_.path().toLocal8Bit());
}

ScopedDataDir::~ScopedDataDir()
{
    if (hadPrevious_) qputenv("TRACORA_DATA_DIR", previous_);
    else qunsetenv("TRACORA_DATA_DIR");
}

QString ScopedDataDir::file(const QString &name) const { return QDir(dir_.path()).filePath(name); }

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ')); }

}  // namespace tracora::test

// GCC 12's LeakSanitizer can crash at exit while it reads the dynamic TLS of the image plugins
// ("Tracer caught signal 11" after a passed test; whether it happens depends only on the
// binary's layout). Without the interception of __tls_get_addr dynamic TLS is no root of the
// leak scan, which can only add leak reports, never hide one. ASAN_OPTIONS still override this.
extern "C" const char *__asan_default_options() { return "intercept_tls_get_addr=0"; }
