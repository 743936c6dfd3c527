#pragma once

#include <QString>
#include <QStringList>

namespace ravero {

// A statement with named parameters (":Name") rewritten for positional
// binding. Names are matched without regard to case, a name may appear more
// than once, and colons inside strings, quoted identifiers and comments are
// left alone (a time literal '10:30' is not a parameter).
struct NamedSql {
    QString sql;          // the statement with each parameter replaced by ?
    QStringList names;    // parameter names in order of appearance

    static NamedSql parse(const QString &statement);
};

} // namespace ravero
