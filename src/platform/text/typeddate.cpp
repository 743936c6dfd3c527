#include "platform/text/typeddate.h"

#include <QRegularExpression>

namespace ravero {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

QDate TypedDate::parse(const QString &text)
{
    // the digits' shape first: the date parser alone takes a signed year
    // ("31/12/-9999") and a single-digit day
    static const QRegularExpression shape(QStringLiteral(R"(^[0-9]{2}/[0-9]{2}/[0-9]{4}$)"));
    if (!shape.match(text).hasMatch())
        return {};
    return QDate::fromString(text, kFormat);
}

QString TypedDate::text(const QDate &date)
{
    return date.isValid() ? date.toString(kFormat) : QString();
}

} // namespace ravero
