// The typed-number rule (amounts, quantities, input boxes): never a value
// outside the money range, never NaN or negative zero, "," and "." read the
// same, and the shortest form of a value reads back as the same value.
#include "fuzzcheck.h"
#include "platform/text/typednumber.h"

#include <QLocale>
#include <cmath>

using ravero::TypedNumber;

static void check(const QString &text)
{
    const std::optional<double> v = TypedNumber::parse(text);
    if (!v)
        return;
    FUZZ_CHECK(std::isfinite(*v), "finite");
    FUZZ_CHECK(std::fabs(*v) <= TypedNumber::kLimit, "inside the money range");
    FUZZ_CHECK(!(*v == 0.0 && std::signbit(*v)), "no negative zero");

    // the other separator reads the same
    QString swapped = text;
    for (QChar &c : swapped) {
        if (c == u',')
            c = u'.';
        else if (c == u'.')
            c = u',';
    }
    const std::optional<double> w = TypedNumber::parse(swapped);
    FUZZ_CHECK(w && *w == *v, "comma and dot read the same");

    // round trip through the shortest decimal form, as typed with a comma
    QString shortest = QString::number(*v, 'f', QLocale::FloatingPointShortest);
    const std::optional<double> back = TypedNumber::parse(shortest.replace(u'.', u','));
    FUZZ_CHECK(back && *back == *v, "shortest form reads back");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    check(QString::fromUtf8(bytes));
    check(QString::fromLatin1(bytes));
    return 0;
}
