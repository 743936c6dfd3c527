/*
 * Rewrites a statement's :Name parameters to ? in one left-to-right pass and copies everything
 * else as it is. Quoted runs and comments are stepped over whole, so colons inside them stay text.
 * Each name found is appended to names, so a repeated name appears once per use. Example: a = :A
 * AND t = '10:30' AND b = :A gives a = ? AND t = '10:30' AND b = ? with names A, A.
 */
#include "platform/db/namedsql.h"

namespace ravero {

namespace {
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

NamedSql NamedSql::parse(const QString &s)
{
    NamedSql out;
    out.sql.reserve(s.size());
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // copy the quoted run; '' and \' stay inside it
            out.sql += c;
            ++i;
            while (i < n) {
                const QChar d = s.at(i);
                out.sql += d;
                ++i;
                // A backslash takes the next character into the run in single and double quotes,
                // but not in backticks.
                if (d == QLatin1Char('\\') && c != QLatin1Char('`') && i < n) {
                    out.sql += s.at(i);
                    ++i;
                } else if (d == c) {
                    // A doubled quote character stays inside the run, as in 'it''s', rather than
                    // ending it.
                    if (i < n && s.at(i) == c) { // doubled quote
                        out.sql += s.at(i);
                        ++i;
                    } else {
                        break;
                    }
                }
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                out.sql += s.at(i++);
        } else if (c == QLatin1Char('#')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                out.sql += s.at(i++);
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int end = int(s.indexOf(QStringLiteral("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            out.sql += s.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(s.at(i + 1))
                   && (i == 0 || s.at(i - 1) != QLatin1Char(':'))) {
            // A name is letters, digits and underscores, starting with a letter or underscore; a
            // colon before a digit stays text.
            int j = i + 1;
            while (j < n && isNameChar(s.at(j)))
                ++j;
            out.names << s.mid(i + 1, j - i - 1);
            out.sql += QLatin1Char('?');
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

} // namespace ravero
