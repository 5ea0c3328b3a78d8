#pragma once
#include "model/Board.h"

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
// Appends the object to the list as a member of `component` (0: none).
inline TObjekt &addMember(ObjectList &l, TObjekt o, uint16_t component)
{
    o.ComponentNo = component;
    l.push_back(std::make_unique<TObjekt>(std::move(o)));
    return *l.back();
}
QString hex(const QByteArray &b);

}  // namespace tracora::test
