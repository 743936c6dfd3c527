#pragma once

#include <QString>
#include <QVariant>

namespace ravero {

class ReportRowSource;

// What a computed cell sees while the report is laid out: the row being
// printed and the page it lands on.
class ReportContext
{
public:
    ReportContext() = default;
    ReportContext(const ReportRowSource *source, int row, int pageNumber);

    const ReportRowSource *source() const { return m_source; }
    // Row of the source being printed; -1 when there is none (empty report).
    int row() const { return m_row; }
    int pageNumber() const { return m_page; }

    // Field of the current row; invalid when there is no row.
    QVariant value(const QString &fieldName) const;
    // Field as a number, an empty (NULL) column counting as 0.
    double number(const QString &fieldName) const;
    // Field as text, NULL as empty.
    QString text(const QString &fieldName) const;

private:
    const ReportRowSource *m_source = nullptr;
    int m_row = -1;
    int m_page = 0;
};

} // namespace ravero
