/*
 * Tests MoneyEdit, DateEdit and UpperLineEdit on their own, with no database. The MoneyEdit cases
 * check parse() on its own and then the typed and set text, with comma or dot as the decimal
 * separator and ambiguous forms refused. The DateEdit cases tell an empty field apart from an
 * incomplete or impossible date. The UpperLineEdit cases check uppercasing across key presses,
 * setText, insert and input-method commits, and also what textEdited reports.
 */
#include "platform/widgets/dateedit.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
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
    void maiusculasAoDigitar_data();
    void maiusculasAoDigitar();
};

void TstEditWidgets::valorAceitaPontoEVirgula_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // parse() must accept either separator when it appears once and nothing else is mixed in.
    QTest::newRow("comma") << "12,5" << true << 12.5;
    QTest::newRow("dot") << "12.5" << true << 12.5;
    // a thousands separator cannot be told from a decimal one: refused
    QTest::newRow("thousands and comma") << "1.234,56" << false << 0.0;
    QTest::newRow("thousands and dot") << "1,234.56" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("1e308") << "1e308" << false << 0.0;
    // An empty text counts as a valid zero and not as an error.
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("negative") << "-3,10" << true << -3.1;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
}

void TstEditWidgets::valorAceitaPontoEVirgula()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // good starts opposite to the expected result, so the test proves parse() writes the flag in
    // every case.
    bool good = !ok;
    QCOMPARE(MoneyEdit::parse(typed, &good), value);
    QCOMPARE(good, ok);
}

void TstEditWidgets::valorDigitado()
{
    MoneyEdit e;
    QSignalSpy spy(&e, &MoneyEdit::valueEdited);
    // The typed letter is dropped, the comma is taken as the decimal separator, and valueEdited
    // carries the parsed 7.25.
    QTest::keyClicks(&e, QStringLiteral("7a,25"));
    QCOMPARE(e.text(), QStringLiteral("7,25")); // the letter is refused
    QCOMPARE(e.value(), 7.25);
    QCOMPARE(spy.last().at(0).toDouble(), 7.25);
    e.setValue(1234.5);
    // A value set by the program is shown with a comma and two decimals.
    QCOMPARE(e.text(), QStringLiteral("1234,50"));
    QCOMPARE(e.value(), 1234.5);
}

void TstEditWidgets::dataVaziaOuCompleta_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("empty");
    QTest::newRow("complete") << "07092024" << QDate(2024, 9, 7) << false;
    // An incomplete or impossible date gives an invalid QDate but is still not empty; only a field
    // with nothing typed is empty.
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
    // The field starts from a real date, so the checks prove the typed text replaced it after it
    // was emptied.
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

void TstEditWidgets::maiusculasAoDigitar_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("plain") << QStringLiteral("joao d'avila") << QStringLiteral("JOAO D'AVILA");
    QTest::newRow("accents") << QStringLiteral("conceição ñ") << QStringLiteral("CONCEIÇÃO Ñ");
    // ß and µ keep their form instead of becoming SS or a Greek capital, while ÿ becomes Ÿ even
    // though that capital is outside Latin-1.
    QTest::newRow("sharp s stays") << QStringLiteral("straße") << QStringLiteral("STRAßE");
    QTest::newRow("micro sign stays") << QStringLiteral("5µm") << QStringLiteral("5µM");
    QTest::newRow("y with diaeresis") << QStringLiteral("ÿ") << QStringLiteral("Ÿ");
    QTest::newRow("NUL dropped") << QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c") << QStringLiteral("ABC");
}

void TstEditWidgets::maiusculasAoDigitar()
{
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);

    UpperLineEdit typed; // one key press per character
    QSignalSpy typedEdited(&typed, &QLineEdit::textEdited);
    for (const QChar c : entrada) {
        // Each character arrives as its own key press with only its text set, as typing on a
        // keyboard does.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&typed, &press);
    }
    QCOMPARE(typed.text(), esperado);
    QCOMPARE(typedEdited.last().at(0).toString(), esperado);

    UpperLineEdit set; // text the program puts in
    set.setText(entrada);
    QCOMPARE(set.text(), esperado);

    UpperLineEdit pasted; // screens store what textEdited gives them
    QSignalSpy edited(&pasted, &QLineEdit::textEdited);
    // Wrapping the text in < and > checks that inserted text is uppercased too, and that
    // textEdited reports the full uppercased content.
    pasted.insert(QStringLiteral("<") + entrada + QStringLiteral(">"));
    QCOMPARE(pasted.text(), QStringLiteral("<") + esperado + QStringLiteral(">"));
    QVERIFY(!edited.isEmpty());
    QCOMPARE(edited.last().at(0).toString(), pasted.text());

    UpperLineEdit composed; // an input method committing the text
    // An input method commits the whole string in one event, with no key press for any character.
    QInputMethodEvent commit;
    commit.setCommitString(entrada);
    QApplication::sendEvent(&composed, &commit);
    QCOMPARE(composed.text(), esperado);
}

QTEST_MAIN(TstEditWidgets)
#include "tst_editwidgets.moc"
