/*
 * Tests ConfirmacaoOrcamento, which either approves a quote or cancels it. Approval writes the
 * sale header (saida), its lines (itenssaida), the stock change in produto, the receivables
 * (receber) and a cash entry (caixa). confirma takes the quote number and {approval date,
 * cancellation date, reason}, and reports refusals through a dialog. grava is called directly in
 * the two-workstation case, where refusals arrive as DbError. init reseeds quote 1 before every
 * case. The checks cover each written column, rounding for cash sales, refusals that write
 * nothing, rollback when the server fails midway, and a race that must bill only once.
 */
#include "acoesfixture.h"
#include "platform/dialogs/scripteddialogs.h"
#include "quotes/confirmacaoorcamento.h"

#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

using namespace ravero;

namespace {
const QString kDb = QStringLiteral("t_faturamento_orcamento");
// The approval date differs from every date stored on the quote, so the checks can tell which
// column took the typed date and which copied the quote's dates.
const QDate kAprovacao(2026, 12, 10);
} // namespace

// Quote 1, open: 3 x 19,90 of product 501 (stock 10) and 5 x 80,00 of
// product 502 (stock 2, so it goes to -3), total 459,70; a paid down payment
// of 100 and two instalments of 179,85.
class TstFaturamentoOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { f.create(kDb); }
    void init();
    void cleanupTestCase() { test::dropDatabase(kDb); }

    void faturaColunaAColuna();
    void dinheiroArredondaOCabecalho();
    void segundaConfirmacaoRecusada();
    void cancelamentoSoTresColunas();
    void recusaNaoGravaNada_data();
    void recusaNaoGravaNada();
    void falhaNoMeioDeixaTudo();
    void duasEstacoesUmaVenda();

private:
    // A new action for each call, with "CAIXA 1" as the user that the usuario columns are expected
    // to carry.
    ConfirmacaoOrcamento acao() { return ConfirmacaoOrcamento(*f.conn, QStringLiteral("CAIXA 1")); }
    // Returns the first row, or an empty record that confere rejects.
    QSqlRecord linha(const QString &sql)
    {
        QSqlQuery q = f.query(sql);
        return q.next() ? q.record() : QSqlRecord();
    }
    // A null expected value requires a NULL column. Other values are compared through their text
    // forms, so a number or date must print the same on both sides.
    void confere(const QSqlRecord &r, const QVariantMap &esperado)
    {
        QVERIFY(!r.isEmpty());
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            const QVariant v = r.value(it.key());
            const bool igual = it.value().isNull() ? v.isNull() : v.toString() == it.value().toString();
            QVERIFY2(igual,
                qPrintable(
                    it.key() + QStringLiteral(": ") + v.toString() + QStringLiteral(" <> ") + it.value().toString()));
        }
    }
    AcoesFixture f;
};

void TstFaturamentoOrcamento::init()
{
    f.seed();
    test::runScript(*f.conn, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, DataVenc, CodigoCliente, NomeCliente, CodigoFuncionario, funcionario,
                         NomeFuncionario, Total, valor, Parcela, Valorpg, Aplicacao, Especie, DescParcela,
                         CodigoParcela, Fechada, HORA, Horafim, codigofilial, filial)
            VALUES (1, '2026-12-01', '2026-12-04', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 'JOSE V.', 459.70,
                    459.70, 179.85, 459.70, 'BOLETO', 'BOLETO', 'ORCAMENTO', 1, 'F', '09:10:11', '09:10:12', 1,
                    'AUTO CENTER RAVERO LTDA');
        INSERT INTO itensorc (Contador, Codigonota, Codigoproduto, Produto, Qt, Preco, precocheio, total)
            VALUES (1, 1, 501, 'FILTRO DE OLEO', 3, 19.90, 19.90, 59.70),
                   (2, 1, 502, 'PASTILHA DE FREIO', 5, 80, 80, 400);
        INSERT INTO orcamentoparcelas (id, codigonota, controle, condicao, tipopagamento, codigocliente, nome,
                                       codigofuncionario, nomefuncionario, valororiginal, entrada, parcelas,
                                       valorpg, dataemissao, datavencimento, dataquitacao, hora, obs)
            VALUES (1, 1, '1/0', 'ENTRADA', 'BOLETO', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 459.70, 100, 100,
                    100, '2026-12-01', '2026-12-01', '2026-12-01', '10:20:30', 'OBS DO PLANO'),
                   (2, 1, '1/1', '1º PARCELA', 'BOLETO', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 459.70, NULL,
                    179.85, NULL, '2026-12-01', '2026-12-31', NULL, '10:20:30', 'OBS DO PLANO'),
                   (3, 1, '1/2', '2º PARCELA', 'BOLETO', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 459.70, NULL,
                    179.85, NULL, '2026-12-01', '2027-01-30', NULL, '10:20:30', 'OBS DO PLANO');
    )"));
}

// Approval sets DataPago to the typed date and writes exactly one sale. Its header copies the
// quote's date, times, customer and branch, uses 9999 as Codigoparcela, and leaves DataVenc,
// datapago, Parcela and valorpg null for a BOLETO sale.
void TstFaturamentoOrcamento::faturaColunaAColuna()
{
    ScriptedDialogs dlg;
    QVERIFY(acao().confirma(1, {kAprovacao, {}, {}}));
    QCOMPARE(dlg.texts(), QStringList {ConfirmacaoOrcamento::Concluido});
    QCOMPARE(f.scalar(QStringLiteral("SELECT DataPago FROM orc")).toDate(), kAprovacao);
    QVERIFY(f.scalar(QStringLiteral("SELECT datacencelado FROM orc")).isNull());

    QCOMPARE(f.count(QStringLiteral("saida")), 1);
    const QSqlRecord saida = linha(QStringLiteral("SELECT * FROM saida"));
    const QString venda = saida.value(QStringLiteral("Codigonota")).toString();
    confere(saida,
        {{"Data", QDate(2026, 12, 1)}, {"DataVenc", QVariant()}, {"datapago", QVariant()}, {"Parcela", QVariant()},
            {"valorpg", QVariant()}, {"Total", 459.70}, {"Condicao", "ORCAMENTO"}, {"Codigoparcela", 9999},
            {"Descparcela", "ORCAMENTO"}, {"Aplicacao", "BOLETO"}, {"especie", "BOLETO"}, {"Fechada", "1"},
            {"Tipo", "1"}, {"hora", "09:10:11"}, {"horafim", "09:10:12"}, {"Codigocliente", 15},
            {"Cliente", "MARIA DA SILVA"}, {"CodigoFuncionario", 3}, {"CodigoFunc01", 3},
            {"nomefuncionario", "JOSE VENDEDOR"}, {"CodigoFilial", 1}, {"filial", "AUTO CENTER RAVERO LTDA"},
            {"usuario", "CAIXA 1"}, {"obssaida", QVariant()}});

    QCOMPARE(f.count(QStringLiteral("itenssaida")), 2);
    // Columns shared by both sale lines. They carry the quote's date, due date and the employee's
    // short name from NomeFuncionario.
    const QVariantMap comum {{"Codigonota", venda}, {"fechada", "F"}, {"CodigoFuncionario", 3}, {"CodigoFunc01", 3},
        {"nomefunciionario", "JOSE V."}, {"Funcionario", "JOSE V."}, {"CodigoParcela", 1}, {"DescParcela", "ORCAMENTO"},
        {"Data", QDate(2026, 12, 1)}, {"DataVenc", QDate(2026, 12, 4)}, {"Codigocliente", 15},
        {"Cliente", "MARIA DA SILVA"}, {"NomeCliente", "MARIA DA SILVA"}, {"codigofilial", 1},
        {"filial", "AUTO CENTER RAVERO LTDA"}, {"Usuario", "CAIXA 1"}, {"Hora", "09:10:11"}, {"Horafim", "09:10:12"}};
    QVariantMap filtro = comum;
    // estoqueanterior holds the stock after the deduction: 10 − 3 = 7 for product 501. The line
    // also copies the product's fiscal, group and bar-code columns.
    filtro.insert({{"Codigoproduto", 501}, {"Produto", "FILTRO DE OLEO"}, {"Qt", 3}, {"Preco", 19.9},
        {"estoqueanterior", 7}, {"Referencia", "FO-77"}, {"PrecoCusto", 11.5}, {"precocheio", 19.9},
        {"custoatual", 11.2}, {"custonovo", 11.8}, {"preconota", 18.5}, {"ncm", "84212300"}, {"cfop", "5405"},
        {"cest", "0100100"}, {"csosn", "500"}, {"CodigoGrupo", 4}, {"Grupo", "FILTROS"}, {"codigosubgrupo", 41},
        {"subgrupo", "OLEO"}, {"CodigoGrife", 7}, {"Grife", "TECFIL"}, {"codbarra", "7891234567895"},
        {"codbarratrib", "7891234567800"}, {"codbarrainterno", "2000000000015"}});
    confere(linha(QStringLiteral("SELECT * FROM itenssaida WHERE Codigoproduto = 501")), filtro);
    QVariantMap pastilha = comum;
    // Product 502 goes from 2 to 2 − 5 = −3, so stock may go negative and approval is not blocked.
    pastilha.insert({{"Codigoproduto", 502}, {"Qt", 5}, {"estoqueanterior", -3}, {"Referencia", "PF-12"}});
    confere(linha(QStringLiteral("SELECT * FROM itenssaida WHERE Codigoproduto = 502")), pastilha);
    QCOMPARE(f.scalar(QStringLiteral("SELECT quantidade FROM produto WHERE CodigoProduto = 501")).toDouble(), 7.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT quantidade FROM produto WHERE CodigoProduto = 502")).toDouble(), -3.0);

    // One receivable per plan row, in Controle order. Condicao is renumbered 1º to 3º, Aplicacao
    // takes the plan's own condicao, so the down payment becomes "1º PARCELA" with Aplicacao
    // "ENTRADA". Only that row carries the paid flag and dates.
    QCOMPARE(f.count(QStringLiteral("receber")), 3);
    QSqlQuery r = f.query(QStringLiteral("SELECT * FROM receber ORDER BY Controle"));
    const QList<QVariantMap> esperado {{{"Condicao", "1º PARCELA"}, {"Valor", 100}, {"Pago", "S"}, {"TotalPg", 100},
                                           {"DataQuitacao", QDate(2026, 12, 1)}, {"DataPago", QDate(2026, 12, 1)},
                                           {"DataVenc", QDate(2026, 12, 1)}, {"Aplicacao", "ENTRADA"}},
        {{"Condicao", "2º PARCELA"}, {"Valor", 179.85}, {"Pago", QVariant()}, {"TotalPg", QVariant()},
            {"DataQuitacao", QVariant()}, {"DataPago", QVariant()}, {"DataVenc", QDate(2026, 12, 31)},
            {"Aplicacao", "1º PARCELA"}},
        {{"Condicao", "3º PARCELA"}, {"Valor", 179.85}, {"Pago", QVariant()}, {"TotalPg", QVariant()},
            {"DataQuitacao", QVariant()}, {"DataPago", QVariant()}, {"DataVenc", QDate(2027, 1, 30)},
            {"Aplicacao", "2º PARCELA"}}};
    for (int k = 0; k < 3; ++k) {
        QVERIFY(r.next());
        QVariantMap m = esperado.at(k);
        m.insert({{"Contro", "1"}, {"CodigoNota", venda}, {"Controles", QStringLiteral("1/%1").arg(k + 1)},
            {"Tipo", "2"}, {"Fechada", "2"}, {"DescParcela", "ORCAMENTO"}, {"CodigoParcela", 9999}, {"CodigoFilial", 1},
            {"NomeFilial", "AUTO CENTER RAVERO LTDA"}, {"filial", "AUTO CENTER RAVERO LTDA"}, {"CodigoCliente", 15},
            {"Nome", "MARIA DA SILVA"}, {"NomeCliente", "MARIA DA SILVA"}, {"CodigoFuncionario", 3},
            {"NomeFuncionario", "JOSE VENDEDOR"}, {"Funcionario", "JOSE VENDEDOR"}, {"Total", 459.7},
            {"Data", QDate(2026, 12, 1)}, {"DataEmissao", QDate(2026, 12, 1)}, {"usuario", "CAIXA 1"},
            {"hora", "10:20:30"}, {"horafim", "10:20:30"}, {"Condicaovenda", m.value("Aplicacao")},
            {"Opcaovenda", m.value("Aplicacao")}, {"tipovenda", m.value("Aplicacao")}});
        confere(r.record(), m);
    }

    // One cash credit for the paid down payment of 100, dated on the approval day and carrying the
    // plan's note. Its time comes from the clock, so only the hh:mm:ss length is checked.
    QCOMPARE(f.count(QStringLiteral("caixa")), 1);
    confere(linha(QStringLiteral("SELECT * FROM caixa")),
        {{"Tipo", "CREDITO"}, {"Descricao", "MARIA DA SILVA"}, {"Opcao", "2"}, {"Tp", "1"},
            {"NomeFunciionario", "JOSE VENDEDOR"}, {"CodigoCliente", 15}, {"CodigoFuncionario", 3},
            {"Data", kAprovacao}, {"Credito", 100}, {"valor", 100}, {"especie", "BOLETO"}, {"Condicao", "BOLETO"},
            {"es", "E"}, {"Usuario", "CAIXA 1"}, {"CodigoNota", "1"}, {"codigofilial", 1},
            {"filial", "AUTO CENTER RAVERO LTDA"}, {"obssaida", "OBS DO PLANO"}});
    QCOMPARE(f.scalar(QStringLiteral("SELECT Hora FROM caixa")).toString().size(), 8);
}

void TstFaturamentoOrcamento::dinheiroArredondaOCabecalho()
{
    // With DINHEIRO, the header takes the quote date as DataVenc and the approval date as
    // datapago. Parcela 10.125 and Valorpg 0.125 are stored rounded to 10.13 and 0.13.
    f.conn->exec(QStringLiteral("UPDATE orc SET Aplicacao = 'DINHEIRO', Parcela = 10.125, Valorpg = 0.125"));
    ScriptedDialogs dlg;
    QVERIFY(acao().confirma(1, {kAprovacao, {}, {}}));
    confere(linha(QStringLiteral("SELECT * FROM saida")),
        {{"DataVenc", QDate(2026, 12, 1)}, {"datapago", kAprovacao}, {"Parcela", 10.13}, {"valorpg", 0.13},
            {"Aplicacao", "DINHEIRO"}});
}

void TstFaturamentoOrcamento::segundaConfirmacaoRecusada()
{
    ScriptedDialogs dlg;
    QVERIFY(acao().confirma(1, {kAprovacao, {}, {}}));
    // even with the date put back, the receivables tell it was billed
    f.conn->exec(QStringLiteral("UPDATE orc SET DataPago = NULL"));
    // The second approval is refused because receivables exist for the quote, although DataPago is
    // null again, and it writes nothing.
    const auto antes = f.snapshot();
    QVERIFY(!acao().confirma(1, {kAprovacao, {}, {}}));
    QCOMPARE(dlg.lastText(),
        QStringLiteral("Opa, Alguma coisa está errado, este lançamento ja foi enviados para o "
                       "Contas a Receber !!!"));
    QCOMPARE(f.snapshot(), antes);
}

// Cancelling leaves every other table unchanged and alters only three columns of orc: the
// cancellation date, the reason and the "S" flag.
void TstFaturamentoOrcamento::cancelamentoSoTresColunas()
{
    ScriptedDialogs dlg;
    auto antes = f.snapshot();
    const QSqlRecord orcAntes = linha(QStringLiteral("SELECT * FROM orc"));
    QVERIFY(acao().confirma(1, {{}, QDate(2026, 12, 11), QStringLiteral("CLIENTE DESISTIU")}));
    auto depois = f.snapshot();
    antes.remove(QStringLiteral("orc"));
    depois.remove(QStringLiteral("orc"));
    QCOMPARE(depois, antes);
    const QSqlRecord orc = linha(QStringLiteral("SELECT * FROM orc"));
    for (int i = 0; i < orc.count(); ++i) {
        const QString nome = orc.fieldName(i);
        if (nome == QLatin1String("datacencelado"))
            QCOMPARE(orc.value(i).toDate(), QDate(2026, 12, 11));
        else if (nome == QLatin1String("motivocancelamento"))
            QCOMPARE(orc.value(i).toString(), QStringLiteral("CLIENTE DESISTIU"));
        else if (nome == QLatin1String("cancelamento"))
            QCOMPARE(orc.value(i).toString(), QStringLiteral("S"));
        else
            QVERIFY2(orc.value(i) == orcAntes.value(i), qPrintable(nome));
    }
}

// Each row gives optional SQL to spoil quote 1, then the typed inputs and the single expected
// message. "nothing typed" uses a one-blank reason, which still counts as no input. 3 x 19,89 +
// 400 gives 459,67, and 100 + 179,85 + 179,84 gives 459,69, each a cent or more away from 459,70.
void TstFaturamentoOrcamento::recusaNaoGravaNada_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QDate>("aprovacao");
    QTest::addColumn<QDate>("cancelamento");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("mensagem");
    const QString opa = QStringLiteral("Opa, Alguma coisa está errado, ");
    const QDate c(2026, 12, 11);
    QTest::newRow("nothing typed") << QString() << QDate() << QDate() << " "
                                   << opa + "os campos não estão preenchidos !!!";
    QTest::newRow("both dates") << QString() << kAprovacao << c << "X"
                                << opa + "as duas datas estão preenchidas, preencha a correta !!!";
    QTest::newRow("cancellation without reason")
        << QString() << QDate() << c << "" << opa + "motivo do cancelamento não está preenchidas !!!";
    QTest::newRow("reason alone") << QString() << QDate() << QDate() << "X"
                                  << opa + "informe a data de fechamento ou a data de cancelamento !!!";
    QTest::newRow("approved already") << "UPDATE orc SET DataPago = '2026-12-09'" << kAprovacao << QDate() << ""
                                      << opa + "este orçamento já foi aprovado ou cancelado !!!";
    QTest::newRow("cancelled already") << "UPDATE orc SET datacencelado = '2026-12-09'" << QDate() << c << "X"
                                       << opa + "este orçamento já foi aprovado ou cancelado !!!";
    QTest::newRow("no items") << "DELETE FROM itensorc" << kAprovacao << QDate() << ""
                              << opa + "o orçamento não possui itens !!!";
    QTest::newRow("items off by a cent") << "UPDATE itensorc SET Preco = 19.89 WHERE Contador = 1" << kAprovacao
                                         << QDate() << ""
                                         << opa
            + "o total dos itens (459,67) é diferente do total do orçamento "
              "(459,70) !!!";
    QTest::newRow("no plan") << "DELETE FROM orcamentoparcelas" << kAprovacao << QDate() << ""
                             << opa + "o orçamento não possui parcelas !!!";
    QTest::newRow("plan edited off by a cent")
        << "UPDATE orcamentoparcelas SET parcelas = 179.84 WHERE id = 3" << kAprovacao << QDate() << ""
        << opa
            + "a soma das parcelas (459,69) é diferente do total do "
              "orçamento (459,70) !!!";
    QTest::newRow("product gone") << "DELETE FROM produto WHERE CodigoProduto = 502" << kAprovacao << QDate() << ""
                                  << opa + "o produto 502 do orçamento não existe mais no cadastro !!!";
}

// Every refusal shows exactly one dialog with the action's title and leaves all tables unchanged.
void TstFaturamentoOrcamento::recusaNaoGravaNada()
{
    QFETCH(QString, sql);
    QFETCH(QDate, aprovacao);
    QFETCH(QDate, cancelamento);
    QFETCH(QString, motivo);
    QFETCH(QString, mensagem);
    if (!sql.isEmpty())
        f.conn->exec(sql);
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    QVERIFY(!acao().confirma(1, {aprovacao, cancelamento, motivo}));
    QCOMPARE(dlg.texts(), QStringList {mensagem});
    QCOMPARE(dlg.last()->caption, ConfirmacaoOrcamento::Titulo);
    QCOMPARE(f.snapshot(), antes);
}

// The trigger refuses the first receivable after the sale, its lines and the stock change are
// written. An exception with no dialog and unchanged snapshots shows that all of them were rolled
// back and DataPago stayed null.
void TstFaturamentoOrcamento::falhaNoMeioDeixaTudo()
{
    // the receivables are refused after the sale, its lines and the stock
    f.raiseOn(QStringLiteral("recusa_receber"), QStringLiteral("BEFORE INSERT ON receber"));
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    QVERIFY_THROWS_EXCEPTION(DbError, acao().confirma(1, {kAprovacao, {}, {}}));
    f.dropTrigger(QStringLiteral("recusa_receber"));
    QVERIFY(dlg.texts().isEmpty());
    QCOMPARE(f.snapshot(), antes);
    QVERIFY(f.scalar(QStringLiteral("SELECT DataPago FROM orc")).isNull());
}

// The trigger delays the sale insert by a second, so both workstations are inside grava at the
// same time. Each thread opens its own Connection with the fixture's settings. Successes are
// counted atomically, and the refusal messages are collected under the mutex.
void TstFaturamentoOrcamento::duasEstacoesUmaVenda()
{
    // the sale header takes a second to write, so the other workstation
    // arrives while the first holds the quote
    f.conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS demora_saida"));
    f.conn->exec(QStringLiteral("CREATE TRIGGER demora_saida BEFORE INSERT ON saida FOR EACH ROW "
                                "SET @espera = SLEEP(1)"));
    std::atomic<int> feitas {0};
    QStringList recusas;
    std::mutex m;
    auto estacao = [&](int i) {
        Connection c(QStringLiteral("estacao%1").arg(i));
        c.setSettings(f.settings);
        c.open();
        try {
            ConfirmacaoOrcamento(c, QStringLiteral("CAIXA %1").arg(i)).grava(1, {kAprovacao, {}, {}});
            ++feitas;
        } catch (const DbError &e) {
            std::lock_guard<std::mutex> g(m);
            recusas << e.message();
        }
    };
    std::thread a(estacao, 1);
    std::thread b(estacao, 2);
    a.join();
    b.join();
    f.dropTrigger(QStringLiteral("demora_saida"));
    // Exactly one sale, two lines, three receivables and one cash entry exist, and product 502
    // stands at −3, not 2 − 10 = −8, so the stock was deducted only once.
    QCOMPARE(feitas.load(), 1);
    // the second waited for the quote's row and then found it billed
    QCOMPARE(recusas,
        QStringList {"Opa, Alguma coisa está errado, este lançamento ja foi enviados para o Contas a "
                     "Receber !!!"});
    QCOMPARE(f.count(QStringLiteral("saida")), 1);
    QCOMPARE(f.count(QStringLiteral("itenssaida")), 2);
    QCOMPARE(f.count(QStringLiteral("receber")), 3);
    QCOMPARE(f.count(QStringLiteral("caixa")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT quantidade FROM produto WHERE CodigoProduto = 502")).toDouble(), -3.0);
}

QTEST_GUILESS_MAIN(TstFaturamentoOrcamento)
#include "tst_faturamento_orcamento.moc"
