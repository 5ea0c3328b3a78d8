#include "base/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace tracora {

IniFile::IniFile(const QString &path) : path_(path) { load(); }

bool IniFile::load()
{
    sections_.clear();
    QFile f(path_);
    if (path_.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
    parse(f.readAll());
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    sections_.clear();
    Section *current = nullptr;
    for (QByteArray rawLine : bytes.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &sectionFor(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || !current) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool found = false;
        for (Entry &e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) { found = true; break; }
        if (!found) current->entries.push_back({key, value});  // first occurrence wins
    }
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const Section &s : sections_) {
        out += '[' + s.name.toUtf8() + "]\r\n";
        for (const Entry &e : s.entries) out += e.key.toUtf8() + '=' + e.value.toUtf8() + "\r\n";
        out += "\r\n";
    }
    return out;
}

bool IniFile::save() const
{
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = toBytes();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : sections_)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

IniFile::Section &IniFile::sectionFor(const QString &name)
{
    for (Section &s : sections_)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s;
    sections_.push_back({name, {}});
    return sections_.back();
}

bool IniFile::hasSection(const QString &section) const { return findSection(section) != nullptr; }

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s) return false;
    for (const Entry &e : s->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries) out << e.key;
    return out;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Section *s = findSection(section);
    if (!s) return def;
    for (const Entry &e : s->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) return e.value;
    return def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key);
    if (v.isEmpty()) return def;
    bool ok = false;
    const int n = v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16)
                                                                          : v.toInt(&ok);
    return ok ? n : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionFor(section);
    for (Entry &e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) { e.value = value; return; }
    s.entries.push_back({key, value});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString &section)
{
    std::erase_if(sections_, [&](const Section &s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    for (Section &s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            std::erase_if(s.entries, [&](const Entry &e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
}

}  // namespace tracora
