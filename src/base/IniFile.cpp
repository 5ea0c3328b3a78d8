/*
 * Holds INI text in memory. Parsed sections and their entries are kept in vectors in file order.
 * Hashes map each case-folded name to its vector position, and every lookup goes through them.
 * Writers append a missing section or key at the end, so toBytes reproduces the order. Because the
 * hashes store positions, every erase must rebuild them, as eraseSection and deleteKey do. load
 * and save connect this state with path_.
 */
#include "base/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace tracora {
namespace {

// Case folding makes "Key", "KEY" and "key" share one hash slot.
QString folded(const QString &name) { return name.toCaseFolded(); }

}  // namespace

IniFile::IniFile(const QString &path) : path_(path) { load(); }

bool IniFile::load()
{
    // Cleared before opening, so a failed load leaves the file empty rather than keeping old
    // contents.
    sections_.clear();
    sectionIndex_.clear();
    QFile f(path_);
    if (path_.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
    parse(f.readAll());
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    sections_.clear();
    sectionIndex_.clear();
    Section *current = nullptr;
    // Splits on '\n' only; the '\r' of CR LF lines is removed by trimmed().
    for (QByteArray rawLine : bytes.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        // A comment is a line whose first non-blank character is ';'.
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A repeated header, in any case, continues the existing section, so its keys merge
            // with the earlier ones.
            current = &sectionFor(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=' or with an empty key (e.g. "=x", eq 0) are dropped, as are key lines
        // before any header.
        if (eq <= 0 || !current) continue;
        const QString key = line.left(eq).trimmed();
        // A later key that differs only in case also counts as a repeat and is ignored.
        if (!current->find(key)) current->add(key, line.mid(eq + 1).trimmed());  // first occurrence wins
    }
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const Section &s : sections_) {
        // Every section is followed by an empty line; a section without entries still writes its
        // header.
        out += '[' + s.name.toUtf8() + "]\r\n";
        for (const Entry &e : s.entries) out += e.key.toUtf8() + '=' + e.value.toUtf8() + "\r\n";
        out += "\r\n";
    }
    return out;
}

bool IniFile::save() const
{
    // QSaveFile writes to a temporary file, and only commit replaces the target.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = toBytes();
    if (f.write(bytes) != bytes.size()) {
        // Discards the temporary file, so the target stays untouched.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

const IniFile::Entry *IniFile::Section::find(const QString &key) const
{
    const auto it = index.constFind(folded(key));
    // The pointer goes into entries and becomes invalid once entries grows or is erased from.
    return it == index.constEnd() ? nullptr : &entries[*it];
}

IniFile::Entry *IniFile::Section::find(const QString &key)
{
    const auto it = index.constFind(folded(key));
    return it == index.constEnd() ? nullptr : &entries[*it];
}

void IniFile::Section::add(const QString &key, const QString &value)
{
    // The position is taken before push_back, so it equals the new element's index.
    index.insert(folded(key), entries.size());
    entries.push_back({key, value});
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto it = sectionIndex_.constFind(folded(name));
    // The pointer goes into sections_ and becomes invalid once sectionFor appends a section.
    return it == sectionIndex_.constEnd() ? nullptr : &sections_[*it];
}

IniFile::Section &IniFile::sectionFor(const QString &name)
{
    const QString f = folded(name);
    // An existing section keeps the spelling of its name from when it was first seen.
    if (const auto it = sectionIndex_.constFind(f); it != sectionIndex_.constEnd()) return sections_[*it];
    sectionIndex_.insert(f, sections_.size());
    // Appending may reallocate sections_, so references from earlier calls must not be held across
    // this one.
    sections_.push_back({name, {}, {}});
    return sections_.back();
}

void IniFile::reindexSections()
{
    sectionIndex_.clear();
    // Needed after an erase, because every later section has moved down by one position.
    for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.insert(folded(sections_[i].name), i);
}

bool IniFile::hasSection(const QString &section) const { return findSection(section) != nullptr; }

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->find(key);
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
    const Entry *e = s ? s->find(key) : nullptr;
    return e ? e->value : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key);
    if (v.isEmpty()) return def;
    bool ok = false;
    // "0x1F" gives 31, while "1F", "0x" and values outside int fail and give def.
    const int n = v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16)
                                                                          : v.toInt(&ok);
    return ok ? n : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // Any non-zero integer counts as true ("2" or "-1" included); text that is no number gives
    // def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionFor(section);
    // Matching ignores case; an existing key keeps its stored spelling, and only its value
    // changes.
    if (Entry *e = s.find(key)) e->value = value;
    else s.add(key, value);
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
    const auto it = sectionIndex_.constFind(folded(section));
    if (it == sectionIndex_.constEnd()) return;
    sections_.erase(sections_.begin() + qsizetype(*it));
    reindexSections();
}

void IniFile::ensureSection(const QString &section) { sectionFor(section); }

void IniFile::deleteKey(const QString &section, const QString &key)
{
    const auto it = sectionIndex_.constFind(folded(section));
    if (it == sectionIndex_.constEnd()) return;
    Section &s = sections_[*it];
    if (!s.find(key)) return;
    const QString f = folded(key);
    // Removes every entry whose folded key matches.
    std::erase_if(s.entries, [&](const Entry &e) { return folded(e.key) == f; });
    s.index.clear();
    // Entries after the erased one have shifted, so every position is indexed again.
    for (size_t i = 0; i < s.entries.size(); ++i) s.index.insert(folded(s.entries[i].key), i);
}

}  // namespace tracora
