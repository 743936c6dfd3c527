/*
 * Qt Test suite for the vehicle entry sheet printed by TRptEntradaOrdemServico. The pdf helper
 * builds the report for an opening id, sets the sheet title, renders it to a new PDF file and
 * returns the extracted text, with the page count and page size if asked. The database is created
 * and seeded once, and a second opening (4) of plate BRA2E19 with very long notes is added. The
 * tests check the layout for opening 3, grouping by opening, an id that matches nothing, and notes
 * that must wrap on one page.
 */
#include "service_orders/ordemservicofixture.h"
#include "service_orders/pdfdorelatorio.h"
#include "service_orders/trptentradaordemservico.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

class TstFichaEntradaVeiculo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void fichaDaAbertura();
    void umGrupoPorAbertura();
    void aberturaInexistenteImprimeCabecalhoERodape_data();
    void aberturaInexistenteImprimeCabecalhoERodape();
    void observacaoLongaCabeNaCaixa();

private:
    QString pdf(const QString &id, int *pages = nullptr, QSizeF *size = nullptr);

    OrdemServicoFixture m_fx;
    // The temporary directory holds every PDF rendered; the counter gives each render its own
    // name, ficha-1.pdf, ficha-2.pdf and so on.
    QTemporaryDir m_dir;
    int m_arquivos = 0;
};

void TstFichaEntradaVeiculo::initTestCase()
{
    m_fx.create(QStringLiteral("t_ficha_entrada"));
    m_fx.seed();
    // a second opening of the same plate, with notes longer than a line
    DM->MyConnection1->exec(
        QStringLiteral("INSERT INTO conteos (id, placa, dataabertura, horaabertura, modeloveiculo, cor, codigocliente, "
                       "nomecliente, obs) VALUES (4, 'BRA2E19', '2026-12-09', '14:02:00', 'CHEV ONIX 1.0', 'PRETO', 4, "
                       "'CARLOS EDUARDO SANTOS', :obs)"),
        {{QStringLiteral("obs"),
            QStringLiteral("BARULHO NA SUSPENSAO DIANTEIRA AO PASSAR EM LOMBADAS ").repeated(12)
                + QStringLiteral("FIM DA OBSERVACAO")}});
}

void TstFichaEntradaVeiculo::cleanupTestCase()
{
    // The fixture's dm is reset before the database is dropped.
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_ficha_entrada"));
}

QString TstFichaEntradaVeiculo::pdf(const QString &id, int *pages, QSizeF *size)
{
    // Each call builds a new report for the id as given, with the title set to TituloFicha; pages
    // and size are filled only when non-null.
    TRptEntradaOrdemServico ficha(DM->MyConnection1, id);
    ficha.setTitulo(TRptEntradaOrdemServico::TituloFicha);
    const PdfDoRelatorio pdf
        = pdfDoRelatorio(ficha.report(), m_dir.filePath(QStringLiteral("ficha-%1.pdf").arg(++m_arquivos)));
    if (pages)
        *pages = pdf.paginas;
    if (size)
        *size = pdf.tamanho;
    return pdf.texto;
}

void TstFichaEntradaVeiculo::fichaDaAbertura()
{
    int pages = 0;
    QSizeF size;
    const QString text = pdf(QStringLiteral("3"), &pages, &size);
    auto has = [&text](const QString &pattern) { return QRegularExpression(pattern).match(text).hasMatch(); };
    // one A4 landscape page
    QCOMPARE(pages, 1);
    // A4 landscape in points: 297 / 25.4 × 72 ≈ 841.9 wide and 210 / 25.4 × 72 ≈ 595.3 high,
    // allowing half a point either way.
    QVERIFY2(qAbs(size.width() - 297.0 / 25.4 * 72.0) < 0.5 && qAbs(size.height() - 210.0 / 25.4 * 72.0) < 0.5,
        qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    // the top: date, trade name, page and the title the caller set
    QVERIFY2(has(QStringLiteral("Data : %1\\s+RAVERO AUTO CENTER\\s+Página : 1")
                     .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Ficha de Entrada do Veiculo")));
    // the titles and the opening under them
    QVERIFY(has(QStringLiteral("Nº Controle\\s+Nome do Cliente\\s+Modelo\\s+Cor\\s+Dt.Abertura\\s+Hora Abertura")));
    QVERIFY(text.contains(QStringLiteral("Placa =>BRA2E19")));
    // Opening 3's fields, under their titles and in column order.
    QVERIFY(has(QStringLiteral("\\b3\\s+CARLOS EDUARDO SANTOS\\s+CHEV ONIX 1.0\\s+PRETO\\s+07/12/2026\\s+08:40:55")));
    QVERIFY(has(QStringLiteral("FREIO RANGENDO\\s*\\n\\s*PEDAL BAIXO")));
    // the signature lines at the foot
    QVERIFY(has(QStringLiteral("Assinatura de quem Recebeu o Veiculo\\s+Assinatura do Cliente")));
    // The long notes belong to opening 4 and must not appear on opening 3's sheet.
    QVERIFY(!text.contains(QStringLiteral("BARULHO")));
}

// The sheet follows the opening: its group is the opening's number, so one
// opening prints its plate once, and another opening of the same plate is
// a sheet of its own.
void TstFichaEntradaVeiculo::umGrupoPorAbertura()
{
    TRptEntradaOrdemServico ficha(DM->MyConnection1, QStringLiteral("4"));
    // Opening 4 alone forms one group, so its plate is printed once and it shows its own number
    // and date, not opening 3's.
    QCOMPARE(ficha.report().groupCount(), 1);
    const QStringList texts = ficha.report().layout().texts();
    QCOMPARE(texts.count(QStringLiteral("Placa =>BRA2E19")), 1);
    QVERIFY(texts.contains(QStringLiteral("4")));
    QVERIFY(!texts.contains(QStringLiteral("3")));
    QVERIFY(texts.contains(QStringLiteral("09/12/2026")));
}

void TstFichaEntradaVeiculo::aberturaInexistenteImprimeCabecalhoERodape_data()
{
    QTest::addColumn<QString>("id");
    // An id that matches no opening, an id with SQL text, and an empty id each still give one page
    // with header, titles and signature lines.
    QTest::newRow("no such opening") << "999";
    QTest::newRow("not a number") << "3 OR 1=1";
    QTest::newRow("empty") << "";
}

void TstFichaEntradaVeiculo::aberturaInexistenteImprimeCabecalhoERodape()
{
    QFETCH(QString, id);
    int pages = 0;
    const QString text = pdf(id, &pages);
    QCOMPARE(pages, 1);
    QVERIFY(text.contains(QStringLiteral("RAVERO AUTO CENTER")));
    QVERIFY(text.contains(QStringLiteral("Ficha de Entrada do Veiculo")));
    QVERIFY(text.contains(QStringLiteral("Nome do Cliente")));
    QVERIFY(text.contains(QStringLiteral("Assinatura de quem Recebeu o Veiculo")));
    QVERIFY(text.contains(QStringLiteral("Assinatura do Cliente")));
    // No plate line and no client name: the id text matched no opening.
    QVERIFY(!text.contains(QStringLiteral("Placa =>")));
    QVERIFY(!text.contains(QStringLiteral("CARLOS")));
}

// Notes of many lines wrap inside their box and stay on the sheet.
void TstFichaEntradaVeiculo::observacaoLongaCabeNaCaixa()
{
    int pages = 0;
    const QString text = pdf(QStringLiteral("4"), &pages);
    QCOMPARE(pages, 1);
    // The notes' last words and the signature line both fit on the single page.
    QVERIFY(text.contains(QStringLiteral("FIM DA OBSERVACAO")));
    QVERIFY(text.contains(QStringLiteral("Assinatura do Cliente")));
}

QTEST_MAIN(TstFichaEntradaVeiculo)
#include "tst_ficha_entrada_veiculo.moc"
