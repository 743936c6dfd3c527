/*
 * Data-driven tests of the rounding helpers. Each test runs once per host-locale row from
 * initTestCase_data, with init switching to that locale and cleanup restoring it. ArredondaValor
 * is checked to round half away from zero on the stored binary value. ArredondaInteiro must refuse
 * values outside 32 bits with ConversionError, and ArredondaCentavos must round ties to even.
 * HoraAtual must give a 24-hour time, and ArredondaValor must hold up again under a C locale with
 * a comma separator.
 */
#include "app/arredonda.h"
#include "support/hostlocale.h"

#include <QRegularExpression>
#include <QTest>
#include <clocale>
#include <cmath>

using namespace ravero;

class TstArredonda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { test::addHostLocaleRows(); }
    void init() { QVERIFY(test::useHostLocale()); }
    void cleanup() { test::restoreHostLocale(); }
    void arredondaValor_data();
    void arredondaValor();
    void arredondaInteiro_data();
    void arredondaInteiro();
    void arredondaInteiroForaDaFaixa();
    void arredondaCentavos_data();
    void arredondaCentavos();
    void horaAtualEm24HorasComQualquerLocale();
    void arredondaValorSobLocaleComVirgula();
};

void TstArredonda::arredondaValor_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // half away from zero on the value's 18 significant digits
    QTest::newRow("0.125") << 2 << 0.125 << 0.13;
    QTest::newRow("-0.125") << 2 << -0.125 << -0.13;
    // The double nearest 1.005 lies just under it, so it rounds down even though it reads as a
    // half.
    QTest::newRow("1.005 stored below the half") << 2 << 1.005 << 1.00;
    QTest::newRow("2.5 to 0") << 0 << 2.5 << 3.0;
    QTest::newRow("-2.5 to 0") << 0 << -2.5 << -3.0;
    QTest::newRow("0.5 to 0") << 0 << 0.5 << 1.0;
    QTest::newRow("1.5 to 0") << 0 << 1.5 << 2.0;
    QTest::newRow("2.675 stored below the half") << 2 << 2.675 << 2.67;
    QTest::newRow("1.115 stored below the half") << 2 << 1.115 << 1.11;
    QTest::newRow("9.995 stored below the half") << 2 << 9.995 << 9.99;
    // Rounding 9.9951 takes the hundredths from 99 to 100, which carries into the units and gives
    // 10.
    QTest::newRow("carry through nines") << 2 << 9.9951 << 10.0;
    QTest::newRow("carry into a new digit") << 2 << 0.9951 << 1.0;
    QTest::newRow("1.0051 above the half") << 2 << 1.0051 << 1.01;
    // round(v * 100) would give 0.02 and 0.16 here
    QTest::newRow("0.015 not by scaling") << 2 << 0.015 << 0.01;
    QTest::newRow("0.155 not by scaling") << 2 << 0.155 << 0.15;
    QTest::newRow("exact cents") << 2 << 33.33 << 33.33;
    QTest::newRow("a third") << 2 << 100.0 / 3.0 << 33.33;
    QTest::newRow("two thirds") << 2 << 200.0 / 3.0 << 66.67;
    QTest::newRow("small to zero") << 2 << 0.004 << 0.0;
    QTest::newRow("half a cent") << 2 << 0.005 << 0.01;
    QTest::newRow("negative half a cent") << 2 << -0.005 << -0.01;
    QTest::newRow("tiny negative is zero") << 2 << -0.0001 << 0.0;
    QTest::newRow("large") << 2 << 1234567.125 << 1234567.13;
    QTest::newRow("three decimals, below the half") << 3 << 1.0005 << 1.0;
    QTest::newRow("three decimals, exact half") << 3 << 0.0625 << 0.063;
    // A value this large has no fractional digits in a double, so it comes back unchanged.
    QTest::newRow("beyond 18 digits kept") << 2 << 1e20 << 1e20;
    QTest::newRow("zero") << 2 << 0.0 << 0.0;
    QTest::newRow("cents kept, stored above the half") << 2 << 12.345 << 12.35;
    QTest::newRow("five eighths") << 2 << 0.625 << 0.63;
}

void TstArredonda::arredondaValor()
{
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(double, expected);
    const double got = ArredondaValor(decimals, value);
    // Equality is exact, because each expected value is the double its literal gives. The message
    // prints 17 significant digits so that a difference in the last bit shows.
    QVERIFY2(got == expected,
        qPrintable(QStringLiteral("%1 -> %2, expected %3")
                       .arg(value, 0, 'g', 17)
                       .arg(got, 0, 'g', 17)
                       .arg(expected, 0, 'g', 17)));
    // A zero result must not carry a minus sign, as a tiny negative such as -0.0001 could
    // otherwise round to -0.0.
    QVERIFY(!std::signbit(got) || got != 0.0);
}

void TstArredonda::arredondaInteiro_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("2.4999") << 2.4999 << 2;
    QTest::newRow("-2.5") << -2.5 << -3;
    QTest::newRow("max int") << 2147483647.0 << 2147483647;
    // int(-2147483648LL) spells the smallest int without putting a unary minus on a literal that
    // does not fit in int.
    QTest::newRow("min int") << -2147483648.0 << int(-2147483648LL);
}

void TstArredonda::arredondaInteiro()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(ArredondaInteiro(value), expected);
}

void TstArredonda::arredondaInteiroForaDaFaixa()
{
    try {
        ArredondaInteiro(3000000000.0);
        QFAIL("three thousand million must not fit a 32-bit integer");
    } catch (const ConversionError &e) {
        QVERIFY(e.message().contains(QStringLiteral("3000000000")));
    }
    // 2147483647.5 rounds half away from zero to 2147483648, one past the largest int, so it must
    // throw as well.
    QVERIFY_THROWS_EXCEPTION(ConversionError, ArredondaInteiro(2147483647.5));
}

void TstArredonda::arredondaCentavos_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("tie to even down") << 0.125 << 0.12;
    QTest::newRow("tie to even up") << 0.375 << 0.38;
    QTest::newRow("plain") << 10.456 << 10.46;
    QTest::newRow("negative") << -10.456 << -10.46;
}

void TstArredonda::arredondaCentavos()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    // These results are compared within 1e-12, not exactly as ArredondaValor's are.
    QVERIFY(std::fabs(ArredondaCentavos(value) - expected) < 1e-12);
}

void TstArredonda::horaAtualEm24HorasComQualquerLocale()
{
    const QString h = HoraAtual();
    QVERIFY2(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$")).match(h).hasMatch(),
        qPrintable(h));
    // The length check also rules out a one-digit hour or an AM/PM suffix.
    QCOMPARE(h.size(), 8);
}

void TstArredonda::arredondaValorSobLocaleComVirgula()
{
    // the C library's numbers follow the process locale; a comma there must
    // not cut 333.333 to 333
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8"))
        QSKIP("pt_BR.UTF-8 is not installed");
    const double terco = ArredondaValor(2, 1000.0 / 3);
    const double meio = ArredondaValor(2, -0.125);
    // The process locale is put back before the comparisons, since a failing QCOMPARE returns from
    // the test and would otherwise leave pt_BR in force.
    std::setlocale(LC_ALL, saved.c_str());
    QCOMPARE(terco, 333.33);
    QCOMPARE(meio, -0.13);
}

QTEST_GUILESS_MAIN(TstArredonda)
#include "tst_arredonda.moc"
