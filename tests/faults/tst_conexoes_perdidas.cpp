#include "app/sessao.h"
#include "customers/tfrmcliente01.h"
#include "data/tdm.h"
#include "platform/db/connection.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/lookupcombo.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "presales/tfrml_notasreimpressao.h"
#include "quotes/caixacliente.h"
#include "quotes/hostproduto.h"
#include "quotes/tfrminclusaoorcamento.h"
#include "quotes/tfrml_notasreimpressaoorcamento.h"
#include "quotes/tfrml_produto.h"
#include "service_orders/tfrmcadastroos.h"
#include "service_orders/tfrmcontroleaberturaos.h"
#include "service_orders/tfrmfechamentoos.h"
#include "service_orders/tfrml_notasreimpressaoos.h"
#include "service_orders/tfrmveiculo.h"
#include "support/testdb.h"
#include "support/throwawayserver.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <thread>

using namespace ravero;

// Every screen with a list, on a server of the test's own: its session is
// killed from a second connection (and the server restarted with kill -9)
// during a search and during a write. The connection rule must hold through
// the screen (five losses silent, the sixth reported through Dialogs and
// nothing escaping), the screen must then show what the database holds (a
// row another workstation added meanwhile included) and no write may land
// twice.
namespace {

const QString kDb = QStringLiteral("t_conexoes_perdidas");

struct HostSemOrcamento : HostProduto {
    double notaDoOrcamento() const override { return 1; }
    void produtoIncluido() override { }
};

// One screen: how to open it, search it, count what its list shows; the
// rows its search finds and how another workstation adds one; and,
// optionally, a write of the screen, what it changes (delta of `efeito`)
// and the table a trigger slows so the kill lands during it.
struct Tela {
    std::function<QWidget *()> abre;
    std::function<void(QWidget *)> busca;
    std::function<int(QWidget *)> mostrados;
    QString encontrados; // COUNT(*) of the rows the search finds
    QString novaLinha; // a row the search finds, numbered :n
    std::function<void(QWidget *, ScriptedDialogs &)> grava = {}; // may be empty
    QString efeito = {}; // a number the write moves by one
    QString gatilho = {}; // "BEFORE INSERT ON cliente"
    QString semeia = {}; // what else the write needs, statements separated by ';'
    // the grid whose current row reads the row's details, when it has one
    std::function<DbGrid *(QWidget *)> grade = {};
};

int linhasDe(DbGrid *grade)
{
    QAbstractItemModel *m = grade->model();
    if (!m)
        return -1;
    while (m->canFetchMore({}))
        m->fetchMore({});
    return m->rowCount();
}

template <typename T> T *como(QWidget *w)
{
    return static_cast<T *>(w);
}

// The search of a screen: the text typed in its search box, then the button.
template <typename T>
std::function<void(QWidget *)> buscaPor(QPushButton *T::*botao, UpperLineEdit *T::*caixa, const QString &texto)
{
    return [=](QWidget *w) {
        (como<T>(w)->*caixa)->setText(texto);
        (como<T>(w)->*botao)->click();
    };
}

template <typename T> std::function<DbGrid *(QWidget *)> gradeDa(DbGrid *T::*grade)
{
    return [=](QWidget *w) { return como<T>(w)->*grade; };
}

// The rows a screen's grid lists.
template <typename T> std::function<int(QWidget *)> linhasDa(DbGrid *T::*grade)
{
    return [=](QWidget *w) { return linhasDe(como<T>(w)->*grade); };
}

HostSemOrcamento g_host;

QMap<QString, Tela> telas()
{
    QMap<QString, Tela> t;
    t[QStringLiteral("cadastro de clientes")] = {[] { return new TfrmCliente01; },
        buscaPor(&TfrmCliente01::btnNome, &TfrmCliente01::edtLocalizar, QStringLiteral("SILVA")),
        linhasDa(&TfrmCliente01::DBGrid1), QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome LIKE 'SILVA%'"),
        QStringLiteral("INSERT INTO cliente (Codigocliente, Nome) VALUES (:n, CONCAT('SILVA ', :n))"),
        [](QWidget *w, ScriptedDialogs &) {
            auto *f = como<TfrmCliente01>(w);
            f->actIncluir->trigger();
            QTest::keyClicks(f->edtNome, QStringLiteral("SILVA GRAVADO"));
            f->actSalvar->trigger();
        },
        QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome = 'SILVA GRAVADO'"),
        QStringLiteral("BEFORE INSERT ON cliente")};
    t[QStringLiteral("listagem de pré-vendas")] = {[] { return new TFrmL_NotasReImpressao; },
        buscaPor(&TFrmL_NotasReImpressao::BitBtn3, &TFrmL_NotasReImpressao::edtLocalizar, QStringLiteral("10")),
        linhasDa(&TFrmL_NotasReImpressao::CRDBGrid1),
        QStringLiteral("SELECT COUNT(*) FROM prevenda WHERE id LIKE '%10%'"),
        QStringLiteral("INSERT INTO prevenda (id, Data, Cliente, Total) VALUES (:n, '2026-12-01', 'SILVA', 10)")};
    t[QStringLiteral("central de orçamentos")] = {[] { return new TFrmL_NotasReImpressaoOrcamento; },
        buscaPor(&TFrmL_NotasReImpressaoOrcamento::BitBtn4, &TFrmL_NotasReImpressaoOrcamento::edtLocalizar,
            QStringLiteral("SILVA")),
        linhasDa(&TFrmL_NotasReImpressaoOrcamento::CRDBGrid1),
        QStringLiteral("SELECT COUNT(*) FROM orc WHERE NomeCliente LIKE '%SILVA%'"),
        QStringLiteral("INSERT INTO orc (CodigoNota, Data, NomeCliente, Total, Fechada) "
                       "VALUES (:n, '2026-12-01', CONCAT('SILVA ', :n), 10, 'F')"),
        [](QWidget *w, ScriptedDialogs &dlg) {
            dlg.answerYes();
            como<TFrmL_NotasReImpressaoOrcamento>(w)->BitBtn5->click();
        },
        QStringLiteral("SELECT -COUNT(*) FROM orc"), QStringLiteral("BEFORE DELETE ON orc")};
    t[QStringLiteral("entrada de orçamento")] = {[] { return new TFrmInclusaoOrcamento; },
        [](QWidget *w) {
            CaixaCliente *c = como<TFrmInclusaoOrcamento>(w)->DBLookupComboBox1;
            c->setText(QStringLiteral("SILVA"));
            emit c->textEdited(c->text());
        },
        [](QWidget *w) { return como<TFrmInclusaoOrcamento>(w)->DBLookupComboBox1->oferecidos(); },
        QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome LIKE 'SILVA%'"),
        QStringLiteral("INSERT INTO cliente (Codigocliente, Nome) VALUES (:n, CONCAT('SILVA ', :n))"),
        [](QWidget *w, ScriptedDialogs &) {
            auto *f = como<TFrmInclusaoOrcamento>(w);
            f->DBLookupComboBox1->escolhe(101, QStringLiteral("SILVA 101"));
            f->CurrencyEdit1->setText(QStringLiteral("1000,00"));
            f->CurrencyEdit2->setValue(3);
            f->ComboBox2->setCurrentText(QStringLiteral("NAO"));
            f->SpeedButton1->click();
        },
        QStringLiteral("SELECT COUNT(*) FROM orc"), QStringLiteral("BEFORE INSERT ON orcamentoparcelas")};
    t[QStringLiteral("busca de produtos")] = {[] { return new TFrmL_Produto(g_host, {}); },
        [](QWidget *w) {
            // each search is a new text: the same one would not be read again
            static int vez = 0;
            como<TFrmL_Produto>(w)->edtLocalizar->setText(
                vez++ % 2 ? QStringLiteral("FILTRO") : QStringLiteral("FILTR"));
        },
        linhasDa(&TFrmL_Produto::DBGrid1),
        QStringLiteral("SELECT COUNT(*) FROM produto WHERE Descricao LIKE 'FILTRO%'"),
        QStringLiteral(
            "INSERT INTO produto (CodigoProduto, Descricao, PrecoVenda) VALUES (:n, CONCAT('FILTRO ', :n), 1)"),
        [](QWidget *w, ScriptedDialogs &dlg) {
            dlg.answerInput(QStringLiteral("1")); // quantity
            dlg.answerInput(QStringLiteral("0")); // discount
            dlg.answerNo(); // keep the down payment
            como<TFrmL_Produto>(w)->BitBtn1->click();
        },
        QStringLiteral("SELECT COUNT(*) FROM itensorc"), QStringLiteral("BEFORE INSERT ON itensorc"),
        // quote 1, which the product is added to: one item, a plan of two
        QStringLiteral("INSERT INTO orc (CodigoNota, Data, DataVenc, CodigoCliente, NomeCliente, Total, valor, "
                       "Parcela, Fechada) VALUES (1, '2026-12-01', '2026-12-04', 15, 'MARIA', 20, 20, 10, 'F');"
                       "INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, Preco, precocheio, total) "
                       "VALUES (1, 501, 'PECA', 2, 10, 10, 20);"
                       "INSERT INTO orcamentoparcelas (codigonota, controle, condicao, valororiginal, entrada, "
                       "parcelas, dataemissao, datavencimento) VALUES "
                       "(1, '1/0', 'ENTRADA', 20, NULL, NULL, '2026-12-01', '2026-12-01'), "
                       "(1, '1/1', '1º PARCELA', 20, NULL, 10, '2026-12-01', '2026-12-31'), "
                       "(1, '1/2', '2º PARCELA', 20, NULL, 10, '2026-12-01', '2027-01-30')")};
    t[QStringLiteral("cadastro de veículos")] = {[] { return new TfrmVeiculo; },
        buscaPor(&TfrmVeiculo::btnPlaca, &TfrmVeiculo::edtLocalizar, QStringLiteral("ABC")),
        linhasDa(&TfrmVeiculo::DBGrid1), QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE PLACA LIKE 'ABC%'"),
        QStringLiteral("INSERT INTO veiculo (PLACA, Veiculo) VALUES (CONCAT('ABC', :n), 'GOL')"),
        [](QWidget *w, ScriptedDialogs &) {
            auto *f = como<TfrmVeiculo>(w);
            f->Incluir();
            QTest::keyClicks(f->edtPlaca, QStringLiteral("ABC9Z99"));
            QTest::keyClicks(f->edtModelo, QStringLiteral("UNO"));
            f->Salvar();
        },
        QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE PLACA = 'ABC9Z99'"),
        QStringLiteral("BEFORE INSERT ON veiculo")};
    t[QStringLiteral("controle de aberturas")] = {[] {
                                                      auto *f = new TFrmControleAberturaOS;
                                                      f->setTimerHabilitado(false);
                                                      return f;
                                                  },
        buscaPor(&TFrmControleAberturaOS::btnPlaca, &TFrmControleAberturaOS::edtLocalizar, QStringLiteral("ABC")),
        linhasDa(&TFrmControleAberturaOS::DBGrid1),
        QStringLiteral("SELECT COUNT(*) FROM conteos WHERE placa LIKE 'ABC%'"),
        QStringLiteral("INSERT INTO conteos (id, placa, dataabertura) VALUES (:n, CONCAT('ABC', :n), '2026-12-01')"),
        [](QWidget *w, ScriptedDialogs &dlg) {
            dlg.answerYes();
            como<TFrmControleAberturaOS>(w)->ExcluirClick();
        },
        QStringLiteral("SELECT -COUNT(*) FROM conteos"), QStringLiteral("BEFORE DELETE ON conteos")};
    t[QStringLiteral("entrada de aberturas")] = {[] { return new TFrmCadastroOs; },
        buscaPor(&TFrmCadastroOs::btnPlaca, &TFrmCadastroOs::edtLocalizar, QStringLiteral("ABC")),
        linhasDa(&TFrmCadastroOs::DBGrid1), QStringLiteral("SELECT COUNT(*) FROM conteos WHERE placa LIKE '%ABC%'"),
        QStringLiteral("INSERT INTO conteos (id, placa, dataabertura) VALUES (:n, CONCAT('ABC', :n), '2026-12-01')"),
        [](QWidget *w, ScriptedDialogs &) {
            auto *f = como<TFrmCadastroOs>(w);
            f->Incluir();
            f->escolhePlaca(QStringLiteral("ABC0001"));
            f->Salvar();
        },
        QStringLiteral("SELECT COUNT(*) FROM conteos"), QStringLiteral("BEFORE INSERT ON conteos"),
        QStringLiteral("INSERT INTO veiculo (PLACA, Veiculo) VALUES ('ABC0001', 'GOL')")};
    t[QStringLiteral("central de OS")] = {[] { return new TFrmL_NotasReImpressaoOS; },
        buscaPor(&TFrmL_NotasReImpressaoOS::btnPlaca, &TFrmL_NotasReImpressaoOS::edtLocalizar, QStringLiteral("ABC")),
        linhasDa(&TFrmL_NotasReImpressaoOS::CRDBGrid1),
        QStringLiteral("SELECT COUNT(*) FROM os WHERE placa LIKE '%ABC%'"),
        QStringLiteral("INSERT INTO os (codigonota, numeroos, placa, Nome, valor, Fechada) "
                       "VALUES (:n, :n, CONCAT('ABC', :n), 'SILVA', 10, 'F')")};
    t[QStringLiteral("fechamento de OS")] = {[] { return new TFrmFechamentoOS; },
        buscaPor(&TFrmFechamentoOS::btnPlaca, &TFrmFechamentoOS::edtPlaca, QStringLiteral("ABC")),
        linhasDa(&TFrmFechamentoOS::DBGrid1),
        QStringLiteral("SELECT COUNT(*) FROM os WHERE placa LIKE 'ABC%' AND DataPago IS NULL AND Fechada = 'F'"),
        QStringLiteral("INSERT INTO os (codigonota, numeroos, placa, Nome, valor, Fechada) "
                       "VALUES (:n + 500, :n, CONCAT('ABC', :n), 'SILVA', 10, 'F')"),
        // marking the current order for payment writes its amount
        [](QWidget *w, ScriptedDialogs &) { QTest::keyClick(como<TFrmFechamentoOS>(w)->DBGrid1, Qt::Key_Insert); },
        QStringLiteral("SELECT COUNT(*) FROM os WHERE Valorpg IS NOT NULL"), QStringLiteral("BEFORE UPDATE ON os")};
    // the screens whose row move reads the row's details (the others list
    // whole rows and read nothing when the row moves)
    t[QStringLiteral("listagem de pré-vendas")].grade = gradeDa(&TFrmL_NotasReImpressao::CRDBGrid1);
    t[QStringLiteral("central de orçamentos")].grade = gradeDa(&TFrmL_NotasReImpressaoOrcamento::CRDBGrid1);
    t[QStringLiteral("cadastro de veículos")].grade = gradeDa(&TfrmVeiculo::DBGrid1);
    t[QStringLiteral("central de OS")].grade = gradeDa(&TFrmL_NotasReImpressaoOS::CRDBGrid1);
    t[QStringLiteral("fechamento de OS")].grade = gradeDa(&TFrmFechamentoOS::DBGrid1);
    return t;
}

} // namespace

class TstConexoesPerdidas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cincoQuedasSilenciosasASextaAvisa_data();
    void cincoQuedasSilenciosasASextaAvisa();
    void buscaDepoisDeReiniciarOServidor_data();
    void buscaDepoisDeReiniciarOServidor();
    void gravacaoInterrompidaNaoDuplica_data();
    void gravacaoInterrompidaNaoDuplica();

private:
    void abre(const Tela &t);
    // Searches and checks the screen shows what the database holds;
    // returns the boxes the search showed.
    int buscaEConfere(const Tela &t);
    // Moves the grid's current row (the screen reads its details); returns
    // the boxes shown, -1 when something escaped the screen.
    int mudaDeLinha(DbGrid *grade, int linha);
    void novaLinha(const Tela &t);

    std::unique_ptr<test::ThrowawayServer> m_server;
    ConnectionSettings m_settings;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_tela;
    int m_numero = 0;
};

void TstConexoesPerdidas::initTestCase()
{
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SSSS"));
    defineUsuarioAtual(QStringLiteral("TESTE"));
    m_server = std::make_unique<test::ThrowawayServer>();
    m_settings = test::createDatabase(kDb, m_server->settings());
}

void TstConexoesPerdidas::cleanupTestCase()
{
    m_tela.reset();
    m_dm.reset();
    m_server.reset();
}

void TstConexoesPerdidas::init()
{
    // a data module of its own each time: its count of losses starts at 0
    m_dm = test::dataModuleOn(m_settings);
    test::clearTables(*m_dm->MyConnection1);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_numero = 100;
}

void TstConexoesPerdidas::cleanup()
{
    m_tela.reset();
    m_dialogs.reset();
    m_dm.reset();
}

void TstConexoesPerdidas::novaLinha(const Tela &t)
{
    test::SideConnection outra(m_settings);
    outra->exec(t.novaLinha, {{QStringLiteral("n"), ++m_numero}});
}

void TstConexoesPerdidas::abre(const Tela &t)
{
    if (!t.semeia.isEmpty())
        test::runScript(*m_dm->MyConnection1, t.semeia);
    novaLinha(t);
    novaLinha(t);
    m_tela.reset(t.abre());
    m_tela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tela.get()));
    QCoreApplication::processEvents();
    m_dialogs->clear();
}

int TstConexoesPerdidas::buscaEConfere(const Tela &t)
{
    const qsizetype antes = m_dialogs->shown().size();
    try {
        t.busca(m_tela.get());
        QCoreApplication::processEvents(); // a failed page read is shown queued
    } catch (const std::exception &e) {
        qWarning("a exceção escapou da tela: %s", e.what());
        return -1;
    }
    return int(m_dialogs->shown().size() - antes);
}

int TstConexoesPerdidas::mudaDeLinha(DbGrid *grade, int linha)
{
    const qsizetype antes = m_dialogs->shown().size();
    try {
        grade->setCurrentIndex(grade->model()->index(linha, 1));
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        qWarning("a exceção escapou da tela: %s", e.what());
        return -1;
    }
    return int(m_dialogs->shown().size() - antes);
}

void TstConexoesPerdidas::cincoQuedasSilenciosasASextaAvisa_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<bool>("linha"); // the read is a row move, else a search
    const auto t = telas();
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        QTest::newRow(qPrintable(it.key() + QStringLiteral(": busca"))) << it.key() << false;
        if (it.value().grade)
            QTest::newRow(qPrintable(it.key() + QStringLiteral(": linha"))) << it.key() << true;
    }
}

void TstConexoesPerdidas::cincoQuedasSilenciosasASextaAvisa()
{
    QFETCH(QString, tela);
    QFETCH(bool, linha);
    const Tela t = telas().value(tela);
    abre(t);
    if (QTest::currentTestFailed())
        return;
    DbGrid *grade = linha ? t.grade(m_tela.get()) : nullptr;
    if (linha) {
        QCOMPARE(buscaEConfere(t), 0);
        QVERIFY(grade->model()->rowCount() >= 2);
    }
    test::SideConnection outra(m_settings);
    for (int perda = 1; perda <= 7; ++perda) {
        // another workstation adds a row while the session is gone
        if (!linha)
            novaLinha(t);
        outra.kill(m_dm->MyConnection1->sessionId());
        const int caixas = linha ? mudaDeLinha(grade, perda % 2) : buscaEConfere(t);
        QVERIFY2(caixas >= 0, "nothing may escape the screen");
        if (perda == 6) {
            QVERIFY2(caixas >= 1, "the sixth loss in a row must be reported");
            QVERIFY(!m_dialogs->lastText().isEmpty());
            continue;
        }
        QVERIFY2(caixas == 0, qPrintable(QStringLiteral("loss %1: %2").arg(perda).arg(m_dialogs->texts().join('|'))));
        // one silent reconnection per loss; the count starts again after the report
        QCOMPARE(m_dm->lossCount(m_dm->MyConnection1), perda < 6 ? perda : perda - 6);
        QCOMPARE(t.mostrados(m_tela.get()), outra->scalar(t.encontrados).toInt());
    }
}

void TstConexoesPerdidas::buscaDepoisDeReiniciarOServidor_data()
{
    QTest::addColumn<QString>("tela");
    for (const QString &tela : telas().keys())
        QTest::newRow(tela.toUtf8().constData()) << tela;
}

void TstConexoesPerdidas::buscaDepoisDeReiniciarOServidor()
{
    QFETCH(QString, tela);
    const Tela t = telas().value(tela);
    abre(t);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(buscaEConfere(t), 0);
    m_server->killHard();
    m_server->restart();
    novaLinha(t);
    QCOMPARE(buscaEConfere(t), 0);
    QCOMPARE(m_dm->lossCount(m_dm->MyConnection1), 1);
    test::SideConnection outra(m_settings);
    QCOMPARE(t.mostrados(m_tela.get()), outra->scalar(t.encontrados).toInt());
}

void TstConexoesPerdidas::gravacaoInterrompidaNaoDuplica_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<bool>("reinicia"); // the server restarted, else the session killed
    const auto t = telas();
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        if (it.value().grava)
            for (bool reinicia : {false, true})
                QTest::newRow(qPrintable(
                    it.key() + (reinicia ? QStringLiteral(": servidor reiniciado") : QStringLiteral(": sessão morta"))))
                    << it.key() << reinicia;
}

void TstConexoesPerdidas::gravacaoInterrompidaNaoDuplica()
{
    QFETCH(QString, tela);
    QFETCH(bool, reinicia);
    const Tela t = telas().value(tela);
    abre(t);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(buscaEConfere(t), 0);
    int antes = 0;
    {
        test::SideConnection outra(m_settings);
        antes = outra->scalar(t.efeito).toInt();
        outra->exec(QStringLiteral("DROP TRIGGER IF EXISTS demora"));
        outra->exec(QStringLiteral("CREATE TRIGGER demora %1 FOR EACH ROW SET @espera = SLEEP(1)").arg(t.gatilho));
    }
    // the write is held by the trigger when its session, or the whole
    // server, dies
    std::thread reinicio;
    if (reinicia)
        reinicio = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            m_server->killHard();
            m_server->restart();
        });
    else
        test::killSessionLater(m_settings, m_dm->MyConnection1->sessionId(), 400);
    const qsizetype caixas = m_dialogs->shown().size();
    try {
        t.grava(m_tela.get(), *m_dialogs);
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        if (reinicio.joinable())
            reinicio.join();
        QFAIL(e.what());
    }
    if (reinicio.joinable())
        reinicio.join();
    test::SideConnection outra(m_settings);
    outra->exec(QStringLiteral("DROP TRIGGER demora"));
    const int feito = outra->scalar(t.efeito).toInt() - antes;
    bool avisou = false; // a message, not the action's own question
    for (qsizetype i = caixas; i < m_dialogs->shown().size(); ++i)
        avisou = avisou || m_dialogs->shown().at(i).kind != ScriptedDialogs::Shown::Confirm;
    // the session really died under the write: redone silently or reported
    QVERIFY(m_dm->lossCount(m_dm->MyConnection1) == 1 || avisou);
    qInfo("gravou %d vez(es), %s", feito, avisou ? qPrintable(m_dialogs->lastText()) : "sem aviso");
    // once, or not at all and the user was told so
    QVERIFY2(feito == 0 || feito == 1, qPrintable(QString::number(feito)));
    if (feito == 0)
        QVERIFY2(avisou, "a write that did not land must be reported");
    // reported in the user's language, the server's text at most after it
    if (avisou && feito == 0)
        QVERIFY2(m_dialogs->lastText().contains(QStringLiteral("servidor")), qPrintable(m_dialogs->lastText()));
    // the screen then shows what the database holds
    QCOMPARE(buscaEConfere(t), 0);
    QCOMPARE(t.mostrados(m_tela.get()), outra->scalar(t.encontrados).toInt());
}

QTEST_MAIN(TstConexoesPerdidas)
#include "tst_conexoes_perdidas.moc"
