// The typed-date rule (dd/mm/yyyy): a date it accepts is a real day that a
// DATE column holds, and it is exactly the text that was typed.
#include "fuzzcheck.h"
#include "platform/text/typeddate.h"

using ravero::TypedDate;

static void check(const QString &text)
{
    const QDate d = TypedDate::parse(text);
    if (!d.isValid())
        return;
    FUZZ_CHECK(d.year() >= 1 && d.year() <= 9999, "year a DATE column holds");
    FUZZ_CHECK(TypedDate::text(d) == text, "the date is the text typed");
    FUZZ_CHECK(TypedDate::parse(TypedDate::text(d)) == d, "round trip");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    check(QString::fromUtf8(bytes));
    check(QString::fromLatin1(bytes));
    return 0;
}
