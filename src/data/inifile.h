#pragma once

#include <QHash>
#include <QString>

namespace ravero {

// A read-only Windows INI file, read the way Windows reads it: section and
// key names without regard to case, CRLF, LF or CR line ends, text in UTF-8
// or else Windows-1252, "; comments", values taken verbatim (a backslash is
// just a character; commas do not split), surrounding quotes removed, and
// the first of repeated sections and keys winning. A missing file reads as
// empty. Nothing is ever written back.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    static IniFile fromBytes(const QByteArray &bytes);

    bool exists() const { return m_exists; }
    bool contains(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // Decimal (or $hex/0x hex) integer; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int def = 0) const;

private:
    void parse(const QByteArray &bytes);
    QHash<QString, QHash<QString, QString>> m_sections; // lower-case names
    bool m_exists = false;
};

} // namespace ravero
