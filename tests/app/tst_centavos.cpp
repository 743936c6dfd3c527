/*
 * Tests the integer-cent money helpers: EmCentavos and DeCentavos convert between values and whole
 * cents. DivideEmParcelas and DivideCentavos split a total into instalments, RateiaDesconto shares
 * a discount over amounts, and ParcelasComResto fits instalments of a given value to a total.
 * Beyond the listed results, each split must add up exactly to the cents of its input, with the
 * leftover cents in the last part. Invalid input must throw ConversionError.
 */
#include "app/arredonda.h"
#include "app/centavos.h"

#include <QTest>
#include <algorithm>
#include <limits>
#include <numeric>

using namespace ravero;

using Valores = QList<double>;

class TstCentavos : public QObject {
    Q_OBJECT
private slots:
    void emCentavos_data();
    void emCentavos();
    void valorInvalidoRecusado_data();
    void valorInvalidoRecusado();
    void divideEmParcelas_data();
    void divideEmParcelas();
    void rateiaDesconto_data();
    void rateiaDesconto();
    void parcelasComResto_data();
    void parcelasComResto();
};

void TstCentavos::emCentavos_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("whole") << 1000.0 << qint64(100000);
    QTest::newRow("cents") << 333.33 << qint64(33333);
    QTest::newRow("half away from zero") << 0.125 << qint64(13);
    QTest::newRow("negative half away from zero") << -0.125 << qint64(-13);
    QTest::newRow("1.005 stored below the half") << 1.005 << qint64(100);
    QTest::newRow("large") << 123456789012.34 << qint64(12345678901234);
}

void TstCentavos::emCentavos()
{
    QFETCH(double, valor);
    QFETCH(qint64, centavos);
    QCOMPARE(EmCentavos(valor), centavos);
    // Going back through DeCentavos must give the same result as ArredondaValor to two places,
    // which ties the two rounding routes together.
    QCOMPARE(DeCentavos(centavos), ArredondaValor(2, valor));
}

void TstCentavos::valorInvalidoRecusado_data()
{
    QTest::addColumn<double>("valor");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    // 1e308 is finite but far beyond what qint64 cents can hold, so it is refused like NaN and
    // infinity.
    QTest::newRow("1e308") << 1e308;
    QTest::newRow("beyond exact cents") << -1e14;
}

void TstCentavos::valorInvalidoRecusado()
{
    QFETCH(double, valor);
    QVERIFY_THROWS_EXCEPTION(ConversionError, EmCentavos(valor));
    // The same bad value must also stop DivideEmParcelas and RateiaDesconto, even when it is only
    // one of several amounts.
    QVERIFY_THROWS_EXCEPTION(ConversionError, DivideEmParcelas(valor, 2));
    QVERIFY_THROWS_EXCEPTION(ConversionError, RateiaDesconto(10.0, {valor, 1.0}));
}

void TstCentavos::divideEmParcelas_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<Valores>("esperado");
    QTest::newRow("1000 in 3") << 1000.0 << 3 << Valores {333.33, 333.33, 333.34};
    QTest::newRow("even split") << 10.0 << 4 << Valores {2.5, 2.5, 2.5, 2.5};
    QTest::newRow("one instalment") << 123.45 << 1 << Valores {123.45};
    QTest::newRow("one cent in 3") << 0.01 << 3 << Valores {0.0, 0.0, 0.01};
    QTest::newRow("zero") << 0.0 << 2 << Valores {0.0, 0.0};
    QTest::newRow("negative") << -1000.0 << 3 << Valores {-333.33, -333.33, -333.34};
    // 100 is 10000 cents, and 7 x 1428 = 9996, so the 4 cents left go to the last part, which
    // becomes 1432.
    QTest::newRow("remainder of several cents")
        << 100.0 << 7 << Valores {14.28, 14.28, 14.28, 14.28, 14.28, 14.28, 14.32};
    // The total first becomes 10002 cents, which splits evenly into two parts of 5001.
    QTest::newRow("total rounded to the cent first") << 100.015 << 2 << Valores {50.01, 50.01};
    QTest::newRow("odd cent") << 0.03 << 2 << Valores {0.01, 0.02};
    QTest::newRow("large") << 98765432109.87 << 3 << Valores {32921810703.29, 32921810703.29, 32921810703.29};
    QTest::newRow("no instalment") << 1000.0 << 0 << Valores {};
    // A zero or negative count gives an empty list rather than throwing.
    QTest::newRow("negative count") << 1000.0 << -2 << Valores {};
}

void TstCentavos::divideEmParcelas()
{
    QFETCH(double, total);
    QFETCH(int, parcelas);
    QFETCH(Valores, esperado);
    QCOMPARE(DivideEmParcelas(total, parcelas), esperado);
    const std::vector<qint64> c = DivideCentavos(EmCentavos(total), parcelas);
    QCOMPARE(qsizetype(c.size()), esperado.size());
    // The sum is checked only when there are parts, since an empty list cannot add up to a
    // non-zero total.
    if (!c.empty())
        QCOMPARE(std::accumulate(c.begin(), c.end(), qint64(0)), EmCentavos(total));
}

void TstCentavos::rateiaDesconto_data()
{
    QTest::addColumn<double>("desconto");
    QTest::addColumn<Valores>("valores");
    QTest::addColumn<Valores>("esperado");
    QTest::newRow("30 over 100 and 200") << 30.0 << Valores {100, 200} << Valores {10, 20};
    // Each exact share is 10 x 5 / 15 = 3.333..., which is 3.33 for the first two. The last takes
    // the 1000 - 666 = 334 cents left.
    QTest::newRow("10 over three equal") << 10.0 << Valores {5, 5, 5} << Valores {3.33, 3.33, 3.34};
    QTest::newRow("one amount takes it all") << 7.77 << Valores {50} << Valores {7.77};
    QTest::newRow("no discount") << 0.0 << Valores {10, 20} << Valores {0, 0};
    // Here the first amount gets nothing and the last takes the whole cent, which keeps the sum at
    // one cent.
    QTest::newRow("one cent over two") << 0.01 << Valores {1, 1} << Valores {0, 0.01};
    QTest::newRow("a zero amount gets nothing but the last") << 10.0 << Valores {0, 30, 10} << Valores {0, 7.5, 2.5};
    QTest::newRow("amounts adding up to zero share equally") << 10.0 << Valores {0, 0} << Valores {5, 5};
    QTest::newRow("negative discount") << -10.0 << Valores {5, 5, 5} << Valores {-3.33, -3.33, -3.34};
    QTest::newRow("large amounts") << 1000000000.0 << Valores {12345678901.23, 98765432109.87}
                                   << Valores {111111110.21, 888888889.79};
    QTest::newRow("no amounts") << 10.0 << Valores {} << Valores {};
}

void TstCentavos::rateiaDesconto()
{
    QFETCH(double, desconto);
    QFETCH(Valores, valores);
    QFETCH(Valores, esperado);
    const Valores partes = RateiaDesconto(desconto, valores);
    QCOMPARE(partes, esperado);
    if (!partes.isEmpty()) {
        qint64 soma = 0;
        for (double p : partes)
            soma += EmCentavos(p);
        // The shares are summed in cents, so a drift of even one cent from the discount fails the
        // test.
        QCOMPARE(soma, EmCentavos(desconto));
    }
}

using Centavos = std::vector<qint64>;

void TstCentavos::parcelasComResto_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<Centavos>("esperado");
    QTest::newRow("1000 in 3 at 333.33") << qint64(100000) << 3 << qint64(33333) << Centavos {33333, 33333, 33334};
    // 3 x 6667 = 20001 passes the total, so the last part takes 20000 - 13334 = 6666.
    QTest::newRow("rounded up: the last takes less")
        << qint64(20000) << 3 << qint64(6667) << Centavos {6667, 6667, 6666};
    QTest::newRow("exact") << qint64(90000) << 3 << qint64(30000) << Centavos {30000, 30000, 30000};
    QTest::newRow("one instalment takes the total") << qint64(12345) << 1 << qint64(12000) << Centavos {12345};
    // Sixty parts of one cent would need 60 cents against a total of 50. The expected result here
    // is DivideCentavos's split of the total, which keeps every part at zero or above.
    QTest::newRow("rounding would leave the last below zero")
        << qint64(50) << 60 << qint64(1) << Centavos(DivideCentavos(50, 60));
    QTest::newRow("no instalment") << qint64(100) << 0 << qint64(100) << Centavos {};
}

void TstCentavos::parcelasComResto()
{
    QFETCH(qint64, total);
    QFETCH(int, parcelas);
    QFETCH(qint64, valor);
    QFETCH(Centavos, esperado);
    const Centavos partes = ParcelasComResto(total, parcelas, valor);
    QCOMPARE(partes, esperado);
    if (!partes.empty()) {
        QCOMPARE(std::accumulate(partes.begin(), partes.end(), qint64(0)), total);
        // No part may be negative, whatever value was asked for.
        QVERIFY(*std::min_element(partes.begin(), partes.end()) >= 0);
    }
}

QTEST_GUILESS_MAIN(TstCentavos)
#include "tst_centavos.moc"
