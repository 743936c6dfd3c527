/*
 * Checks the report of quotes in a period and the options form that starts it. A private seed
 * fills the database with six quotes in different states and their plan rows stored interleaved.
 * Most tests lay out the report from batched rows and read the exported PDF's text, using helpers
 * that pull out group numbers, plan rows and the amounts after labels, in cents. The form tests
 * drive real widgets: scripted dialogs capture the messages, and a polling helper saves and closes
 * each report preview that opens modally, so a click returns with the preview's title and PDF
 * recorded.
 */
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttesttools.h"
#include "platform/widgets/dateedit.h"
#include "quotes/toprelatorioorcamentoperiodo.h"
#include "quotes/trptorcamentonoperiodo.h"
#include "support/testdb.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ravero;

namespace {

using Tipo = TOpRelatorioOrcamentoPeriodo::Tipo;

// "1.234,50" -> 123450
qint64 centavos(QString brazilian)
{
    // Removes the thousands dots and the decimal comma, so "2.911,20" becomes 291120; amounts must
    // carry two decimals.
    brazilian.remove(u'.').remove(u',');
    return brazilian.toLongLong();
}

// The amounts printed after a label, one list per line where it stands.
QList<QList<qint64>> valoresApos(const QString &text, const QString &label)
{
    QList<QList<qint64>> out;
    // Takes the rest of each line after the label, then every amount in it, so one sub-total line
    // yields one list of its four columns.
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral("([^\\n]*)"));
    const QRegularExpression amount(QStringLiteral("-?[0-9.]+,[0-9]{2}"));
    for (auto it = line.globalMatch(text); it.hasNext();) {
        QList<qint64> values;
        for (auto a = amount.globalMatch(it.next().captured(1)); a.hasNext();)
            values << centavos(a.next().captured(0));
        out << values;
    }
    return out;
}

// Quote numbers in the order their groups print.
QList<int> grupos(const QString &text)
{
    QList<int> out;
    // Each group begins with "Nº Controle" and its quote number, so the numbers come back in print
    // order.
    const QRegularExpression re(QStringLiteral("Nº Controle\\s+(\\d+)"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(1).toInt();
    return out;
}

// The quote of each plan line printed, by its customer's code and name at
// the start of the line; the customer names the quote in this data.
QStringList linhasDoPlano(const QString &text)
{
    QStringList out;
    // Only the seed's three customer codes and names are recognised; the two fields after the name
    // are the emission and due dates.
    const QRegularExpression re(QStringLiteral("^\\s*(15|20|31)\\s+(MARIA DA SILVA|TRANSPORTADORA SOUZA LTDA|JOAO "
                                               "CANCELADO)\\s+(\\S+)\\s+(\\S+)"),
        QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << m.captured(1) + u' ' + m.captured(3) + u' ' + m.captured(4);
    }
    return out;
}

// Watches for the report's preview while the options form runs a report:
// keeps the document as a PDF and closes the preview.
class Previews : public QObject {
public:
    // Polls every 5 ms instead of waiting for a signal: the preview runs modally inside the click,
    // so only a timer firing in its event loop can reach it.
    explicit Previews(const QString &folder)
        : m_folder(folder)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Any active modal widget that is not a report preview is left alone.
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            // Files are numbered by how many were saved before, so pdfs[i] belongs to titles[i].
            const QString path = m_folder + QStringLiteral("/preview-%1.pdf").arg(pdfs.size());
            QString error;
            if (!ReportExport::save(preview->document(), path, ReportExport::Format::Pdf, &error))
                qWarning() << error;
            titles << preview->document().title();
            pdfs << path;
            // Rejecting ends the preview's modal loop, so the click that opened it can return.
            preview->reject();
        });
        m_timer.start();
    }

    QStringList titles;
    QStringList pdfs;

private:
    QString m_folder;
    QTimer m_timer;
};

} // namespace

class TstRelatorioOrcamentoPeriodo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void agrupaPorOrcamentoComLinhasIntercaladas();
    void subTotaisETotaisContamOValorDoOrcamentoUmaVez();
    void paginaECabecalho();
    void estados_data();
    void estados();
    void opcoesNoInicio();
    void cliqueMostraORelatorioComAsDatas();
    void periodoVazioAvisa_data();
    void periodoVazioAvisa();
    void dataQueNaoEhDiaEhNomeada_data();
    void dataQueNaoEhDiaEhNomeada();
    void muitasNotasEmVariasPaginas();

private:
    // Lays out the period report for a state and date range, saves it as a PDF named after nome
    // and returns its text, with pages split by form feeds.
    QString pdf(Tipo tipo, const QDate &datai, const QDate &dataf, const QString &nome, int *pages = nullptr,
        QSizeF *size = nullptr);
    void seed();

    // Settings of the test database created once for the case.
    ConnectionSettings m_settings;
    // The data module on that database; it is reset before the database is dropped.
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_dir;
};

// December 2026:
//   21 open, made on the first day: a down payment and three instalments
//      (1.000,00), its plan rows stored between other quotes' rows
//   22 billed (datapago), two instalments of 500,00, one paid
//   23 cancelled, one instalment of 80,00
//   24 open, made on the last day: one instalment generated that day and one
//      generated in January, which the period leaves out
//   25 made in November: not in the period
//   26 no plan: never listed
void TstRelatorioOrcamentoPeriodo::seed()
{
    Connection &c = *DM->MyConnection1;
    test::clearTables(c);
    // The plan rows are inserted interleaved across quotes, so the report must gather each quote's
    // rows itself. Quote 24's second row is issued in the following month, so a one-month range
    // keeps only its first row.
    test::runScript(c, QStringLiteral(R"(
        INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
        INSERT INTO orc (CodigoNota, Data, DataPago, datacencelado, CodigoCliente, NomeCliente, Total, valor)
            VALUES (21, '2026-12-01', NULL, NULL, 15, 'MARIA DA SILVA', 1000, 1000),
                   (22, '2026-12-05', '2026-12-06', NULL, 20, 'TRANSPORTADORA SOUZA LTDA', 500, 500),
                   (23, '2026-12-10', NULL, '2026-12-11', 31, 'JOAO CANCELADO', 80, 80),
                   (24, '2026-12-31', NULL, NULL, 15, 'MARIA DA SILVA', 60, 60),
                   (25, '2026-11-30', NULL, NULL, 15, 'MARIA DA SILVA', 70, 70),
                   (26, '2026-12-15', NULL, NULL, 20, 'TRANSPORTADORA SOUZA LTDA', 90, 90);
        INSERT INTO orcamentoparcelas (codigonota, controle, condicao, tipopagamento, valororiginal, entrada,
                                       parcelas, valorpg, dataemissao, datavencimento)
            VALUES (21, '21/0', 'ENTRADA', 'BOLETO', 1000, 100, 100, NULL, '2026-12-01', '2026-12-01'),
                   (22, '22/1', '1º PARCELA', 'CREDIARIO', 500, NULL, 250, 250, '2026-12-05', '2027-01-04'),
                   (21, '21/1', '1º PARCELA', 'BOLETO', 1000, NULL, 300, NULL, '2026-12-01', '2026-12-31'),
                   (23, '23/1', '1º PARCELA', 'BOLETO', 80, NULL, 80, NULL, '2026-12-10', '2027-01-09'),
                   (22, '22/2', '2º PARCELA', 'CREDIARIO', 500, NULL, 250, NULL, '2026-12-05', '2027-02-03'),
                   (21, '21/2', '2º PARCELA', 'BOLETO', 1000, NULL, 300, NULL, '2026-12-01', '2027-01-30'),
                   (24, '24/1', '1º PARCELA', 'BOLETO', 60, NULL, 30, NULL, '2026-12-31', '2027-01-30'),
                   (21, '21/3', '3º PARCELA', 'BOLETO', 1000, NULL, 300, NULL, '2026-12-01', '2027-03-01'),
                   (24, '24/2', '2º PARCELA', 'BOLETO', 60, NULL, 30, NULL, '2027-01-02', '2027-03-01'),
                   (25, '25/1', '1º PARCELA', 'BOLETO', 70, NULL, 70, NULL, '2026-11-30', '2026-12-30');
    )"));
}

void TstRelatorioOrcamentoPeriodo::initTestCase()
{
    // Creates a database of its own, named for this test case.
    m_settings = test::createDatabase(QStringLiteral("t_relatorio_orcamento_periodo"));
    m_dm = test::dataModuleOn(m_settings);
    seed();
}

void TstRelatorioOrcamentoPeriodo::cleanupTestCase()
{
    m_dm.reset();
    test::dropDatabase(QStringLiteral("t_relatorio_orcamento_periodo"));
}

QString TstRelatorioOrcamentoPeriodo::pdf(
    Tipo tipo, const QDate &datai, const QDate &dataf, const QString &nome, int *pages, QSizeF *size)
{
    // two quotes a batch: the report meets batch ends inside its groups' runs
    const SqlChunkedRowSource linhas
        = TOpRelatorioOrcamentoPeriodo::AxSaida(DM->MyConnection1, tipo, datai, dataf, 2);
    // The title comes from the options form's helper, so the report gets the same wording the form
    // uses.
    TRptOrcamentonoPeriodo relatorio(
        DM->MyConnection1, &linhas, TOpRelatorioOrcamentoPeriodo::titulo(tipo, datai, dataf));
    const ReportDocument doc = relatorio.report().layout();
    if (doc.hasError())
        qWarning() << doc.error();
    const QString path = m_dir.filePath(nome + QStringLiteral(".pdf"));
    QString error;
    if (!ReportExport::save(doc, path, ReportExport::Format::Pdf, &error))
        qWarning() << error;
    if (pages)
        *pages = reporttest::pdfPageCount(path);
    if (size)
        *size = reporttest::pdfPageSize(path);
    return reporttest::pdfPages(path).join(QLatin1Char('\f'));
}

// Rows come from the database interleaved (21, 22, 21, 23, ...); each quote
// is one group with all its rows, in the order of its plan.
void TstRelatorioOrcamentoPeriodo::agrupaPorOrcamentoComLinhasIntercaladas()
{
    const QString text = pdf(Tipo::Todas, {2026, 12, 1}, {2026, 12, 31}, QStringLiteral("todas"));
    // Quote 25 lies outside the month and quote 26 has no plan rows, so four groups print.
    QCOMPARE(grupos(text), (QList<int> {21, 22, 23, 24}));
    // Quote 21's four rows print together in plan order although they are stored between other
    // quotes' rows; quote 24 shows only its row from the month.
    QCOMPARE(linhasDoPlano(text),
        (QStringList {
            QStringLiteral("15 01/12/2026 01/12/2026"),
            QStringLiteral("15 01/12/2026 31/12/2026"),
            QStringLiteral("15 01/12/2026 30/01/2027"),
            QStringLiteral("15 01/12/2026 01/03/2027"),
            QStringLiteral("20 05/12/2026 04/01/2027"),
            QStringLiteral("20 05/12/2026 03/02/2027"),
            QStringLiteral("31 10/12/2026 09/01/2027"),
            QStringLiteral("15 31/12/2026 30/01/2027"),
        }));
    // each group's rows lie between its number and its sub-total
    const QStringList porGrupo = text.split(QStringLiteral("Nº Controle"));
    // Splitting on the group heading gives the text before the first group plus one part per
    // group.
    QCOMPARE(porGrupo.size(), 5);
    QCOMPARE(porGrupo[1].count(QStringLiteral("MARIA DA SILVA")), 4);
    QCOMPARE(porGrupo[2].count(QStringLiteral("TRANSPORTADORA SOUZA LTDA")), 2);
    for (int g = 1; g <= 4; ++g)
        QCOMPARE(porGrupo[g].count(QStringLiteral("Sub-Total =>")), 1);
    // a plan row's own columns: dates of the quote's state and the payment
    QVERIFY(QRegularExpression(
        QStringLiteral("20\\s+TRANSPORTADORA SOUZA LTDA\\s+05/12/2026\\s+04/01/2027\\s+06/12/2026\\s+"
                       "CREDIARIO\\s+1º PARCELA\\s+500,00\\s+250,00\\s+250,00"))
                .match(text)
                .hasMatch());
    // The cancelled quote prints its cancellation date and payment type on its row.
    QVERIFY(
        QRegularExpression(QStringLiteral("31\\s+JOAO CANCELADO\\s+10/12/2026\\s+09/01/2027\\s+11/12/2026\\s+BOLETO"))
            .match(text)
            .hasMatch());
}

// Vl.Original is the quote's total, on every plan row: it counts once per
// quote; the other columns add up their rows.
void TstRelatorioOrcamentoPeriodo::subTotaisETotaisContamOValorDoOrcamentoUmaVez()
{
    const QString text = pdf(Tipo::Todas, {2026, 12, 1}, {2026, 12, 31}, QStringLiteral("totais"));
    // The columns are original, down payment, instalments and paid. Quote 21 counts its 1.000,00
    // once over four rows, and its instalments add up as 100 + 300 + 300 + 300 = 1.000,00.
    QCOMPARE(valoresApos(text, QStringLiteral("Sub-Total => ")),
        (QList<QList<qint64>> {
            {100000, 10000, 100000, 0}, // 21
            {50000, 0, 50000, 25000}, // 22
            {8000, 0, 8000, 0}, // 23
            {6000, 0, 3000, 0}, // 24: one plan row of two in the period
        }));
    const QRegularExpression fim(
        QStringLiteral("Quantidade de Notas => (\\d+)\\s+([0-9.]+,\\d\\d)\\s+([0-9.]+,\\d\\d)\\s+"
                       "([0-9.]+,\\d\\d)\\s+([0-9.]+,\\d\\d)"));
    const QRegularExpressionMatch m = fim.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    QCOMPARE(m.captured(1).toInt(), 4); // quotes, not their 8 plan rows
    // Originals 1.000 + 500 + 80 + 60 = 1.640,00, each quote's total counted once.
    QCOMPARE(centavos(m.captured(2)), qint64(164000));
    QCOMPARE(centavos(m.captured(3)), qint64(10000));
    // Instalments 1.000 + 500 + 80 + 30 = 1.610,00, with quote 24's later row left out.
    QCOMPARE(centavos(m.captured(4)), qint64(161000));
    // Only quote 22's paid instalment of 250,00 counts.
    QCOMPARE(centavos(m.captured(5)), qint64(25000));
}

void TstRelatorioOrcamentoPeriodo::paginaECabecalho()
{
    int pages = 0;
    QSizeF size;
    const QString text = pdf(Tipo::Todas, {2026, 12, 1}, {2026, 12, 31}, QStringLiteral("pagina"), &pages, &size);
    QCOMPARE(pages, 1);
    // A4 Extra (235 x 322 mm) on its side
    QVERIFY2(qAbs(size.width() - 322 / 25.4 * 72) < 0.5 && qAbs(size.height() - 235 / 25.4 * 72) < 0.5,
        qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QVERIFY(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")));
    QVERIFY(text.contains(QStringLiteral("Relatorio de Todos os Orçamento no Periodo: 01/12/2026 à 31/12/2026")));
    // The header date is the day the report is made, not a date taken from the data.
    QVERIFY(text.contains(QStringLiteral("Data : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    QVERIFY(text.contains(QStringLiteral("Pagina : 1")));
    QVERIFY(QRegularExpression(QStringLiteral("Codigo\\s+Nome do Cliente\\s+Emissão\\s+Vencim\\.\\s+Fechado\\s+"
                                              "Cancelado\\s+T\\.Pagamento\\s+Condição\\s+Vl\\.Original\\s+Entrada\\s+"
                                              "Parcela\\s+V\\.Pago"))
                .match(text)
                .hasMatch());
    QVERIFY(!text.contains(QStringLiteral("Fornecedor")));
}

void TstRelatorioOrcamentoPeriodo::estados_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDate>("datai");
    QTest::addColumn<QDate>("dataf");
    QTest::addColumn<QList<int>>("notas");
    const QDate dez1(2026, 12, 1), dez31(2026, 12, 31);
    QTest::newRow("todas") << int(Tipo::Todas) << dez1 << dez31 << QList<int> {21, 22, 23, 24};
    // Open means neither billed nor cancelled, which leaves 21 and 24; 26 is open too but has no
    // plan.
    QTest::newRow("abertos") << int(Tipo::Aberto) << dez1 << dez31 << QList<int> {21, 24};
    QTest::newRow("cancelados") << int(Tipo::Cancelados) << dez1 << dez31 << QList<int> {23};
    QTest::newRow("concluidos") << int(Tipo::Concluidos) << dez1 << dez31 << QList<int> {22};
    // A one-day range still includes the quote made on that day, so both ends of the range are
    // inclusive.
    QTest::newRow("um dia só") << int(Tipo::Todas) << QDate(2026, 12, 5) << QDate(2026, 12, 5) << QList<int> {22};
    // The wider range adds quote 25, and it lists last, so quotes come in number order rather than
    // date order.
    QTest::newRow("o mês seguinte") << int(Tipo::Todas) << QDate(2026, 11, 1) << QDate(2027, 1, 31)
                                    << QList<int> {21, 22, 23, 24, 25};
}

void TstRelatorioOrcamentoPeriodo::estados()
{
    QFETCH(int, tipo);
    QFETCH(QDate, datai);
    QFETCH(QDate, dataf);
    QFETCH(QList<int>, notas);
    // one quote a batch, every batch read: the same rows as one statement
    const SqlChunkedRowSource linhas
        = TOpRelatorioOrcamentoPeriodo::AxSaida(DM->MyConnection1, Tipo(tipo), datai, dataf, 1);
    // Fetching until no batch is left makes the source read every quote.
    while (linhas.fetchMore()) {
    }
    QVERIFY(linhas.isComplete());
    QList<int> vistas;
    for (int r = 0; r < linhas.rowCount(); ++r) {
        const int nota = linhas.value(r, QStringLiteral("codigonota")).toInt();
        // The second codigonota column must carry the same quote on every row.
        QCOMPARE(linhas.value(r, QStringLiteral("codigonota_1")).toInt(), nota);
        // A number is recorded only when the quote changes; meeting it again later would mean its
        // rows were split apart.
        if (vistas.isEmpty() || vistas.last() != nota) {
            QVERIFY2(!vistas.contains(nota), "a quote's rows apart");
            vistas << nota;
        }
    }
    QCOMPARE(vistas, notas);
}

void TstRelatorioOrcamentoPeriodo::opcoesNoInicio()
{
    // A fresh form starts with today's date in both edits and no state chosen.
    TOpRelatorioOrcamentoPeriodo form;
    QCOMPARE(form.Panel1->text(), QStringLiteral("RELATORIO POR TIPO DE ORÇAMENTO"));
    QCOMPARE(form.Panel2->text(), QStringLiteral("X"));
    QCOMPARE(form.DTI->date(), QDate::currentDate());
    QCOMPARE(form.DTF->date(), QDate::currentDate());
    QCOMPARE(form.RadioGroup1->title(), QStringLiteral("Tipo de Orçamento"));
    QStringList captions;
    for (QRadioButton *item : form.itens) {
        captions << item->text();
        QVERIFY(!item->isChecked());
    }
    QCOMPARE(captions,
        (QStringList {QStringLiteral("Todas"), QStringLiteral("Aberto"), QStringLiteral("Cancelados"),
            QStringLiteral("Concluidos")}));
}

// A click on a state shows the report of the dates typed, with the state's
// title; the form stays for another choice, also of the same state.
void TstRelatorioOrcamentoPeriodo::cliqueMostraORelatorioComAsDatas()
{
    ScriptedDialogs dialogs;
    Previews vistos(m_dir.path());
    TOpRelatorioOrcamentoPeriodo form;
    form.show();
    form.DTI->setDate({2026, 12, 1});
    form.DTF->setDate({2026, 12, 31});
    // Clicking the same state twice must show its report twice, not only when the choice changes.
    form.itens[Tipo::Aberto]->click();
    form.itens[Tipo::Aberto]->click();
    form.itens[Tipo::Concluidos]->click();
    // Valid dates raise no message.
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(form.isVisible());
    QCOMPARE(vistos.titles,
        (QStringList {QStringLiteral("Relatorio de Orçamento Esperando Aprovação no Periodo: 01/12/2026 à 31/12/2026"),
            QStringLiteral("Relatorio de Orçamento Esperando Aprovação no Periodo: 01/12/2026 à 31/12/2026"),
            QStringLiteral("Relatorio de Orçamento Concluidos no Periodo: 01/12/2026 à 31/12/2026")}));
    const QString abertos = reporttest::pdfPages(vistos.pdfs[0]).join(u'\f');
    QVERIFY(abertos.contains(vistos.titles[0]));
    QCOMPARE(grupos(abertos), (QList<int> {21, 24}));
    QVERIFY(abertos.contains(QStringLiteral("Quantidade de Notas => 2")));
    const QString concluidos = reporttest::pdfPages(vistos.pdfs[2]).join(u'\f');
    QCOMPARE(grupos(concluidos), (QList<int> {22}));
    QVERIFY(concluidos.contains(QStringLiteral("Quantidade de Notas => 1")));
    // Panel2, the form's "X", closes it.
    form.Panel2->click();
    QVERIFY(!form.isVisible());
}

void TstRelatorioOrcamentoPeriodo::periodoVazioAvisa_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDate>("datai");
    QTest::addColumn<QDate>("dataf");
    // Each row must give no report rows: no quotes in the range, an inverted range, no cancelled
    // quote before the 10th, a quote with no plan, or a missing start date.
    QTest::newRow("nenhum orçamento") << int(Tipo::Todas) << QDate(2026, 10, 1) << QDate(2026, 10, 31);
    QTest::newRow("inicial depois da final") << int(Tipo::Todas) << QDate(2026, 12, 31) << QDate(2026, 12, 1);
    QTest::newRow("nenhum no estado") << int(Tipo::Cancelados) << QDate(2026, 12, 1) << QDate(2026, 12, 9);
    QTest::newRow("orçamento sem plano") << int(Tipo::Aberto) << QDate(2026, 12, 15) << QDate(2026, 12, 15);
    QTest::newRow("data incompleta") << int(Tipo::Todas) << QDate() << QDate(2026, 12, 31);
}

void TstRelatorioOrcamentoPeriodo::periodoVazioAvisa()
{
    QFETCH(int, tipo);
    QFETCH(QDate, datai);
    QFETCH(QDate, dataf);
    ScriptedDialogs dialogs;
    Previews vistos(m_dir.path());
    TOpRelatorioOrcamentoPeriodo form;
    form.show();
    form.DTI->setDate(datai);
    form.DTF->setDate(dataf);
    form.itens[tipo]->click();
    // The empty-result warning appears exactly once, with its caption and warning icon, and no
    // preview opens.
    QCOMPARE(dialogs.texts(), QStringList {QStringLiteral("Opa, Alguma coisa está errado, Não existe resgistros !!!")});
    QCOMPARE(dialogs.last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QCOMPARE(dialogs.last()->icon, Dialogs::Icon::Warning);
    QVERIFY(vistos.titles.isEmpty());
    QVERIFY(form.isVisible());
}

void TstRelatorioOrcamentoPeriodo::dataQueNaoEhDiaEhNomeada_data()
{
    QTest::addColumn<bool>("inicial");
    QTest::addColumn<QString>("digitado");
    QTest::newRow("inicial 31/02") << true << QStringLiteral("31/02/2026");
    QTest::newRow("final incompleta") << false << QStringLiteral("12/3/");
}

// A date typed that is not a day: its own message, the edit focused, no
// report and no "no rows" message.
void TstRelatorioOrcamentoPeriodo::dataQueNaoEhDiaEhNomeada()
{
    QFETCH(bool, inicial);
    QFETCH(QString, digitado);
    ScriptedDialogs dialogs;
    Previews vistos(m_dir.path());
    TOpRelatorioOrcamentoPeriodo form;
    form.show();
    form.DTI->setDate({2026, 12, 1});
    form.DTF->setDate({2026, 12, 31});
    DateEdit *d = inicial ? form.DTI : form.DTF;
    // Text that is not a day makes the edit invalid: 31/02 does not exist and "12/3/" has no year.
    d->setText(digitado);
    QVERIFY(d->isInvalid());
    form.itens[int(Tipo::Todas)]->click();
    // The message names the typed text and takes the place of the empty-result warning.
    QCOMPARE(dialogs.texts(), QStringList {DateEdit::invalidMessage(digitado)});
    QVERIFY(vistos.titles.isEmpty());
    // QTRY_COMPARE retries because focus may move only after the event loop runs.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d));
}

// A year of quotes over several pages: each group and the totals stay
// whole, the page number counts up.
void TstRelatorioOrcamentoPeriodo::muitasNotasEmVariasPaginas()
{
    Connection &c = *DM->MyConnection1;
    // Inserts forty quotes, 101 to 140, of 30,03 each. Their three plan rows of 10,01 go in
    // ordered by instalment first, so each quote's rows are scattered through the table.
    test::runScript(c, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, CodigoCliente, NomeCliente, Total, valor)
            SELECT 100 + seq, '2026-06-15', 15, 'MARIA DA SILVA', 30.03, 30.03 FROM seq_1_to_40;
        INSERT INTO orcamentoparcelas (codigonota, controle, condicao, valororiginal, parcelas, dataemissao)
            SELECT 100 + s.seq, CONCAT(100 + s.seq, '/', p.seq), 'PARCELA', 30.03, 10.01, '2026-06-15'
            FROM seq_1_to_40 s JOIN seq_1_to_3 p ORDER BY p.seq, s.seq;
    )"));
    int pages = 0;
    const QString text = pdf(Tipo::Todas, {2026, 6, 1}, {2026, 12, 31}, QStringLiteral("ano"), &pages);
    // Reseeds at once, before any check can return early and leave the forty quotes behind.
    seed();
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    QVERIFY(text.contains(QStringLiteral("Pagina : 2")));
    // The longer range also takes quote 25; quote 26 still has no plan.
    QList<int> esperados {21, 22, 23, 24, 25};
    for (int n = 101; n <= 140; ++n)
        esperados << n;
    QCOMPARE(grupos(text), esperados);
    const QList<QList<qint64>> sub = valoresApos(text, QStringLiteral("Sub-Total => "));
    // One sub-total per quote, 45 in all.
    QCOMPARE(sub.size(), 45);
    for (const QList<qint64> &s : sub.mid(5)) // three rows of 10,01 for a quote of 30,03
        QCOMPARE(s, (QList<qint64> {3003, 0, 3003, 0}));
    // Originals 1.640 + 70 + 40 x 30,03 = 2.911,20; instalments 1.610 + 70 + 40 x 30,03 =
    // 2.881,20; the down payment and paid totals are unchanged.
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de Notas => 45\\s+2.911,20\\s+100,00\\s+2.881,20\\s+250,00"))
                .match(text)
                .hasMatch());
}

QTEST_MAIN(TstRelatorioOrcamentoPeriodo)
#include "tst_relatorio_orcamento_periodo.moc"
