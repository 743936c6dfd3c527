/*
 * Drives the plan grid over orcamentoparcelas the way a user does, with F2, typing, Enter, arrow
 * keys, clicks and focus changes, against a real test database, then checks the Dataset's state
 * and current row, the grid's current index and what the table really stores. PlanForm builds the
 * dataset, a six-column DatasetModel and a DbGrid, plus a spare edit that can take the focus away.
 * Each test builds its own form after init() has reseeded three rows. ScriptedDialogs records
 * every message shown and supplies any queued yes/no answers. stored() reads the table directly,
 * so a value that is only held in memory can be told apart from one that was posted.
 */
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/lookupcombo.h"
#include "platform/widgets/moneyedit.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace ravero;

namespace {

// Database created in initTestCase and dropped in cleanupTestCase; each run starts from an empty
// schema.
const QString kDb = QStringLiteral("t_editablegrid");
using Editor = DatasetModel::Editor;
using Policy = DatasetModel::LeavePolicy;

// columns of the plan grid under test
enum Col { Nota, Condicao, Vencimento, Parcela, Usuario, Tipo };

// A form with the plan grid over orcamentoparcelas and an edit to take the
// focus away from the grid.
struct PlanForm {
    // Members are built in declaration order, so ds exists before model takes its address, and
    // form, holding the grid, is destroyed before model and ds.
    Dataset ds;
    DatasetModel model;
    // Owns the layout, the grid and the spare edit as Qt children, so they need no deletes of
    // their own.
    QWidget form;
    DbGrid *grid;
    QLineEdit *other;

    explicit PlanForm(Connection *conn)
        : ds(conn, QStringLiteral("tbFaturamento"))
        , model(&ds)
    {
        // ORDER BY id makes model rows 0, 1 and 2 the ids 1, 2 and 3; the tests pair row 0 with
        // stored(1, ...) on that basis.
        ds.setSql(QStringLiteral("SELECT * FROM orcamentoparcelas ORDER BY id"));
        ds.open();
        // The first column sets no editor; soColunasPermitidasEditam expects it to be read-only
        // while the others can be edited.
        model.setColumns({
            {.field = QStringLiteral("codigonota"), .title = QStringLiteral("Nº Controle"), .format = codeText},
            {.field = QStringLiteral("condicao"), .title = QStringLiteral("Desc.Parcela(s)"), .editor = Editor::Text},
            {.field = QStringLiteral("datavencimento"),
                .title = QStringLiteral("Dt.Vencimento"),
                .editor = Editor::Date},
            {.field = QStringLiteral("parcelas"), .title = QStringLiteral("Parcela R$"), .editor = Editor::Money},
            {.field = QStringLiteral("usuario"), .title = QStringLiteral("Usuario"), .editor = Editor::UpperText},
            {.field = QStringLiteral("tipopagamento"),
                .title = QStringLiteral("T.Pagamento"),
                .editor = Editor::Choice,
                .choices = DatasetModel::fixedChoices({QStringLiteral("BOLETO"), QStringLiteral("CREDIARIO")})},
        });
        auto *lay = new QVBoxLayout(&form);
        grid = new DbGrid(&form);
        other = new QLineEdit(&form);
        lay->addWidget(grid);
        lay->addWidget(other);
        grid->setDatasetModel(&model);
        form.resize(900, 300);
    }

    // qWaitForWindowActive returns false if the window never becomes active; the tests then fail
    // at once rather than sending keys to an inactive window.
    bool show()
    {
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        // openEditor and typeInCell find the editor through QApplication::focusWidget, so the grid
        // must hold the focus first.
        grid->setFocus();
        return true;
    }

    // Opens the cell's editor as the user does (F2 on the current cell).
    QWidget *openEditor(int row, int col)
    {
        grid->setCurrentIndex(model.index(row, col));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        // An editor counts only if it is a focused descendant of the grid and not the grid itself;
        // when F2 opens nothing, the focus stays on the grid and nullptr comes back.
        QWidget *w = QApplication::focusWidget();
        return w && w != grid && grid->isAncestorOf(w) ? w : nullptr;
    }

    // Types text over the cell's value and confirms it with Enter (or
    // leaves the cell editor open).
    bool typeInCell(int row, int col, const QString &text, bool confirm = true)
    {
        // Only line-edit editors can be typed into here; a LookupCombo casts to null and makes
        // this return false, so the choice columns go through openEditor instead.
        auto *e = qobject_cast<QLineEdit *>(openEditor(row, col));
        if (!e)
            return false;
        // Select all, Delete and cursor at 0 empty the editor, so the typed text replaces the old
        // value instead of being added to it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
        QTest::keyClicks(e, text);
        if (!confirm)
            return true;
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
        // Success means that no editor inside the grid still holds the focus after Enter: either
        // the grid has it back or it has left the grid. A refused value still returns true here;
        // the tests check the dialog separately.
        return !grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid;
    }

    void clickRow(int row)
    {
        // Clicks the middle of the row's Condicao cell on the viewport, which is the widget that
        // receives mouse events in a Qt item view.
        const QRect r = grid->visualRect(model.index(row, Condicao));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

class TstEditableGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void soColunasPermitidasEditam();
    void linhaGravadaAoSair_data();
    void linhaGravadaAoSair();
    void colunasDeValorDataEEscolha();
    void colunaDeConsulta();
    void celulaRecusada_data();
    void celulaRecusada();
    void postRecusadoAoMudarDeLinha_data();
    void postRecusadoAoMudarDeLinha();
    void politicaDaTela_data();
    void politicaDaTela();

private:
    // Reads the value straight from the table, bypassing the dataset. The column name is pasted
    // into the SQL text while the id is bound as a parameter, so column must be a plain column
    // name.
    QVariant stored(int id, const QString &column);
    // One connection, opened in initTestCase, serves every test; each PlanForm borrows it as a raw
    // pointer.
    std::unique_ptr<Connection> m_conn;
};

void TstEditableGrid::initTestCase()
{
    const ConnectionSettings s = test::createDatabase(kDb);
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_editablegrid"));
    m_conn->setSettings(s);
    m_conn->open();
}

void TstEditableGrid::cleanupTestCase()
{
    // The connection is closed before its database is dropped.
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstEditableGrid::init()
{
    // The trigger may have been created by postRecusadoAoMudarDeLinha; dropping it first keeps a
    // refusing trigger out of every later test.
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_parcela"));
    test::clearTables(*m_conn);
    // Three rows of the same note, all with user ANA, type BOLETO and 100, so any changed value
    // stands out.
    m_conn->exec(QStringLiteral(
        "INSERT INTO orcamentoparcelas (id, codigonota, condicao, datavencimento, parcelas, usuario, tipopagamento) "
        "VALUES (1, 10, '1º PARCELA', '2026-01-10', 100, 'ANA', 'BOLETO'),"
        " (2, 10, '2º PARCELA', '2026-02-10', 100, 'ANA', 'BOLETO'),"
        " (3, 10, '3º PARCELA', '2026-03-10', 100, 'ANA', 'BOLETO')"));
}

QVariant TstEditableGrid::stored(int id, const QString &column)
{
    return m_conn->scalar(
        QStringLiteral("SELECT %1 FROM orcamentoparcelas WHERE id = :id").arg(column), {{QStringLiteral("id"), id}});
}

void TstEditableGrid::soColunasPermitidasEditam()
{
    PlanForm f(m_conn.get());
    QVERIFY(f.show());
    QVERIFY(!(f.model.flags(f.model.index(0, Nota)) & Qt::ItemIsEditable));
    QVERIFY(f.model.flags(f.model.index(0, Usuario)) & Qt::ItemIsEditable);
    QVERIFY(!f.openEditor(0, Nota)); // F2 on a read-only column opens nothing
    // setData on the read-only column must return false and must not switch the dataset into Edit.
    QVERIFY(!f.model.setData(f.model.index(0, Nota), 99));
    QCOMPARE(f.ds.state(), Dataset::State::Browse);
    // the width of the column limits the cell's text
    auto *e = qobject_cast<QLineEdit *>(f.openEditor(0, Condicao));
    QVERIFY(e);
    QCOMPARE(e->maxLength(), 30);
    QCOMPARE(e->text(), QStringLiteral("1º PARCELA"));
    // opening and leaving a cell unchanged starts no edit
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(f.ds.state(), Dataset::State::Browse);
}

// rowAfter is where the dataset and the grid must end up: Down goes to row 1, a click on row 2
// lands there, while focus changes and the explicit call stay on row 0.
void TstEditableGrid::linhaGravadaAoSair_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("arrow down") << "down" << 1;
    QTest::newRow("click on another row") << "click" << 2;
    QTest::newRow("focus leaves the grid") << "focus" << 0;
    QTest::newRow("focus leaves an open cell editor") << "focus from editor" << 0;
    QTest::newRow("explicit call") << "call" << 0;
}

void TstEditableGrid::linhaGravadaAoSair()
{
    QFETCH(QString, how);
    QFETCH(int, rowAfter);
    ScriptedDialogs dialogs;
    PlanForm f(m_conn.get());
    QVERIFY(f.show());
    // With the editor still open, the cell value itself is only written when the editor loses the
    // focus, so the dataset's state is not checked before that.
    if (how == QLatin1String("focus from editor")) {
        // the cell is written as the editor loses the focus, then the row
        QVERIFY(f.typeInCell(0, Usuario, QStringLiteral("maria"), false));
        f.other->setFocus(Qt::MouseFocusReason);
        // QTRY_COMPARE retries while events are processed, because the write happens through the
        // focus change rather than at once.
        QTRY_COMPARE(stored(1, QStringLiteral("usuario")).toString(), QStringLiteral("MARIA"));
    } else {
        // The UpperText editor turns "maria" into MARIA; the dataset is in Edit, but the table
        // keeps ANA until the row is left.
        QVERIFY(f.typeInCell(0, Usuario, QStringLiteral("maria")));
        QCOMPARE(f.ds.state(), Dataset::State::Edit);
        QCOMPARE(f.ds.text(QStringLiteral("usuario")), QStringLiteral("MARIA"));
        QCOMPARE(stored(1, QStringLiteral("usuario")).toString(), QStringLiteral("ANA")); // not yet
    }

    if (how == QLatin1String("down"))
        QTest::keyClick(f.grid, Qt::Key_Down);
    else if (how == QLatin1String("click"))
        f.clickRow(2);
    else if (how == QLatin1String("focus"))
        f.other->setFocus(Qt::MouseFocusReason);
    else if (how == QLatin1String("call"))
        QVERIFY(f.model.leaveEditedRow());

    // Leaving the row may finish through queued events, so the state is polled until it returns to
    // Browse.
    QTRY_COMPARE(f.ds.state(), Dataset::State::Browse);
    QCOMPARE(stored(1, QStringLiteral("usuario")).toString(), QStringLiteral("MARIA"));
    // Row id 2 still holds ANA, so leaving the row posts only the row that was edited.
    QCOMPARE(stored(2, QStringLiteral("usuario")).toString(), QStringLiteral("ANA"));
    QCOMPARE(f.ds.currentRow(), rowAfter);
    QCOMPARE(f.grid->currentIndex().row(), rowAfter);
    QVERIFY(dialogs.shown().isEmpty());
}

// All four edits go to row 1 (id 2) while it stays current, and the single leaveEditedRow call
// posts them together.
void TstEditableGrid::colunasDeValorDataEEscolha()
{
    ScriptedDialogs dialogs;
    PlanForm f(m_conn.get());
    QVERIFY(f.show());
    // A comma decimal gives 1234.5, eight digits are read as ddmmyyyy (15/03/2026), and an emptied
    // text cell is stored as NULL.
    QVERIFY(f.typeInCell(1, Parcela, QStringLiteral("1234,5")));
    QVERIFY(f.typeInCell(1, Vencimento, QStringLiteral("15032026")));
    QVERIFY(f.typeInCell(1, Condicao, QString())); // emptied: NULL

    // A Choice column opens a LookupCombo filled with the two fixed choices, showing the row's
    // current BOLETO.
    auto *box = qobject_cast<LookupCombo *>(f.openEditor(1, Tipo));
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentText(), QStringLiteral("BOLETO"));
    box->setCurrentIndex(box->findText(QStringLiteral("CREDIARIO")));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();

    QCOMPARE(f.ds.currentRow(), 1);
    QVERIFY(f.model.leaveEditedRow());
    QCOMPARE(stored(2, QStringLiteral("parcelas")).toDouble(), 1234.5);
    QCOMPARE(stored(2, QStringLiteral("datavencimento")).toDate(), QDate(2026, 3, 15));
    QVERIFY(stored(2, QStringLiteral("condicao")).isNull());
    QCOMPARE(stored(2, QStringLiteral("tipopagamento")).toString(), QStringLiteral("CREDIARIO"));
    // The model's display text for the amount is expected with a dot, "1234.5", and not with the
    // comma used for typing.
    QCOMPARE(f.model.index(1, Parcela).data().toString(), QStringLiteral("1234.5"));
    QVERIFY(dialogs.shown().isEmpty());
}

// A column that shows a looked-up text and writes the key: the customer's
// name from cliente, stored as codigocliente.
void TstEditableGrid::colunaDeConsulta()
{
    ScriptedDialogs dialogs;
    // Two customers, and every plan row points to customer 7 (JOSE).
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Codigocliente, Nome) VALUES (7, 'JOSE'), (8, 'ANA MARIA')"));
    m_conn->exec(QStringLiteral("UPDATE orcamentoparcelas SET codigocliente = 7"));
    // Ordered by Nome, so ANA MARIA (8) is item 0 and JOSE (7) is item 1 of the choice list.
    Dataset clientes(m_conn.get(), QStringLiteral("tbCliente"));
    clientes.setSql(QStringLiteral("select Codigocliente, Nome from cliente order by Nome"));
    clientes.open();
    PlanForm f(m_conn.get());
    // A looked-up field nomecliente: the row's codigocliente is matched with Codigocliente in
    // clientes, and that row's Nome is shown.
    f.ds.addLookup({QStringLiteral("nomecliente"), QStringLiteral("codigocliente"), &clientes,
        QStringLiteral("Codigocliente"), QStringLiteral("Nome")});
    // editField makes the column show nomecliente but write the chosen key into codigocliente.
    f.model.addColumn({.field = QStringLiteral("nomecliente"),
        .title = QStringLiteral("Nome do Cliente"),
        .editor = Editor::Choice,
        .editField = QStringLiteral("codigocliente"),
        .choices = DatasetModel::datasetChoices(&clientes, QStringLiteral("Codigocliente"), QStringLiteral("Nome"))});
    // addColumn appends after the six plan columns, so the new column is the last one.
    const int col = f.model.columnCount() - 1;
    QVERIFY(f.show());
    QCOMPARE(f.model.index(0, col).data().toString(), QStringLiteral("JOSE"));
    auto *box = qobject_cast<LookupCombo *>(f.openEditor(0, col));
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("ANA MARIA"));
    QCOMPARE(box->keyText(), QStringLiteral("JOSE")); // the row's key, a DOUBLE 7
    // Up moves from JOSE (item 1) to ANA MARIA (item 0), so Enter writes key 8.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(f.ds.number(QStringLiteral("codigocliente")), 8.0);
    QCOMPARE(f.model.index(0, col).data().toString(), QStringLiteral("ANA MARIA"));
    // Moving down posts row 0 (id 1) with 8, while id 2 keeps 7.
    QTest::keyClick(f.grid, Qt::Key_Down);
    QTRY_COMPARE(f.ds.state(), Dataset::State::Browse);
    QCOMPARE(stored(1, QStringLiteral("codigocliente")).toDouble(), 8.0);
    QCOMPARE(stored(2, QStringLiteral("codigocliente")).toDouble(), 7.0);
    QVERIFY(dialogs.shown().isEmpty());
}

// Each row pairs a column and a typed text that cannot be converted with the exact message the
// cell must show.
void TstEditableGrid::celulaRecusada_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("amount with mixed separators")
        << int(Parcela) << "1.234,5" << MoneyEdit::invalidMessage(QStringLiteral("1.234,5"));
    QTest::newRow("31 February")
        << int(Vencimento) << "31022026"
        << "Data inválida: 31/02/2026.\nDigite um dia que exista, no formato dd/mm/aaaa, ou apague a data.";
    QTest::newRow("00/00/2026") << int(Vencimento) << "00002026"
                                << DateEdit::invalidMessage(QStringLiteral("00/00/2026"));
}

void TstEditableGrid::celulaRecusada()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    PlanForm f(m_conn.get());
    QVERIFY(f.show());
    // The value before typing, for checking that a refused cell leaves the dataset unchanged.
    const QVariant before = f.ds.value(0, f.model.columns().at(col).field);
    QVERIFY(f.typeInCell(0, col, typed));
    // Exactly one dialog, carrying exactly the expected text.
    QCOMPARE(dialogs.texts(), QStringList {message});
    QCOMPARE(f.ds.state(), Dataset::State::Browse); // nothing was written
    QCOMPARE(f.ds.value(0, f.model.columns().at(col).field), before);
}

// Every refusal source, a before-post hook or a server trigger, is tried with both ways of leaving
// the row.
void TstEditableGrid::postRecusadoAoMudarDeLinha_data()
{
    QTest::addColumn<bool>("trigger");
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("message");
    const QString hook = QStringLiteral("Usuário recusado pela tela.");
    QTest::newRow("before-post hook, arrow down") << false << false << hook;
    QTest::newRow("before-post hook, click") << false << true << hook;
    QTest::newRow("server trigger, arrow down") << true << false << QStringLiteral("parcela recusada");
    QTest::newRow("server trigger, click") << true << true << QStringLiteral("parcela recusada");
}

// Moving off a row whose post is refused used to throw across the event
// loop and end the program.
void TstEditableGrid::postRecusadoAoMudarDeLinha()
{
    QFETCH(bool, trigger);
    QFETCH(bool, click);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    PlanForm f(m_conn.get());
    // The trigger refuses any update that sets usuario to RECUSA; the hook throws a UserError for
    // the same value. Either one makes the post fail.
    if (trigger)
        m_conn->exec(
            QStringLiteral("CREATE TRIGGER recusa_parcela BEFORE UPDATE ON orcamentoparcelas FOR EACH ROW BEGIN "
                           "IF NEW.usuario = 'RECUSA' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'parcela "
                           "recusada'; END IF; END"));
    else
        f.ds.addBeforePost([message](Dataset &ds) {
            if (ds.text(QStringLiteral("usuario")) == QLatin1String("RECUSA"))
                throw UserError(message);
        });
    QVERIFY(f.show());
    // A second edited cell, to show that the whole typed row survives the refusal and not just the
    // refused field.
    QVERIFY(f.typeInCell(0, Parcela, QStringLiteral("55,5")));
    QVERIFY(f.typeInCell(0, Usuario, QStringLiteral("recusa")));

    if (click)
        f.clickRow(2);
    else
        QTest::keyClick(f.grid, Qt::Key_Down);
    // The failed post and its dialog are handled in the event loop, so it is flushed before
    // checking.
    QCoreApplication::processEvents();

    // One dialog for the refused post and no second one from the row move.
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY2(dialogs.lastText().contains(message), qPrintable(dialogs.lastText()));
    // still on the edited row, with what was typed, nothing stored
    QCOMPARE(f.ds.state(), Dataset::State::Edit);
    QCOMPARE(f.ds.currentRow(), 0);
    QTRY_COMPARE(f.grid->currentIndex().row(), 0);
    // The selection must also come back to row 0 alone, so the grid shows nothing selected on the
    // row it tried to reach.
    QCOMPARE(f.grid->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(f.grid->selectionModel()->selectedRows().first().row(), 0);
    QCOMPARE(f.model.index(0, Usuario).data().toString(), QStringLiteral("RECUSA"));
    QCOMPARE(f.ds.number(QStringLiteral("parcelas")), 55.5);
    QCOMPARE(stored(1, QStringLiteral("usuario")).toString(), QStringLiteral("ANA"));
    QCOMPARE(stored(1, QStringLiteral("parcelas")).toDouble(), 100.0);

    // corrected, the same move goes through
    QVERIFY(f.typeInCell(0, Usuario, QStringLiteral("joao")));
    QTest::keyClick(f.grid, Qt::Key_Down);
    QTRY_COMPARE(f.ds.state(), Dataset::State::Browse);
    QCOMPARE(f.ds.currentRow(), 1);
    QCOMPARE(stored(1, QStringLiteral("usuario")).toString(), QStringLiteral("JOAO"));
    QCOMPARE(stored(1, QStringLiteral("parcelas")).toDouble(), 55.5);
    QCOMPARE(dialogs.shown().size(), 1);
}

// answer drives either the queued dialog reply or what the screen's save routine does; moves and
// storedAfter say whether the row was left and what the table then holds.
void TstEditableGrid::politicaDaTela_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("answer"); // Ask: yes/no; Save: what the save routine does
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QString>("message");
    QTest::newRow("ask, yes saves") << int(Policy::Ask) << "yes" << true << "MARIA"
                                    << "Deseja gravar as alterações do registro?";
    QTest::newRow("ask, no drops the edit") << int(Policy::Ask) << "no" << true << "ANA"
                                            << "Deseja gravar as alterações do registro?";
    QTest::newRow("screen's save") << int(Policy::Save) << "saves" << true << "MARIA(SALVO)"
                                   << "";
    QTest::newRow("screen's save refuses") << int(Policy::Save) << "refuses" << false << "ANA"
                                           << "Informe o vencimento.";
    QTest::newRow("screen's save declines") << int(Policy::Save) << "declines" << false << "ANA"
                                            << "";
    QTest::newRow("block") << int(Policy::Block) << "" << false << "ANA"
                           << "Grave ou cancele as alterações do registro antes de mudar de linha.";
}

void TstEditableGrid::politicaDaTela()
{
    QFETCH(int, policy);
    QFETCH(QString, answer);
    QFETCH(bool, moves);
    QFETCH(QString, storedAfter);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    PlanForm f(m_conn.get());
    // Counts calls to the screen's save routine; only the Save policy is expected to call it,
    // exactly once.
    int saves = 0;
    // the screen's own save: its rules, then the post
    f.model.setLeavePolicy(Policy(policy), [&] {
        ++saves;
        if (answer == QLatin1String("refuses"))
            throw UserError(QStringLiteral("Informe o vencimento."));
        if (answer == QLatin1String("declines"))
            return false; // the screen said why itself
        f.ds.setValue(QStringLiteral("usuario"), f.ds.text(QStringLiteral("usuario")) + QStringLiteral("(SALVO)"));
        f.ds.post();
        return true;
    });
    // Answers are queued before anything is shown; pendingAnswers() then has to be 0, which proves
    // that the Ask rows really asked.
    if (answer == QLatin1String("yes"))
        dialogs.answerYes();
    else if (answer == QLatin1String("no"))
        dialogs.answerNo();
    QVERIFY(f.show());
    QVERIFY(f.typeInCell(0, Usuario, QStringLiteral("maria")));
    QTest::keyClick(f.grid, Qt::Key_Down);
    QCoreApplication::processEvents();

    QCOMPARE(dialogs.pendingAnswers(), 0);
    QCOMPARE(saves, Policy(policy) == Policy::Save ? 1 : 0);
    QCOMPARE(stored(1, QStringLiteral("usuario")).toString(), storedAfter);
    // A dialog appears exactly when a message is expected, and the first dialog carries that
    // message.
    QCOMPARE(dialogs.shown().isEmpty(), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(dialogs.shown().first().text, message);
    QTRY_COMPARE(f.grid->currentIndex().row(), moves ? 1 : 0);
    QCOMPARE(f.ds.currentRow(), moves ? 1 : 0);
    // When the move is refused the row stays in edit with MARIA in memory, and the table keeps
    // ANA.
    QCOMPARE(f.ds.isEditing(), !moves);
    if (!moves)
        QCOMPARE(f.ds.text(QStringLiteral("usuario")), QStringLiteral("MARIA"));
}

QTEST_MAIN(TstEditableGrid)
#include "tst_editablegrid.moc"
