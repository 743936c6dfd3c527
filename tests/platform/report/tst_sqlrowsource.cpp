/*
 * Feeds reports from database rows through two row sources, one built from a QSqlQuery and one
 * from a QSqlQueryModel, and runs each test once per kind. initTestCase creates a test database
 * and inserts three items of order 77, one of them without price or date. queryRows checks row
 * count, case-insensitive field names, and NULL and invalid values. reportFromTheDatabase lays out
 * a report over the same rows and compares every text.
 */
#include "platform/report/report.h"
#include "platform/report/reportcontext.h"
#include "platform/report/sqlmodelrowsource.h"
#include "platform/report/sqlqueryrowsource.h"
#include "support/testdb.h"

#include <QApplication>
#include <QSqlQueryModel>
#include <QTest>

using namespace ravero;

namespace {
const QString kDb = QStringLiteral("t_reportrows");
}

// Reports fed straight from the shop's tables: the order mirror's query.
class TstSqlRowSource : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void queryRows_data();
    void queryRows();
    void reportFromTheDatabase_data();
    void reportFromTheDatabase();

private:
    std::unique_ptr<ReportRowSource> source(const QString &kind, const QString &sql);
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<QSqlQueryModel> m_model;
};

void TstSqlRowSource::initTestCase()
{
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_sqlrowsource"));
    // Test database named kDb, emptied before the three rows go in. The third item has a NULL
    // price and a NULL date so empty values get tested.
    m_conn->setSettings(test::createDatabase(kDb));
    m_conn->open();
    test::clearTables(*m_conn);
    m_conn->exec(QStringLiteral(
        "INSERT INTO itensos (Codigonota, placa, Codigoproduto, Produto, Qt, Preco, Data) VALUES "
        "(77, 'ABC1D23', 1, 'ÓLEO MOTOR', 2, 10, '2026-03-02'),"
        "(77, 'ABC1D23', 2, 'FILTRO DE AR', 1, 5.5, '2026-03-02'),"
        "(77, 'ABC1D23', 3, 'ARRUELA', 3, NULL, NULL)"));
}

void TstSqlRowSource::cleanupTestCase()
{
    // The model's query runs on the connection's database, so the model is released before the
    // connection, and the database is dropped last.
    m_model.reset();
    m_conn.reset();
    test::dropDatabase(kDb);
}

std::unique_ptr<ReportRowSource> TstSqlRowSource::source(const QString &kind, const QString &sql)
{
    // The query source is read after query.finish(), so the test relies on the source keeping the
    // rows it was given.
    if (kind == QLatin1String("query")) {
        QSqlQuery query = m_conn->exec(sql);
        auto rows = std::make_unique<SqlQueryRowSource>(query);
        query.finish(); // the rows stay with the source
        return rows;
    }
    // The model is kept in a member because the source is given only a raw pointer to it. Each
    // call replaces it.
    m_model = std::make_unique<QSqlQueryModel>();
    m_model->setQuery(sql, m_conn->database());
    return std::make_unique<SqlModelRowSource>(m_model.get());
}

void TstSqlRowSource::queryRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("query") << "query";
    QTest::newRow("model") << "model";
}

void TstSqlRowSource::queryRows()
{
    QFETCH(QString, kind);
    // Ordered by Produto, the rows are ARRUELA, FILTRO DE AR and ÓLEO MOTOR.
    const auto rows = source(kind, QStringLiteral("select * from itensos where codigonota=77 order by codigonota,Produto"));
    QCOMPARE(rows->rowCount(), 3);
    // Field names match in any case.
    QVERIFY(rows->hasField(QStringLiteral("PRODUTO")));
    QVERIFY(!rows->hasField(QStringLiteral("nao_existe")));
    QCOMPARE(rows->value(0, QStringLiteral("produto")).toString(), QStringLiteral("ARRUELA"));
    QCOMPARE(rows->value(2, QStringLiteral("PRODUTO")).toString(), QStringLiteral("ÓLEO MOTOR"));
    // The NULL price comes back null, while an unknown field or row 3 (one past the end) comes
    // back invalid.
    QVERIFY(rows->value(0, QStringLiteral("preco")).isNull());
    QCOMPARE(rows->value(1, QStringLiteral("Preco")).toDouble(), 5.5);
    QVERIFY(!rows->value(1, QStringLiteral("nao_existe")).isValid());
    QVERIFY(!rows->value(3, QStringLiteral("produto")).isValid());
}

void TstSqlRowSource::reportFromTheDatabase_data()
{
    // Same two kinds as queryRows.
    queryRows_data();
}

// Line totals, the sum with an empty price counted as 0, the date column and
// field names in any case.
void TstSqlRowSource::reportFromTheDatabase()
{
    QFETCH(QString, kind);
    const auto rows = source(kind, QStringLiteral("select * from itensos where codigonota=77 order by codigonota,Produto"));
    Report report;
    report.setSource(rows.get());
    // A NULL price reads as 0 through number(). ARRUELA gives 0 × 3 = 0, FILTRO DE AR 5.5 × 1 =
    // 5.5 and ÓLEO MOTOR 10 × 2 = 20, summing to 25.5.
    auto lineTotal = [](const ReportContext &c) { return c.number(QStringLiteral("Preco")) * c.number(QStringLiteral("Qt")); };
    report.detail().add(ReportElement::field(QStringLiteral("PRODUTO"), {0, 0, 60, 4}));
    report.detail().add(ReportElement::field(QStringLiteral("data"), {60, 0, 30, 4}).mask(QStringLiteral("dd/MM/yyyy")));
    report.detail().add(ReportElement::computed(lineTotal, {90, 0, 30, 4}).mask(QStringLiteral("#,##0.00")));
    report.summary().add(ReportElement::sum(lineTotal, ReportScope::Report, {90, 0, 30, 4})
                             .mask(QStringLiteral("#,##0.00"))
                             .prefix(QStringLiteral("Sub-Total => ")));
    // Texts run row by row (name, date, total), then the summary. The NULL date gives an empty
    // text, the mask writes a comma decimal, and the prefix comes before the sum.
    const QStringList expected{QStringLiteral("ARRUELA"),      QString(),         QStringLiteral("0,00"),
                               QStringLiteral("FILTRO DE AR"), QStringLiteral("02/03/2026"), QStringLiteral("5,50"),
                               QStringLiteral("ÓLEO MOTOR"),   QStringLiteral("02/03/2026"), QStringLiteral("20,00"),
                               QStringLiteral("Sub-Total => 25,50")};
    QCOMPARE(report.layout().texts(), expected);
}

QTEST_MAIN(TstSqlRowSource)
#include "tst_sqlrowsource.moc"
