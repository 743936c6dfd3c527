/*
 * Builds and draws EAN-13 codes. code() checks and zero-pads up to 12 digits and appends
 * checkDigit(), and codeForValue() first turns a row value into such text. paint() lets libzint
 * lay out the bars and digits as vectors, then scales them into the rectangle. A failure gives
 * empty text with a reason, or false from paint().
 */
#include "ean13.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <zint.h>

#include <cmath>
#include <memory>

namespace ravero {

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// The reason is written only when the caller passes a pointer, and the result is always the empty
// code.
QString refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return {};
}

} // namespace

int Ean13::checkDigit(const QString &twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12 && i < twelveDigits.size(); ++i)
        sum += twelveDigits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    // For 000000000123 the weighted sum is 1·3 + 2·1 + 3·3 = 14, so the digit is (10 − 4) % 10 =
    // 6. The outer % 10 turns 10 into 0.
    return (10 - sum % 10) % 10;
}

QString Ean13::code(const QString &number, QString *error)
{
    const QString digits = number.trimmed();
    if (digits.isEmpty())
        return refuse(error, QStringLiteral("Código de barras EAN-13 sem número."));
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return refuse(error, QStringLiteral("Código de barras EAN-13 aceita apenas dígitos: \"%1\".").arg(digits));
    if (digits.size() > 12)
        return refuse(error, QStringLiteral("Código de barras EAN-13 aceita no máximo 12 dígitos: \"%1\".").arg(digits));
    const QString padded = digits.rightJustified(12, u'0');
    if (error)
        error->clear();
    return padded + QString::number(checkDigit(padded));
}

QString Ean13::codeForValue(const QVariant &value, QString *error)
{
    if (!value.isValid() || value.isNull())
        return refuse(error, QStringLiteral("Código de barras EAN-13 sem número."));
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = value.toDouble();
        // NaN, infinities, negatives and fractions such as 150.5 are refused, while 150.0 passes
        // as "150".
        if (!std::isfinite(d) || d < 0 || d != std::trunc(d))
            return refuse(error, QStringLiteral("Código de barras EAN-13 aceita apenas números inteiros: \"%1\".")
                                     .arg(value.toString()));
        return code(QString::number(d, 'f', 0), error);
    }
    // Other types go through their text, so "-5" or "1.5" fail the digit check in code().
    return code(value.toString(), error);
}

bool Ean13::paint(QPainter &painter, const QRectF &rect, const QString &code13, const QString &fontFamily)
{
    if (code13.size() != 13)
        return false;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return false;
    symbol->symbology = BARCODE_EANX;
    // zint adds the check digit itself: give it the 12 data digits.
    const QByteArray data = code13.left(12).toLatin1();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()))
        >= ZINT_ERROR)
        return false;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return false;
    const zint_vector *v = symbol->vector;
    if (v->width <= 0 || v->height <= 0)
        return false;

    // Normal bars take whatever height the rectangle leaves once the guard
    // bars' extra length and the digits (kept in EAN proportions to the
    // module width) are set aside.
    double normalBar = 1e9;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        normalBar = std::min<double>(normalBar, r->height);
    const double sx = rect.width() / v->width;
    const double below = (v->height - normalBar) * sx;
    // The space below the bars, scaled like the width, is kept for the guard extension and the
    // digits. The bars still keep at least 30% of the rectangle, even if the digits then fall past
    // its bottom.
    const double barHeight = std::max(rect.height() - below, rect.height() * 0.3);

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        const double extra = (r->height - normalBar) * sx;
        // Every zint coordinate scales by the same sx, which fits the width. The height comes from
        // barHeight instead.
        painter.drawRect(QRectF(rect.left() + r->x * sx, rect.top() + r->y * sx, r->width * sx, barHeight + extra));
    }
    painter.setPen(Qt::black);
    for (const zint_vector_string *s = v->strings; s; s = s->next) {
        QFont font(fontFamily);
        font.setPixelSize(std::max(1, int(std::lround(s->fsize * sx))));
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        const QString text = QString::fromLatin1(reinterpret_cast<const char *>(s->text), s->length);
        const double baseline = rect.top() + barHeight + (s->y - normalBar) * sx;
        const double advance = QFontMetricsF(font).horizontalAdvance(text);
        double x = rect.left() + s->x * sx;
        // halign 0 centres the text on x, 2 right-aligns it, and any other value starts it at x.
        if (s->halign == 0)
            x -= advance / 2;
        else if (s->halign == 2)
            x -= advance;
        painter.drawText(QPointF(x, baseline), text);
    }
    painter.restore();
    return true;
}

} // namespace ravero
