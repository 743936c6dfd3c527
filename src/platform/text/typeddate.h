#pragma once

#include <QDate>
#include <QString>

namespace ravero {

// A date the user typed as dd/mm/yyyy: two digits for the day and the month
// and four for the year, "/" between them. A day that does not exist
// (31/02/2026, 00/00/2026) or an incomplete text reads as a null QDate; the
// host's locale plays no part.
class TypedDate {
public:
    static QDate parse(const QString &text);
    // The typed form of a date ("09/12/2026"); empty for a null date.
    static QString text(const QDate &date);
};

} // namespace ravero
