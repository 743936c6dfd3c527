#pragma once

#include <QString>
#include <QVariant>

namespace ravero {

// Codes and quote numbers are DOUBLE columns holding whole numbers; where a
// number becomes text (SQL, links kept as text, file names) it is written
// without decimals: 123, never 123.0 or 1.23e+02.
QString wholeNumber(double value);

// A code column for display: the whole number, or empty for NULL.
QString codeText(const QVariant &value);

// A column value as a number; NULL (and empty text) reads as 0.
double asNumber(const QVariant &value);
// A column value as text; NULL reads as empty.
QString asText(const QVariant &value);

// `name` for a column or table name, also one holding a blank.
QString quoteIdentifier(const QString &name);

// Text cut to a column's width in characters (VARCHAR counts characters);
// a width below 0 means no limit. Never splits a surrogate pair.
QString cutToWidth(const QString &text, int width);

// Escapes %, _ and \ so user text matches literally inside a LIKE pattern.
QString escapeLike(const QString &text);

} // namespace ravero
