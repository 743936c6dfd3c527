/*
 * Checks DataPorExtenso against a fixed table of dates. Every row runs once for each host locale
 * row added by the test support, with the process locale switched in init and put back in cleanup,
 * so the Portuguese text must not depend on the machine's locale.
 */
#include "app/dataporextenso.h"
#include "support/hostlocale.h"

#include <QTest>

using namespace ravero;

class TstDataPorExtenso : public QObject {
    Q_OBJECT
private slots:
    // hosts whose short date is month/day or whose month names are English
    void initTestCase_data() { test::addHostLocaleRows(); }
    // A failed switch fails the row here, before porExtenso runs under the wrong locale.
    void init() { QVERIFY(test::useHostLocale()); }
    void cleanup() { test::restoreHostLocale(); }
    void porExtenso_data();
    void porExtenso();
};

void TstDataPorExtenso::porExtenso_data()
{
    QTest::addColumn<int>("comDiaSemana");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("texto");
    // Expected form: weekday, two-digit day, month name and year, with weekday and month
    // capitalised.
    QTest::newRow("quarta") << 1 << QDate(2026, 12, 9) << QStringLiteral("Quarta, 09 de Dezembro de 2026");
    QTest::newRow("sexta") << 1 << QDate(2027, 1, 1) << QStringLiteral("Sexta, 01 de Janeiro de 2027");
    QTest::newRow("domingo") << 1 << QDate(2026, 3, 1) << QStringLiteral("Domingo, 01 de Março de 2026");
    QTest::newRow("sábado") << 1 << QDate(2026, 2, 28) << QStringLiteral("Sábado, 28 de Fevereiro de 2026");
    QTest::newRow("terça") << 1 << QDate(2026, 9, 15) << QStringLiteral("Terça, 15 de Setembro de 2026");
    QTest::newRow("sem dia da semana") << 0 << QDate(2026, 12, 9) << QStringLiteral("09 de Dezembro de 2026");
    // A first argument of 2 also drops the weekday, so only exactly 1 turns the prefix on, not any
    // nonzero value.
    QTest::newRow("outro valor") << 2 << QDate(2026, 7, 4) << QStringLiteral("04 de Julho de 2026");
}

void TstDataPorExtenso::porExtenso()
{
    QFETCH(int, comDiaSemana);
    QFETCH(QDate, data);
    QFETCH(QString, texto);
    QCOMPARE(DataPorExtenso(comDiaSemana, data), texto);
}

QTEST_MAIN(TstDataPorExtenso)
#include "tst_dataporextenso.moc"
