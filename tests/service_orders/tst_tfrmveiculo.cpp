/*
 * Tests the vehicle register form against one database created for the whole class. Before each
 * test function, init empties the tables and loads three customers and six vehicles. Those plates
 * contain a quote, a backslash and a percent sign, which test how searches and checks treat such
 * characters. Each test opens a fresh form and drives it by typing through QTest and by calling
 * its actions directly. ScriptedDialogs answers any question and records every message, and the
 * tests check those texts afterwards against the rows left in the database.
 */
#include "data/tdm.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/caixabusca.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/tfrmveiculo.h"
#include "support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <atomic>
#include <mutex>
#include <thread>

using namespace ravero;

namespace {

// Types into a bound edit as the user does: what was there is replaced.
void digita(QLineEdit *edit, const QString &texto)
{
    // Selecting all and deleting first makes the typed text replace the old value instead of being
    // appended. With an empty text the edit is simply emptied through a real key event, which is
    // how the owner box is cleared later.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, texto);
}

// Types the start of a name and chooses the first row offered.
void escolhe(CaixaBusca *caixa, const QString &inicio)
{
    // A failed check below returns from this helper only, but QTest still marks the calling test
    // function as failed.
    caixa->setFocus();
    digita(caixa, inicio);
    QVERIFY(caixa->oferecidos() > 0);
    caixa->escolheOferecido(0);
}

// Gives the text of every row the box offers for that start, without choosing any, so a test can
// compare the whole offer.
QStringList oferecidos(CaixaBusca *caixa, const QString &inicio)
{
    digita(caixa, inicio);
    QStringList nomes;
    for (int i = 0; i < caixa->oferecidos(); ++i)
        nomes << caixa->textoOferecido(i);
    return nomes;
}

} // namespace

class TstTfrmVeiculo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void buscas_data();
    void buscas();
    void buscaVaziaAvisaENaoBusca();
    void gravacaoCopiaModeloENomeDoProprietario();
    void proprietarioNegativadoDepoisMantemONome();
    void proprietariosSemMarcaSaoOferecidos();
    void placaVaziaOuRepetidaRecusada_data();
    void placaVaziaOuRepetidaRecusada();
    void exclusaoPerguntaERecusaVeiculoComOs_data();
    void exclusaoPerguntaERecusaVeiculoComOs();
    void enterPassaAoProximoControle();
    void duasEstacoesAMesmaPlacaNovaUmVeiculo();

private:
    QStringList placasListadas(TfrmVeiculo &f);
    std::unique_ptr<TfrmVeiculo> abre();

    // Opened once on the test database and shared by every test function; cleanupTestCase releases
    // it before the database is dropped.
    std::unique_ptr<TDM> m_dm;
    // Replaced in init, so each test function sees only the dialogs it caused and starts with no
    // queued answers.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Kept so the concurrency test can open connections of its own on the same database.
    ConnectionSettings m_settings;
};

void TstTfrmVeiculo::initTestCase()
{
    m_settings = test::createDatabase(QStringLiteral("t_tfrmveiculo"));
    m_dm = test::dataModuleOn(m_settings);
}

void TstTfrmVeiculo::cleanupTestCase()
{
    m_dm.reset();
    test::dropDatabase(QStringLiteral("t_tfrmveiculo"));
}

void TstTfrmVeiculo::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Wiping the tables and reinserting the rows before each function keeps tests independent of
    // what earlier saves and deletions left behind. In the SQL, 'D''A1234' stores D'A1234 and
    // 'A\\B1234' stores A\B1234.
    test::clearTables(*m_dm->MyConnection1);
    test::runScript(*m_dm->MyConnection1, QStringLiteral(R"(
        INSERT INTO filial (Codigofilial, Nomefilial) VALUES (1, 'MATRIZ');
        INSERT INTO cliente (Contador, Codigocliente, Nome, Negativado)
            VALUES (1, 7, 'MARIA DA SILVA', 'N'), (2, 8, 'JOSE SEM MARCA', NULL), (3, 9, 'DEVEDOR', 'S');
        INSERT INTO veiculo (CONTROLE, PLACA, MARCAMODEL, Veiculo, CORPREDOMI, codigocliente, nomecliente)
            VALUES (1, 'ABC1D23', 'GOL 1.0', 'GOL 1.0', 'BRANCO', 7, 'MARIA DA SILVA'),
                   (2, 'XABC123', 'UNO MILLE', 'UNO MILLE', 'VERMELHO', 8, 'JOSE SEM MARCA'),
                   (3, 'ABC0A00', 'GOLF', 'GOLF', 'PRETO', NULL, NULL),
                   (4, 'D''A1234', 'PALIO', 'PALIO', 'AZUL', NULL, NULL),
                   (5, 'A\\B1234', 'KA', 'KA', 'PRATA', NULL, NULL),
                   (6, 'AB%1234', 'KA SE', 'KA SE', 'PRATA', NULL, NULL);
    )"));
}

std::unique_ptr<TfrmVeiculo> TstTfrmVeiculo::abre()
{
    // The form is owned by the caller, so it is destroyed when each test function returns.
    auto f = std::make_unique<TfrmVeiculo>();
    f->show();
    return f;
}

QStringList TstTfrmVeiculo::placasListadas(TfrmVeiculo &f)
{
    // Rows are read in the dataset's order, so comparing against a list also checks how the
    // results are sorted.
    QStringList placas;
    for (int r = 0; r < f.MyDsVeiculo->rowCount(); ++r)
        placas << f.MyDsVeiculo->value(r, QStringLiteral("PLACA")).toString();
    return placas;
}

void TstTfrmVeiculo::buscas_data()
{
    // Plate results are expected in plate order, for example AB%1234 before ABC0A00, because '%'
    // sorts before 'C'. Model results are expected in model order, so GOL 1.0 (ABC1D23) comes
    // before GOLF (ABC0A00), because the space sorts before 'F'.
    QTest::addColumn<bool>("porPlaca");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("placas");
    QTest::newRow("placa: começo") << true << QStringLiteral("ABC") << QStringList {"ABC0A00", "ABC1D23"};
    // Surrounding blanks are trimmed and lowercase is matched. XABC123 is never found by ABC, so
    // matching starts at the first character.
    QTest::newRow("placa: com brancos em volta") << true << QStringLiteral("  abc1 ") << QStringList {"ABC1D23"};
    QTest::newRow("placa: nenhuma") << true << QStringLiteral("QQQ") << QStringList {};
    QTest::newRow("placa: só brancos lista todas")
        << true << QStringLiteral("   ")
        << QStringList {"AB%1234", "ABC0A00", "ABC1D23", "A\\B1234", "D'A1234", "XABC123"};
    QTest::newRow("placa: aspas") << true << QStringLiteral("D'A") << QStringList {"D'A1234"};
    QTest::newRow("placa: barra invertida") << true << QStringLiteral("A\\B") << QStringList {"A\\B1234"};
    // AB% finds only AB%1234 and not the ABC plates, so the percent sign is matched as itself
    // rather than as a wildcard.
    QTest::newRow("placa: % é um caractere") << true << QStringLiteral("AB%") << QStringList {"AB%1234"};
    QTest::newRow("modelo: começo") << false << QStringLiteral("GOL") << QStringList {"ABC1D23", "ABC0A00"};
    QTest::newRow("modelo: nenhum") << false << QStringLiteral("CIVIC") << QStringList {};
}

void TstTfrmVeiculo::buscas()
{
    QFETCH(bool, porPlaca);
    QFETCH(QString, texto);
    QFETCH(QStringList, placas);
    auto f = abre();
    f->edtLocalizar->setText(texto);
    f->buscar(porPlaca ? CadastroVeiculo::Busca::Placa : CadastroVeiculo::Busca::Modelo);
    QCOMPARE(placasListadas(*f), placas);
    QVERIFY(m_dialogs->shown().isEmpty());
    // A search that finds rows, or none, shows no dialog and switches to the listing tab.
    QCOMPARE(f->PageControl1->currentWidget(), f->tsListagem);
}

void TstTfrmVeiculo::buscaVaziaAvisaENaoBusca()
{
    auto f = abre();
    QCOMPARE(placasListadas(*f).size(), 6); // every vehicle on opening
    f->edtLocalizar->setText(QStringLiteral("ABC"));
    f->buscar(CadastroVeiculo::Busca::Placa);
    // With the search text emptied, each kind of search shows its own warning and runs no query.
    // The list keeps the two rows that the ABC search left.
    f->edtLocalizar->clear();
    f->buscar(CadastroVeiculo::Busca::Placa);
    f->buscar(CadastroVeiculo::Busca::Modelo);
    QCOMPARE(m_dialogs->texts(),
        (QStringList {QStringLiteral("Placa do Veiculo em Branco !!!"),
            QStringLiteral("Marca do Veiculo do Veiculo em Branco !!!")}));
    QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Warning);
    QCOMPARE(placasListadas(*f).size(), 2); // the list as the last search left it
}

void TstTfrmVeiculo::gravacaoCopiaModeloENomeDoProprietario()
{
    auto f = abre();
    // Incluir enters edit mode on the data tab and swaps the visible toolbar. The lowercase model
    // and plate typed below are expected back in uppercase.
    f->Incluir();
    QVERIFY(f->modoEdicao());
    QCOMPARE(f->PageControl1->currentWidget(), f->tsDados);
    QVERIFY(f->ToolBar2->isVisible() && !f->ToolBar1->isVisible());
    digita(f->edtModelo, QStringLiteral("onix"));
    digita(f->edtPlaca, QStringLiteral("new1a11"));
    escolhe(f->dblkcbbCliente, QStringLiteral("mar"));
    f->Salvar();
    QVERIFY(!f->modoEdicao());
    QCOMPARE(f->PageControl1->currentWidget(), f->tsListagem);
    QVERIFY(m_dialogs->shown().isEmpty());
    // The saved row is read straight from the table. The model must appear both in MARCAMODEL and
    // in Veiculo, and the chosen customer's name and code must be copied in.
    const QVariantList linha = [&] {
        QSqlQuery q = m_dm->MyConnection1->exec(QStringLiteral(
            "SELECT MARCAMODEL, Veiculo, nomecliente, codigocliente FROM veiculo WHERE PLACA = 'NEW1A11'"));
        return q.next() ? QVariantList {q.value(0), q.value(1), q.value(2), q.value(3)} : QVariantList {};
    }();
    QCOMPARE(linha.size(), 4);
    QCOMPARE(linha.at(0).toString(), QStringLiteral("ONIX"));
    QCOMPARE(linha.at(1).toString(), QStringLiteral("ONIX"));
    QCOMPARE(linha.at(2).toString(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(linha.at(3).toInt(), 7);

    // changing only the model in the top box copies it again
    digita(f->edtModelo, QStringLiteral("ONIX PLUS"));
    // After saving, typing into the model edit alone puts the form back into edit mode, so Salvar
    // writes again without Incluir.
    QVERIFY(f->modoEdicao());
    f->Salvar();
    QCOMPARE(
        m_dm->MyConnection1->scalar(QStringLiteral("SELECT Veiculo FROM veiculo WHERE PLACA = 'NEW1A11'")).toString(),
        QStringLiteral("ONIX PLUS"));
}

void TstTfrmVeiculo::proprietarioNegativadoDepoisMantemONome()
{
    // customer 9 is flagged since the vehicle was registered: not offered,
    // but its name is still read by its code
    m_dm->MyConnection1->exec(QStringLiteral("UPDATE veiculo SET codigocliente = 9, nomecliente = 'DEVEDOR' "
                                             "WHERE CONTROLE = 1"));
    // Customer 9 is flagged 'S', yet the box still shows the stored name. Saving another field
    // must neither clear that name nor raise a dialog.
    auto f = abre();
    f->edtLocalizar->setText(QStringLiteral("ABC1"));
    f->buscar(CadastroVeiculo::Busca::Placa);
    QCOMPARE(f->tbVeiculo->text(QStringLiteral("PLACA")), QStringLiteral("ABC1D23"));
    // the box shows the name the vehicle holds
    QCOMPARE(f->dblkcbbCliente->text(), QStringLiteral("DEVEDOR"));
    digita(f->edtModelo, QStringLiteral("GOL 1.6"));
    f->Salvar();
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(
        m_dm->MyConnection1->scalar(QStringLiteral("SELECT nomecliente FROM veiculo WHERE CONTROLE = 1")).toString(),
        QStringLiteral("DEVEDOR"));
}

void TstTfrmVeiculo::proprietariosSemMarcaSaoOferecidos()
{
    auto f = abre();
    f->Incluir();
    CaixaBusca *caixa = f->dblkcbbCliente;
    // Customer 8 has a NULL flag and is still offered, while the flagged customer 9 is not. A '%'
    // or blanks alone offer nothing.
    QCOMPARE(oferecidos(caixa, QStringLiteral("jo")), QStringList {QStringLiteral("JOSE SEM MARCA")});
    QCOMPARE(oferecidos(caixa, QStringLiteral("m")), QStringList {QStringLiteral("MARIA DA SILVA")});
    QCOMPARE(oferecidos(caixa, QStringLiteral("dev")), QStringList {});
    QCOMPARE(oferecidos(caixa, QStringLiteral("%")), QStringList {});
    QCOMPARE(oferecidos(caixa, QStringLiteral("  ")), QStringList {});
    // emptying the box takes the owner away
    escolhe(caixa, QStringLiteral("jo"));
    QCOMPARE(f->tbVeiculo->value(QStringLiteral("codigocliente")).toInt(), 8);
    // Emptying the box must leave codigocliente NULL instead of keeping the last code, which was
    // 8.
    digita(caixa, QString());
    QVERIFY(f->tbVeiculo->isNull(QStringLiteral("codigocliente")));
}

void TstTfrmVeiculo::placaVaziaOuRepetidaRecusada_data()
{
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("mensagem");
    // Empty and blank-only plates share one message. A repeated plate is recognised after trimming
    // and uppercasing, so " xabc123 " is reported as XABC123.
    QTest::newRow("vazia") << QString() << CadastroVeiculo::MsgPlacaVazia;
    QTest::newRow("só brancos") << QStringLiteral("   ") << CadastroVeiculo::MsgPlacaVazia;
    QTest::newRow("repetida") << QStringLiteral("XABC123")
                              << CadastroVeiculo::msgPlacaRepetida(QStringLiteral("XABC123"));
    QTest::newRow("repetida com brancos")
        << QStringLiteral(" xabc123 ") << CadastroVeiculo::msgPlacaRepetida(QStringLiteral("XABC123"));
}

void TstTfrmVeiculo::placaVaziaOuRepetidaRecusada()
{
    QFETCH(QString, placa);
    QFETCH(QString, mensagem);
    auto f = abre();
    // the first vehicle, edited to another's plate, and a new one
    for (bool novo : {false, true}) {
        m_dialogs->clear();
        if (novo)
            f->Incluir();
        digita(f->edtModelo, QStringLiteral("TESTE"));
        digita(f->edtPlaca, placa);
        f->Salvar();
        QCOMPARE(m_dialogs->texts(), QStringList {mensagem});
        QVERIFY(f->modoEdicao()); // still editing what was typed
        QCOMPARE(f->edtModelo->text(), QStringLiteral("TESTE"));
        f->Cancelar();
    }
    // Neither refused save may reach the table: still six vehicles and none with the test model.
    QCOMPARE(m_dm->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo")).toInt(), 6);
    QCOMPARE(
        m_dm->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE MARCAMODEL = 'TESTE'")).toInt(),
        0);
}

void TstTfrmVeiculo::exclusaoPerguntaERecusaVeiculoComOs_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<bool>("pelaBarra");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<bool>("excluido");
    // A row in conteos or in os carrying the plate must block deletion even when the user answers
    // Yes.
    const QString abertura = QStringLiteral("INSERT INTO conteos (placa) VALUES ('ABC1D23')");
    const QString os = QStringLiteral("INSERT INTO os (codigonota, placa) VALUES (1, 'ABC1D23')");
    QTest::newRow("barra, sem referências, Sim") << QString() << true << true << true;
    QTest::newRow("menu, sem referências, Sim") << QString() << false << true << true;
    QTest::newRow("barra, Não") << QString() << true << false << false;
    QTest::newRow("com abertura") << abertura << true << true << false;
    QTest::newRow("com OS, pelo menu") << os << false << true << false;
}

void TstTfrmVeiculo::exclusaoPerguntaERecusaVeiculoComOs()
{
    QFETCH(QString, referencia);
    QFETCH(bool, pelaBarra);
    QFETCH(bool, sim);
    QFETCH(bool, excluido);
    if (!referencia.isEmpty())
        m_dm->MyConnection1->exec(referencia);
    auto f = abre();
    f->edtLocalizar->setText(QStringLiteral("ABC1"));
    f->buscar(CadastroVeiculo::Busca::Placa);
    // The answer is queued before the action fires, because the question is asked inside
    // trigger().
    sim ? m_dialogs->answerYes() : m_dialogs->answerNo();
    (pelaBarra ? f->actExcluir : f->Excluir1)->trigger();
    // The first dialog is always the confirmation question; when a reference exists, the last one
    // is the refusal naming the plate.
    QCOMPARE(m_dialogs->shown().first().text, CadastroVeiculo::PerguntaExclusao);
    QCOMPARE(m_dialogs->shown().first().caption, QStringLiteral("Exclusão"));
    if (!referencia.isEmpty())
        QCOMPARE(m_dialogs->lastText(), CadastroVeiculo::msgExclusaoComOs(QStringLiteral("ABC1D23")));
    QCOMPARE(m_dm->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE CONTROLE = 1")).toInt(),
        excluido ? 0 : 1);
}

void TstTfrmVeiculo::enterPassaAoProximoControle()
{
    auto f = abre();
    // The window must be active for focus to stick and for hasFocus to report it.
    QApplication::setActiveWindow(f.get());
    f->edtLocalizar->setFocus();
    f->edtLocalizar->setText(QStringLiteral("ABC"));
    QTest::keyClick(f->edtLocalizar, Qt::Key_Return);
    QVERIFY(!f->edtLocalizar->hasFocus());
    QVERIFY(m_dialogs->shown().isEmpty()); // no search either
    // Return only moves focus onward and does not search, so the list still holds the six vehicles
    // shown on opening.
    QCOMPARE(placasListadas(*f).size(), 6);
}

void TstTfrmVeiculo::duasEstacoesAMesmaPlacaNovaUmVeiculo()
{
    // each insert waits a moment: both workstations pass their checks
    // before either vehicle lands
    m_dm->MyConnection1->exec(QStringLiteral("CREATE TRIGGER veiculo_lento BEFORE INSERT ON veiculo FOR EACH ROW "
                                             "SET @espera = SLEEP(1)"));
    std::atomic<int> gravados {0};
    QStringList recusas;
    std::mutex mutexRecusas;
    // Each thread opens its own named connection and record, so the two inserts run on separate
    // sessions as two workstations would.
    auto estacao = [&](int n) {
        Connection conn(QStringLiteral("estacao%1").arg(n));
        conn.setSettings(m_settings);
        try {
            conn.open();
            Dataset registro(&conn, QStringLiteral("tbVeiculo"));
            CadastroVeiculo::preparaRegistro(registro);
            registro.open();
            registro.append();
            registro.setValue(QStringLiteral("PLACA"), QStringLiteral("NEW1A11"));
            registro.setValue(QStringLiteral("MARCAMODEL"), QStringLiteral("ESTACAO %1").arg(n));
            CadastroVeiculo::grava(registro);
            // Counted atomically, since both threads may reach this line.
            ++gravados;
        } catch (const UserError &e) {
            // The list is shared by both threads, so appends are serialised.
            std::lock_guard lock(mutexRecusas);
            recusas << e.message();
        }
        conn.close();
    };
    std::thread a(estacao, 1);
    std::thread b(estacao, 2);
    a.join();
    b.join();
    // The trigger lives in the shared database, so it is dropped to keep later inserts in this run
    // from sleeping.
    m_dm->MyConnection1->exec(QStringLiteral("DROP TRIGGER veiculo_lento"));

    // Exactly one insert may win. The other must fail with the repeated-plate message, leaving a
    // single row for NEW1A11.
    QCOMPARE(gravados.load(), 1);
    QCOMPARE(recusas, QStringList {CadastroVeiculo::msgPlacaRepetida(QStringLiteral("NEW1A11"))});
    QCOMPARE(
        m_dm->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE PLACA = 'NEW1A11'")).toInt(), 1);
}

QTEST_MAIN(TstTfrmVeiculo)
#include "tst_tfrmveiculo.moc"
