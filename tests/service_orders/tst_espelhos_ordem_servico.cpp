/*
 * Renders the service-order mirror reports to PDF against a seeded database and checks the text
 * extracted from them. pdf builds a report class with the data module's connection and one
 * parameter, either an order note or a plate. It writes the report through pdfDoRelatorio to a new
 * numbered file in a temporary directory and returns its text. linhasDoEspelho turns that text
 * into detail lines with a regular expression, while depoisDe and ocorrencias read labels such as
 * the sub-total. Tests that change the data restore the seed through a scope guard, so the other
 * tests find it as initTestCase left it.
 */
#include "service_orders/ordemservicofixture.h"
#include "service_orders/pdfdorelatorio.h"
#include "service_orders/trptrelatorioprodutovendidos.h"
#include "service_orders/trptrelatorioprodutovendidosgeral.h"
#include "service_orders/trptrelatoriosaidaprodutoos.h"
#include "service_orders/trptrelatoriosaidaprodutoosquitado.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

namespace {

// The detail lines of a mirror as pdftotext lays them out: an optional first
// column, the product code, the description, quantity, price and total.
struct Linha {
    QString primeira;
    QString codigo;
    QString produto;
    QString qt;
    QString preco;
    QString total;
};

// Joins each line's six fields with |, giving strings such as 101|13|ABRACADEIRA|3,00|1,00|3,00
// that QCOMPARE can show.
QStringList comoTexto(const QList<Linha> &linhas)
{
    QStringList out;
    for (const Linha &l : linhas)
        out << QStringList {l.primeira, l.codigo, l.produto, l.qt, l.preco, l.total}.join(u'|');
    return out;
}

QList<Linha> linhasDoEspelho(const QString &text, bool primeiraColuna)
{
    // An amount as printed: an optional minus, digits with dots as thousands separators, a comma
    // and two decimals, as in 3.260,00.
    const QString numero = QStringLiteral("(-?[0-9.]+,[0-9]{2})");
    // Anchored to a whole line: an optional first column, the code, a description that starts and
    // ends with a non-blank, then quantity, price and total. Without the first column every
    // capture moves down by one, hence the offset o.
    const QString pattern = QStringLiteral("^\\s*") + (primeiraColuna ? QStringLiteral("(\\d+)\\s+") : QString())
        + QStringLiteral("(\\d+)\\s+(\\S.*?\\S)\\s+") + numero + QStringLiteral("\\s+") + numero
        + QStringLiteral("\\s+") + numero + QStringLiteral("\\s*$");
    QList<Linha> out;
    const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int o = primeiraColuna ? 1 : 0;
        // primeira stays empty when there is no first column, so those lines join as |13|... .
        out << Linha {primeiraColuna ? m.captured(1) : QString(), m.captured(1 + o), m.captured(2 + o),
            m.captured(3 + o), m.captured(4 + o), m.captured(5 + o)};
    }
    return out;
}

QString depoisDe(const QString &text, const QString &label)
{
    // Captures the first run of non-blanks after the label.
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("\\s*(\\S+)"));
    const QRegularExpressionMatch m = re.match(text);
    // A missing label gives <sem label> instead of an empty string, so a failing compare shows
    // what was absent.
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<sem %1>").arg(label);
}

int ocorrencias(const QString &text, const QString &what)
{
    return int(text.count(what));
}

} // namespace

class TstEspelhosOrdemServico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void espelhoDaOrdemDoExemplo();
    void espelhoDeOrdemInexistente();
    void espelhoDeVariasPaginas();
    void resumoDaPlacaSomaPorProduto();
    void resumoDaPlacaDeixaDeForaOProdutoZero();
    void resumoDaPlacaComoDigitada_data();
    void resumoDaPlacaComoDigitada();
    void resumoDaPlacaSemOrdemEmAberto_data();
    void resumoDaPlacaSemOrdemEmAberto();
    void itensEmAbertoEQuitados();
    void ordemPagaPassaParaOsQuitados();
    void placaComAspasEBarraELigadaComoValor();

private:
    template <class Relatorio> QString pdf(const QString &parametro, QSizeF *size = nullptr);

    OrdemServicoFixture m_fx;
    QTemporaryDir m_dir;
    // Numbers the PDF files so every call in the run writes a new file.
    int m_arquivos = 0;
};

void TstEspelhosOrdemServico::initTestCase()
{
    m_fx.create(QStringLiteral("t_espelhos_os"));
    // Seeded once; tests that change rows reseed when they leave.
    m_fx.seed();
}

void TstEspelhosOrdemServico::cleanupTestCase()
{
    // The data module is released before its database is dropped.
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_espelhos_os"));
}

template <class Relatorio> QString TstEspelhosOrdemServico::pdf(const QString &parametro, QSizeF *size)
{
    // Each report class takes the connection and one text parameter.
    Relatorio relatorio(DM->MyConnection1, parametro);
    const PdfDoRelatorio pdf
        = pdfDoRelatorio(relatorio.report(), m_dir.filePath(QStringLiteral("espelho-%1.pdf").arg(++m_arquivos)));
    if (size)
        *size = pdf.tamanho;
    return pdf.texto;
}

// Three items of 2 x 10,00, 1 x 5,50 and 3 x 1,00: the line totals, the
// order's sub-total and the number of items.
void TstEspelhosOrdemServico::espelhoDaOrdemDoExemplo()
{
    QSizeF size;
    const QString text = pdf<TRptRelatorioProdutoVendidos>(QStringLiteral("101"), &size);
    // The page must be A4 in points: 210 mm is 595.28 and 297 mm is 841.89, within half a point.
    QVERIFY2(qAbs(size.width() - 210.0 / 25.4 * 72.0) < 0.5 && qAbs(size.height() - 297.0 / 25.4 * 72.0) < 0.5,
        qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));

    // the top of the page
    QVERIFY2(text.contains(QStringLiteral("Data : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
        qPrintable(text));
    // The \b keeps page 1 from matching pages 10 or 11.
    QVERIFY(QRegularExpression(QStringLiteral("Página : 1\\b")).match(text).hasMatch());
    QVERIFY(text.contains(QStringLiteral("Espelho Ordem de Serviço")));
    QVERIFY(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")));
    QVERIFY(QRegularExpression(
        QStringLiteral("Nº.Nota\\s+Codigo\\s+Descrição do Produto\\s+Qtd.\\s+Preço R\\$\\s+Total R\\$"))
                .match(text)
                .hasMatch());
    QVERIFY(text.contains(QStringLiteral("Nº Placa do Veiculo =>BRA2E19")));

    // by description, each Qt x Preco
    QCOMPARE(comoTexto(linhasDoEspelho(text, true)),
        (QStringList {QStringLiteral("101|13|ABRACADEIRA|3,00|1,00|3,00"),
            QStringLiteral("101|12|ARRUELA DO CARTER|1,00|5,50|5,50"),
            QStringLiteral("101|11|FILTRO DE OLEO|2,00|10,00|20,00")}));
    // 20,00 + 5,50 + 3,00 = 28,50.
    QCOMPARE(depoisDe(text, QStringLiteral("Sub-Total => ")), QStringLiteral("28,50"));
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 3\\s+28,50")).match(text).hasMatch());
}

// An order that does not exist gives the page with its titles and nothing
// to sum.
void TstEspelhosOrdemServico::espelhoDeOrdemInexistente()
{
    // Note 0 has no order.
    const QString text = pdf<TRptRelatorioProdutoVendidos>(QStringLiteral("0"));
    QVERIFY(text.contains(QStringLiteral("Espelho Ordem de Serviço")));
    QVERIFY(linhasDoEspelho(text, true).isEmpty());
    QVERIFY(!text.contains(QStringLiteral("Sub-Total")));
    // The count and total still print, both as zero.
    QVERIFY2(QRegularExpression(QStringLiteral("Quantidade de itens => 0\\s+0,00")).match(text).hasMatch(),
        qPrintable(text));
}

// Eighty items take two pages: each page has the date, page, title and
// column titles; the sub-total and the count come once, at the end, for
// every item.
void TstEspelhosOrdemServico::espelhoDeVariasPaginas()
{
    // Adds 80 items of quantity 1, priced seq + 0,25, to note 105.
    DM->MyConnection1->exec(QStringLiteral(
        "INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco) "
        "SELECT 105, '5', 'QRS3T45', 2000 + seq, CONCAT('PECA ', LPAD(seq, 3, '0')), 1, seq + 0.25 FROM seq_1_to_80"));
    // Reseeds when the test leaves, whether it fails or not, so the added items do not reach other
    // tests.
    auto restaura = qScopeGuard([this] { m_fx.seed(); });
    // pdftotext separates pages with a form feed.
    const QStringList pages = pdf<TRptRelatorioProdutoVendidos>(QStringLiteral("105")).split(u'\f');
    QCOMPARE(pages.size(), 2);
    int linhas = 0;
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY(QRegularExpression(QStringLiteral("Página : %1\\b").arg(i + 1)).match(pages[i]).hasMatch());
        QVERIFY(pages[i].contains(QStringLiteral("Espelho Ordem de Serviço")));
        QVERIFY(pages[i].contains(QStringLiteral("Descrição do Produto")));
        linhas += int(linhasDoEspelho(pages[i], true).size());
    }
    QCOMPARE(linhas, 80);
    // The sub-total prints only on the last page.
    QVERIFY(!pages[0].contains(QStringLiteral("Sub-Total")));
    // 1 + 2 + ... + 80 = 3240, and 80 x 0,25
    QCOMPARE(depoisDe(pages[1], QStringLiteral("Sub-Total => ")), QStringLiteral("3.260,00"));
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 80\\s+3.260,00")).match(pages[1]).hasMatch());
}

// Two unpaid orders and a paid one of the plate, and an unpaid order of
// another plate: each item of the two unpaid orders counts once, summed per
// product; the paid order's items and the other plate's stay out.
void TstEspelhosOrdemServico::resumoDaPlacaSomaPorProduto()
{
    const QString text = pdf<TRptRelatorioProdutoVendidosGeral>(QStringLiteral("BRA2E19"));
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^\\s*Codigo\\s+Descrição do Produto\\s+Qtd."), QRegularExpression::MultilineOption)
                 .match(text)
                 .hasMatch(),
        qPrintable(text));
    // The summary has no note column and no order column.
    QVERIFY(!text.contains(QStringLiteral("Nº.Nota")));
    QVERIFY(!text.contains(QStringLiteral("Nº.OS")));
    // FILTRO DE OLEO sums 2 and 1 from the two unpaid orders into 3,00; MANGUEIRA's 1,50 x 10,25 =
    // 15,375 prints as 15,38.
    QCOMPARE(comoTexto(linhasDoEspelho(text, false)),
        (QStringList {QStringLiteral("|13|ABRACADEIRA|3,00|1,00|3,00"),
            QStringLiteral("|12|ARRUELA DO CARTER|1,00|5,50|5,50"),
            QStringLiteral("|11|FILTRO DE OLEO|3,00|10,00|30,00"), QStringLiteral("|14|MANGUEIRA|1,50|10,25|15,38")}));
    // The plate heading prints once, not once per order.
    QCOMPARE(ocorrencias(text, QStringLiteral("Nº Placa do Veiculo =>BRA2E19")), 1);
    // 3,00 + 5,50 + 30,00 + 15,375 = 53,875, printed as 53,88.
    QCOMPARE(depoisDe(text, QStringLiteral("Sub-Total => ")), QStringLiteral("53,88"));
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 4\\s+53,88")).match(text).hasMatch());
    // LAMPADA H4 belongs only to the paid order.
    QVERIFY(!text.contains(QStringLiteral("LAMPADA H4")));
}

void TstEspelhosOrdemServico::resumoDaPlacaDeixaDeForaOProdutoZero()
{
    const QString text = pdf<TRptRelatorioProdutoVendidosGeral>(QStringLiteral("BRA2E19"));
    // Code 0, the labour line, is left out of the plate summary.
    QVERIFY(!text.contains(QStringLiteral("MAO DE OBRA")));
    // the labour line is there, in the order's own mirror
    QVERIFY(pdf<TRptRelatorioProdutoVendidos>(QStringLiteral("102")).contains(QStringLiteral("MAO DE OBRA")));
}

void TstEspelhosOrdemServico::resumoDaPlacaComoDigitada_data()
{
    QTest::addColumn<QString>("placa");
    QTest::newRow("as stored") << "BRA2E19";
    QTest::newRow("a trailing blank") << "BRA2E19 ";
    QTest::newRow("lower case") << "bra2e19";
}

// The plate is passed as typed; the comparison, like the suite's, ignores
// case and trailing blanks.
void TstEspelhosOrdemServico::resumoDaPlacaComoDigitada()
{
    QFETCH(QString, placa);
    const QString text = pdf<TRptRelatorioProdutoVendidosGeral>(placa);
    QCOMPARE(linhasDoEspelho(text, false).size(), 4);
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 4\\s+53,88")).match(text).hasMatch());
}

void TstEspelhosOrdemServico::resumoDaPlacaSemOrdemEmAberto_data()
{
    QTest::addColumn<QString>("placa");
    QTest::newRow("no orders") << "ZZZ0Z00";
    QTest::newRow("empty") << "";
    // A plate is matched whole, so a prefix of one finds nothing.
    QTest::newRow("a part of a plate") << "BRA2";
}

void TstEspelhosOrdemServico::resumoDaPlacaSemOrdemEmAberto()
{
    QFETCH(QString, placa);
    const QString text = pdf<TRptRelatorioProdutoVendidosGeral>(placa);
    QVERIFY(linhasDoEspelho(text, false).isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 0\\s+0,00")).match(text).hasMatch());
}

void TstEspelhosOrdemServico::itensEmAbertoEQuitados()
{
    // The open mirror lists every item line under order number 3, labour included, and keeps the
    // two FILTRO DE OLEO lines apart: 3,00 + 5,50 + 20,00 + 10,00 + 15,375 + 80,00 = 133,875,
    // printed as 133,88.
    const QString aberto = pdf<TRptRelatorioSaidaProdutoOs>(QStringLiteral("BRA2E19"));
    QVERIFY(aberto.contains(QStringLiteral("Espelho Ordem de Serviço em Aberto")));
    QVERIFY(QRegularExpression(QStringLiteral("Nº.OS\\s+Codigo\\s+Descrição do Produto")).match(aberto).hasMatch());
    QCOMPARE(comoTexto(linhasDoEspelho(aberto, true)),
        (QStringList {QStringLiteral("3|13|ABRACADEIRA|3,00|1,00|3,00"),
            QStringLiteral("3|12|ARRUELA DO CARTER|1,00|5,50|5,50"),
            QStringLiteral("3|11|FILTRO DE OLEO|2,00|10,00|20,00"),
            QStringLiteral("3|11|FILTRO DE OLEO|1,00|10,00|10,00"), QStringLiteral("3|14|MANGUEIRA|1,50|10,25|15,38"),
            QStringLiteral("3|0|MAO DE OBRA|1,00|80,00|80,00")}));
    QCOMPARE(depoisDe(aberto, QStringLiteral("Sub-Total => ")), QStringLiteral("133,88"));
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 6\\s+133,88")).match(aberto).hasMatch());

    // The paid mirror holds order number 2's items: 50,00 + 14,50 = 64,50.
    const QString quitado = pdf<TRptRelatorioSaidaProdutoOsQuitado>(QStringLiteral("BRA2E19"));
    QVERIFY(quitado.contains(QStringLiteral("Espelho Ordem de Serviço Quitado")));
    QCOMPARE(comoTexto(linhasDoEspelho(quitado, true)),
        (QStringList {QStringLiteral("2|11|FILTRO DE OLEO|5,00|10,00|50,00"),
            QStringLiteral("2|15|LAMPADA H4|2,00|7,25|14,50")}));
    QCOMPARE(depoisDe(quitado, QStringLiteral("Sub-Total => ")), QStringLiteral("64,50"));
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 2\\s+64,50")).match(quitado).hasMatch());
}

// Once an order is paid its items leave the open mirror and the plate's
// summary and appear among the paid ones.
void TstEspelhosOrdemServico::ordemPagaPassaParaOsQuitados()
{
    // Marks note 102 and its items as paid.
    DM->MyConnection1->exec(QStringLiteral("UPDATE os SET DataPago = '2026-12-10', pago = 'S', Fechada = 'S' "
                                           "WHERE codigonota = 102"));
    DM->MyConnection1->exec(QStringLiteral("UPDATE itensos SET datapago = '2026-12-10' WHERE codigonota = 102"));
    auto restaura = qScopeGuard([this] { m_fx.seed(); });

    const QString aberto = pdf<TRptRelatorioSaidaProdutoOs>(QStringLiteral("BRA2E19"));
    QCOMPARE(linhasDoEspelho(aberto, true).size(), 3);
    // Three items totalling 28,50 stay open, the same as note 101's own mirror.
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 3\\s+28,50")).match(aberto).hasMatch());
    const QString quitado = pdf<TRptRelatorioSaidaProdutoOsQuitado>(QStringLiteral("BRA2E19"));
    QCOMPARE(linhasDoEspelho(quitado, true).size(), 5);
    // Note 102's three lines join the paid mirror: 64,50 + 10,00 + 15,375 + 80,00 = 169,875,
    // printed as 169,88.
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 5\\s+169,88")).match(quitado).hasMatch());
    const QString geral = pdf<TRptRelatorioProdutoVendidosGeral>(QStringLiteral("BRA2E19"));
    // The summary keeps only the three items still open.
    QCOMPARE(comoTexto(linhasDoEspelho(geral, false)),
        (QStringList {QStringLiteral("|13|ABRACADEIRA|3,00|1,00|3,00"),
            QStringLiteral("|12|ARRUELA DO CARTER|1,00|5,50|5,50"),
            QStringLiteral("|11|FILTRO DE OLEO|2,00|10,00|20,00")}));
}

// A plate is a value, never SQL: a quote or a backslash finds nothing and
// breaks nothing.
void TstEspelhosOrdemServico::placaComAspasEBarraELigadaComoValor()
{
    // A quote that would end an SQL string, a backslash and a lone quote: none of them may match a
    // plate in any of the three plate reports.
    for (const QString &placa :
        {QStringLiteral("BRA2E19' OR '1'='1"), QStringLiteral("BRA\\2E19"), QStringLiteral("'")}) {
        QVERIFY(linhasDoEspelho(pdf<TRptRelatorioProdutoVendidosGeral>(placa), false).isEmpty());
        QVERIFY(linhasDoEspelho(pdf<TRptRelatorioSaidaProdutoOs>(placa), true).isEmpty());
        QVERIFY(linhasDoEspelho(pdf<TRptRelatorioSaidaProdutoOsQuitado>(placa), true).isEmpty());
    }
}

// QTEST_MAIN creates a full QApplication for the report rendering.
QTEST_MAIN(TstEspelhosOrdemServico)
#include "tst_espelhos_ordem_servico.moc"
