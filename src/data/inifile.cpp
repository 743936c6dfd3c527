/*
 * Parses INI text into a two-level map of lower-cased section and key names. The map is filled
 * once when the object is built and only read after that. Both the path constructor and fromBytes
 * mark the file as present and pass the raw bytes to parse. A file that cannot be opened leaves
 * the map empty and exists() false. readString and contains look up lower-cased names, and
 * readInteger is built on readString, so every lookup ignores case.
 */
#include "data/inifile.h"

#include "platform/text/windows1252.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace ravero {

IniFile::IniFile(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        m_exists = true;
        parse(f.readAll());
    }
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.m_exists = true;
    ini.parse(bytes);
    return ini;
}

void IniFile::parse(const QByteArray &raw)
{
    QByteArray bytes = raw;
    // A leading UTF-8 byte-order mark is removed so that it does not become part of the first
    // line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The stateless decoder reports invalid sequences through hasError. In that case the whole
    // text is decoded again as Windows-1252, not only the bad part.
    if (utf8.hasError())
        text = fromWindows1252(bytes);

    // After both replacements every line end is a single LF, so the split below treats CRLF, LF
    // and CR files alike.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QString section;
    bool skipSection = false;
    QSet<QString> seenSections;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int end = int(line.indexOf(QLatin1Char(']')));
            // A header without ']' takes the rest of the line as its name; for example, '[ Local
            // ]' gives 'local'. Lines before any header go under the empty section name.
            section = (end < 0 ? line.mid(1) : line.mid(1, end - 1)).trimmed().toLower();
            // A repeated header is ignored together with all its keys, so the first section of a
            // given name wins.
            skipSection = seenSections.contains(section);
            seenSections.insert(section);
            continue;
        }
        if (skipSection)
            continue;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // eq <= 0 skips lines with no '=' and lines that start with '=', which would have an empty
        // key.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        // Only matching outer quotes are removed: "abc" gives abc, while "abc stays as written.
        if (value.size() >= 2
            && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''))))) {
            value = value.mid(1, value.size() - 2);
        }
        auto &keys = m_sections[section];
        // Within a section, the first value given for a key wins.
        if (!keys.contains(key))
            keys.insert(key, value);
    }
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    auto s = m_sections.constFind(section.toLower());
    return s != m_sections.constEnd() && s->contains(key.toLower());
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    auto s = m_sections.constFind(section.toLower());
    if (s == m_sections.constEnd())
        return def;
    auto k = s->constFind(key.toLower());
    return k == s->constEnd() ? def : k.value();
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key).trimmed();
    if (v.isEmpty())
        return def;
    bool ok = false;
    int n = 0;
    // '$1F' and '0x1F' both read as 31. toInt fails on any other text, such as '12abc', and the
    // default is returned.
    if (v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    return ok ? n : def;
}

} // namespace ravero
