/*
 * Database-backed tests of ListMoveBar, the button bar that moves through a WindowedListModel.
 * initTestCase creates a test database and opens one Connection for the whole run. Before each
 * test, init resets the prevenda table to five rows with ids 1 to 5 and builds a fresh model. That
 * model stays closed until openList gives it a query and opens it. The tests click bar buttons and
 * check the model's current row, rows written by another session, and the dialogs recorded by
 * ScriptedDialogs.
 */
#include "platform/db/connection.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/listmovebar.h"
#include "support/testdb.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace ravero;

namespace {

// The test database is created once in initTestCase and dropped in cleanupTestCase.
const QString kDb = QStringLiteral("t_listmovebar");

} // namespace

// The hubs' move bar over a list of five pre-sales.
class TstListMoveBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void moveFromTheThirdRow_data();
    void moveFromTheThirdRow();
    void closedListStaysClosed();
    void refreshReadsWhatAnotherSessionWrote();
    void refreshThatFailsIsShown();

private:
    // Sets a query ordered by id and opens the list, so row i holds id i+1.
    void openList();

    ConnectionSettings m_settings;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<WindowedListModel> m_list;
};

void TstListMoveBar::initTestCase()
{
    m_settings = test::createDatabase(kDb);
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_listmovebar"));
    m_conn->setSettings(m_settings);
    m_conn->open();
}

void TstListMoveBar::cleanupTestCase()
{
    // The model was given the raw connection pointer, so it is released before the connection.
    m_list.reset();
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstListMoveBar::init()
{
    m_conn->exec(QStringLiteral("DELETE FROM prevenda"));
    m_conn->exec(
        QStringLiteral("INSERT INTO prevenda (id, Cliente) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D'), (5, 'E')"));
    // Replacing the pointer destroys the previous test's model; the new one starts closed.
    m_list = std::make_unique<WindowedListModel>(m_conn.get(), QStringLiteral("axSaida"));
}

void TstListMoveBar::openList()
{
    WindowedListModel::Query q;
    q.select = QStringLiteral("id, Cliente");
    q.from = QStringLiteral("prevenda");
    q.orderBy = QStringList {QStringLiteral("id")};
    q.key = QStringLiteral("id");
    m_list->setQuery(q);
    m_list->open();
}

void TstListMoveBar::moveFromTheThirdRow_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("row");
    // Starting on row 2 (id 3): First gives row 0, Prior 1, Next 3, Last 4, and Refresh stays on
    // 2. tip is each button's expected tooltip.
    QTest::newRow("first") << int(DbNavigator::First) << QStringLiteral("Primeiro") << 0;
    QTest::newRow("prior") << int(DbNavigator::Prior) << QStringLiteral("Anterior") << 1;
    QTest::newRow("next") << int(DbNavigator::Next) << QStringLiteral("Próximo") << 3;
    QTest::newRow("last") << int(DbNavigator::Last) << QStringLiteral("Último") << 4;
    QTest::newRow("refresh keeps the row") << int(DbNavigator::Refresh) << QStringLiteral("Atualizar") << 2;
}

void TstListMoveBar::moveFromTheThirdRow()
{
    QFETCH(int, move);
    QFETCH(QString, tip);
    QFETCH(int, row);
    ScriptedDialogs dialogs;
    QWidget form;
    auto *bar = new ListMoveBar(m_list.get(), &form);
    openList();
    m_list->setCurrentRow(2);
    QPushButton *b = bar->button(DbNavigator::Button(move));
    QCOMPARE(b->toolTip(), tip);
    // the search box beside the bar keeps the focus
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    b->click();
    QCOMPARE(m_list->currentRow(), row);
    // With ids ordered, the current record's id must be row + 1, so the data followed the move and
    // not only the row number.
    QCOMPARE(m_list->value(QStringLiteral("id")).toInt(), row + 1);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.lastText()));
}

void TstListMoveBar::closedListStaysClosed()
{
    ScriptedDialogs dialogs;
    QWidget form;
    auto *bar = new ListMoveBar(m_list.get(), &form);
    // The list is never opened here, yet every button is enabled; each click must leave it closed
    // with no current row.
    for (DbNavigator::Button move :
        {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last, DbNavigator::Refresh}) {
        QVERIFY(bar->button(move)->isEnabled());
        bar->button(move)->click();
        // a refresh of its own would open the list
        QVERIFY(!m_list->isOpen());
        QCOMPARE(m_list->currentRow(), -1);
    }
    QVERIFY(dialogs.shown().isEmpty());
}

void TstListMoveBar::refreshReadsWhatAnotherSessionWrote()
{
    QWidget form;
    auto *bar = new ListMoveBar(m_list.get(), &form);
    openList();
    QCOMPARE(m_list->rowCount(), 5);
    // A separate session's insert is not seen until a refresh, so the count stays 5 until the
    // button is clicked.
    test::SideConnection other(m_settings);
    other->exec(QStringLiteral("INSERT INTO prevenda (id, Cliente) VALUES (6, 'F')"));
    QCOMPARE(m_list->rowCount(), 5);
    bar->button(DbNavigator::Refresh)->click();
    QCOMPARE(m_list->rowCount(), 6);
    bar->button(DbNavigator::Last)->click();
    QCOMPARE(m_list->value(QStringLiteral("Cliente")).toString(), QStringLiteral("F"));
}

void TstListMoveBar::refreshThatFailsIsShown()
{
    ScriptedDialogs dialogs;
    QWidget form;
    auto *bar = new ListMoveBar(m_list.get(), &form);
    openList();
    test::SideConnection other(m_settings);
    // Renaming the table makes the refresh query fail. It is renamed back before any check, so a
    // failed comparison cannot leave later tests without the table.
    other->exec(QStringLiteral("RENAME TABLE prevenda TO prevenda_fora"));
    bar->button(DbNavigator::Refresh)->click();
    other->exec(QStringLiteral("RENAME TABLE prevenda_fora TO prevenda"));
    // The failure must show exactly one dialog, of kind Message.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().first().kind, ScriptedDialogs::Shown::Message);
}

QTEST_MAIN(TstListMoveBar)
#include "tst_listmovebar.moc"
