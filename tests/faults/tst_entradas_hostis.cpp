#include "../presales/prevendafixture.h"
#include "../quotes/acoesfixture.h"
#include "customers/cadastrocliente.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlutil.h"
#include "platform/text/typeddate.h"
#include "platform/text/typednumber.h"
#include "platform/widgets/upperlineedit.h"
#include "presales/tfrml_notasreimpressao.h"
#include "quotes/confirmacaoorcamento.h"
#include "quotes/inclusaoitemorcamento.h"

#include <QSqlQuery>
#include <QTest>
#include <cmath>

using namespace ravero;

namespace {

// Texts a user may type, paste or bring from another program: quotes and
// backslashes, LIKE's wildcards, a NUL, emoji, Latin-1 and Windows-1252
// letters, a very long text, numbers in foreign or broken forms and dates
// that do not exist or lie far ahead.
QList<std::pair<const char *, QString>> corpus()
{
    QList<std::pair<const char *, QString>> c {
        {"apostrophe", QStringLiteral("PAT O'BRIEN")},
        {"double quotes", QStringLiteral("O \"REI\" DAS PECAS")},
        {"sql in text", QStringLiteral("'; DROP TABLE cliente; --")},
        {"backslashes", QStringLiteral("C:\\DADOS\\ \\' \\\\")},
        {"percent", QStringLiteral("100%")},
        {"underscore", QStringLiteral("_")},
        {"wildcards", QStringLiteral("%_%")},
        {"nul inside", QString::fromUtf8("AB\0CD", 5)},
        {"emoji", QString::fromUtf8("CARRO 🚗 OK 😀")},
        {"emoji at the width", QString(49, u'A') + QString::fromUtf8("😀B")},
        {"latin-1 only", QString::fromLatin1("\xff\xd8\xb1\xb5\xbf\xc6")},
        {"accents", QStringLiteral("SÃO JOÃO AÇAÍ")},
        {"windows-1252", QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ")},
        {"10000 characters", QString(10000, u'X')},
        {"thousands and comma", QStringLiteral("1.234,5")},
        {"two commas", QStringLiteral("1,2,3")},
        {"minus zero", QStringLiteral("-0")},
        {"1e308", QStringLiteral("1e308")},
        {"NaN", QStringLiteral("NaN")},
        {"31 February", QStringLiteral("31/02/2026")},
        {"far future", QStringLiteral("31/12/9999")},
        {"blank", QStringLiteral("   ")},
        {"empty", QString()},
    };
    return c;
}

// Every table's row count and checksum, to tell what an action changed.
QMap<QString, QString> checksums(Connection &c)
{
    QMap<QString, QString> out;
    QSqlQuery t = c.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND TABLE_TYPE = 'BASE TABLE'"));
    QStringList tables;
    while (t.next())
        tables << t.value(0).toString();
    for (const QString &table : std::as_const(tables)) {
        QSqlQuery q = c.exec(QStringLiteral("CHECKSUM TABLE ") + quoteIdentifier(table) + QStringLiteral(" EXTENDED"));
        q.next();
        out.insert(table, q.value(1).toString());
    }
    return out;
}

// Tables whose checksum differs.
QStringList changed(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            out << it.key();
    return out;
}

int g_inputs = 0;

} // namespace

class TstEntradasHostis : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void buscasDoCadastroDeClientes_data();
    void buscasDoCadastroDeClientes();
    void camposDoCliente_data();
    void camposDoCliente();
    void buscaDePreVenda_data();
    void buscaDePreVenda();
    void digitadosNoItemDoOrcamento_data();
    void digitadosNoItemDoOrcamento();
    void confirmacaoDoOrcamento_data();
    void confirmacaoDoOrcamento();

private:
    void corpusAsData();
    void seedQuote();
    PrevendaFixture p;
    AcoesFixture q;
};

void TstEntradasHostis::initTestCase()
{
    p.create(QStringLiteral("t_entradas_hostis"));
    q.create(QStringLiteral("t_entradas_hostis_orc"));
}

void TstEntradasHostis::cleanupTestCase()
{
    qInfo("entradas hostis experimentadas: %d", g_inputs);
    p.dm.reset();
    q.conn.reset();
    test::dropDatabase(QStringLiteral("t_entradas_hostis"));
    test::dropDatabase(QStringLiteral("t_entradas_hostis_orc"));
}

void TstEntradasHostis::corpusAsData()
{
    QTest::addColumn<QString>("texto");
    for (const auto &[name, text] : corpus())
        QTest::newRow(name) << text;
}

void TstEntradasHostis::buscasDoCadastroDeClientes_data()
{
    corpusAsData();
}

// Each of the four searches with each text: a list (maybe empty), never an
// SQL error, nothing written.
void TstEntradasHostis::buscasDoCadastroDeClientes()
{
    QFETCH(QString, texto);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    const auto antes = checksums(c);
    for (auto busca : {CadastroCliente::Busca::Nome, CadastroCliente::Busca::Cpf, CadastroCliente::Busca::Codigo,
             CadastroCliente::Busca::Telefone}) {
        ++g_inputs;
        WindowedListModel lista(&c, QStringLiteral("MyDsQry1"));
        QString falha;
        QObject::connect(&lista, &WindowedListModel::readFailed, [&falha](const QString &m) { falha = m; });
        try {
            lista.setQuery(CadastroCliente::consulta(busca, texto));
            lista.open();
            for (int r = 0; r < lista.rowCount(); ++r)
                lista.value(r, QStringLiteral("Nome")); // every page read
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(lista.rowCount() <= 1);
    }
    QCOMPARE(checksums(c), antes);
}

void TstEntradasHostis::camposDoCliente_data()
{
    corpusAsData();
}

// A new customer with the text in every free-text field: stored cut to each
// column's width, exactly, with its code; only the customer's table changes.
void TstEntradasHostis::camposDoCliente()
{
    QFETCH(QString, texto);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    const auto antes = checksums(c);
    const QStringList campos {QStringLiteral("Nome"), QStringLiteral("Endereco"), QStringLiteral("Complemento"),
        QStringLiteral("Bairro"), QStringLiteral("Tel1"), QStringLiteral("Cep"), QStringLiteral("Numero")};
    Dataset ds(&c, QStringLiteral("QRY1"));
    ds.setSql(CadastroCliente::sqlInicial());
    ds.open();
    ds.append();
    for (const QString &campo : campos) {
        ++g_inputs;
        ds.setValue(campo, texto);
    }
    try {
        CadastroCliente::salvar(ds);
    } catch (const DbError &e) {
        QFAIL(qPrintable(QStringLiteral("erro de SQL: ") + e.message()));
    }
    QCOMPARE(changed(antes, checksums(c)), QStringList {QStringLiteral("cliente")});
    QSqlQuery r = c.exec(QStringLiteral("SELECT * FROM cliente WHERE Contador <> 1"));
    QVERIFY(r.next());
    for (const QString &campo : campos) {
        const QString esperado = cutToWidth(texto, c.columnWidth(QStringLiteral("cliente"), campo));
        const QString gravado = r.value(campo).toString();
        QVERIFY2(gravado == esperado || (esperado.isEmpty() && r.value(campo).isNull()),
            qPrintable(campo + QStringLiteral(": ") + gravado.left(60)));
    }
    QVERIFY(r.value(QStringLiteral("Codigocliente")).toDouble() > 0);
    QVERIFY(!r.next());
}

void TstEntradasHostis::buscaDePreVenda_data()
{
    corpusAsData();
}

// The pre-sale number search: pre-sales or a message, nothing written.
void TstEntradasHostis::buscaDePreVenda()
{
    QFETCH(QString, texto);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    const auto antes = checksums(c);
    ScriptedDialogs dlg;
    TFrmL_NotasReImpressao f;
    ++g_inputs;
    f.edtLocalizar->setText(texto);
    try {
        f.BitBtn3Click();
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
    // only a blank search lists pre-sales: nothing else holds a digit
    if (texto.trimmed().isEmpty() || texto.contains(u'1') || texto.contains(u'2') || texto.contains(u'3'))
        QVERIFY(dlg.texts().size() <= 1);
    else
        QCOMPARE(dlg.texts().size(), 1);
    QCOMPARE(checksums(c), antes);
}

void TstEntradasHostis::seedQuote()
{
    q.seed();
    test::runScript(*q.conn, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, DataVenc, CodigoCliente, NomeCliente, CodigoFuncionario, funcionario,
                         NomeFuncionario, Total, valor, Parcela, Valorpg, Aplicacao, Especie, DescParcela,
                         CodigoParcela, Fechada, HORA, Horafim, codigofilial, filial)
            VALUES (1, '2026-12-01', '2026-12-04', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 'JOSE V.', 39.80, 39.80,
                    19.90, 39.80, 'BOLETO', 'BOLETO', 'ORCAMENTO', 1, 'F', '09:10:11', '09:10:12', 1, 'AUTO CENTER');
        INSERT INTO itensorc (Contador, Codigonota, Codigoproduto, Produto, Qt, Preco, precocheio, total)
            VALUES (1, 1, 501, 'FILTRO DE OLEO', 2, 19.90, 19.90, 39.80);
        INSERT INTO orcamentoparcelas (id, codigonota, controle, condicao, tipopagamento, codigocliente, nome,
                                       codigofuncionario, nomefuncionario, valororiginal, entrada, parcelas,
                                       dataemissao, datavencimento, hora)
            VALUES (1, 1, '1/0', 'ENTRADA', 'BOLETO', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 39.80, NULL, NULL,
                    '2026-12-01', '2026-12-01', '10:20:30'),
                   (2, 1, '1/1', '1º PARCELA', 'BOLETO', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 39.80, NULL, 19.90,
                    '2026-12-01', '2026-12-31', '10:20:30'),
                   (3, 1, '1/2', '2º PARCELA', 'BOLETO', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 39.80, NULL, 19.90,
                    '2026-12-01', '2027-01-30', '10:20:30');
    )"));
}

void TstEntradasHostis::digitadosNoItemDoOrcamento_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("pergunta"); // 0 quantity, 1 price, 2 discount, 3 down payment
    const char *perguntas[] = {"quantity", "price", "discount", "down payment"};
    for (int k = 0; k < 4; ++k)
        for (const auto &[name, text] : corpus())
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(perguntas[k]), QLatin1String(name))))
                << text << k;
}

// The text typed at one of the item's questions (the others answered
// plainly): the item is added with amounts in range that add up, or a
// message says why and nothing is written.
void TstEntradasHostis::digitadosNoItemDoOrcamento()
{
    QFETCH(QString, texto);
    QFETCH(int, pergunta);
    seedQuote();
    ++g_inputs;
    const auto antes = q.snapshot();
    ScriptedDialogs dlg;
    dlg.answerInput(pergunta == 0 ? texto : QStringLiteral("1"));
    dlg.answerInput(pergunta == 1 ? texto : QStringLiteral("10,00")); // product 503 has no price
    dlg.answerInput(pergunta == 2 ? texto : QStringLiteral("0"));
    dlg.answerYes(); // change the down payment
    dlg.answerInput(pergunta == 3 ? texto : QStringLiteral("5"));
    const ContextoItem ctx {15, QStringLiteral("MARIA DA SILVA"), 3, QStringLiteral("JOSE VENDEDOR"),
        QDate(2026, 12, 1), QDate(2026, 12, 4), QTime(9, 10, 11)};
    bool incluiu = false;
    try {
        incluiu = InclusaoItemOrcamento(*q.conn, InclusaoItemOrcamento::Host::Hub).inclui(1, 503, ctx);
    } catch (const DbError &e) {
        QFAIL(qPrintable(QStringLiteral("erro de SQL: ") + e.message()));
    }
    if (!incluiu) {
        QVERIFY2(!dlg.texts().isEmpty() && !dlg.lastText().trimmed().isEmpty(), "refused without a message");
        QCOMPARE(q.snapshot(), antes);
        return;
    }
    // what was stored is what the typed-number rule reads; a blank discount
    // is none, and a down payment that does not convert keeps the current
    // one (none here)
    const std::optional<double> lido = TypedNumber::parse(texto);
    const QVariant entrada = q.scalar(QStringLiteral("SELECT entrada FROM orcamentoparcelas WHERE id = 1"));
    if (pergunta == 3)
        QCOMPARE(entrada.toDouble(), lido.value_or(0));
    else
        QVERIFY2(lido || (pergunta == 2 && texto.trimmed().isEmpty()), "a text the rule refuses was taken");
    const double total = q.scalar(QStringLiteral("SELECT Total FROM orc WHERE CodigoNota = 1")).toDouble();
    const double itens = q.scalar(QStringLiteral("SELECT SUM(total) FROM itensorc WHERE Codigonota = 1")).toDouble();
    const double plano = q.scalar(QStringLiteral("SELECT SUM(parcelas) FROM orcamentoparcelas")).toDouble();
    QVERIFY(std::isfinite(total) && std::fabs(total) <= TypedNumber::kLimit);
    QCOMPARE(qRound64(itens * 100), qRound64(total * 100));
    QCOMPARE(qRound64(plano * 100), qRound64(total * 100));
}

void TstEntradasHostis::confirmacaoDoOrcamento_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("cancela");
    for (bool cancela : {false, true})
        for (const auto &[name, text] : corpus())
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(cancela ? "cancel" : "approve", name)))
                << text << cancela;
}

// The closing panel: the text typed as the date (and, to cancel, as the
// reason too). A date that is not a day is refused with a message; a reason
// is stored cut to its width.
void TstEntradasHostis::confirmacaoDoOrcamento()
{
    QFETCH(QString, texto);
    QFETCH(bool, cancela);
    seedQuote();
    ++g_inputs;
    const auto antes = q.snapshot();
    const QDate data = TypedDate::parse(texto);
    DadosConfirmacao d;
    if (cancela) {
        d.cancelamento = data.isValid() ? data : QDate(2026, 12, 11);
        d.motivo = texto;
    } else {
        d.aprovacao = data;
    }
    ScriptedDialogs dlg;
    bool feito = false;
    try {
        feito = ConfirmacaoOrcamento(*q.conn, QStringLiteral("CAIXA")).confirma(1, d);
    } catch (const DbError &e) {
        QFAIL(qPrintable(QStringLiteral("erro de SQL: ") + e.message()));
    }
    QVERIFY(!dlg.texts().isEmpty());
    if (!feito) {
        QCOMPARE(q.snapshot(), antes);
        return;
    }
    if (cancela) {
        const int largura = q.conn->columnWidth(QStringLiteral("orc"), QStringLiteral("motivocancelamento"));
        QCOMPARE(q.scalar(QStringLiteral("SELECT motivocancelamento FROM orc")).toString(), cutToWidth(texto, largura));
    } else {
        QVERIFY(data.isValid());
        QCOMPARE(q.scalar(QStringLiteral("SELECT DataPago FROM orc")).toDate(), data);
    }
}

QTEST_MAIN(TstEntradasHostis)
#include "tst_entradas_hostis.moc"
