/*
 * Table tests for BrFormat: number formats doubles under masks with dot grouping and comma
 * decimals, and value takes a QVariant holding a number, date or text. initTestCase_data adds host
 * locale rows, so the whole test runs once per row, with init switching to that locale and cleanup
 * restoring it, while the expected text stays the same: the output must not follow the machine's
 * locale.
 */
#include "platform/text/brformat.h"
#include "support/hostlocale.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace ravero;

class TstBrFormat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { test::addHostLocaleRows(); }
    void init() { QVERIFY(test::useHostLocale()); }
    void cleanup() { test::restoreHostLocale(); }
    void numbers_data();
    void numbers();
    void values_data();
    void values();
};

void TstBrFormat::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    const QString money = QStringLiteral("#,##0.00");
    QTest::newRow("thousands") << 1234.5 << money << "1.234,50";
    QTest::newRow("millions") << 1234567.891 << money << "1.234.567,89";
    QTest::newRow("negative") << -1234.5 << money << "-1.234,50";
    QTest::newRow("zero") << 0.0 << money << "0,00";
    QTest::newRow("below one") << 0.5 << money << "0,50";
    // -0.001 shows as zero, and a value that shows as zero prints without a minus sign.
    QTest::newRow("tiny negative rounds to zero, no sign") << -0.001 << money << "0,00";
    // Both 1.005 and -2.675 are stored as doubles slightly smaller in magnitude than written, yet
    // round away from zero here, so rounding must not follow the binary value alone.
    QTest::newRow("half rounds away from zero") << 1.005 << money << "1,01";
    QTest::newRow("negative half") << -2.675 << money << "-2,68";
    QTest::newRow("carry into thousands") << 999.995 << money << "1.000,00";
    QTest::newRow("no grouping") << 1234.5 << "0.00" << "1234,50";
    QTest::newRow("receipt mask") << 1234.5 << "###,###,##0.00" << "1.234,50";
    // No decimals in the mask: 1234.5 rounds to 1235 and is still grouped.
    QTest::newRow("whole") << 1234.5 << "#,##0" << "1.235";
    QTest::newRow("optional decimals") << 2.5 << "0.##" << "2,5";
    QTest::newRow("literal prefix") << 12.3 << "R$ #,##0.00" << "R$ 12,30";
    // After ';' the second section formats negatives, and its parentheses replace the minus sign.
    QTest::newRow("negative section") << -5.0 << "#,##0.00;(#,##0.00)" << "(5,00)";
    // The third section is for zero; text in single quotes prints as it stands.
    QTest::newRow("zero section") << 0.0 << "#,##0.00;-#,##0.00;'-'" << "-";
    // With no mask, whole values print without decimals and fractions with only the digits they
    // need.
    QTest::newRow("no mask whole") << 150.0 << "" << "150";
    QTest::newRow("no mask fraction") << 2.5 << "" << "2,5";
}

void TstBrFormat::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(BrFormat::number(value, mask), expected);
}

void TstBrFormat::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << QVariant(QDate(2026, 12, 9)) << "dd/MM/yyyy" << "09/12/2026";
    QTest::newRow("date without mask") << QVariant(QDate(2027, 1, 1)) << "" << "01/01/2027";
    QTest::newRow("month name") << QVariant(QDate(2026, 3, 9)) << "d 'de' MMMM" << "9 de março";
    // A null QVariant gives empty text, not a formatted zero.
    QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << "#,##0.00" << "";
    QTest::newRow("int with mask") << QVariant(1500) << "#,##0.00" << "1.500,00";
    QTest::newRow("int code") << QVariant(42) << "" << "42";
    // Text holding a number with a dot decimal, or an ISO date further down, is formatted as that
    // number or date.
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.5")) << "#,##0.00" << "1.234,50";
    QTest::newRow("plain text") << QVariant(QStringLiteral("ÓLEO 5W30")) << "" << "ÓLEO 5W30";
    QTest::newRow("date text") << QVariant(QStringLiteral("2026-12-09")) << "dd/MM/yyyy" << "09/12/2026";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 12, 9), QTime(14, 30))) << "dd/MM/yyyy"
                                   << "09/12/2026";
    QTest::newRow("null date") << QVariant(QMetaType::fromType<QDate>()) << "dd/MM/yyyy" << "";
}

void TstBrFormat::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(BrFormat::value(value, mask), expected);
    // money must agree with value under #,##0.00 and date with value under dd/MM/yyyy, so each is
    // checked on the rows using that mask.
    if (mask == QLatin1String("#,##0.00"))
        QCOMPARE(BrFormat::money(value), expected);
    if (mask == QLatin1String("dd/MM/yyyy"))
        QCOMPARE(BrFormat::date(value), expected);
}

QTEST_GUILESS_MAIN(TstBrFormat)
#include "tst_brformat.moc"
