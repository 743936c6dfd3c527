/*
 * Exercises adding and removing items on quote 1 through InclusaoItemOrcamento and
 * ExclusaoItemOrcamento, with each host variant. A ScriptedDialogs object answers the prompts
 * ahead of time and records every message shown, so a test can check both the prompt texts and the
 * final message. Before every test function, init() reseeds the fixture database and rebuilds the
 * same quote, so tests do not depend on each other. The checks cover the item row written, the
 * header totals, and how the instalments are re-split. For the Hub host the due dates restart from
 * today; for the Entrada host the stored dates are kept. Every refusal must leave a database
 * snapshot equal to the one taken before the call.
 */
#include "acoesfixture.h"
#include "platform/dialogs/scripteddialogs.h"
#include "quotes/exclusaoitemorcamento.h"
#include "quotes/inclusaoitemorcamento.h"

#include <QDate>
#include <QTest>

using namespace ravero;

using Valores = QList<double>;
using Host = InclusaoItemOrcamento::Host;

namespace {
// Name of the test database. It is created once in initTestCase and dropped in cleanupTestCase.
const QString kDb = QStringLiteral("t_itens_orcamento");
} // namespace

// Quote 1: open, one item of 100,00, total 100,00, a down payment of 10 and
// three instalments due on fixed dates.
class TstItensOrcamento : public QObject {
    Q_OBJECT
private slots:
    // Creates the database once for the whole class. Per-test data comes from init().
    void initTestCase() { f.create(kDb); }
    void init();
    void cleanupTestCase() { test::dropDatabase(kDb); }

    void itemComDesconto_data();
    void itemComDesconto();
    void colunasCopiadas();
    void descricaoCortada();
    void quantidadeDigitada_data();
    void quantidadeDigitada();
    void precoPedidoSemPreco();
    void recusasNaoGravamNada_data();
    void recusasNaoGravamNada();
    void hubRefazERedata();
    void hubEntradaAcimaDoTotalRecusada();
    void hubSemParcelasSoItemETotal();
    void semLinhaDeEntradaAsParcelasLevamOTotal();
    void entradaMantemVencimentos();
    void orcamentoAprovadoRecusado();
    void falhaNoRateioDesfazTudo();

    void hubExclusaoRefazRedataEDesconto();
    void entradaExclusaoMantemVencimentos();
    void exclusaoLimitaAEntrada();
    void exclusaoRecusada_data();
    void exclusaoRecusada();

private:
    // Customer 15 and seller 3 with their names, the issue date, the due date and the time.
    // colunasCopiadas expects these to be copied into the item's CodigoCliente, nomecliente,
    // CodigoFuncionario, funcionario, Data, datavenc, Hora and Horafim columns.
    ContextoItem contexto() const
    {
        return {15, QStringLiteral("MARIA DA SILVA"), 3, QStringLiteral("JOSE VENDEDOR"), QDate(2026, 12, 1),
            QDate(2026, 12, 4), QTime(14, 5, 9)};
    }
    // Queues every text answer before the action runs, because the prompts are answered from the
    // script in the order they are asked. A product code of 0 or an unknown code is passed through
    // unchanged, so the refusal tests can use them. The quote is always number 1.
    bool inclui(Host host, double produto, ScriptedDialogs &dlg, const QStringList &respostas)
    {
        for (const QString &r : respostas)
            dlg.answerInput(r);
        return InclusaoItemOrcamento(*f.conn, host).inclui(1, produto, contexto());
    }
    QVariant item(const QString &coluna)
    {
        // Reads a column of the newest item row, taken as the one with the highest Contador, which
        // is the row the inclusion just wrote.
        return f.scalar(QStringLiteral("SELECT %1 FROM itensorc ORDER BY Contador DESC LIMIT 1").arg(coluna));
    }
    AcoesFixture f;
};

void TstItensOrcamento::init()
{
    // Reseeds the fixture on every call. exclusaoLimitaAEntrada calls init() itself to restore the
    // quote between hosts.
    f.seed();
    // The ENTRADA row stores the down payment of 10 in both entrada and parcelas, while the
    // instalment rows leave entrada NULL. The deletion tests check that this NULL pattern survives
    // a recalculation.
    test::runScript(*f.conn, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, DataVenc, CodigoCliente, NomeCliente, Total, valor, Parcela)
            VALUES (1, '2026-12-01', '2026-12-04', 15, 'MARIA DA SILVA', 100, 100, 30);
        INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, Preco, precocheio, total, Descvalor)
            VALUES (1, 900, 'REVISAO', 1, 100, 100, 100, 0);
        INSERT INTO orcamentoparcelas (id, codigonota, controle, condicao, valororiginal, entrada, parcelas,
                                       dataemissao, datavencimento, dataquitacao)
            VALUES (1, 1, '1/0', 'ENTRADA', 100, 10, 10, '2026-12-01', '2026-12-01', '2026-12-01'),
                   (2, 1, '1/1', '1º PARCELA', 100, NULL, 30, '2026-12-01', '2026-12-31', NULL),
                   (3, 1, '1/2', '2º PARCELA', 100, NULL, 30, '2026-12-01', '2027-01-30', NULL),
                   (4, 1, '1/3', '3º PARCELA', 100, NULL, 30, '2026-12-01', '2027-03-01', NULL);
    )"));
}

// Product 501 costs 19,90 and is bought three times, so the full value is 59,70. For 10,5 %: 19,90
// x 0,895 = 17,8105, rounded to 17,81; 3 x 17,81 = 53,43; and 59,70 - 53,43 = 6,27 off.
void TstItensOrcamento::itemComDesconto_data()
{
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<double>("preco");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("descvalor");
    QTest::newRow("10 % on 19,90 x 3") << "10" << 17.91 << 53.73 << 5.97;
    QTest::newRow("10,5 % typed with a comma") << "10,5" << 17.81 << 53.43 << 6.27;
    QTest::newRow("100 %") << "100" << 0.0 << 0.0 << 59.70;
    // A discount of only a blank is accepted as no discount rather than refused.
    QTest::newRow("empty means none") << " " << 19.90 << 59.70 << 0.0;
}

void TstItensOrcamento::itemComDesconto()
{
    QFETCH(QString, desconto);
    QFETCH(double, preco);
    QFETCH(double, total);
    QFETCH(double, descvalor);
    ScriptedDialogs dlg;
    dlg.answerNo(); // keep the down payment
    // The answers are the quantity and then the discount. The full price is read from the product,
    // so precocheio stays 19,90 whatever the discount is.
    QVERIFY(inclui(Host::Hub, 501, dlg, {"3", desconto}));
    QCOMPARE(item(QStringLiteral("Preco")).toDouble(), preco);
    QCOMPARE(item(QStringLiteral("total")).toDouble(), total);
    QCOMPARE(item(QStringLiteral("Descvalor")).toDouble(), descvalor);
    QCOMPARE(item(QStringLiteral("precocheio")).toDouble(), 19.90);
    QCOMPARE(item(QStringLiteral("Qt")).toDouble(), 3.0);
    // the header holds the new items total
    QCOMPARE(f.scalar(QStringLiteral("SELECT Total FROM orc")).toDouble(), 100 + total);
    // The header's valor follows Total. Both start at 100 from init().
    QCOMPARE(f.scalar(QStringLiteral("SELECT valor FROM orc")).toDouble(), 100 + total);
}

void TstItensOrcamento::colunasCopiadas()
{
    ScriptedDialogs dlg;
    dlg.answerNo();
    QVERIFY(inclui(Host::Hub, 501, dlg, {"3", "10"}));
    // Expected values are compared through toString, so numbers stored as doubles and text columns
    // are checked the same way; 1.0 and a stored 1 both read as "1". Fiscal, group and supplier
    // fields come from the seeded product 501, and filial comes from the seed.
    const QVariantMap esperado {{"Codigonota", 1.0}, {"Codigoproduto", 501.0}, {"Produto", "FILTRO DE OLEO"},
        {"Desconto", 10.0}, {"PrecoCusto", 11.5}, {"ncm", "84212300"}, {"cest", "0100100"}, {"cfop", "5405"},
        {"cst", "060"}, {"cson", "500"}, {"OrigemMercadoria", "0"}, {"referencia", "FO-77"}, {"CodigoGrupo", 4.0},
        {"Grupo", "FILTROS"}, {"un", "UN"}, {"codigofornecedor", 90.0}, {"CodigoCliente", 15.0},
        {"nomecliente", "MARIA DA SILVA"}, {"CodigoFuncionario", 3.0}, {"funcionario", "JOSE VENDEDOR"},
        {"Data", QDate(2026, 12, 1)}, {"datavenc", QDate(2026, 12, 4)}, {"Hora", "14:05:09"}, {"Horafim", "14:05:09"},
        {"formapag", "BOLETO"}, {"CodigoParcela", 999999.0}, {"DescParcela", "ORCAMENTO"}, {"Fechada", "F"},
        {"filial", "AUTO CENTER RAVERO LTDA"}, {"codigofilial", 1.0}};
    for (auto it = esperado.begin(); it != esperado.end(); ++it) {
        const QVariant v = item(it.key());
        QVERIFY2(v.toString() == it.value().toString(), qPrintable(it.key() + QStringLiteral(": ") + v.toString()));
    }
    // These item columns must stay NULL after an inclusion.
    for (const char *vazio : {"Usuario", "Turno", "Custo", "Aliq"})
        QVERIFY2(item(QString::fromLatin1(vazio)).isNull(), vazio);
}

void TstItensOrcamento::descricaoCortada()
{
    // Builds a 120-character description, 100 A's then 20 B's, so that a 50-character cut leaves
    // only A's.
    const QString longa = QString(100, QLatin1Char('A')) + QString(20, QLatin1Char('B'));
    f.conn->exec(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, PrecoVenda, Referencia) "
                                "VALUES (600, :d, 5, 'REFERENCIA-LONGA-DEMAIS')"),
        {{QStringLiteral("d"), longa}});
    ScriptedDialogs dlg;
    dlg.answerNo();
    QVERIFY(inclui(Host::Hub, 600, dlg, {"1", "0"}));
    // Only the first 50 characters are kept. The 23-character reference is cut to its first 10,
    // which gives REFERENCIA.
    QCOMPARE(item(QStringLiteral("Produto")).toString(), QString(50, QLatin1Char('A')));
    QCOMPARE(item(QStringLiteral("referencia")).toString(), QStringLiteral("REFERENCIA"));
}

// Product 502 costs 80. A point or a comma is accepted as the decimal separator, and surrounding
// blanks are ignored.
void TstItensOrcamento::quantidadeDigitada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("qt");
    QTest::newRow("with a point") << "1.5" << 1.5;
    QTest::newRow("with a comma") << "1,5" << 1.5;
    QTest::newRow("with blanks") << " 2 " << 2.0;
}

void TstItensOrcamento::quantidadeDigitada()
{
    QFETCH(QString, texto);
    QFETCH(double, qt);
    ScriptedDialogs dlg;
    dlg.answerNo();
    QVERIFY(inclui(Host::Hub, 502, dlg, {texto, "0"}));
    QCOMPARE(item(QStringLiteral("Qt")).toDouble(), qt);
    QCOMPARE(item(QStringLiteral("total")).toDouble(), 80 * qt);
}

void TstItensOrcamento::precoPedidoSemPreco()
{
    ScriptedDialogs dlg;
    dlg.answerNo();
    // Product 503 has no sale price, so a price prompt comes between the quantity and the
    // discount: shown() holds quantity, then price, then discount. 2 x 12,50 = 25.
    QVERIFY(inclui(Host::Hub, 503, dlg, {"2", "12,50", "0"}));
    QCOMPARE(dlg.shown().at(1).text,
        QStringLiteral("O produto \"SERVICO AVULSO\" não possui preço cadastrado.\nInforme o preço de venda:"));
    QCOMPARE(item(QStringLiteral("precocheio")).toDouble(), 12.5);
    QCOMPARE(item(QStringLiteral("total")).toDouble(), 25.0);
    // the product keeps its empty price
    QVERIFY(f.scalar(QStringLiteral("SELECT PrecoVenda FROM produto WHERE CodigoProduto = 503")).isNull());
}

// Each row gives a product, the scripted answers and the warning expected. The answers stop at the
// prompt that must refuse. A product of 0 is refused the same way as a code that does not exist.
void TstItensOrcamento::recusasNaoGravamNada_data()
{
    QTest::addColumn<double>("produto");
    QTest::addColumn<QStringList>("respostas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no product") << 0.0 << QStringList {} << "Não existe este Produto !!!";
    QTest::newRow("unknown product") << 777.0 << QStringList {} << "Não existe este Produto !!!";
    QTest::newRow("empty quantity") << 501.0 << QStringList {" "} << "Quantidade não informada.";
    // A value mixing a thousands point with a decimal comma is rejected, not read as 1234,5.
    QTest::newRow("1.234,5 does not convert")
        << 501.0 << QStringList {"1.234,5"} << "Informe uma quantidade válida maior que zero.";
    // found with hostile input: an exponent overflowed the item's total in
    // cents and the conversion error escaped the action
    QTest::newRow("quantity 1e308") << 501.0 << QStringList {"1e308"}
                                    << "Informe uma quantidade válida maior que zero.";
    QTest::newRow("price 1e308") << 503.0 << QStringList {"1", "1e308"}
                                 << "Preço inválido. Informe um valor maior que zero.";
    QTest::newRow("discount NaN") << 501.0 << QStringList {"1", "NaN"}
                                  << "O desconto informado não é um número válido.";
    QTest::newRow("zero quantity") << 501.0 << QStringList {"0"} << "Informe uma quantidade válida maior que zero.";
    QTest::newRow("empty price") << 503.0 << QStringList {"1", ""} << "Preço não informado. Operação cancelada.";
    QTest::newRow("zero price") << 503.0 << QStringList {"1", "0"}
                                << "Preço inválido. Informe um valor maior que zero.";
    QTest::newRow("discount that does not convert")
        << 501.0 << QStringList {"1", "dez"} << "O desconto informado não é um número válido.";
    QTest::newRow("negative discount") << 501.0 << QStringList {"1", "-1"} << "O desconto não pode ser negativo.";
    QTest::newRow("discount above 100") << 501.0 << QStringList {"1", "100,01"}
                                        << "O desconto não pode ser maior que 100%.";
}

// Every case runs against both hosts on the same data. The action must return false, show the
// warning icon, and change nothing in the snapshot.
void TstItensOrcamento::recusasNaoGravamNada()
{
    QFETCH(double, produto);
    QFETCH(QStringList, respostas);
    QFETCH(QString, mensagem);
    for (Host host : {Host::Hub, Host::Entrada}) {
        ScriptedDialogs dlg;
        const auto antes = f.snapshot();
        QVERIFY(!inclui(host, produto, dlg, respostas));
        QCOMPARE(dlg.lastText(), mensagem);
        QCOMPARE(dlg.last()->icon, Dialogs::Icon::Warning);
        QCOMPARE(f.snapshot(), antes);
    }
}

// The Yes accepts the question about changing the down payment, and the third text answer, 20, is
// the new value. shown() then holds quantity, discount and that question.
void TstItensOrcamento::hubRefazERedata()
{
    ScriptedDialogs dlg;
    dlg.answerYes();
    // 100 + 80 = 180, down payment 20: 160 in 3 = 53.33, 53.33, 53.34
    QVERIFY(inclui(Host::Hub, 502, dlg, {"1", "0", "20"}));
    QCOMPARE(dlg.shown().at(2).text, QStringLiteral("Deseja ALTERAR o valor da entrada?\nEntrada atual: 10,00"));
    QCOMPARE(f.parcelas(1), (Valores {20, 53.33, 53.33, 53.34}));
    QCOMPARE(f.parcelas(1, QStringLiteral("valor")), (Valores {20, 53.33, 53.33, 53.34}));
    // The new down payment sits only on the first row. The instalment rows store 0 in entrada, and
    // valororiginal carries the new items total on every row.
    QCOMPARE(f.parcelas(1, QStringLiteral("entrada")), (Valores {20, 0, 0, 0}));
    QCOMPARE(f.parcelas(1, QStringLiteral("valororiginal")), (Valores {180, 180, 180, 180}));
    QCOMPARE(f.parcelas(1, QStringLiteral("desconto")), (Valores {0, 0, 0, 0}));
    // The header's Parcela takes the value of the first instalment.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Parcela FROM orc")).toDouble(), 53.33);
    const QDate hoje = QDate::currentDate();
    QSqlQuery q = f.query(QStringLiteral("SELECT datavencimento FROM orcamentoparcelas ORDER BY id"));
    // On the Hub host each row is re-dated from today in steps of 30 days, the down payment on day
    // 0.
    for (int j = 0; q.next(); ++j)
        QCOMPARE(q.value(0).toDate(), hoje.addDays(30 * j));
    QCOMPARE(dlg.lastText(),
        QStringLiteral("Parcelas refeitas com sucesso.\nValor base: 180,00\nDesconto total: "
                       "0,00\nEntrada: 20,00\nParcelas: 3 x 53,33"));
}

void TstItensOrcamento::hubEntradaAcimaDoTotalRecusada()
{
    ScriptedDialogs dlg;
    dlg.answerYes();
    const auto antes = f.snapshot();
    // 180,01 is one cent above the new total of 180. Refusing it must undo the item already
    // prepared.
    QVERIFY(!inclui(Host::Hub, 502, dlg, {"1", "0", "180,01"}));
    QCOMPARE(dlg.lastText(), QStringLiteral("O valor da entrada não pode ser maior que o total do orçamento."));
    QCOMPARE(f.snapshot(), antes);
}

// A plan without its down-payment row: nothing may be taken off the
// instalments for a down payment the plan cannot hold.
void TstItensOrcamento::semLinhaDeEntradaAsParcelasLevamOTotal()
{
    // Only the three instalment rows remain, so the down-payment question is never asked and no
    // dialog answer is scripted.
    f.conn->exec(QStringLiteral("DELETE FROM orcamentoparcelas WHERE condicao = 'ENTRADA'"));
    ScriptedDialogs dlg;
    QVERIFY(inclui(Host::Hub, 502, dlg, {"1", "0"})); // no down-payment question
    for (const auto &d : dlg.shown())
        QVERIFY2(!d.text.startsWith(QStringLiteral("Deseja ALTERAR o valor da entrada")), qPrintable(d.text));
    // 100 + 80 = 180 in 3: 60 each, adding up to the quote's total
    QCOMPARE(f.parcelas(1), (Valores {60, 60, 60}));
    QCOMPARE(f.scalar(QStringLiteral("SELECT Total FROM orc")).toDouble(), 180.0);
}

void TstItensOrcamento::hubSemParcelasSoItemETotal()
{
    // Only the ENTRADA row remains. The item and the header Total are still updated, but the row
    // itself (10, with 100 as valororiginal) and the header Parcela of 30 are left as they were.
    f.conn->exec(QStringLiteral("DELETE FROM orcamentoparcelas WHERE condicao <> 'ENTRADA'"));
    ScriptedDialogs dlg;
    QVERIFY(inclui(Host::Hub, 502, dlg, {"1", "0"})); // no down-payment question
    QCOMPARE(f.count(QStringLiteral("itensorc")), 2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Total FROM orc")).toDouble(), 180.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Parcela FROM orc")).toDouble(), 30.0);
    QCOMPARE(f.parcelas(1), Valores {10});
    QCOMPARE(f.parcelas(1, QStringLiteral("valororiginal")), Valores {100});
    QCOMPARE(dlg.lastText(),
        QStringLiteral("Produto incluído; o total do orçamento passou a 180,00.\nNão existem parcelas para refazer."));
}

void TstItensOrcamento::entradaMantemVencimentos()
{
    ScriptedDialogs dlg;
    // The No keeps the down payment of 10 after the warning that the products total is above the
    // stored quote value.
    dlg.answerNo();
    // 100 + 3 x 17,91 = 153,73 above the stored 100: told, then asked
    QVERIFY(inclui(Host::Entrada, 501, dlg, {"3", "10"}));
    // shown() holds quantity, discount, and then this warning.
    QCOMPARE(dlg.shown().at(2).text,
        QStringLiteral("O total dos produtos (153,73) ultrapassa o valor do orçamento (100,00).\n\nDiferença: "
                       "53,73.\nO orçamento será atualizado automaticamente e as parcelas serão recalculadas."));
    // 143,73 in 3: 47,91 each and the last the remainder
    QCOMPARE(f.parcelas(1), (Valores {10, 47.91, 47.91, 47.91}));
    // The discount of 5,97 from the new item is written to every plan row, the down payment
    // included.
    QCOMPARE(f.parcelas(1, QStringLiteral("desconto")), (Valores {5.97, 5.97, 5.97, 5.97}));
    QSqlQuery q = f.query(QStringLiteral("SELECT datavencimento, valor FROM orcamentoparcelas ORDER BY id"));
    const QList<QDate> vence {{2026, 12, 1}, {2026, 12, 31}, {2027, 1, 30}, {2027, 3, 1}};
    for (int j = 0; q.next(); ++j) {
        QCOMPARE(q.value(0).toDate(), vence.at(j));
        // The Entrada host keeps the stored due dates and leaves valor NULL on every row.
        QVERIFY(q.value(1).isNull());
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT Parcela FROM orc")).toDouble(), 47.91);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Total FROM orc")).toDouble(), 153.73);
}

void TstItensOrcamento::orcamentoAprovadoRecusado()
{
    // A DataPago date marks the quote as approved.
    f.conn->exec(QStringLiteral("UPDATE orc SET DataPago = '2026-12-05'"));
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    // refused before any question is asked
    QVERIFY(!inclui(Host::Hub, 502, dlg, {}));
    // The refusal must be the only dialog shown: no quantity or discount prompt comes before it.
    QCOMPARE(
        dlg.texts(), QStringList {"Este orçamento já foi aprovado: seus itens e parcelas não podem ser alterados."});
    QCOMPARE(f.snapshot(), antes);
}

void TstItensOrcamento::falhaNoRateioDesfazTudo()
{
    // Makes any update of the plan rows fail. The item insert and the header update done before
    // that point must then be rolled back together.
    f.raiseOn(QStringLiteral("recusa_rateio"), QStringLiteral("BEFORE UPDATE ON orcamentoparcelas"));
    ScriptedDialogs dlg;
    dlg.answerNo();
    const auto antes = f.snapshot();
    QVERIFY_THROWS_EXCEPTION(DbError, inclui(Host::Hub, 502, dlg, {"1", "0"}));
    // The trigger is dropped right away so it does not outlive this test.
    f.dropTrigger(QStringLiteral("recusa_rateio"));
    QCOMPARE(f.snapshot(), antes);
}

namespace {
// a second item: 1 x 80,00 with 10 % off
void segundoItem(Connection &c)
{
    // Contador is fixed at 50 so this row has a known key. Its 80 with 10 % off gives 72, and
    // Descvalor is 8.
    c.exec(QStringLiteral("INSERT INTO itensorc (Contador, Codigonota, Codigoproduto, Produto, Qt, Preco, precocheio, "
                          "total, Descvalor) VALUES (50, 1, 502, 'PASTILHA DE FREIO', 1, 72, 80, 72, 8)"));
}
int primeiroItem(AcoesFixture &f)
{
    // The seeded item gets its Contador from the database, so it is looked up by product 900. The
    // lookup runs again after each reseed.
    return f.scalar(QStringLiteral("SELECT Contador FROM itensorc WHERE Codigoproduto = 900")).toInt();
}
} // namespace

void TstItensOrcamento::hubExclusaoRefazRedataEDesconto()
{
    segundoItem(*f.conn);
    // With every stored Descvalor cleared, the 8 expected afterwards must be derived again from
    // precocheio 80 and total 72.
    f.conn->exec(QStringLiteral("UPDATE itensorc SET Descvalor = NULL"));
    ScriptedDialogs dlg;
    dlg.answerYes();
    QVERIFY(ExclusaoItemOrcamento(*f.conn, ExclusaoItemOrcamento::Host::Hub).exclui(1, primeiroItem(f)));
    // The Yes answers this confirmation. It is the first dialog shown.
    QCOMPARE(dlg.shown().at(0).text, QStringLiteral("Deseja realmente excluir o item:\nREVISAO?"));
    QCOMPARE(f.count(QStringLiteral("itensorc")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Descvalor FROM itensorc")).toDouble(), 8.0);
    // 72 - 10 = 62 in 3: 20.67 (ties to even of 20.666...), the last 20.66
    QCOMPARE(f.parcelas(1), (Valores {10, 20.67, 20.67, 20.66}));
    QCOMPARE(f.parcelas(1, QStringLiteral("valor")), (Valores {10, 20.67, 20.67, 20.66}));
    QCOMPARE(f.parcelas(1, QStringLiteral("valororiginal")), (Valores {72, 72, 72, 72}));
    // The 8 of total discount is written to every row, the down payment included.
    QCOMPARE(f.parcelas(1, QStringLiteral("desconto")), (Valores {8, 8, 8, 8}));
    const QDate hoje = QDate::currentDate();
    QSqlQuery q = f.query(QStringLiteral("SELECT datavencimento FROM orcamentoparcelas ORDER BY id"));
    for (int j = 0; q.next(); ++j)
        QCOMPARE(q.value(0).toDate(), hoje.addDays(30 * j));
    // Total and valor both drop to the 72 that remains, and Parcela takes the first instalment.
    QSqlQuery orc = f.query(QStringLiteral("SELECT Total, valor, Parcela FROM orc"));
    QVERIFY(orc.next());
    QCOMPARE(orc.value(0).toDouble(), 72.0);
    QCOMPARE(orc.value(1).toDouble(), 72.0);
    QCOMPARE(orc.value(2).toDouble(), 20.67);
    QCOMPARE(dlg.lastText(),
        QStringLiteral("Item excluído com sucesso.\nTotal líquido: 72,00\nDesconto total: 8,00\n"
                       "Entrada mantida: 10,00\nQuantidade de parcelas mantida: 3\n"
                       "Novo valor por parcela: 20,67"));
}

void TstItensOrcamento::entradaExclusaoMantemVencimentos()
{
    segundoItem(*f.conn);
    ScriptedDialogs dlg;
    dlg.answerYes();
    QVERIFY(ExclusaoItemOrcamento(*f.conn, ExclusaoItemOrcamento::Host::Entrada).exclui(1, primeiroItem(f)));
    // The Entrada host splits the amounts the same way as Hub, but keeps the stored due dates.
    QCOMPARE(f.parcelas(1), (Valores {10, 20.67, 20.67, 20.66}));
    QCOMPARE(f.parcelas(1, QStringLiteral("valororiginal")), (Valores {72, 72, 72, 72}));
    QSqlQuery q = f.query(QStringLiteral("SELECT datavencimento, entrada FROM orcamentoparcelas ORDER BY id"));
    const QList<QDate> vence {{2026, 12, 1}, {2026, 12, 31}, {2027, 1, 30}, {2027, 3, 1}};
    for (int j = 0; q.next(); ++j) {
        QCOMPARE(q.value(0).toDate(), vence.at(j));
        // Only the down-payment row keeps a non-NULL entrada. Row 0 is at j = 0.
        QCOMPARE(q.value(1).isNull(), j > 0);
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT Parcela FROM orc")).toDouble(), 20.67);
    QCOMPARE(dlg.lastText(),
        QStringLiteral("Produto selecionado excluído com sucesso.\n"
                       "Orçamento e parcelas recalculados automaticamente."));
}

void TstItensOrcamento::exclusaoLimitaAEntrada()
{
    segundoItem(*f.conn);
    // Sets a down payment of 90, which is above the 72 left once item 900 is removed.
    f.conn->exec(QStringLiteral("UPDATE orcamentoparcelas SET entrada = 90, parcelas = 90 WHERE id = 1"));
    for (auto host : {ExclusaoItemOrcamento::Host::Hub, ExclusaoItemOrcamento::Host::Entrada}) {
        ScriptedDialogs dlg;
        dlg.answerYes();
        QVERIFY(ExclusaoItemOrcamento(*f.conn, host).exclui(1, primeiroItem(f)));
        // 72 left: the down payment 72, no instalment below zero
        QCOMPARE(f.parcelas(1), (Valores {72, 0, 0, 0}));
        // The down payment is cut to the remaining 72, and the instalments get 0 instead of a
        // negative value.
        QCOMPARE(f.parcelas(1, QStringLiteral("entrada")).first(), 72.0);
        // Reseeds and then repeats the setup, so the second host starts from the same state as the
        // first.
        init();
        segundoItem(*f.conn);
        f.conn->exec(QStringLiteral("UPDATE orcamentoparcelas SET entrada = 90, parcelas = 90 WHERE id = 1"));
    }
}

void TstItensOrcamento::exclusaoRecusada_data()
{
    QTest::addColumn<bool>("doisItens");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QString>("mensagem");
    // Each row gives whether a second item exists, SQL to apply first, the answer to the
    // confirmation, and the expected start of the last message. The last item is refused even when
    // the answer is Yes.
    QTest::newRow("the last item") << false << QString() << true
                                   << "O orçamento deve possuir pelo menos um produto. Não é permitido excluir o "
                                      "último item.";
    // When the answer is No, the last text is the confirmation question itself, so only its
    // opening is matched.
    QTest::newRow("No to the question") << true << QString() << false << "Deseja realmente excluir";
    QTest::newRow("approved quote") << true << "UPDATE orc SET DataPago = '2026-12-05'" << true
                                    << "Este orçamento já foi aprovado: seus itens e parcelas não podem ser alterados.";
    // A date in datacencelado marks the quote as cancelled. The column name is used exactly as the
    // schema spells it.
    QTest::newRow("cancelled quote") << true << "UPDATE orc SET datacencelado = '2026-12-05'" << true
                                     << "Este orçamento foi cancelado: seus itens e parcelas não podem ser alterados.";
}

void TstItensOrcamento::exclusaoRecusada()
{
    QFETCH(bool, doisItens);
    QFETCH(QString, sql);
    QFETCH(bool, resposta);
    QFETCH(QString, mensagem);
    if (doisItens)
        segundoItem(*f.conn);
    if (!sql.isEmpty())
        f.conn->exec(sql);
    for (auto host : {ExclusaoItemOrcamento::Host::Hub, ExclusaoItemOrcamento::Host::Entrada}) {
        ScriptedDialogs dlg;
        if (resposta)
            dlg.answerYes();
        else
            dlg.answerNo();
        const auto antes = f.snapshot();
        // The quote is not reseeded between hosts. This is safe only because each refusal must
        // leave the snapshot unchanged.
        QVERIFY(!ExclusaoItemOrcamento(*f.conn, host).exclui(1, primeiroItem(f)));
        // The match uses startsWith, because the confirmation text continues with the item name.
        QVERIFY2(dlg.lastText().startsWith(mensagem), qPrintable(dlg.lastText()));
        QCOMPARE(f.snapshot(), antes);
    }
}

QTEST_GUILESS_MAIN(TstItensOrcamento)
#include "tst_itens_orcamento.moc"
