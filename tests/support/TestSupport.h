#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>

namespace tracora::test {

// A temporary folder set as TRACORA_DATA_DIR for the lifetime of the object,
// so no test ever touches a real settings file.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

// Sets LanguageIndex for the lifetime of the object.
class ScopedLanguage {
public:
    explicit ScopedLanguage(uint8_t language);
    ~ScopedLanguage();

private:
    uint8_t saved_;
};

QByteArray readFile(const QString &path);
QString hex(const QByteArray &b);

}  // namespace tracora::test
