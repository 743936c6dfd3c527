/*
 * Binds a vehicle form's controls to the veiculo dataset through FieldBinder and checks the whole
 * round trip against a test database: showing the current row, typing that starts one edit,
 * posting or cancelling through DbNavigator, and refusals from values that cannot be converted or
 * from a server trigger. VehicleForm opens both datasets, gives the branch LookupCombo the filial
 * dataset and binds one control of each kind. init() reseeds one complete vehicle and one with
 * NULLs, and stored() reads the table directly so posted values can be checked. ScriptedDialogs
 * records messages and supplies the delete confirmations.
 */
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbnavigator.h"
#include "platform/widgets/fieldbinder.h"
#include "platform/widgets/lookupcombo.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace ravero;

namespace {

// Database created in initTestCase and dropped in cleanupTestCase.
const QString kDb = QStringLiteral("t_fieldbinder");
using Nav = DbNavigator;

// A vehicle form: a few controls of each kind bound to veiculo, the branch
// lookup over filial and a navigator.
struct VehicleForm {
    // Both datasets are declared before form, so the controls and the navigator bound to them are
    // destroyed first.
    Dataset tbFilial;
    Dataset tbVeiculo;
    QWidget form;
    FieldBinder *binder;
    QLabel *codigo;
    UpperLineEdit *placa;
    MoneyEdit *valor;
    DateEdit *compra;
    CountEdit *km;
    LookupCombo *filial;
    QComboBox *fechado;
    QPlainTextEdit *obs;
    DbNavigator *nav;

    explicit VehicleForm(Connection *conn)
        : tbFilial(conn, QStringLiteral("tbFilial"))
        , tbVeiculo(conn, QStringLiteral("tbVeiculo"))
    {
        // The filial dataset has no ORDER BY, so the combo's item order is the order the server
        // returns.
        tbFilial.setSql(QStringLiteral("Select * From filial"));
        tbVeiculo.setSql(QStringLiteral("select * from veiculo order by CONTROLE"));
        tbFilial.open();
        tbVeiculo.open();
        auto *lay = new QVBoxLayout(&form);
        // The binder works on tbVeiculo and is a child of the form, so it is deleted with the
        // controls it binds.
        binder = new FieldBinder(&tbVeiculo, &form);
        codigo = new QLabel(&form);
        placa = new UpperLineEdit(&form);
        valor = new MoneyEdit(&form);
        compra = new DateEdit(&form);
        km = new CountEdit(&form);
        // Gives the CountEdit a range wide enough for the seeded 120000.
        km->setRange(0, 9999999);
        filial = new LookupCombo(&form);
        // The branch combo shows Nomefilial and carries Codigofilial as its key, which is what
        // CODFIL stores.
        filial->setSource(&tbFilial, QStringLiteral("Codigofilial"), QStringLiteral("Nomefilial"));
        fechado = new QComboBox(&form);
        // Only S and N are offered; a NULL fechadoos leaves the combo with no current item.
        fechado->addItems({QStringLiteral("S"), QStringLiteral("N")});
        obs = new QPlainTextEdit(&form);
        nav = new DbNavigator(&form);
        nav->setDataset(&tbVeiculo);
        for (QWidget *w :
            std::initializer_list<QWidget *> {codigo, placa, valor, compra, km, filial, fechado, obs, nav})
            lay->addWidget(w);
        // The read-only key is shown through a label with the codeText format.
        binder->bind(codigo, QStringLiteral("CONTROLE"), codeText);
        binder->bind(placa, QStringLiteral("PLACA"));
        binder->bind(valor, QStringLiteral("VALORCOMPR"));
        binder->bind(compra, QStringLiteral("DATACOMPRA"));
        binder->bind(km, QStringLiteral("KILOMETRA"));
        binder->bind(filial, QStringLiteral("CODFIL"));
        binder->bind(fechado, QStringLiteral("fechadoos"));
        binder->bind(obs, QStringLiteral("OBS"));
    }

    bool show()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }

    // Same clearing steps as the grid test, with the focus set first so the keys go to the edit as
    // they would for a user.
    static void retype(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
        QTest::keyClicks(e, text);
    }
};

} // namespace

class TstFieldBinder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void mostraALinhaAtual();
    void digitarEditaEGrava();
    void valorQueNaoConverteRecusaOPost_data();
    void valorQueNaoConverteRecusaOPost();
    void navegadorConformeOEstado();
    void navegadorComPostRecusado();
    void listaDeConsulta();

private:
    // Reads straight from the table by CONTROLE; column is pasted into the SQL and must be a plain
    // column name.
    QVariant stored(int controle, const QString &column);
    std::unique_ptr<Connection> m_conn;
};

void TstFieldBinder::initTestCase()
{
    const ConnectionSettings s = test::createDatabase(kDb);
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_fieldbinder"));
    m_conn->setSettings(s);
    m_conn->open();
}

void TstFieldBinder::cleanupTestCase()
{
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstFieldBinder::init()
{
    // Drops the trigger that navegadorComPostRecusado may leave behind, so later tests can post
    // freely.
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_placa"));
    test::clearTables(*m_conn);
    m_conn->exec(QStringLiteral("INSERT INTO filial (Codigofilial, Nomefilial) VALUES (1, 'MATRIZ'), (2, 'CENTRO')"));
    // Row 1 has every bound column filled; row 2 has NULL in each optional column to test the
    // empty display.
    m_conn->exec(QStringLiteral(
        "INSERT INTO veiculo (CONTROLE, PLACA, MARCAMODEL, CODFIL, DATACOMPRA, VALORCOMPR, KILOMETRA, fechadoos, OBS) "
        "VALUES (1, 'ABC1234', 'GOL', 1, '2025-05-10', 35000.5, 120000, 'N', 'PORTA AMASSADA'),"
        " (2, 'XYZ9876', 'UNO', 2, NULL, NULL, NULL, NULL, NULL)"));
}

QVariant TstFieldBinder::stored(int controle, const QString &column)
{
    return m_conn->scalar(
        QStringLiteral("SELECT %1 FROM veiculo WHERE CONTROLE = :c").arg(column), {{QStringLiteral("c"), controle}});
}

// The form is never shown here; the binder fills the controls as soon as the dataset has a current
// row.
void TstFieldBinder::mostraALinhaAtual()
{
    VehicleForm f(m_conn.get());
    QCOMPARE(f.codigo->text(), QStringLiteral("1"));
    QCOMPARE(f.placa->text(), QStringLiteral("ABC1234"));
    QCOMPARE(f.placa->maxLength(), 10); // the column's width
    QCOMPARE(f.valor->value(), 35000.5);
    QCOMPARE(f.compra->date(), QDate(2025, 5, 10));
    QCOMPARE(f.km->value(), 120000);
    QCOMPARE(f.filial->currentText(), QStringLiteral("MATRIZ"));
    QCOMPARE(f.fechado->currentText(), QStringLiteral("N"));
    QCOMPARE(f.obs->toPlainText(), QStringLiteral("PORTA AMASSADA"));

    // Moving to row 2 refreshes every control; NULLs must show as empty text, an empty date and no
    // combo item.
    f.tbVeiculo.next();
    QCOMPARE(f.codigo->text(), QStringLiteral("2"));
    QCOMPARE(f.placa->text(), QStringLiteral("XYZ9876"));
    QCOMPARE(f.valor->text(), QString()); // NULL shows empty, not 0
    QVERIFY(f.compra->isEmpty());
    QCOMPARE(f.km->text(), QString());
    QCOMPARE(f.filial->currentText(), QStringLiteral("CENTRO"));
    QCOMPARE(f.fechado->currentIndex(), -1);
    QCOMPARE(f.obs->toPlainText(), QString());
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Browse); // showing edits nothing

    // a change behind the screen shows after a refresh
    m_conn->exec(QStringLiteral("UPDATE veiculo SET PLACA = 'NOVA123' WHERE CONTROLE = 2"));
    // The refresh rereads the server, and the bound edit follows the new value.
    f.tbVeiculo.refresh();
    QCOMPARE(f.placa->text(), QStringLiteral("NOVA123"));
}

void TstFieldBinder::digitarEditaEGrava()
{
    ScriptedDialogs dialogs;
    VehicleForm f(m_conn.get());
    QVERIFY(f.show());
    QSignalSpy started(f.binder, &FieldBinder::editStarted);
    // QCOMPARE inside the lambda returns only from the lambda, so each call is followed by a
    // currentTestFailed check.
    auto typeAll = [&] {
        VehicleForm::retype(f.placa, QStringLiteral("def5678"));
        QCOMPARE(f.tbVeiculo.state(), Dataset::State::Edit);
        QCOMPARE(f.tbVeiculo.text(QStringLiteral("PLACA")), QStringLiteral("DEF5678"));
        VehicleForm::retype(f.valor, QStringLiteral("42000,75"));
        VehicleForm::retype(f.compra, QStringLiteral("01062026"));
        VehicleForm::retype(f.km, QStringLiteral("1500"));
        f.filial->setFocus();
        QTest::keyClick(f.filial, Qt::Key_Down); // MATRIZ -> CENTRO
        f.fechado->setFocus();
        QTest::keyClick(f.fechado, Qt::Key_Up); // N -> S
        f.obs->setFocus();
        QTest::keyClick(f.obs, Qt::Key_End);
        QTest::keyClicks(f.obs, QStringLiteral(" E RISCO"));
        // what was typed first is still shown while the others were edited
        QCOMPARE(f.placa->text(), QStringLiteral("DEF5678"));
        QCOMPARE(f.valor->text(), QStringLiteral("42000,75"));
    };
    typeAll();
    if (QTest::currentTestFailed())
        return;
    // Changes across eight controls start the edit only once.
    QCOMPARE(started.count(), 1); // one edit for the whole form
    QCOMPARE(stored(1, QStringLiteral("PLACA")).toString(), QStringLiteral("ABC1234"));

    // cancel shows the row as it is again; the same typing then saves
    f.nav->click(Nav::Cancel);
    QCOMPARE(f.placa->text(), QStringLiteral("ABC1234"));
    QCOMPARE(f.valor->value(), 35000.5);
    QCOMPARE(f.filial->currentText(), QStringLiteral("MATRIZ"));
    QCOMPARE(f.obs->toPlainText(), QStringLiteral("PORTA AMASSADA"));
    typeAll();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(started.count(), 2);

    // Post writes every bound column in one update, with each control's value converted to its
    // column.
    f.nav->click(Nav::Post);
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Browse);
    QCOMPARE(stored(1, QStringLiteral("PLACA")).toString(), QStringLiteral("DEF5678"));
    QCOMPARE(stored(1, QStringLiteral("VALORCOMPR")).toDouble(), 42000.75);
    QCOMPARE(stored(1, QStringLiteral("DATACOMPRA")).toDate(), QDate(2026, 6, 1));
    QCOMPARE(stored(1, QStringLiteral("KILOMETRA")).toDouble(), 1500.0);
    QCOMPARE(stored(1, QStringLiteral("CODFIL")).toInt(), 2);
    QCOMPARE(stored(1, QStringLiteral("fechadoos")).toString(), QStringLiteral("S"));
    QCOMPARE(stored(1, QStringLiteral("OBS")).toString(), QStringLiteral("PORTA AMASSADA E RISCO"));

    // emptied controls store NULL
    f.tbVeiculo.edit();
    VehicleForm::retype(f.valor, QString());
    VehicleForm::retype(f.compra, QString());
    VehicleForm::retype(f.placa, QString());
    f.nav->click(Nav::Post);
    QVERIFY(stored(1, QStringLiteral("VALORCOMPR")).isNull());
    QVERIFY(stored(1, QStringLiteral("DATACOMPRA")).isNull());
    QVERIFY(stored(1, QStringLiteral("PLACA")).isNull());
    QVERIFY(dialogs.shown().isEmpty());
}

// Each row gives a date or amount text that cannot be converted, with the message the post must
// show.
void TstFieldBinder::valorQueNaoConverteRecusaOPost_data()
{
    QTest::addColumn<bool>("money");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("31 February") << false << "31022026" << DateEdit::invalidMessage(QStringLiteral("31/02/2026"));
    QTest::newRow("00/00/2026") << false << "00002026" << DateEdit::invalidMessage(QStringLiteral("00/00/2026"));
    QTest::newRow("incomplete") << false << "1706" << DateEdit::invalidMessage(QStringLiteral("17/06/____"));
    QTest::newRow("mixed separators") << true << "1.234,5" << MoneyEdit::invalidMessage(QStringLiteral("1.234,5"));
}

// Today an impossible day typed into a date field was stored as NULL
// without a word.
void TstFieldBinder::valorQueNaoConverteRecusaOPost()
{
    QFETCH(bool, money);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    VehicleForm f(m_conn.get());
    QVERIFY(f.show());
    // MoneyEdit is cast explicitly because the conditional needs both of its branches to have the
    // same type; DateEdit converts to QLineEdit on its own.
    QLineEdit *edit = money ? static_cast<QLineEdit *>(f.valor) : f.compra;
    const QString field = money ? QStringLiteral("VALORCOMPR") : QStringLiteral("DATACOMPRA");
    const QVariant before = f.tbVeiculo.value(field);
    VehicleForm::retype(edit, typed);
    // the row is in edit (the text typed on the way was written while it
    // still converted), so a save cannot silently drop what the edit shows
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Edit);

    // The post starts while another control has the focus; after the refusal the focus must be
    // back on the edit that cannot be converted.
    f.placa->setFocus(); // F4-style save from another control
    f.nav->click(Nav::Post);
    QCOMPARE(dialogs.texts(), QStringList {message});
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Edit);
    QVERIFY(edit->hasFocus());
    QCOMPARE(stored(1, field), before);

    // moving to another row is refused the same way
    f.nav->click(Nav::Next);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(f.tbVeiculo.currentRow(), 0);

    // corrected, it saves
    VehicleForm::retype(edit, money ? QStringLiteral("1234,5") : QStringLiteral("28022026"));
    f.nav->click(Nav::Post);
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Browse);
    if (money)
        QCOMPARE(stored(1, field).toDouble(), 1234.5);
    else
        QCOMPARE(stored(1, field).toDate(), QDate(2026, 2, 28));
    QCOMPARE(dialogs.shown().size(), 2);
}

void TstFieldBinder::navegadorConformeOEstado()
{
    ScriptedDialogs dialogs;
    VehicleForm f(m_conn.get());
    // Lists the enabled buttons in a fixed order, joined by spaces, so a single string comparison
    // checks every button at once.
    auto enabled = [&] {
        QStringList on;
        for (const auto &[b, name] : {std::pair {Nav::First, "first"}, {Nav::Prior, "prior"}, {Nav::Next, "next"},
                 {Nav::Last, "last"}, {Nav::Insert, "insert"}, {Nav::Delete, "delete"}, {Nav::Edit, "edit"},
                 {Nav::Post, "post"}, {Nav::Cancel, "cancel"}, {Nav::Refresh, "refresh"}})
            if (f.nav->button(b)->isEnabled())
                on << QString::fromLatin1(name);
        return on.join(QLatin1Char(' '));
    };
    // On the first row First and Prior are off, and Post and Cancel are off until an edit starts.
    QCOMPARE(enabled(), QStringLiteral("next last insert delete edit refresh"));
    f.nav->click(Nav::Last);
    QCOMPARE(f.tbVeiculo.currentRow(), 1);
    QCOMPARE(enabled(), QStringLiteral("first prior insert delete edit refresh"));
    f.nav->click(Nav::Edit);
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Edit);
    // While editing, the moves toward the end, Insert, Edit and Refresh are off, and Post and
    // Cancel are on.
    QCOMPARE(enabled(), QStringLiteral("first prior delete post cancel"));
    f.nav->click(Nav::Cancel);
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Browse);

    // insert, type, post: a new vehicle
    f.nav->click(Nav::Insert);
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Insert);
    QCOMPARE(f.placa->text(), QString());
    // The form is shown only here, before the first typing in this test.
    f.show();
    VehicleForm::retype(f.placa, QStringLiteral("NEW0001"));
    f.nav->click(Nav::Post);
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE PLACA = 'NEW0001'")).toInt(), 1);
    // The seed used keys 1 and 2, so the inserted vehicle is expected under 3, and the label shows
    // that server-assigned key after the post.
    QCOMPARE(f.codigo->text(), stored(3, QStringLiteral("CONTROLE")).toString()); // the key the server gave

    // delete asks first
    dialogs.answerNo();
    f.nav->click(Nav::Delete);
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo")).toInt(), 3);
    dialogs.answerYes();
    f.nav->click(Nav::Delete);
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo")).toInt(), 2);
    QCOMPARE(dialogs.shown().last().text, QStringLiteral("Deseja excluir o registro?"));

    // a closed dataset: nothing to press
    f.tbVeiculo.close();
    QCOMPARE(enabled(), QString());
    f.nav->setButtons(Nav::Moves | Nav::Refresh);
    QVERIFY(f.nav->button(Nav::Next)->isVisibleTo(f.nav));
    QVERIFY(!f.nav->button(Nav::Insert)->isVisibleTo(f.nav));
}

void TstFieldBinder::navegadorComPostRecusado()
{
    ScriptedDialogs dialogs;
    VehicleForm f(m_conn.get());
    // Refuses any update that sets PLACA to RECUSA, so the post made before Next fails on the
    // server.
    m_conn->exec(QStringLiteral(
        "CREATE TRIGGER recusa_placa BEFORE UPDATE ON veiculo FOR EACH ROW BEGIN "
        "IF NEW.PLACA = 'RECUSA' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'placa recusada'; END IF; END"));
    QVERIFY(f.show());
    VehicleForm::retype(f.placa, QStringLiteral("recusa"));
    f.nav->click(Nav::Next);
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.lastText().contains(QStringLiteral("placa recusada")));
    QCOMPARE(f.tbVeiculo.currentRow(), 0);
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Edit);
    QCOMPARE(f.placa->text(), QStringLiteral("RECUSA"));
    QCOMPARE(stored(1, QStringLiteral("PLACA")).toString(), QStringLiteral("ABC1234"));

    // a grid's leave policy decides for the navigator too
    DatasetModel model(&f.tbVeiculo);
    model.setLeavePolicy(DatasetModel::LeavePolicy::Ask);
    f.nav->setLeaveCheck([&] { return model.leaveEditedRow(); });
    dialogs.answerNo();
    f.nav->click(Nav::Next);
    QCOMPARE(f.tbVeiculo.state(), Dataset::State::Browse);
    QCOMPARE(f.tbVeiculo.currentRow(), 1);
    QCOMPARE(stored(1, QStringLiteral("PLACA")).toString(), QStringLiteral("ABC1234"));
    // Going back shows the stored plate, confirming that the refused text was discarded.
    f.nav->click(Nav::Prior);
    QCOMPARE(f.placa->text(), QStringLiteral("ABC1234"));
}

void TstFieldBinder::listaDeConsulta()
{
    // The dataset is attached before it is opened, so the combo has nothing to offer yet.
    Dataset filiais(m_conn.get(), QStringLiteral("tbFilial"));
    filiais.setSql(QStringLiteral("Select * From filial order by Codigofilial"));
    LookupCombo combo;
    combo.setSource(&filiais, QStringLiteral("Codigofilial"), QStringLiteral("Nomefilial"));
    // The key set before loading is kept and resolved once the dataset opens.
    combo.setKey(2.0); // a DOUBLE code matches the INT key
    QCOMPARE(combo.count(), 0);
    filiais.open();
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.keyText(), QStringLiteral("CENTRO")); // kept across the reload
    QCOMPARE(combo.key().toInt(), 2);

    // A key not among the entries shows no text and reads back as null.
    combo.setKey(99); // not offered: shows nothing
    QCOMPARE(combo.keyText(), QString());
    QVERIFY(combo.key().isNull());

    // The key 99 is still remembered, so once a refresh brings that row in, its name appears.
    m_conn->exec(QStringLiteral("INSERT INTO filial (Codigofilial, Nomefilial) VALUES (99, 'NOVA')"));
    filiais.refresh();
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.keyText(), QStringLiteral("NOVA"));

    QSignalSpy chosen(&combo, &LookupCombo::keyChosen);
    // Fixed entries replace the dataset as the source, so later refreshes of filiais no longer
    // change the list.
    combo.setEntries({{QStringLiteral("SIM"), QStringLiteral("S")}, {QStringLiteral("NAO"), QStringLiteral("N")}});
    combo.setKey(QStringLiteral("N"));
    QCOMPARE(combo.keyText(), QStringLiteral("NAO"));
    filiais.refresh(); // no longer followed
    QCOMPARE(combo.count(), 2);
    // Up moves from NAO to SIM, and keyChosen reports the entry's key S and not its text.
    QTest::keyClick(&combo, Qt::Key_Up);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().at(0).toString(), QStringLiteral("S"));
}

QTEST_MAIN(TstFieldBinder)
#include "tst_fieldbinder.moc"
