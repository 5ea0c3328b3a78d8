#pragma once
#include <QHash>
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
    // Keeps the section even without keys, so that "no entries" survives a save.
    void ensureSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    QByteArray toBytes() const;
    void parse(const QByteArray &bytes);

private:
    // Sections and keys keep their file order for writing; the hashes (keyed by the
    // case-folded name) make every lookup constant-time, so a file of many keys reads in
    // linear time.
    struct Entry { QString key, value; };
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, size_t> index;
        const Entry *find(const QString &key) const;
        Entry *find(const QString &key);
        void add(const QString &key, const QString &value);
    };
    const Section *findSection(const QString &name) const;
    Section &sectionFor(const QString &name);
    void reindexSections();

    QString path_;
    std::vector<Section> sections_;
    QHash<QString, size_t> sectionIndex_;
};

}  // namespace tracora
