/*
 * Unit tests for the SQL helpers: turning doubles into whole-number text, reading null or text
 * variants as numbers or text, quoting identifiers with backticks, cutting text to a width,
 * escaping LIKE wildcards, and rewriting named parameters into positional ones with
 * NamedSql::parse. Each data-driven check is a _data method that fills named rows and a method
 * that fetches each row's columns and compares, so QTest reports every row on its own.
 */
#include "platform/db/namedsql.h"
#include "platform/db/sqlutil.h"

#include <QTest>

using namespace ravero;

class TstSqlUtil : public QObject {
    Q_OBJECT
private slots:
    void numeroInteiro_data();
    void numeroInteiro();
    void nuloComoZero();
    void identificador();
    void corteNaLargura();
    void parametrosNomeados_data();
    void parametrosNomeados();
};

void TstSqlUtil::numeroInteiro_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 123.0 << "123";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero must print without a minus sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("large") << 1234567890123.0 << "1234567890123";
    QTest::newRow("negative") << -15.0 << "-15";
    // This literal is the double just below 123, not 123 itself, so wholeNumber must round to the
    // nearest integer rather than truncate, which would give 122.
    QTest::newRow("binary noise") << 122.99999999999999 << "123";
}

void TstSqlUtil::numeroInteiro()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(wholeNumber(value), expected);
}

void TstSqlUtil::nuloComoZero()
{
    QCOMPARE(asNumber(QVariant()), 0.0);
    // A null variant that carries the double type counts as zero, the same as an invalid one.
    QCOMPARE(asNumber(QVariant(QMetaType::fromType<double>())), 0.0);
    // Text with a comma as the decimal separator is read as a number, 12.5 here.
    QCOMPARE(asNumber(QVariant(QStringLiteral("12,5"))), 12.5);
    QCOMPARE(asText(QVariant(QMetaType::fromType<QString>())), QString());
    // codes shown in grids: NULL stays empty, a number has no decimals
    QCOMPARE(codeText(QVariant(QMetaType::fromType<double>())), QString());
    QCOMPARE(codeText(QVariant(1001.0)), QStringLiteral("1001"));
}

void TstSqlUtil::identificador()
{
    QCOMPARE(quoteIdentifier(QStringLiteral("motivo cancelamento")), QStringLiteral("`motivo cancelamento`"));
    // A backtick inside the name is doubled so the quoted identifier cannot end early.
    QCOMPARE(quoteIdentifier(QStringLiteral("a`b")), QStringLiteral("`a``b`"));
}

void TstSqlUtil::corteNaLargura()
{
    QCOMPARE(cutToWidth(QStringLiteral("ABCDEF"), 3), QStringLiteral("ABC"));
    // The width counts characters, so both accented letters are kept whole.
    QCOMPARE(cutToWidth(QStringLiteral("ÇÃO"), 2), QStringLiteral("ÇÃ"));
    QCOMPARE(cutToWidth(QStringLiteral("AB"), 5), QStringLiteral("AB"));
    // A negative width leaves the text untouched instead of cutting it to nothing.
    QCOMPARE(cutToWidth(QStringLiteral("AB"), -1), QStringLiteral("AB"));
    const QString emoji = QStringLiteral("A\U0001F697B"); // a car between two letters
    // The car is a surrogate pair in the QString, yet width 2 keeps it whole, so the cut counts
    // code points rather than UTF-16 units.
    QCOMPARE(cutToWidth(emoji, 2), QStringLiteral("A\U0001F697"));
    // Each %, _ and backslash gets a backslash in front, so LIKE matches them literally.
    QCOMPARE(escapeLike(QStringLiteral("50%_a\\")), QStringLiteral("50\\%\\_a\\\\"));
}

void TstSqlUtil::parametrosNomeados_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one") << "select * from a where id = :MNota" << "select * from a where id = ?" << QStringList{"MNota"};
    // A name that repeats yields one entry per occurrence, in order, so the values can be bound by
    // position.
    QTest::newRow("repeated") << ":a + :b + :a" << "? + ? + ?" << QStringList{"a", "b", "a"};
    // A colon inside a quoted string literal never starts a parameter.
    QTest::newRow("time literal") << "select '10:30', :x" << "select '10:30', ?" << QStringList{"x"};
    QTest::newRow("doubled quote") << "select 'it''s :no', :yes" << "select 'it''s :no', ?" << QStringList{"yes"};
    // A backslash-escaped quote does not end the literal, so :no is still inside it.
    QTest::newRow("backslash quote") << "select 'a\\':no', :yes" << "select 'a\\':no', ?" << QStringList{"yes"};
    QTest::newRow("quoted identifier") << "select `a:b` from t where c=:c" << "select `a:b` from t where c=?" << QStringList{"c"};
    QTest::newRow("comment") << "select 1 -- :no\n, :yes" << "select 1 -- :no\n, ?" << QStringList{"yes"};
    // A double colon starts no parameter, so the SQL stays as it is and the list of names is
    // empty.
    QTest::newRow("double colon") << "select a::b" << "select a::b" << QStringList{};
}

void TstSqlUtil::parametrosNomeados()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, names);
    const NamedSql ns = NamedSql::parse(sql);
    QCOMPARE(ns.sql, expected);
    QCOMPARE(ns.names, names);
}

QTEST_GUILESS_MAIN(TstSqlUtil)
#include "tst_sqlutil.moc"
