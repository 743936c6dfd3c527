#include "../presales/prevendafixture.h"
#include "../quotes/acoesfixture.h"
#include "customers/cadastrocliente.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/text/typeddate.h"
#include "platform/text/typednumber.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "presales/tfrml_notasreimpressao.h"
#include "quotes/caixacliente.h"
#include "quotes/confirmacaoorcamento.h"
#include "quotes/inclusaoitemorcamento.h"
#include "quotes/tfrminclusaoorcamento.h"
#include "quotes/tfrml_notasreimpressaoorcamento.h"
#include "quotes/toprelatorioorcamentoperiodo.h"
#include "service_orders/tfrmcadastroos.h"
#include "service_orders/tfrmcontroleaberturaos.h"
#include "service_orders/tfrmfechamentoos.h"
#include "service_orders/tfrml_notasreimpressaoos.h"
#include "service_orders/tfrmvalpagar.h"
#include "service_orders/tfrmveiculo.h"
#include "support/quandomodal.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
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

// The corpus once per variant of a case: rows "<variant>: <text's name>"
// with the text and the variant's value in the column named `coluna`.
template <typename T> void corpusPorVariante(const char *coluna, const QList<std::pair<const char *, T>> &variantes)
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<T>(coluna);
    for (const auto &[variante, valor] : variantes)
        for (const auto &[name, text] : corpus())
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(variante), QLatin1String(name))))
                << text << valor;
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

// A server error that reached the user: the server's own English text (a
// refusal of the system is in Portuguese).
bool pareceErroDeSql(const QString &texto)
{
    static const QRegularExpression servidor(QStringLiteral(
        R"(\b(SQL|syntax|Incorrect|Unknown column|Data too long|Out of range|Truncated|Duplicate entry|doesn't exist|Illegal mix|Invalid|error)\b)"));
    return servidor.match(texto).hasMatch();
}

QString errosDeSql(const ScriptedDialogs &dlg)
{
    QStringList out;
    for (const auto &s : dlg.shown())
        if (pareceErroDeSql(s.text))
            out << s.text.left(200);
    return out.join(QLatin1Char('|'));
}

// Types into an edit as the user does: replaces what was there, through the
// edit's own checks (validator, width); the edit reports it as edited.
void digita(QLineEdit *e, const QString &texto)
{
    e->selectAll();
    e->insert(texto);
}

// A vehicle, its open order (opening 5) waiting for payment with one item,
// and a quote, for the service-order and quote screens.
void semeiaOrdens(Connection &c)
{
    test::runScript(c, QStringLiteral(R"(
        INSERT INTO funcionario (codigofuncionario, nomefuncionario) VALUES (3, 'JOSE VENDEDOR');
        INSERT INTO veiculo (CONTROLE, PLACA, MARCAMODEL, Veiculo, nomecliente, numeroosatual, fechadoos)
            VALUES (1, 'ABC1D23', 'VW GOL', 'VW GOL', 'MARIA DA SILVA', 5, 'N');
        INSERT INTO conteos (id, placa, dataabertura, horaabertura, modeloveiculo, nomecliente, obs)
            VALUES (5, 'ABC1D23', '2026-12-01', '08:00:00', 'VW GOL', 'MARIA DA SILVA', 'NADA');
        INSERT INTO os (id, codigonota, numeroos, placa, CodigoCliente, Nome, Data, valor, total, Fechada)
            VALUES (1, 601, '5', 'ABC1D23', 15, 'MARIA DA SILVA', '2026-12-01', 100, 100, 'F');
        INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, total, Data)
            VALUES (601, '5', 'ABC1D23', 0, 'MAO DE OBRA', 1, 100, 100, '2026-12-01');
        INSERT INTO orc (CodigoNota, Data, DataVenc, CodigoCliente, NomeCliente, Total, valor, Parcela, Fechada)
            VALUES (7, '2026-12-01', '2026-12-04', 15, 'MARIA DA SILVA', 20, 20, 10, 'F')
    )"));
}

QWidget *controle()
{
    auto *f = new TFrmControleAberturaOS;
    f->setTimerHabilitado(false);
    return f;
}

// A search of a screen: opens it and runs the search of a text.
struct Busca {
    const char *nome;
    std::function<QWidget *()> abre;
    std::function<void(QWidget *, const QString &)> busca;
};

template <typename T> T *como(QWidget *w)
{
    return static_cast<T *>(w);
}

template <typename T> std::function<void(QWidget *, const QString &)> porBotao(QPushButton *T::*botao)
{
    return [botao](QWidget *w, const QString &texto) {
        T *f = como<T>(w);
        f->edtLocalizar->setText(texto);
        (f->*botao)->click();
    };
}

const QList<Busca> &buscasDeTela()
{
    static const QList<Busca> lista {
        {"veículos por placa", [] { return new TfrmVeiculo; }, porBotao(&TfrmVeiculo::btnPlaca)},
        {"veículos por modelo", [] { return new TfrmVeiculo; }, porBotao(&TfrmVeiculo::btnModelo)},
        {"controle por número", [] { return controle(); }, porBotao(&TFrmControleAberturaOS::btnControle)},
        {"controle por placa", [] { return controle(); }, porBotao(&TFrmControleAberturaOS::btnPlaca)},
        {"controle por modelo", [] { return controle(); }, porBotao(&TFrmControleAberturaOS::btnModelo)},
        {"controle por cliente", [] { return controle(); }, porBotao(&TFrmControleAberturaOS::btnCliente)},
        {"entrada por nome", [] { return new TFrmCadastroOs; }, porBotao(&TFrmCadastroOs::btnNome)},
        {"entrada por placa", [] { return new TFrmCadastroOs; }, porBotao(&TFrmCadastroOs::btnPlaca)},
        {"central de OS por número", [] { return new TFrmL_NotasReImpressaoOS; },
            porBotao(&TFrmL_NotasReImpressaoOS::btnControle)},
        {"central de OS por placa", [] { return new TFrmL_NotasReImpressaoOS; },
            porBotao(&TFrmL_NotasReImpressaoOS::btnPlaca)},
        {"orçamentos por número", [] { return new TFrmL_NotasReImpressaoOrcamento; },
            porBotao(&TFrmL_NotasReImpressaoOrcamento::BitBtn3)},
        {"orçamentos por nome", [] { return new TFrmL_NotasReImpressaoOrcamento; },
            porBotao(&TFrmL_NotasReImpressaoOrcamento::BitBtn4)},
        {"fechamento por placa", [] { return new TFrmFechamentoOS; },
            [](QWidget *w, const QString &texto) {
                como<TFrmFechamentoOS>(w)->edtPlaca->setText(texto);
                como<TFrmFechamentoOS>(w)->btnPlaca->click();
            }},
        {"fechamento por nome", [] { return new TFrmFechamentoOS; },
            [](QWidget *w, const QString &texto) {
                // a name typed and the box entered again searches by name
                auto *f = como<TFrmFechamentoOS>(w);
                f->edtPlaca->setText(texto);
                f->btnPlaca->setFocus();
                f->edtPlaca->setFocus();
                QCoreApplication::processEvents();
            }},
        {"cliente do orçamento novo", [] { return new TFrmInclusaoOrcamento; },
            [](QWidget *w, const QString &texto) {
                CaixaCliente *c = como<TFrmInclusaoOrcamento>(w)->DBLookupComboBox1;
                c->setText(texto);
                emit c->textEdited(c->text());
            }},
    };
    return lista;
}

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
    void buscasDasTelas_data() { corpusAsData(); }
    void buscasDasTelas();
    void camposDoVeiculo_data() { corpusAsData(); }
    void camposDoVeiculo();
    void notasDaAbertura_data() { corpusAsData(); }
    void notasDaAbertura();
    void valoresDoFechamento_data();
    void valoresDoFechamento();
    void camposDoOrcamentoNovo_data();
    void camposDoOrcamentoNovo();
    void datasDoRelatorioPorPeriodo_data();
    void datasDoRelatorioPorPeriodo();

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
    // 0 quantity, 1 price, 2 discount, 3 down payment
    corpusPorVariante<int>("pergunta", {{"quantity", 0}, {"price", 1}, {"discount", 2}, {"down payment", 3}});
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
    corpusPorVariante<bool>("cancela", {{"approve", false}, {"cancel", true}});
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

// Every search of the vehicle registry, the opening control and entry, the
// service-order hub and closing, the quote hub and the new quote's customer
// box with the text: a list or a clear message, never a server error or an
// exception, nothing written.
void TstEntradasHostis::buscasDasTelas()
{
    QFETCH(QString, texto);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    semeiaOrdens(c);
    const auto antes = checksums(c);
    for (const Busca &b : buscasDeTela()) {
        ++g_inputs;
        ScriptedDialogs dlg;
        std::unique_ptr<QWidget> tela(b.abre());
        tela->show();
        try {
            b.busca(tela.get(), texto);
            QCoreApplication::processEvents();
        } catch (const std::exception &e) {
            QFAIL(qPrintable(QLatin1String(b.nome) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what())));
        }
        QVERIFY2(errosDeSql(dlg).isEmpty(), qPrintable(QLatin1String(b.nome) + QStringLiteral(": ") + errosDeSql(dlg)));
        QVERIFY2(
            dlg.shown().size() <= 1, qPrintable(QLatin1String(b.nome) + QStringLiteral(": ") + dlg.texts().join('|')));
    }
    QCOMPARE(changed(antes, checksums(c)), QStringList());
}

// A new vehicle with the text typed in every free-text field of the
// registry, plate included: refused with a message and nothing written, or
// stored exactly as each edit took it, cut to its column's width, and only
// the vehicles change.
void TstEntradasHostis::camposDoVeiculo()
{
    QFETCH(QString, texto);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    semeiaOrdens(c);
    const auto antes = checksums(c);
    ScriptedDialogs dlg;
    TfrmVeiculo f;
    f.show();
    f.Incluir();
    const QStringList colunas = c.tableColumns(QStringLiteral("veiculo"));
    QMap<QString, QString> digitado; // column -> what its edit holds
    for (QLineEdit *e : f.tsDados->findChildren<QLineEdit *>()) {
        const QString campo = e->objectName().mid(3);
        if (!e->objectName().startsWith(QLatin1String("edt")) || !colunas.contains(campo, Qt::CaseInsensitive)
            || qobject_cast<DateEdit *>(e) || qobject_cast<MoneyEdit *>(e) || qobject_cast<CountEdit *>(e)
            || e->isReadOnly() || !e->isEnabled())
            continue;
        ++g_inputs;
        digita(e, texto);
        digitado.insert(campo, e->text());
    }
    QVERIFY(digitado.size() >= 20);
    try {
        f.Salvar();
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QVERIFY2(errosDeSql(dlg).isEmpty(), qPrintable(errosDeSql(dlg)));
    QSqlQuery r = c.exec(QStringLiteral("SELECT * FROM veiculo WHERE CONTROLE <> 1"));
    if (!r.next()) {
        QVERIFY2(!dlg.texts().isEmpty(), "refused without a message");
        QCOMPARE(changed(antes, checksums(c)), QStringList());
        return;
    }
    QCOMPARE(changed(antes, checksums(c)), QStringList {QStringLiteral("veiculo")});
    for (auto it = digitado.cbegin(); it != digitado.cend(); ++it) {
        QString esperado = cutToWidth(it.value(), c.columnWidth(QStringLiteral("veiculo"), it.key()));
        if (it.key().compare(QLatin1String("PLACA"), Qt::CaseInsensitive) == 0)
            esperado = esperado.trimmed(); // the plate is a key: saved without blanks at its ends
        const QVariant gravado = r.value(it.key());
        QVERIFY2(gravado.toString() == esperado || (esperado.isEmpty() && gravado.isNull()),
            qPrintable(it.key() + QStringLiteral(": ") + gravado.toString().left(60) + QStringLiteral(" <> ")
                + esperado.left(60)));
    }
    QVERIFY(!r.next());
}

// The notes of an opening typed in the control and the row left by a new
// search: stored as typed, only the openings change.
void TstEntradasHostis::notasDaAbertura()
{
    QFETCH(QString, texto);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    semeiaOrdens(c);
    const auto antes = checksums(c);
    ScriptedDialogs dlg;
    TFrmControleAberturaOS f;
    f.setTimerHabilitado(false);
    f.show();
    f.edtLocalizar->setText(QStringLiteral("ABC"));
    f.btnPlaca->click();
    ++g_inputs;
    f.DBMemo1->setPlainText(texto);
    const QString digitado = f.DBMemo1->toPlainText();
    try {
        f.btnPlaca->click(); // the edited row is saved before the search
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QVERIFY2(errosDeSql(dlg).isEmpty(), qPrintable(errosDeSql(dlg)));
    const QVariant obs = c.scalar(QStringLiteral("SELECT obs FROM conteos WHERE id = 5"));
    if (obs.toString() == QLatin1String("NADA") && digitado != QLatin1String("NADA")) {
        QVERIFY2(!dlg.texts().isEmpty(), "not saved and no message");
        QCOMPARE(changed(antes, checksums(c)), QStringList());
        return;
    }
    QVERIFY2(obs.toString() == digitado || (digitado.isEmpty() && obs.isNull()), qPrintable(obs.toString().left(60)));
    QCOMPARE(changed(antes, checksums(c)), QStringList {QStringLiteral("conteos")});
}

void TstEntradasHostis::valoresDoFechamento_data()
{
    corpusPorVariante<bool>("desconto", {{"discount", true}, {"amount", false}}); // else the amount to charge
}

// The closing form with the order marked and the text typed as the discount
// or as the amount to charge ("Valor para Baixar"), then OK: the order is
// charged with amounts that add up (its cash entry is what it was paid), or
// a message says why and nothing is charged.
void TstEntradasHostis::valoresDoFechamento()
{
    QFETCH(QString, texto);
    QFETCH(bool, desconto);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    semeiaOrdens(c);
    ScriptedDialogs dlg;
    TFrmFechamentoOS f;
    f.show();
    f.edtPlaca->setText(QStringLiteral("ABC1D23"));
    f.btnPlaca->click();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    QCOMPARE(c.scalar(QStringLiteral("SELECT Valorpg FROM os WHERE id = 1")).toDouble(), 100.0);
    const auto antes = checksums(c);
    ++g_inputs;
    // the amount the form may charge: the discount as the edit reads it, or
    // the amount the box took (the mark stays when the box refused the text)
    std::optional<double> lido;
    bool caixaAbriu = false;
    try {
        if (desconto) {
            digita(f.edtDesconto, texto);
            lido = f.edtDesconto->checkedValue();
        } else {
            test::quandoModal([&](QWidget *w) {
                if (auto *d = qobject_cast<Tfrmvalpagar *>(w)) {
                    caixaAbriu = true;
                    digita(d->edtValor, texto);
                    lido = d->edtValor->checkedValue();
                    d->btnOK->click();
                }
            });
            for (QAction *a : f.PopupMenu1->actions())
                if (a->text() == QStringLiteral("Valor para Baixar"))
                    a->trigger();
            QVERIFY(caixaAbriu);
        }
        f.btnRecalcular->click();
        // the receipts' preview, if it comes, is closed as it opens
        QPointer<QTimer> recibos = test::quandoModal([](QWidget *) {});
        if (f.btnOK->isEnabled())
            f.btnOK->click();
        QCoreApplication::processEvents();
        delete recibos.data();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QVERIFY2(errosDeSql(dlg).isEmpty(), qPrintable(errosDeSql(dlg)));
    const qint64 valor = desconto || !lido ? 10000 : qRound64(*lido * 100);
    const qint64 desc = desconto && lido ? qRound64(*lido * 100) : 0;
    const bool cobravel = (!desconto || lido) && valor > 0 && desc >= 0 && valor - desc > 0;
    QSqlQuery os = c.exec(QStringLiteral("SELECT DataPago, Valorpg, Desconto FROM os WHERE id = 1"));
    QVERIFY(os.next());
    if (os.value(0).isNull()) {
        // not charged: a message says why; nothing but the order's own
        // mark may have moved
        QVERIFY2(!cobravel, qPrintable(dlg.texts().join('|')));
        QVERIFY2(!dlg.texts().isEmpty(), "not charged and no message");
        QStringList mudou = changed(antes, checksums(c));
        mudou.removeAll(QStringLiteral("os"));
        QCOMPARE(mudou, QStringList());
        return;
    }
    QVERIFY2(cobravel, "charged what could not be");
    QCOMPARE(qRound64(os.value(1).toDouble() * 100), valor - desc);
    QCOMPARE(qRound64(os.value(2).toDouble() * 100), desc);
    QCOMPARE(qRound64(c.scalar(QStringLiteral("SELECT SUM(Credito) FROM caixa")).toDouble() * 100), valor - desc);
}

void TstEntradasHostis::camposDoOrcamentoNovo_data()
{
    corpusPorVariante<int>("campo", {{"total", 0}, {"down payment", 1}, {"notes", 2}});
}

// A new quote with the text typed as its total, its down payment or its
// notes: generated with a plan that adds up to the total (the notes cut to
// their width), or refused with a message and nothing written.
void TstEntradasHostis::camposDoOrcamentoNovo()
{
    QFETCH(QString, texto);
    QFETCH(int, campo);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    semeiaOrdens(c);
    const auto antes = checksums(c);
    ScriptedDialogs dlg;
    TFrmInclusaoOrcamento f;
    f.show();
    ++g_inputs;
    f.DBLookupComboBox1->escolhe(15, QStringLiteral("MARIA DA SILVA"));
    digita(f.CurrencyEdit1, campo == 0 ? texto : QStringLiteral("1000,00"));
    f.CurrencyEdit2->setValue(3);
    f.ComboBox2->setCurrentText(campo == 1 ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    if (campo == 1)
        digita(f.CurrencyEdit3, texto);
    f.Memo1->setPlainText(campo == 2 ? texto : QStringLiteral("OBS"));
    try {
        f.SpeedButton1->click();
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QVERIFY2(errosDeSql(dlg).isEmpty(), qPrintable(errosDeSql(dlg)));
    const QVariant nota = c.scalar(QStringLiteral("SELECT MAX(CodigoNota) FROM orc WHERE CodigoNota <> 7"));
    if (nota.isNull()) {
        QVERIFY2(!dlg.texts().isEmpty(), "refused without a message");
        QCOMPARE(changed(antes, checksums(c)), QStringList());
        return;
    }
    QStringList mudou = changed(antes, checksums(c));
    mudou.removeAll(QStringLiteral("orc"));
    mudou.removeAll(QStringLiteral("orcamentoparcelas"));
    QCOMPARE(mudou, QStringList());
    const Params n {{QStringLiteral("n"), nota}};
    const double total = c.scalar(QStringLiteral("SELECT Total FROM orc WHERE CodigoNota = :n"), n).toDouble();
    const double plano = c.scalar(QStringLiteral("SELECT SUM(COALESCE(parcelas, 0)) + SUM(COALESCE(entrada, 0)) "
                                                 "FROM orcamentoparcelas WHERE codigonota = :n"),
                              n)
                             .toDouble();
    QVERIFY(std::isfinite(total) && total > 0 && total <= TypedNumber::kLimit);
    QCOMPARE(qRound64(plano * 100), qRound64(total * 100));
    if (campo == 0)
        QCOMPARE(qRound64(total * 100), qRound64(TypedNumber::parse(texto).value_or(-1) * 100));
    if (campo == 2) {
        const int largura = c.columnWidth(QStringLiteral("orcamentoparcelas"), QStringLiteral("obs"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT MIN(obs) FROM orcamentoparcelas WHERE codigonota = :n"), n).toString(),
            cutToWidth(f.Memo1->toPlainText(), largura));
    }
}

void TstEntradasHostis::datasDoRelatorioPorPeriodo_data()
{
    corpusPorVariante<bool>("inicial", {{"from", true}, {"to", false}}); // else the final date
}

// The period report with the text typed as one of its dates: the report or
// a clear message (a date that is not a day is named as such), never a
// server error, nothing written.
void TstEntradasHostis::datasDoRelatorioPorPeriodo()
{
    QFETCH(QString, texto);
    QFETCH(bool, inicial);
    p.seed();
    Connection &c = *p.dm->MyConnection1;
    semeiaOrdens(c);
    const auto antes = checksums(c);
    ScriptedDialogs dlg;
    TOpRelatorioOrcamentoPeriodo f;
    f.show();
    ++g_inputs;
    digita(f.DTI, inicial ? texto : QStringLiteral("01/12/2026"));
    digita(f.DTF, inicial ? QStringLiteral("31/12/2026") : texto);
    bool relatorio = false;
    QPointer<QTimer> vigia = test::quandoModal([&](QWidget *) { relatorio = true; });
    try {
        f.itens.first()->click();
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    delete vigia.data();
    QVERIFY2(errosDeSql(dlg).isEmpty(), qPrintable(errosDeSql(dlg)));
    QVERIFY2(relatorio || dlg.shown().size() == 1, qPrintable(dlg.texts().join('|')));
    DateEdit *digitada = inicial ? f.DTI : f.DTF;
    if (digitada->isInvalid())
        QCOMPARE(dlg.lastText(), DateEdit::invalidMessage(digitada->text()));
    QCOMPARE(changed(antes, checksums(c)), QStringList());
}

QTEST_MAIN(TstEntradasHostis)
#include "tst_entradas_hostis.moc"
