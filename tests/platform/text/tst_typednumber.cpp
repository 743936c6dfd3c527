/*
 * Table test for TypedNumber::parse, which returns an empty optional for refused text and the
 * double otherwise. Accepted rows check the exact value and that a zero never carries a negative
 * sign; limiteInformado passes a second argument that bounds the value in both directions.
 */
#include "platform/text/typednumber.h"

#include <QTest>
#include <cmath>

using namespace ravero;

// The number rule of amount, quantity and input boxes: "." and "," are both
// the decimal separator; what does not convert is refused, never guessed.
class TstTypedNumber : public QObject {
    Q_OBJECT
private slots:
    void pontoOuVirgulaDecimal_data();
    void pontoOuVirgulaDecimal();
    void limiteInformado();
};

void TstTypedNumber::pontoOuVirgulaDecimal_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "1,5" << true << 1.5;
    QTest::newRow("dot") << "1.5" << true << 1.5;
    QTest::newRow("whole") << "1234" << true << 1234.0;
    QTest::newRow("cents with comma") << "1234,50" << true << 1234.5;
    QTest::newRow("blanks around") << "  12,25 " << true << 12.25;
    QTest::newRow("negative") << "-3,10" << true << -3.1;
    QTest::newRow("plus sign") << "+2" << true << 2.0;
    QTest::newRow("no whole part") << ",5" << true << 0.5;
    QTest::newRow("trailing separator") << "7." << true << 7.0;
    QTest::newRow("negative zero is zero") << "-0,00" << true << 0.0;
    // 1000000000 is accepted and 1000000000,01 refused, so without a second argument the bound is
    // 1e9 inclusive.
    QTest::newRow("largest amount") << "1000000000" << true << 1e9;
    QTest::newRow("mixed separators") << "1.234,5" << false << 0.0;
    QTest::newRow("mixed separators, dot last") << "1,234.5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("two dots") << "1.234.567" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("separator alone") << "," << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("nan lower") << "nan" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("Infinity word") << "-Infinity" << false << 0.0;
    // Exponent notation is refused at any size, not just where it would overflow.
    QTest::newRow("exponent 1e308") << "1e308" << false << 0.0;
    QTest::newRow("small exponent") << "1e3" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("above the money range") << "1000000000,01" << false << 0.0;
    QTest::newRow("huge digits") << QString(400, QLatin1Char('9')) << false << 0.0;
    // A blank inside the digits is refused, so space-grouped thousands do not convert.
    QTest::newRow("blank inside") << "1 234" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("currency sign") << "R$ 10" << false << 0.0;
    // found by fuzzing: a leading zero counted towards the 30 digits, so
    // ",<30 digits>" converted while "0,<30 digits>" did not
    QTest::newRow("leading zero not counted") << QString(QStringLiteral("0,") + QString(29, QLatin1Char('0')) + u'5')
                                              << true << 5e-30;
    QTest::newRow("no whole part, 30 digits") << QString(u',' + QString(29, QLatin1Char('0')) + u'5') << true
                                              << 5e-30;
    // With 1 as the whole part the same fraction makes 31 digits, one past the limit.
    QTest::newRow("31 significant digits") << QString(QStringLiteral("1,") + QString(29, QLatin1Char('0')) + u'5')
                                           << false << 0.0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
}

void TstTypedNumber::pontoOuVirgulaDecimal()
{
    QFETCH(QString, typed);
    QFETCH(bool, converts);
    QFETCH(double, value);
    const std::optional<double> v = TypedNumber::parse(typed);
    QCOMPARE(v.has_value(), converts);
    if (converts) {
        QCOMPARE(*v, value);
        // The comparison above does not tell -0.0 from 0.0, so a zero result must also have its
        // sign bit clear.
        QVERIFY(!std::signbit(*v) || *v < 0);
    }
}

void TstTypedNumber::limiteInformado()
{
    // a quantity box may take a tighter range than an amount
    QCOMPARE(TypedNumber::parse(QStringLiteral("999,5"), 1000).value_or(-1), 999.5);
    // 1000.5 and -1000.5 both exceed the bound of 1000 in magnitude and are refused.
    QVERIFY(!TypedNumber::parse(QStringLiteral("1000,5"), 1000));
    QVERIFY(!TypedNumber::parse(QStringLiteral("-1000,5"), 1000));
}

QTEST_APPLESS_MAIN(TstTypedNumber)
#include "tst_typednumber.moc"
