// The Vadir.ini reader. Any bytes read without harm; and an ini file written
// from sections, keys and values (names in any case, CRLF or LF, UTF-8)
// reads back with the first of repeated sections and keys winning.
#include "data/inifile.h"
#include "fuzzcheck.h"

#include <QHash>
#include <QStringList>

using ravero::IniFile;

namespace {

bool usableName(const QString &name)
{
    if (name.isEmpty() || name != name.trimmed())
        return false;
    for (const QChar c : name)
        if (c == u'\n' || c == u'\r' || c == u'[' || c == u']' || c == u'=' || c == u';' || c == QChar(0xFEFF))
            return false;
    return true;
}

bool usableValue(const QString &value)
{
    if (value != value.trimmed())
        return false;
    for (const QChar c : value)
        if (c == u'\n' || c == u'\r' || c == QChar(0xFEFF))
            return false;
    // surrounding quotes are taken off: a value that starts with one is not
    // written back verbatim
    return !(value.startsWith(u'"') || value.startsWith(u'\''));
}

// ASCII letters in mixed case (other letters may not survive a case round trip).
QString mixCase(const QString &name, unsigned seed)
{
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c.unicode() < 0x80 && c.isLetter())
            out[i] = (seed >> (i % 8)) & 1 ? c.toUpper() : c.toLower();
    }
    return out;
}

void roundTrip(const QByteArray &bytes)
{
    // lines: "section", "key", "value", "key", "value", ...; a line starting
    // with '#' starts a new section
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    const unsigned seed = bytes.isEmpty() ? 0 : uchar(bytes[0]);
    const bool crlf = seed & 1;
    QString text;
    QHash<QString, QHash<QString, QString>> expected;
    QString section;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        if (l.startsWith(u'#')) {
            const QString name = l.mid(1);
            if (!usableName(name)) {
                inSection = false;
                continue;
            }
            inSection = true;
            text += u'[' + mixCase(name, seed + unsigned(i)) + u']' + (crlf ? "\r\n" : "\n");
            section = name.toLower();
            if (!expected.contains(section))
                expected.insert(section, {});
            else
                section = QStringLiteral("\x01seen:") + section; // a repeated section is ignored
            continue;
        }
        if (!inSection || i + 1 >= lines.size())
            continue;
        const QString key = l;
        const QString value = lines[++i];
        if (!usableName(key) || !usableValue(value))
            continue;
        text += mixCase(key, seed ^ unsigned(i)) + u'=' + value + (crlf ? "\r\n" : "\n");
        if (section.startsWith(QStringLiteral("\x01seen:")))
            continue;
        auto &keys = expected[section];
        if (!keys.contains(key.toLower()))
            keys.insert(key.toLower(), value);
    }
    const IniFile ini = IniFile::fromBytes(text.toUtf8());
    for (auto s = expected.cbegin(); s != expected.cend(); ++s)
        for (auto k = s->cbegin(); k != s->cend(); ++k) {
            FUZZ_CHECK(ini.contains(mixCase(s.key(), 0xFF), k.key()), "key present");
            FUZZ_CHECK(ini.readString(s.key(), mixCase(k.key(), 0xAA)) == k.value(), "value read back");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const IniFile ini = IniFile::fromBytes(bytes);
    // whatever the bytes, reading names that may or may not be there is safe
    for (const char *section : {"LOCAL", "LOJA", "CEP", "IMPRESSORA", ""}) {
        const QString s = QString::fromLatin1(section);
        for (const char *key : {"PORTA", "SERVIDOR", "BANCO", "URL", "MATRICIAL", ""}) {
            const QString k = QString::fromLatin1(key);
            const QString sentinel = QStringLiteral("\x02none");
            const bool present = ini.readString(s, k, sentinel) != sentinel;
            FUZZ_CHECK(present == ini.contains(s, k), "contains agrees with readString");
            (void)ini.readInteger(s, k, -7);
        }
    }
    roundTrip(bytes);
    return 0;
}
