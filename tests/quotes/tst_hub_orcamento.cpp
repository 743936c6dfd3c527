/*
 * Tests the quote hub form TFrmL_NotasReImpressaoOrcamento against a database of its own.
 * initTestCase creates the database and the data module and sets the logged-in user. init clears
 * the tables, seeds the shop, employee 3, customer 15 and products 501 and 502, and installs a
 * fresh ScriptedDialogs that records messages and answers questions from a queue. Each test seeds
 * quotes, drives the form through its widgets and public handlers, and checks the list, the detail
 * fields and the tables, using CHECKSUM dumps to show when nothing changed. GanchosOrcamento hooks
 * let a test stand in for the screens the hub opens, and cleanup clears them after every test.
 */
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/ganchosorcamento.h"
#include "quotes/geracaoorcamento.h"
#include "quotes/telasorcamento.h"
#include "quotes/tfrminclusaoorcamento.h"
#include "quotes/tfrml_notasreimpressaoorcamento.h"
#include "quotes/tfrml_produto.h"
#include "quotes/toprelatorioorcamentoperiodo.h"
#include "support/testdb.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ravero;

namespace {
// Closes every print preview as it shows, noting the text of its pages.
class Previews : public QObject {
public:
    // The timer fires every 5 ms and looks at the active modal widget. When that widget is a
    // ReportPreview, it stores the page text joined by newlines and rejects the preview, which
    // lets the modal call that opened it return. The object has to exist before the print is
    // triggered, because the preview blocks until it is closed, and texts gets one entry for each
    // preview.
    Previews()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            texts << preview->document().texts().join(QLatin1Char('\n'));
            preview->reject();
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

const QString kDb = QStringLiteral("t_hub_orcamento");
// This matches the employee name seeded in init, and cabecalho in the generation test expects the
// same name as both funcionario and Usuario.
const QString kUsuario = QStringLiteral("JOSE VENDEDOR");
} // namespace

// The quote hub against a database of its own: a shop, an employee named as
// the login, a customer, two products and quotes seeded per test.
class TstHubOrcamento : public QObject {
    Q_OBJECT
private slots:
    void telasLigadasAbremCadaTela();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void primeiraCargaUltimos1095DiasMaisNovosPrimeiro();
    void primeiraCargaNaoReiniciaAConexao();
    void erroNaPrimeiraCargaEhMostradoEAHubFica();
    void semOrcamentoSelecionado();
    void buscaPorNumeroComoTexto();
    void buscaPorNome_data();
    void buscaPorNome();
    void buscasSemResultadoEVazia();
    void filtrosECores_data();
    void filtrosECores();
    void moverNaListaCarregaDados();
    void selecaoNaoSegueACaixaDeBusca();
    void excluiOrcamentoAbertoECanceladoRecusaAprovado();
    void exclusaoCortadaNoMeioNaoMudaNada();
    void filialDeOrcamentoCriadoComOHubAberto();
    void imprimeOSelecionado();
    void relatorioDoPeriodoPeloMenu();

    void gerarPlanoSim100Em3();
    void orcamentoFechadoNaoMuda();
    void linhaDoPlanoEditadaEhGravadaPelaAcao();
    void inclusaoChamaABuscaComOContexto();
    void exclusaoDeItemRefazOPlano();
    void recalcularComparaEmCentavos();

    void confirmarAprovacaoFatura();
    void confirmarCancelamento();
    void moverNaListaNaoGravaDataDigitada();

private:
    // These helpers all use the data module's connection, the same one the form uses.
    void exec(const QString &sql) { DM->MyConnection1->exec(sql); }
    int count(const QString &sql) { return DM->MyConnection1->scalar(sql).toInt(); }
    QVariant scalar(const QString &sql) { return DM->MyConnection1->scalar(sql); }
    // Adds quotes 1 to 130 from the seq_1_to_130 sequence table, all dated today, with customer
    // name "CLIENTE n" and total n. The number searches depend on this.
    void semear130();
    // quote 1: open, total 100, one item 5 x 20,00 of product 501, no plan
    // quote 2: approved; quote 3: cancelled (each with an item and a plan row)
    void semearTres();
    // Returns the quote numbers the list shows, in row order.
    QList<int> notas(TFrmL_NotasReImpressaoOrcamento &f);
    // Makes the row of that quote current, which is what the hub treats as the selection. The test
    // fails if the quote is not listed.
    void seleciona(TFrmL_NotasReImpressaoOrcamento &f, int nota);
    // Gives one "table=checksum" entry per table, in a fixed order with orc first. Two dumps are
    // equal only if none of these eight tables changed. confirmarCancelamento relies on orc being
    // at index 0.
    QStringList dumpTabelas();

    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TstHubOrcamento::initTestCase()
{
    m_dm = test::dataModuleOn(test::createDatabase(kDb));
    defineUsuarioAtual(kUsuario);
}

void TstHubOrcamento::cleanupTestCase()
{
    // The data module is released before its database is dropped.
    m_dm.reset();
    test::dropDatabase(kDb);
}

void TstHubOrcamento::init()
{
    // A new ScriptedDialogs for each test means recorded texts and queued answers never carry over
    // from one test to the next.
    m_dialogs = std::make_unique<ScriptedDialogs>();
    test::clearTables(*DM->MyConnection1);
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
        INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
        INSERT INTO funcionario (codigofuncionario, nomefuncionario) VALUES (3, 'JOSE VENDEDOR');
        INSERT INTO cliente (Contador, Codigocliente, Nome) VALUES (1, 15, 'MARIA DA SILVA');
        INSERT INTO produto (CodigoProduto, Descricao, quantidade, PrecoVenda, Preco)
            VALUES (501, 'FILTRO DE OLEO', 10, 20, 18), (502, 'PASTILHA DE FREIO', 2, 80, 78);
    )"));
}

void TstHubOrcamento::cleanup()
{
    // Hooks are cleared so that a lambda holding references to a finished test's locals is never
    // called again.
    GanchosOrcamento::buscaProduto = {};
    GanchosOrcamento::inclusaoOrcamento = {};
    GanchosOrcamento::relatorioPeriodo = {};
    // Removes the delete-refusing trigger that exclusaoCortadaNoMeioNaoMudaNada creates.
    exec(QStringLiteral("DROP TRIGGER IF EXISTS t_falha"));
    m_dialogs.reset();
}

void TstHubOrcamento::semear130()
{
    exec(QStringLiteral("INSERT INTO orc (CodigoNota, Data, CodigoCliente, NomeCliente, Total) "
                        "SELECT seq, CURDATE(), 15, CONCAT('CLIENTE ', seq), seq FROM seq_1_to_130"));
}

void TstHubOrcamento::semearTres()
{
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, DataVenc, DataPago, datacencelado, CodigoCliente, NomeCliente,
                         CodigoFuncionario, funcionario, Total, valor, Especie, Aplicacao)
            VALUES (1, CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL 1 DAY, NULL, NULL, 15, 'MARIA DA SILVA', 3,
                    'JOSE VENDEDOR', 100, 100, 'BOLETO', 'BOLETO'),
                   (2, CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 2 DAY, CURDATE(), NULL, 15, 'MARIA DA SILVA', 3,
                    'JOSE VENDEDOR', 50, 50, 'BOLETO', 'BOLETO'),
                   (3, CURDATE(), CURDATE() + INTERVAL 3 DAY, NULL, CURDATE(), 15, 'MARIA DA SILVA', 3,
                    'JOSE VENDEDOR', 30, 30, 'BOLETO', 'BOLETO');
        INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, precocheio, Preco, total, Descvalor)
            VALUES (1, 501, 'FILTRO DE OLEO', 5, 20, 20, 100, 0),
                   (2, 501, 'FILTRO DE OLEO', 2, 25, 25, 50, 0),
                   (3, 502, 'PASTILHA DE FREIO', 1, 30, 30, 30, 0);
        INSERT INTO orcamentoparcelas (codigonota, controle, condicao, valororiginal, entrada, parcelas, vezes,
                                       dataemissao, datavencimento)
            VALUES (2, '2/1', '1º PARCELA', 50, NULL, 50, '1', CURDATE(), CURDATE() + INTERVAL 30 DAY),
                   (3, '3/1', '1º PARCELA', 30, NULL, 30, '1', CURDATE(), CURDATE() + INTERVAL 30 DAY);
    )"));
}

QList<int> TstHubOrcamento::notas(TFrmL_NotasReImpressaoOrcamento &f)
{
    QList<int> out;
    for (int r = 0; r < f.axSaida->rowCount(); ++r)
        out << f.axSaida->value(r, QStringLiteral("CodigoNota")).toInt();
    return out;
}

void TstHubOrcamento::seleciona(TFrmL_NotasReImpressaoOrcamento &f, int nota)
{
    for (int r = 0; r < f.axSaida->rowCount(); ++r) {
        if (f.axSaida->value(r, QStringLiteral("CodigoNota")).toInt() == nota) {
            f.axSaida->setCurrentRow(r);
            return;
        }
    }
    QFAIL("quote not listed");
}

QStringList TstHubOrcamento::dumpTabelas()
{
    QStringList out;
    for (const char *t : {"orc", "itensorc", "orcamentoparcelas", "saida", "itenssaida", "receber", "caixa", "produto"}) {
        QSqlQuery q = DM->MyConnection1->exec(QStringLiteral("CHECKSUM TABLE %1 EXTENDED").arg(QLatin1String(t)));
        q.next();
        out << QLatin1String(t) + QLatin1Char('=') + q.value(1).toString();
    }
    return out;
}

void TstHubOrcamento::primeiraCargaUltimos1095DiasMaisNovosPrimeiro()
{
    // Quote 1 is one day too old and quote 6 is in the future, so both stay out. Quote 2 falls on
    // the first day of the period. Newest dates come first, and on the same date the higher number
    // comes first, so the list is 5, 3, 4, 2.
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, NomeCliente) VALUES
            (1, CURDATE() - INTERVAL 1096 DAY, 'FORA DO PERIODO'),
            (2, CURDATE() - INTERVAL 1095 DAY, 'PRIMEIRO DIA'),
            (3, CURDATE(), 'HOJE A'),
            (4, CURDATE() - INTERVAL 10 DAY, 'DEZ DIAS'),
            (5, CURDATE(), 'HOJE B'),
            (6, CURDATE() + INTERVAL 1 DAY, 'AMANHA');
    )"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    QCOMPARE(notas(f), (QList<int> {5, 3, 4, 2}));
    QCOMPARE(f.PageControl1->currentWidget(), f.TabListagem);
    QVERIFY(!f.CurrencyEdit3->isVisible());
    // After the first load the top row (5) is the selection.
    QCOMPARE(f.notaSelecionada(), 5.0);
    QVERIFY(m_dialogs->shown().isEmpty());
    // a second show does not load again
    f.axSaida->setCurrentRow(2);
    f.hide();
    f.show();
    QCOMPARE(f.axSaida->currentRow(), 2);
}

void TstHubOrcamento::primeiraCargaNaoReiniciaAConexao()
{
    // The configuration table is opened first, so that a reconnect during the load would show up
    // as a closed table or a new session id.
    DM->tbConfiguracao->open();
    QVERIFY(DM->tbConfiguracao->isOpen());
    const qint64 sessao = DM->MyConnection1->sessionId();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    QCOMPARE(DM->MyConnection1->sessionId(), sessao);
    QVERIFY(DM->tbConfiguracao->isOpen());
}

void TstHubOrcamento::erroNaPrimeiraCargaEhMostradoEAHubFica()
{
    // Renaming orc makes the first load fail. The scope guard renames it back if a check returns
    // early, and it is dismissed before the explicit rename so the table is not renamed twice.
    exec(QStringLiteral("RENAME TABLE orc TO orc_fora"));
    auto volta = qScopeGuard([this] { exec(QStringLiteral("RENAME TABLE orc_fora TO orc")); });
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    QCOMPARE(m_dialogs->shown().size(), 1);
    QVERIFY2(m_dialogs->lastText().startsWith(QStringLiteral("Erro ao carregar dados iniciais: ")),
        qPrintable(m_dialogs->lastText()));
    QVERIFY(f.isVisible());
    QVERIFY(!f.axSaida->isOpen());
    volta.dismiss();
    exec(QStringLiteral("RENAME TABLE orc_fora TO orc"));
    // the hub goes on working
    semearTres();
    // RadioGroup1Click(0) reloads with the "Todas" filter, which lists oldest first: 1, 2, 3 in
    // the order of their dates.
    f.RadioGroup1Click(0);
    QCOMPARE(notas(f), (QList<int> {1, 2, 3}));
}

void TstHubOrcamento::semOrcamentoSelecionado()
{
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    QCOMPARE(f.notaSelecionada(), 0.0);
    // With no quote listed, each action shows one message and the edits in between show none. The
    // five texts follow the click order: delete, generate plan, add item, remove item, confirm.
    f.BitBtn5->click();
    f.ComboBox1->setEditText(QStringLiteral("BOLETO"));
    f.CurrencyEdit2->setValue(2);
    f.ComboBox2->setEditText(QStringLiteral("NAO"));
    f.SpeedButton1->click();
    f.BitBtn8->click();
    f.BitBtn10->click();
    f.DBDateEdit1->setDate(QDate::currentDate());
    f.BitBtn6->click();
    QCOMPARE(m_dialogs->texts(),
        (QStringList {QStringLiteral("Não existe registro de Orcamento(s) !!!"),
            QStringLiteral("Nenhum orçamento selecionado. Selecione um orçamento na listagem (um orçamento novo é "
                           "feito pela \"Inclusão\")."),
            QStringLiteral("Nâo existe Numero do Orçamento !!!"), QStringLiteral("Não existe item para excluir."),
            QStringLiteral("Nenhum orçamento selecionado.")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orc")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM saida")), 0);
}

void TstHubOrcamento::buscaPorNumeroComoTexto()
{
    semear130();
    TFrmL_NotasReImpressaoOrcamento f;
    // The global form pointer is set to the live instance while it exists.
    QCOMPARE(FrmL_NotasReImpressaoOrcamento, &f);
    f.show();
    f.edtLocalizar->setText(QStringLiteral("12"));
    f.BitBtn3->click();
    // The number is matched as text inside the quote number, so "12" finds 12, 112 and 120 to 129,
    // listed in ascending order.
    QList<int> esperado {12, 112};
    for (int i = 120; i <= 129; ++i)
        esperado << i;
    QCOMPARE(notas(f), esperado);
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(f.notaSelecionada(), 12.0);
    // The detail labels show the first match, which is the selected one.
    QCOMPARE(f.Label7->text(), QStringLiteral("12"));
    QCOMPARE(f.Label11->text(), QStringLiteral("CLIENTE 12"));
    QAbstractItemModel *m = f.CRDBGrid1->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº Controle"));
    QCOMPARE(m->headerData(9, Qt::Horizontal).toString(), QStringLiteral("T.Recebimento"));
    // Column 6 of row 1 is the total of quote 112, shown with a decimal comma.
    QCOMPARE(m->index(1, 6).data().toString(), QStringLiteral("112,00"));
}

void TstHubOrcamento::buscaPorNome_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("esperado");
    // Matching is on part of the customer name, and ANA SILVA (3) comes before MARIA DA SILVA (1).
    QTest::newRow("part of the name, by name") << "SILVA" << QList<int> {3, 1};
    QTest::newRow("single quote is literal") << "D'AVILA" << QList<int> {2};
    QTest::newRow("backslash is literal") << "BARRA\\" << QList<int> {4};
    QTest::newRow("percent is literal") << "100%" << QList<int> {5};
    // "A_B" does not match "AXB", which shows that the underscore is not a wildcard. The result is
    // empty.
    QTest::newRow("underscore is literal") << "A_B" << QList<int> {};
}

void TstHubOrcamento::buscaPorNome()
{
    QFETCH(QString, texto);
    QFETCH(QList<int>, esperado);
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, NomeCliente) VALUES
            (1, CURDATE(), 'MARIA DA SILVA'), (2, CURDATE(), 'JOAO D''AVILA'), (3, CURDATE(), 'ANA SILVA'),
            (4, CURDATE(), 'BARRA\\INVERTIDA'), (5, CURDATE(), 'LOJA 100% PECAS'), (6, CURDATE(), 'AXB');
    )"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.edtLocalizar->setText(texto);
    f.BitBtn4->click();
    QCOMPARE(notas(f), esperado);
    // An empty result shows a warning and leaves no quote selected.
    if (esperado.isEmpty()) {
        QCOMPARE(m_dialogs->texts(), QStringList {QStringLiteral("Nº do Orçamento não Encontrado!!!")});
        QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Warning);
        QCOMPARE(f.notaSelecionada(), 0.0);
    } else {
        QVERIFY(m_dialogs->shown().isEmpty());
        QCOMPARE(f.notaSelecionada(), double(esperado.first()));
    }
}

void TstHubOrcamento::buscasSemResultadoEVazia()
{
    semear130();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.edtLocalizar->setText(QStringLiteral("999"));
    // BitBtn3 is the number search and BitBtn4 the name search.
    f.BitBtn3->click();
    QCOMPARE(f.axSaida->rowCount(), 0);
    QCOMPARE(m_dialogs->texts(), QStringList {QStringLiteral("Nº do Orçamento não Encontrado!!!")});
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Atenção"));
    // an empty box lists every quote and says so
    m_dialogs->clear();
    f.edtLocalizar->clear();
    f.BitBtn3->click();
    QCOMPARE(f.axSaida->rowCount(), 130);
    QCOMPARE(m_dialogs->texts(), QStringList {QStringLiteral("Nº do Orçamento em Branco !!!")});
    // blanks are a search (that finds everything)
    m_dialogs->clear();
    f.edtLocalizar->setText(QStringLiteral("  "));
    f.BitBtn4->click();
    QCOMPARE(f.axSaida->rowCount(), 130);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstHubOrcamento::filtrosECores_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("esperado");
    // Radio ids are 0 Todas, 1 Aberto, 2 Cancelados and 3 Concluidos. Under Todas, quote 4 shares
    // quote 1's date and follows it because its number is higher.
    QTest::newRow("Todas, oldest first") << 0 << QList<int> {1, 4, 2, 3};
    QTest::newRow("Aberto") << 1 << QList<int> {1};
    QTest::newRow("Cancelados") << 2 << QList<int> {3};
    QTest::newRow("Concluidos") << 3 << QList<int> {2};
}

void TstHubOrcamento::filtrosECores()
{
    QFETCH(int, item);
    QFETCH(QList<int>, esperado);
    semearTres();
    // both dates: listed by "Todas" only, without colour
    exec(QStringLiteral("INSERT INTO orc (CodigoNota, Data, DataPago, datacencelado) "
                        "VALUES (4, CURDATE() - INTERVAL 2 DAY, CURDATE(), CURDATE())"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Itens->button(item)->click();
    QCOMPARE(notas(f), esperado);
    QCOMPARE(f.RadioGroup1Itens->checkedId(), item);
    QAbstractItemModel *m = f.CRDBGrid1->model();
    // Column 5 is coloured by state: the open quote 1 is white, the approved quote 2 (DataPago)
    // green and the cancelled quote 3 yellow. Quote 4 has both dates and no colour.
    const QHash<int, QVariant> cores {{1, QColor(255, 255, 255)}, {2, QColor(179, 255, 179)},
        {3, QColor(255, 255, 125)}, {4, QVariant()}};
    for (int r = 0; r < esperado.size(); ++r)
        QCOMPARE(m->index(r, 5).data(Qt::BackgroundRole), cores.value(esperado[r]));
}

void TstHubOrcamento::moverNaListaCarregaDados()
{
    semearTres();
    // An ENTRADA row of 40 with vezes '3' is what makes the detail show SIM, a down payment of 40
    // and 3 installments.
    exec(QStringLiteral("INSERT INTO orcamentoparcelas (codigonota, condicao, entrada, parcelas, vezes) "
                        "VALUES (1, 'ENTRADA', 40, 40, '3')"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 1);
    QCOMPARE(f.notaSelecionada(), 1.0);
    QCOMPARE(f.Label9->text(), QStringLiteral("15"));
    QCOMPARE(f.tbItensOrcamento->rowCount(), 1);
    QCOMPARE(f.tbFaturamento->rowCount(), 1);
    QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("SIM"));
    QCOMPARE(f.CurrencyEdit3->value(), 40.0);
    QCOMPARE(f.CurrencyEdit2->value(), 3);
    // CurrencyEdit4 and CurrencyEdit1 both show the quote total of 100.
    QCOMPARE(f.CurrencyEdit4->value(), 100.0);
    QCOMPARE(f.CurrencyEdit1->value(), 100.0);
    f.PageControl1->setCurrentWidget(f.TabDados);
    // The down payment field is hidden while the listing tab is shown (see the first-load test)
    // and visible on the data tab.
    QVERIFY(f.CurrencyEdit3->isVisible());
    // a quote whose plan has no down payment
    f.PageControl1->setCurrentWidget(f.TabListagem);
    seleciona(f, 3);
    QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("NAO"));
    QCOMPARE(f.CurrencyEdit3->value(), 0.0);
    // Quote 3 has no ENTRADA row, so the fields fall back to NAO and 0, and the count comes from
    // its one row with vezes '1'.
    QCOMPARE(f.CurrencyEdit2->value(), 1);
    QCOMPARE(f.CurrencyEdit4->value(), 30.0);
    QCOMPARE(f.tbItensOrcamento->value(QStringLiteral("Produto")).toString(), QStringLiteral("PASTILHA DE FREIO"));
}

void TstHubOrcamento::selecaoNaoSegueACaixaDeBusca()
{
    semearTres();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 3);
    // typing another number in the box does not point the delete elsewhere
    f.edtLocalizar->setText(QStringLiteral("1"));
    m_dialogs->answerYes();
    f.BitBtn5->click();
    // Quote 3, the selected one, was deleted even though the box held 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orc WHERE CodigoNota = 3")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orc WHERE CodigoNota = 1")), 1);
}

void TstHubOrcamento::excluiOrcamentoAbertoECanceladoRecusaAprovado()
{
    semearTres();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 2);
    m_dialogs->answerYes();
    f.BitBtn5->click();
    QCOMPARE(m_dialogs->texts(),
        (QStringList {QStringLiteral("Deseja excluir o Registro ?"),
            QStringLiteral("Este orçamento já foi aprovado e faturado (venda e contas a receber): não pode ser excluído.")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orc WHERE CodigoNota = 2")), 1);
    // Selecting a quote writes its number into the search box.
    QCOMPARE(f.edtLocalizar->text(), QStringLiteral("2"));
    // "No" deletes nothing
    m_dialogs->clear();
    seleciona(f, 3);
    // Answers are consumed in order. "No" to the confirmation deletes nothing, and the next click
    // with "Yes" deletes quote 3.
    m_dialogs->answerNo();
    f.BitBtn5->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orc")), 3);
    // the cancelled one goes whole, and leaves the list
    m_dialogs->answerYes();
    f.BitBtn5->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orc WHERE CodigoNota = 3")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM itensorc WHERE Codigonota = 3")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas WHERE codigonota = 3")), 0);
    QCOMPARE(notas(f), (QList<int> {1, 2}));
    // The deleted quote is no longer the selection.
    QVERIFY(f.notaSelecionada() != 3.0);
}

void TstHubOrcamento::exclusaoCortadaNoMeioNaoMudaNada()
{
    semearTres();
    // The trigger refuses to delete the header. Equal dumps afterwards show that the items and
    // plan rows were not left deleted either.
    exec(QStringLiteral("CREATE TRIGGER t_falha BEFORE DELETE ON orc FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo servidor'"));
    const QStringList antes = dumpTabelas();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 3);
    m_dialogs->answerYes();
    f.BitBtn5->click();
    QCOMPARE(dumpTabelas(), antes);
    QVERIFY(m_dialogs->lastText().contains(QStringLiteral("recusado pelo servidor")));
    QCOMPARE(notas(f), (QList<int> {1, 2, 3}));
}

void TstHubOrcamento::filialDeOrcamentoCriadoComOHubAberto()
{
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    DadosOrcamentoNovo d;
    d.cliente = 15;
    d.nomeCliente = QStringLiteral("MARIA DA SILVA");
    d.total = 300;
    d.parcelas = 3;
    d.entrada = QStringLiteral("NAO");
    // The inclusion hook stands in for the inclusion screen and generates a quote while the hub is
    // open.
    GanchosOrcamento::inclusaoOrcamento = [&d](QWidget *) { GeracaoOrcamento(*DM->MyConnection1, kUsuario).gera(d); };
    f.BitBtnInclusao->click();
    QSqlQuery q = DM->MyConnection1->exec(QStringLiteral("SELECT codigofilial, filial, CodigoNota FROM orc"));
    QVERIFY(q.next());
    // codigofilial and filial come from the configuracao row seeded in init.
    QCOMPARE(q.value(0).toDouble(), 1.0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("AUTO CENTER RAVERO LTDA"));
    // and the list shows it
    QCOMPARE(notas(f), QList<int> {q.value(2).toInt()});
}

void TstHubOrcamento::imprimeOSelecionado()
{
    semearTres();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 3);
    // The number in the box differs from the selection, and printing must follow the selection.
    f.edtLocalizar->setText(QStringLiteral("1"));
    {
        // from the menu the hub stays open
        Previews previews;
        m_dialogs->answerNo(); // no receipt
        // The last menu action prints the selected quote 3, whose item is PASTILHA DE FREIO.
        f.Relatorios->actions().last()->trigger();
        QCOMPARE(previews.texts.size(), 1);
        QVERIFY2(previews.texts[0].contains(QStringLiteral("PASTILHA DE FREIO")), qPrintable(previews.texts[0]));
        QVERIFY(f.isVisible());
    }
    {
        // the button prints the selected quote, not the box's number, and closes
        Previews previews;
        m_dialogs->answerNo();
        f.BitBtn1->click();
        QCOMPARE(previews.texts.size(), 1);
        QVERIFY(previews.texts[0].contains(QStringLiteral("PASTILHA DE FREIO")));
        QVERIFY(!previews.texts[0].contains(QStringLiteral("FILTRO DE OLEO")));
        QVERIFY(!f.isVisible());
        // The button closes the hub with Accepted, while the menu action leaves it open.
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }
}

// What the program connects at start: each button opens the real screen,
// the product search for the selected quote.
void TstHubOrcamento::telasLigadasAbremCadaTela()
{
    semearTres();
    // ligaTelasOrcamento fills the hooks with the real screens, so no "not available" message
    // appears.
    ligaTelasOrcamento();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 1);

    QStringList abertas;
    // Each button blocks while its screen runs modally, so the zero-delay timer has to be
    // scheduled before every click. It fires once the modal loop runs, records the class name of
    // the screen and closes it.
    auto fechaAoAbrir = [&abertas] {
        QTimer::singleShot(0, [&abertas] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            abertas << QString::fromLatin1(w->metaObject()->className());
            if (auto *busca = qobject_cast<TFrmL_Produto *>(w))
                QVERIFY(busca->tbProduto);
            // straight out, past any closing question of the screen
            if (auto *dlg = qobject_cast<QDialog *>(w))
                dlg->done(QDialog::Rejected);
            else
                w->close();
        });
    };
    fechaAoAbrir();
    f.BitBtn8->click();
    fechaAoAbrir();
    f.BitBtnInclusao->click();
    fechaAoAbrir();
    f.Relatorios->actions().first()->trigger();
    // The three screens, in click order: the product search, the inclusion screen and the period
    // report.
    QCOMPARE(abertas, (QStringList {QStringLiteral("ravero::TFrmL_Produto"),
                                    QStringLiteral("ravero::TFrmInclusaoOrcamento"),
                                    QStringLiteral("ravero::TOpRelatorioOrcamentoPeriodo")}));
    QVERIFY(m_dialogs->shown().isEmpty()); // none said "not available"
}

void TstHubOrcamento::relatorioDoPeriodoPeloMenu()
{
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    QCOMPARE(f.Relatorios->actions().first()->text(), QStringLiteral("Tipos de Relatorios"));
    f.Relatorios->actions().first()->trigger();
    // Before a hook is set, the action shows one message.
    QCOMPARE(m_dialogs->shown().size(), 1); // not there yet: said so
    QWidget *aberto = nullptr;
    GanchosOrcamento::relatorioPeriodo = [&aberto](QWidget *parent) { aberto = parent; };
    f.Relatorios->actions().first()->trigger();
    // Once a hook is set, the action calls it with the hub as the parent.
    QCOMPARE(aberto, &f);
}

void TstHubOrcamento::gerarPlanoSim100Em3()
{
    // The only quote, so it is selected when the hub opens.
    exec(QStringLiteral("INSERT INTO orc (CodigoNota, Data, CodigoCliente, NomeCliente, Total) "
                        "VALUES (1, CURDATE(), 15, 'MARIA DA SILVA', 1000)"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.PageControl1->setCurrentWidget(f.TabDados);
    f.ComboBox1->setEditText(QStringLiteral("BOLETO"));
    f.CurrencyEdit2->setValue(3);
    f.ComboBox2->setEditText(QStringLiteral("SIM"));
    f.CurrencyEdit3->setValue(100);
    f.SpeedButton1->click();
    QCOMPARE(m_dialogs->texts(), QStringList {QStringLiteral("Gerado com Sucesso !!!")});
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QCOMPARE(f.tbFaturamento->rowCount(), 4);
    QList<double> parcelas;
    for (int r = 0; r < 4; ++r)
        parcelas << f.tbFaturamento->value(r, QStringLiteral("parcelas")).toDouble();
    // 1000 with a down payment of 100 in 3 installments gives 100, 300, 300, 300, and the first
    // installment is due in 30 days.
    QCOMPARE(parcelas, (QList<double> {100, 300, 300, 300}));
    QCOMPARE(f.tbFaturamento->value(1, QStringLiteral("datavencimento")).toDate(), QDate::currentDate().addDays(30));
    QVERIFY(f.SpeedButton1->isEnabled());
    // a second plan is refused, nothing written
    m_dialogs->clear();
    f.ComboBox1->setEditText(QStringLiteral("BOLETO"));
    f.SpeedButton1->click();
    QCOMPARE(m_dialogs->texts(),
        QStringList {QStringLiteral("Este orçamento já possui parcelas. Exclua as parcelas antes de gerar outras.")});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas")), 4);
    // "Excluir Parcelas" asks, then deletes the plan
    m_dialogs->clear();
    m_dialogs->answerYes();
    // Called directly, and the queued "Yes" answers its question.
    f.ExcluirParcelasClick();
    QCOMPARE(m_dialogs->texts().first(), QStringLiteral("Deseja excluir ?"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas")), 0);
    QCOMPARE(f.tbFaturamento->rowCount(), 0);
}

void TstHubOrcamento::orcamentoFechadoNaoMuda()
{
    semearTres();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 2);
    const QStringList antes = dumpTabelas();
    f.PageControl1->setCurrentWidget(f.TabDados);
    // An approved quote's plan grid allows no editing.
    QCOMPARE(f.CRDBGrid4->editTriggers(), QAbstractItemView::NoEditTriggers);
    f.ComboBox1->setEditText(QStringLiteral("BOLETO"));
    f.CurrencyEdit2->setValue(2);
    f.ComboBox2->setEditText(QStringLiteral("NAO"));
    f.SpeedButton1->click(); // generate
    m_dialogs->answerYes();
    f.ExcluirParcelasClick(); // delete the plan
    f.BitBtn8->click(); // add an item
    m_dialogs->answerYes();
    f.BitBtn10->click(); // remove an item
    QCOMPARE(dumpTabelas(), antes);
    const QStringList textos = m_dialogs->texts();
    // Each of the four actions is refused with a message, none of them a success message, and the
    // dumps show nothing written.
    QVERIFY2(textos.size() >= 4, qPrintable(textos.join(QLatin1Char('|'))));
    QCOMPARE(textos.filter(QStringLiteral("Gerado com Sucesso")).size(), 0);
}

void TstHubOrcamento::linhaDoPlanoEditadaEhGravadaPelaAcao()
{
    semearTres();
    // A two-row plan without an ENTRADA row gives the open quote 1 rows to edit.
    exec(QStringLiteral("INSERT INTO orcamentoparcelas (codigonota, condicao, parcelas, datavencimento) "
                        "VALUES (1, '1º PARCELA', 50, CURDATE()), (1, '2º PARCELA', 50, CURDATE())"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 1);
    f.PageControl1->setCurrentWidget(f.TabDados);
    QVERIFY(f.CRDBGrid4->editTriggers() != QAbstractItemView::NoEditTriggers);
    QAbstractItemModel *m = f.CRDBGrid4->model();
    // read-only columns stay read-only
    QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!(m->flags(m->index(0, 10)) & Qt::ItemIsEditable));
    // Only column 11 of these three is editable, and the later writes land in the parcelas value
    // of the first row.
    QVERIFY(m->flags(m->index(0, 11)) & Qt::ItemIsEditable);
    // a negative amount is refused and the row keeps what was typed
    QVERIFY(m->setData(m->index(0, 11), -1.0));
    QVERIFY(!f.planoModel->leaveEditedRow());
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("O valor da parcela não pode ser negativo."));
    QCOMPARE(scalar(QStringLiteral("SELECT parcelas FROM orcamentoparcelas WHERE codigonota = 1 ORDER BY id LIMIT 1")).toDouble(), 50.0);
    // a good amount is stored, rounded to the cent
    QVERIFY(m->setData(m->index(0, 11), 45.678));
    QVERIFY(f.planoModel->leaveEditedRow());
    QCOMPARE(scalar(QStringLiteral("SELECT parcelas FROM orcamentoparcelas WHERE codigonota = 1 ORDER BY id LIMIT 1")).toDouble(), 45.68);
    QVERIFY(!f.tbFaturamento->isEditing());
}

void TstHubOrcamento::inclusaoChamaABuscaComOContexto()
{
    semearTres();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    double notaRecebida = 0;
    ContextoItem recebido;
    // Stands in for the product search. It stores what it receives and writes an item and a new
    // total, as the real search would.
    GanchosOrcamento::buscaProduto = [&](QWidget *, double nota, const ContextoItem &ctx) {
        notaRecebida = nota;
        recebido = ctx;
        // the search adds an item as the product search would
        exec(QStringLiteral("INSERT INTO itensorc (Codigonota, Produto, total) VALUES (1, 'NOVO', 10)"));
        exec(QStringLiteral("UPDATE orc SET Total = 110 WHERE CodigoNota = 1"));
    };
    seleciona(f, 3);
    // A cancelled quote is refused with one message, and the hook is never called.
    f.BitBtn8->click(); // a cancelled quote: refused before the search opens
    QCOMPARE(notaRecebida, 0.0);
    QCOMPARE(m_dialogs->shown().size(), 1);
    seleciona(f, 1);
    f.edtLocalizar->setText(QStringLiteral("2"));
    // The selected quote 1, not the 2 in the box, is passed on, together with its customer,
    // employee and dates (created 2 days ago, due in 1 day).
    f.BitBtn8->click();
    QCOMPARE(notaRecebida, 1.0);
    QCOMPARE(recebido.cliente, 15.0);
    QCOMPARE(recebido.nomeCliente, QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(recebido.funcionario, 3.0);
    QCOMPARE(recebido.nomeFuncionario, QStringLiteral("JOSE VENDEDOR"));
    QCOMPARE(recebido.data, QDate::currentDate().addDays(-2));
    QCOMPARE(recebido.dataVenc, QDate::currentDate().addDays(1));
    // the hub shows what the search wrote
    QCOMPARE(f.tbItensOrcamento->rowCount(), 2);
    QCOMPARE(f.CurrencyEdit4->value(), 110.0);
    QCOMPARE(f.CurrencyEdit1->value(), 110.0);
    QVERIFY(!f.SpeedButton1->isEnabled());
}

void TstHubOrcamento::exclusaoDeItemRefazOPlano()
{
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, CodigoCliente, NomeCliente, Total, valor) VALUES (1, CURDATE(), 15, 'MARIA', 1000, 1000);
        INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, precocheio, Preco, total) VALUES
            (1, 501, 'FILTRO DE OLEO', 1, 500, 500, 500), (1, 502, 'PASTILHA DE FREIO', 1, 500, 500, 500);
        INSERT INTO orcamentoparcelas (codigonota, condicao, entrada, parcelas, datavencimento) VALUES
            (1, 'ENTRADA', 100, 100, CURDATE() - INTERVAL 5 DAY), (1, '1º PARCELA', 0, 300, CURDATE()),
            (1, '2º PARCELA', 0, 300, CURDATE()), (1, '3º PARCELA', 0, 300, CURDATE());
    )"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.PageControl1->setCurrentWidget(f.TabDados);
    // Quote 1 is the only one, so it is selected on open, and row 1 is PASTILHA DE FREIO.
    f.tbItensOrcamento->setCurrentRow(1);
    m_dialogs->answerYes();
    f.BitBtn10->click();
    QCOMPARE(m_dialogs->texts().first(), QStringLiteral("Deseja realmente excluir o item:\nPASTILHA DE FREIO?"));
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("Item excluído com sucesso.")));
    QCOMPARE(f.tbItensOrcamento->rowCount(), 1);
    QCOMPARE(f.CurrencyEdit4->value(), 500.0);
    QCOMPARE(f.CurrencyEdit1->value(), 500.0);
    QList<double> parcelas;
    for (int r = 0; r < f.tbFaturamento->rowCount(); ++r)
        parcelas << f.tbFaturamento->value(r, QStringLiteral("parcelas")).toDouble();
    // Removing a 500 item leaves a total of 500. The down payment of 100 stays, and 400 / 3 gives
    // 133.33, 133.33 and a last installment of 400 − 266.66 = 133.34.
    QCOMPARE(parcelas, (QList<double> {100, 133.33, 133.33, 133.34}));
}

void TstHubOrcamento::recalcularComparaEmCentavos()
{
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, Total) VALUES (1, CURDATE(), 100), (2, CURDATE() - INTERVAL 1 DAY, 0.3);
        INSERT INTO itensorc (Codigonota, Produto, total) VALUES (1, 'A', 99.99), (2, 'B', 0.1), (2, 'C', 0.2);
    )"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    seleciona(f, 1);
    // BitBtn11 compares the header total with the sum of the items in cents. Quote 1 has 100
    // against 99.99, which differ.
    f.BitBtn11->click();
    QCOMPARE(m_dialogs->texts(),
        QStringList {QStringLiteral("Valor total de orçamento está diferente do total dos produtos do orçamento !!!")});
    // 0.1 + 0.2 is 0.3 to the cent
    m_dialogs->clear();
    seleciona(f, 2);
    f.BitBtn11->click();
    QVERIFY(m_dialogs->shown().isEmpty());
    // In doubles 0.1 + 0.2 is not exactly 0.3, but both come to 30 cents, so no message is shown.
    QCOMPARE(f.CurrencyEdit4->value(), 0.3);
}

void TstHubOrcamento::confirmarAprovacaoFatura()
{
    semearTres();
    // Quote 1 gets a two-row plan of 60 and 40, and approval turns it into two receivables.
    exec(QStringLiteral("INSERT INTO orcamentoparcelas (codigonota, condicao, entrada, parcelas, valororiginal, "
                        "dataemissao, datavencimento) VALUES (1, '1º PARCELA', 0, 60, 100, CURDATE(), CURDATE()), "
                        "(1, '2º PARCELA', 0, 40, 100, CURDATE(), CURDATE())"));
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 1);
    f.PageControl1->setCurrentWidget(f.TabDados);
    // both dates: refused, nothing stored
    const QStringList antes = dumpTabelas();
    // DBDateEdit1 is the approval date and DBDateEdit2 the cancellation date, and only one of them
    // may be filled.
    f.DBDateEdit1->setDate(QDate::currentDate());
    f.DBDateEdit2->setDate(QDate::currentDate());
    f.BitBtn6->click();
    QCOMPARE(m_dialogs->lastText(),
        QStringLiteral("Opa, Alguma coisa está errado, as duas datas estão preenchidas, preencha a correta !!!"));
    QCOMPARE(dumpTabelas(), antes);
    m_dialogs->clear();
    f.DBDateEdit2->setDate({});
    f.BitBtn6->click();
    QCOMPARE(m_dialogs->texts(), QStringList {QStringLiteral("Todo o processo concluido, Parabens !!!")});
    // Approval writes one sale, one receivable per plan row, and DataPago. It also lowers stock of
    // product 501 from 10 to 5, the quantity on the item.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM saida")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Contro = '1'")), 2);
    QCOMPARE(scalar(QStringLiteral("SELECT quantidade FROM produto WHERE CodigoProduto = 501")).toDouble(), 5.0);
    QCOMPARE(scalar(QStringLiteral("SELECT DataPago FROM orc WHERE CodigoNota = 1")).toDate(), QDate::currentDate());
    QVERIFY(f.DBDateEdit1->isEmpty());
    // After approval the date field is cleared and the hub returns to the listing.
    QCOMPARE(f.PageControl1->currentWidget(), f.TabListagem);
    // the list shows the new state
    QCOMPARE(f.CRDBGrid1->model()->index(0, 2).data().toString(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // a second confirmation is refused
    m_dialogs->clear();
    f.DBDateEdit1->setDate(QDate::currentDate());
    // A quote that is already approved is refused, and no second sale is written.
    f.BitBtn6->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM saida")), 1);
    QCOMPARE(m_dialogs->texts().filter(QStringLiteral("Parabens")).size(), 0);
}

void TstHubOrcamento::confirmarCancelamento()
{
    semearTres();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 1);
    f.DBDateEdit2->setDate(QDate::currentDate());
    // A cancellation without a reason in DBEdit1 stores nothing.
    f.BitBtn6->click(); // no reason
    QVERIFY(scalar(QStringLiteral("SELECT datacencelado FROM orc WHERE CodigoNota = 1")).isNull());
    f.DBEdit1->setText(QStringLiteral("cliente desistiu"));
    const QStringList antes = dumpTabelas();
    f.BitBtn6->click();
    QSqlQuery q = DM->MyConnection1->exec(
        QStringLiteral("SELECT datacencelado, motivocancelamento, cancelamento, DataPago FROM orc WHERE CodigoNota = 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDate(), QDate::currentDate());
    // The reason is stored in upper case, the cancelamento flag is 'S' and DataPago stays empty.
    QCOMPARE(q.value(1).toString(), QStringLiteral("CLIENTE DESISTIU"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("S"));
    QVERIFY(q.value(3).isNull());
    // only orc changed
    const QStringList depois = dumpTabelas();
    // Index 0 is orc, given the order dumpTabelas uses.
    QVERIFY(antes[0] != depois[0]);
    QCOMPARE(depois.mid(1), antes.mid(1));
}

void TstHubOrcamento::moverNaListaNaoGravaDataDigitada()
{
    semearTres();
    TFrmL_NotasReImpressaoOrcamento f;
    f.show();
    f.RadioGroup1Click(0);
    seleciona(f, 1);
    f.DBDateEdit1->setDate(QDate::currentDate());
    f.DBEdit1->setText(QStringLiteral("MOTIVO"));
    // Moving to another quote and back drops the typed date and reason without storing them and
    // without asking.
    seleciona(f, 3);
    seleciona(f, 1);
    QVERIFY(f.DBDateEdit1->isEmpty());
    QVERIFY(f.DBEdit1->text().isEmpty());
    QVERIFY(scalar(QStringLiteral("SELECT DataPago FROM orc WHERE CodigoNota = 1")).isNull());
    QVERIFY(m_dialogs->shown().isEmpty());
}

QTEST_MAIN(TstHubOrcamento)
#include "tst_hub_orcamento.moc"
