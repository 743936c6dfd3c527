/*
 * Table test for TypedDate: parse returns a valid QDate for accepted text and an invalid one for
 * everything else. For each accepted row, text must give the typed string back, so the two
 * round-trip on valid input.
 */
#include "platform/text/typeddate.h"

#include <QTest>

using namespace ravero;

// The date rule of the date edits: dd/mm/yyyy, a day that exists, exactly
// as typed.
class TstTypedDate : public QObject {
    Q_OBJECT
private slots:
    void diaQueExiste_data();
    void diaQueExiste();
    void textoDaData();
};

void TstTypedDate::diaQueExiste_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("day") << "09/12/2026" << QDate(2026, 12, 9);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("far future") << "31/12/9999" << QDate(9999, 12, 31);
    QTest::newRow("first year") << "01/01/0001" << QDate(1, 1, 1);
    // The shape is right but the day does not exist: refused, not rolled into March.
    QTest::newRow("31 February") << "31/02/2026" << QDate();
    QTest::newRow("29 February, common year") << "29/02/2026" << QDate();
    QTest::newRow("zeros") << "00/00/2026" << QDate();
    QTest::newRow("month 13") << "01/13/2026" << QDate();
    QTest::newRow("empty mask") << "  /  /    " << QDate();
    QTest::newRow("empty") << "" << QDate();
    // Two-digit years are refused, not expanded into a century.
    QTest::newRow("two-digit year") << "09/12/26" << QDate();
    // found by fuzzing: the date parser alone took these
    QTest::newRow("signed year") << "31/12/-9999" << QDate();
    // Each field needs its full width of digits, and nothing may come before the day.
    QTest::newRow("one-digit day") << "9/12/2026" << QDate();
    QTest::newRow("blank before") << " 09/12/2026" << QDate();
    // Decimal digits other than 0-9 are refused.
    QTest::newRow("other digits") << QString::fromUtf8("\u0660\u0669/12/2026") << QDate();
}

void TstTypedDate::diaQueExiste()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    const QDate d = TypedDate::parse(typed);
    QCOMPARE(d, date);
    if (d.isValid())
        QCOMPARE(TypedDate::text(d), typed);
}

void TstTypedDate::textoDaData()
{
    QCOMPARE(TypedDate::text(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    QVERIFY(TypedDate::text(QDate()).isEmpty());
}

QTEST_APPLESS_MAIN(TstTypedDate)
#include "tst_typeddate.moc"
