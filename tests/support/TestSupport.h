#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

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

QByteArray readFile(const QString &path);
QString hex(const QByteArray &b);

}  // namespace tracora::test
