#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace tracora {

// A settings file with Windows INI semantics: sections and keys compared without case,
// booleans as 0/1, integers in decimal, missing keys give the caller's default.
// Written as UTF-8 with CR LF, atomically (temporary file, then rename).
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    const QString &path() const { return path_; }
    bool load();          // false when the file does not exist or cannot be read
    bool save() const;    // false on any write error; the old file then stays as it was

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    bool hasKey(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    QStringList keys(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    QByteArray toBytes() const;
    void parse(const QByteArray &bytes);

private:
    struct Entry { QString key, value; };
    struct Section { QString name; std::vector<Entry> entries; };
    const Section *findSection(const QString &name) const;
    Section &sectionFor(const QString &name);

    QString path_;
    std::vector<Section> sections_;
};

}  // namespace tracora
