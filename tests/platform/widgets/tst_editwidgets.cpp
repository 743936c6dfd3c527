#include "platform/widgets/dateedit.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace ravero;

class TstEditWidgets : public QObject {
    Q_OBJECT
private slots:
    void valorAceitaPontoEVirgula_data();
    void valorAceitaPontoEVirgula();
    void valorDigitado();
    void dataVaziaOuCompleta_data();
    void dataVaziaOuCompleta();
    void maiusculasAoDigitar();
};

void TstEditWidgets::valorAceitaPontoEVirgula_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "12,5" << true << 12.5;
    QTest::newRow("dot") << "12.5" << true << 12.5;
    // a thousands separator cannot be told from a decimal one: refused
    QTest::newRow("thousands and comma") << "1.234,56" << false << 0.0;
    QTest::newRow("thousands and dot") << "1,234.56" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("1e308") << "1e308" << false << 0.0;
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("negative") << "-3,10" << true << -3.1;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
}

void TstEditWidgets::valorAceitaPontoEVirgula()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool good = !ok;
    QCOMPARE(MoneyEdit::parse(typed, &good), value);
    QCOMPARE(good, ok);
}

void TstEditWidgets::valorDigitado()
{
    MoneyEdit e;
    QSignalSpy spy(&e, &MoneyEdit::valueEdited);
    QTest::keyClicks(&e, QStringLiteral("7a,25"));
    QCOMPARE(e.text(), QStringLiteral("7,25")); // the letter is refused
    QCOMPARE(e.value(), 7.25);
    QCOMPARE(spy.last().at(0).toDouble(), 7.25);
    e.setValue(1234.5);
    QCOMPARE(e.text(), QStringLiteral("1234,50"));
    QCOMPARE(e.value(), 1234.5);
}

void TstEditWidgets::dataVaziaOuCompleta_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("empty");
    QTest::newRow("complete") << "07092024" << QDate(2024, 9, 7) << false;
    QTest::newRow("incomplete") << "0709" << QDate() << false;
    QTest::newRow("impossible") << "31022024" << QDate() << false;
    QTest::newRow("nothing") << "" << QDate() << true;
}

void TstEditWidgets::dataVaziaOuCompleta()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(bool, empty);
    DateEdit e;
    e.setDate(QDate(2000, 1, 1));
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_Delete);
    e.setCursorPosition(0);
    QTest::keyClicks(&e, typed);
    QCOMPARE(e.date(), date);
    QCOMPARE(e.isEmpty(), empty);
    e.setDate(QDate());
    QVERIFY(e.isEmpty());
}

void TstEditWidgets::maiusculasAoDigitar()
{
    UpperLineEdit e;
    QTest::keyClicks(&e, QStringLiteral("joao d'avila"));
    QCOMPARE(e.text(), QStringLiteral("JOAO D'AVILA"));
}

QTEST_MAIN(TstEditWidgets)
#include "tst_editwidgets.moc"
