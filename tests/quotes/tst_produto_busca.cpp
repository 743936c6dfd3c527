/*
 * Drives the product search dialogs, TFrmL_Produto and its subclass TFrmL_Produto01, against a
 * throwaway database. It covers how the typed text filters the grid, focus and arrow keys, title
 * colours, and what the OK button writes. HostDeTeste stands in for the quote screen: it hands out
 * quote 1 and counts the callbacks that follow an inclusion, reading the item count at that
 * moment. Input and message boxes are answered in advance through ScriptedDialogs, in the order
 * the dialog asks, and fixture snapshots show that refused or failed inclusions write nothing.
 * init() reseeds before every test.
 */
#include "acoesfixture.h"
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/hostproduto.h"
#include "quotes/listaprodutos.h"
#include "quotes/tfrml_produto.h"
#include "quotes/tfrml_produto01.h"

#include <QPushButton>
#include <QTest>

using namespace ravero;

namespace {

// Database created in initTestCase and dropped in cleanupTestCase.
const QString kDb = QStringLiteral("t_produto_busca");

// A host that records when it is asked to show the quote again, and what
// the database held by then (read on another session: only what was
// committed).
struct HostDeTeste : HostProduto {
    // Set once in initTestCase; the callback needs it to count itensorc rows.
    AcoesFixture *f = nullptr;
    // Number of produtoIncluido calls. init() resets it, and refused or failed inclusions must
    // leave it at 0.
    int chamadas = 0;
    // Stays -1 until the first callback, so a callback that never ran is told apart from one that
    // saw no items.
    int itensVistos = -1;
    // Every dialog in these tests adds to quote 1, the quote init() inserts.
    double notaDoOrcamento() const override { return 1; }
    void produtoIncluido() override
    {
        ++chamadas;
        itensVistos = f->count(QStringLiteral("itensorc"));
    }
};

} // namespace

// The shared products of the fixture plus 504 "BOMBA D'AGUA" (reference
// "BD-502"), 505 "7 PECAS" and 506 without a description; quote 1 open with
// one item of 100,00, a down payment of 10 and three instalments.
class TstProdutoBusca : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void filtro_data();
    void filtro();
    void filtroCaixaAcentosECaracteres_data();
    void filtroCaixaAcentosECaracteres();
    void aoAbrirListaTudoComFocoNaBusca();
    void corDoTituloPorHost();
    void setasMovemAGradeForaDela();
    void okIncluiEAtualizaOHostDepoisDoCommit_data();
    void okIncluiEAtualizaOHostDepoisDoCommit();
    void okSemProdutoOuCanceladoNaoGrava_data();
    void okSemProdutoOuCanceladoNaoGrava();
    void falhaNoServidorNaoGravaNemAtualiza();

private:
    QList<double> codigosListados(const TFrmL_Produto &d) const;
    AcoesFixture f;
    // Created in initTestCase and released in cleanupTestCase before the database is dropped.
    std::unique_ptr<TDM> dm;
    HostDeTeste host;
};

void TstProdutoBusca::initTestCase()
{
    f.create(kDb);
    dm = test::dataModuleOn(f.settings);
    // Wires the host to this fixture; both are members of the test object, so the pointer stays
    // valid for the whole run.
    host.f = &f;
}

void TstProdutoBusca::cleanupTestCase()
{
    // The data module goes first, before the database it was opened on is dropped.
    dm.reset();
    test::dropDatabase(kDb);
}

void TstProdutoBusca::init()
{
    f.seed();
    // Counters return to their initial values, so each test sees only its own callbacks.
    host.chamadas = 0;
    host.itensVistos = -1;
    // Product 506 has an empty description but a reference, FO-77. The filter tests show it is
    // left out even when typed text would match that reference.
    test::runScript(*f.conn, QStringLiteral(R"(
        INSERT INTO produto (CodigoProduto, Descricao, PrecoVenda, Referencia)
            VALUES (504, 'BOMBA D''AGUA', 120, 'BD-502'), (505, '7 PECAS', 7, NULL), (506, '', 1, 'FO-77');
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

// Reads product codes in grid order, which is the order the filter tests compare.
QList<double> TstProdutoBusca::codigosListados(const TFrmL_Produto &d) const
{
    QList<double> out;
    for (int r = 0; r < d.tbProduto->rowCount(); ++r)
        out << d.tbProduto->codigo(r);
    return out;
}

// Each row pairs typed text with the codes expected, in description order. Empty text, %, * and
// blanks list everything. The description matches only from its start, after the text is trimmed
// and upper-cased. The reference matches anywhere within it. For 502, product 504 is listed
// through its reference BD-502, along with product 502. A quote mark is taken literally, and % and
// _ act as wildcards.
void TstProdutoBusca::filtro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<double>>("codigos");
    const QList<double> todos {505, 504, 501, 502, 503}; // description order, none without a description
    QTest::newRow("vazio") << QString() << todos;
    QTest::newRow("%") << QStringLiteral("%") << todos;
    QTest::newRow("*") << QStringLiteral("*") << todos;
    QTest::newRow("brancos") << QStringLiteral("   ") << todos;
    QTest::newRow("prefixo da descrição") << QStringLiteral("PAST") << QList<double> {502};
    QTest::newRow("minúsculas e brancos") << QStringLiteral(" filtro ") << QList<double> {501};
    QTest::newRow("meio da descrição não") << QStringLiteral("FREIO") << QList<double> {};
    QTest::newRow("parte da referência") << QStringLiteral("O-7") << QList<double> {501};
    QTest::newRow("código ou referência") << QStringLiteral("502") << QList<double> {504, 502};
    QTest::newRow("dígitos: prefixo e código") << QStringLiteral("7") << QList<double> {505, 501};
    QTest::newRow("aspas") << QStringLiteral("BOMBA D'") << QList<double> {504};
    QTest::newRow("curinga %") << QStringLiteral("FIL%OLEO") << QList<double> {501};
    QTest::newRow("curinga _") << QStringLiteral("P_STILHA") << QList<double> {502};
    QTest::newRow("nada") << QStringLiteral("ZZZ") << QList<double> {};
}

void TstProdutoBusca::filtro()
{
    QFETCH(QString, texto);
    QFETCH(QList<double>, codigos);
    TFrmL_Produto d(host, {});
    d.show();
    d.edtLocalizar->setText(texto);
    QCOMPARE(codigosListados(d), codigos);
    // the first row is the current one
    QCOMPARE(d.linhaAtual(), codigos.isEmpty() ? -1 : 0);
}

// Product 601 has a lower-case accented description and a reference holding a backslash and a |.
// Typing in lower case still finds it, so upper-casing covers accented letters, but CAMARA does
// not: accents are not folded. Backslash and | are matched literally, | does not escape the %
// after it, and _ matches a single backslash or an accented letter.
void TstProdutoBusca::filtroCaixaAcentosECaracteres_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<double>>("codigos");
    QTest::newRow("acento em maiúsculas") << QStringLiteral("CÂMARA") << QList<double> {601};
    QTest::newRow("digitado em minúsculas") << QStringLiteral("câm") << QList<double> {601};
    QTest::newRow("acento não é ignorado") << QStringLiteral("CAMARA") << QList<double> {};
    QTest::newRow("barra invertida literal") << QStringLiteral("X\\Y") << QList<double> {601};
    QTest::newRow("barra vertical literal") << QStringLiteral("Y|Z") << QList<double> {601};
    QTest::newRow("barra vertical não escapa") << QStringLiteral("Y|%") << QList<double> {601};
    QTest::newRow("_ casa a barra invertida") << QStringLiteral("X_Y") << QList<double> {601};
    QTest::newRow("_ casa letra acentuada") << QStringLiteral("C_MARA") << QList<double> {601};
}

void TstProdutoBusca::filtroCaixaAcentosECaracteres()
{
    QFETCH(QString, texto);
    QFETCH(QList<double>, codigos);
    // a description in lower case with an accent, a reference with the
    // characters a pattern could take for its own
    test::runScript(*f.conn, QStringLiteral(R"(
        INSERT INTO produto (CodigoProduto, Descricao, PrecoVenda, Referencia)
            VALUES (601, 'Câmara de ar', 30, 'x\\y|z');
    )"));
    TFrmL_Produto d(host, {});
    d.show();
    d.edtLocalizar->setText(texto);
    QCOMPARE(codigosListados(d), codigos);
}

void TstProdutoBusca::aoAbrirListaTudoComFocoNaBusca()
{
    // Text typed before show() must be gone once the window opens, with focus in the search box
    // and all five described products listed.
    TFrmL_Produto01 d(host, {});
    QCOMPARE(d.windowTitle(), QStringLiteral("Localizar Produto"));
    d.edtLocalizar->setText(QStringLiteral("PAST"));
    d.show();
    // Focus can only be checked once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(d.edtLocalizar->text().isEmpty());
    QVERIFY(d.edtLocalizar->hasFocus());
    QCOMPARE(d.tbProduto->rowCount(), 5);
    QCOMPARE(d.tbProduto->total(), 5);
    // The current row starts on the first product in description order.
    QCOMPARE(d.tbProduto->descricao(d.linhaAtual()), QStringLiteral("7 PECAS"));
    QCOMPARE(
        d.tbProduto->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Descrição do Produto"));
    // Row 1 is product 504, priced 120, shown with a comma as decimal separator and two decimal
    // places.
    QCOMPARE(d.tbProduto->data(d.tbProduto->index(1, 3), Qt::DisplayRole).toString(), QStringLiteral("120,00"));
}

void TstProdutoBusca::corDoTituloPorHost()
{
    TFrmL_Produto hub(host, {});
    TFrmL_Produto01 entrada(host, {});
    QCOMPARE(hub.panel3->title(), QStringLiteral("Digite os Dados para a Pesquisa o Produto"));
    QCOMPARE(entrada.panel3->title(), hub.panel3->title());
    // The two forms share the title text and differ only in colour: blue for TFrmL_Produto, green
    // for TFrmL_Produto01.
    QCOMPARE(hub.panel3->color(), QColor(0, 0, 160));
    QCOMPARE(entrada.panel3->color(), QColor(0, 128, 0));
}

void TstProdutoBusca::setasMovemAGradeForaDela()
{
    TFrmL_Produto d(host, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(d.edtLocalizar->hasFocus());
    // Arrow, Home and End keys pressed in the search box move the grid's current row, kept within
    // rows 0 to 4 of the five listed.
    QTest::keyClick(d.edtLocalizar, Qt::Key_Down);
    QTest::keyClick(d.edtLocalizar, Qt::Key_Down);
    QCOMPARE(d.linhaAtual(), 2);
    QTest::keyClick(d.edtLocalizar, Qt::Key_Up);
    QCOMPARE(d.linhaAtual(), 1);
    QTest::keyClick(d.edtLocalizar, Qt::Key_End);
    QCOMPARE(d.linhaAtual(), 4);
    QTest::keyClick(d.edtLocalizar, Qt::Key_Down); // past the end stays on the last
    QCOMPARE(d.linhaAtual(), 4);
    QTest::keyClick(d.edtLocalizar, Qt::Key_Home);
    QCOMPARE(d.linhaAtual(), 0);
    QTest::keyClick(d.edtLocalizar, Qt::Key_Up);
    QCOMPARE(d.linhaAtual(), 0);
}

// Both rows add the same product and differ in what happens to the plan afterwards. TFrmL_Produto
// rebuilds the instalments and moves the first one to 30 days from today. TFrmL_Produto01 keeps
// the seeded due date of the first instalment and reports that the amount exceeds the quote.
void TstProdutoBusca::okIncluiEAtualizaOHostDepoisDoCommit_data()
{
    QTest::addColumn<bool>("hub");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QDate>("vencimento1");
    QTest::newRow("hub: refeitas e redatadas")
        << true << QStringLiteral("Parcelas refeitas com sucesso.") << QDate::currentDate().addDays(30);
    QTest::newRow("entrada: vencimentos mantidos")
        << false << QStringLiteral("ultrapassa o valor do orçamento") << QDate(2026, 12, 31);
}

void TstProdutoBusca::okIncluiEAtualizaOHostDepoisDoCommit()
{
    QFETCH(bool, hub);
    QFETCH(QString, mensagem);
    QFETCH(QDate, vencimento1);
    ScriptedDialogs dlg;
    // TFrmL_Produto01 is held through a TFrmL_Produto pointer, so both rows share the rest of the
    // test.
    std::unique_ptr<TFrmL_Produto> d = hub ? std::make_unique<TFrmL_Produto>(host, ContextoItem {})
                                           : std::make_unique<TFrmL_Produto01>(host, ContextoItem {});
    d->show();
    d->edtLocalizar->setText(QStringLiteral("FILTRO"));
    // Answers are consumed in the order they are asked: quantity 3, then discount 10.
    dlg.answerInput(QStringLiteral("3"));
    dlg.answerInput(QStringLiteral("10"));
    dlg.answerNo(); // the down payment stays
    d->BitBtn1->click();

    // No answers left over means the dialog asked for every scripted answer.
    QCOMPARE(dlg.pendingAnswers(), 0);
    QVERIFY2(dlg.texts().join(u'|').contains(mensagem), qPrintable(dlg.texts().join(u'|')));
    // The line total is 3 x 17.91 = 53.73, and the quote total is 100 + 53.73 = 153.73. With the
    // down payment of 10 kept, the remaining 143.73 splits into three instalments of 47.91.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Preco FROM itensorc WHERE Codigoproduto = 501")).toDouble(), 17.91);
    QCOMPARE(f.scalar(QStringLiteral("SELECT total FROM itensorc WHERE Codigoproduto = 501")).toDouble(), 53.73);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Total FROM orc WHERE CodigoNota = 1")).toDouble(), 153.73);
    QCOMPARE(f.parcelas(1), (QList<double> {10, 47.91, 47.91, 47.91}));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT datavencimento FROM orcamentoparcelas WHERE id = 2")).toDate(), vencimento1);
    // the host was asked once, after the commit
    QCOMPARE(host.chamadas, 1);
    // The host already saw two items, the seeded one and the new one, so the inclusion was
    // committed before the callback ran.
    QCOMPARE(host.itensVistos, 2);
    // OK closes the dialog as accepted.
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

// Cases where OK must write nothing and never call the host: an empty grid, a cancelled or zero
// quantity, a discount that does not parse, and a product whose price is asked for and then
// cancelled. An empty message means the last thing shown was the cancelled input box itself.
void TstProdutoBusca::okSemProdutoOuCanceladoNaoGrava_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QStringList>("respostas"); // "<cancel>" cancels an input box
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("grade vazia") << QStringLiteral("ZZZ") << QStringList {}
                                 << QStringLiteral("Não existe este Produto !!!");
    QTest::newRow("quantidade cancelada")
        << QStringLiteral("PAST") << QStringList {QStringLiteral("<cancel>")} << QString();
    QTest::newRow("quantidade zero") << QStringLiteral("PAST") << QStringList {QStringLiteral("0")}
                                     << QStringLiteral("Informe uma quantidade válida maior que zero.");
    QTest::newRow("desconto que não converte")
        << QStringLiteral("PAST") << QStringList {QStringLiteral("1"), QStringLiteral("1,2,3")}
        << QStringLiteral("O desconto informado não é um número válido.");
    QTest::newRow("preço pedido e cancelado")
        << QStringLiteral("SERV") << QStringList {QStringLiteral("1"), QStringLiteral("<cancel>")} << QString();
}

void TstProdutoBusca::okSemProdutoOuCanceladoNaoGrava()
{
    QFETCH(QString, busca);
    QFETCH(QStringList, respostas);
    QFETCH(QString, mensagem);
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    TFrmL_Produto01 d(host, {});
    d.show();
    d.edtLocalizar->setText(busca);
    // Queues the answers in order, turning the marker into a cancelled input.
    for (const QString &r : respostas) {
        if (r == QStringLiteral("<cancel>"))
            dlg.answerInputCancel();
        else
            dlg.answerInput(r);
    }
    d.BitBtn1->click();
    QCOMPARE(dlg.pendingAnswers(), 0);
    if (mensagem.isEmpty())
        QVERIFY(dlg.shown().last().kind == ScriptedDialogs::Shown::Input);
    else
        QCOMPARE(dlg.lastText(), mensagem);
    QCOMPARE(f.snapshot(), antes);
    QCOMPARE(host.chamadas, 0);
    // The dialog closes even though nothing was included.
    QVERIFY(!d.isVisible());
}

void TstProdutoBusca::falhaNoServidorNaoGravaNemAtualiza()
{
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    // A trigger that raises on any update of the instalment table makes the inclusion fail where
    // the instalments are rewritten. The unchanged snapshot means no part of the inclusion was
    // kept, the new item included.
    f.raiseOn(QStringLiteral("tr_falha_parcela"), QStringLiteral("BEFORE UPDATE ON orcamentoparcelas"));
    TFrmL_Produto d(host, {});
    d.show();
    d.edtLocalizar->setText(QStringLiteral("PAST"));
    dlg.answerInput(QStringLiteral("1"));
    dlg.answerInput(QStringLiteral("0"));
    dlg.answerNo();
    d.BitBtn1->click();
    // Dropped right after the click and before any check, because a failed check returns from the
    // test and would leave the trigger behind for later tests.
    f.dropTrigger(QStringLiteral("tr_falha_parcela"));
    QVERIFY2(dlg.lastText().contains(QStringLiteral("recusado pelo servidor")), qPrintable(dlg.lastText()));
    QCOMPARE(f.snapshot(), antes);
    QCOMPARE(host.chamadas, 0);
}

// Full application main, since the dialogs are real widgets that are shown and take focus.
QTEST_MAIN(TstProdutoBusca)
#include "tst_produto_busca.moc"
