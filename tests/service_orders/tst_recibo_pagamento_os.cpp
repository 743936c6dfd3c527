/*
 * Tests the payment receipt for dot-matrix printers from its cells up to the bytes sent.
 * ReciboPagamentoOS::documento turns one Dados, or a list with one page each, into a TextDocument
 * of 24 lines by 48 columns, where an expanded character fills two cells. The tests inspect those
 * cells and lines, the saved text and the raw bytes from ImpressoraMatricial's printer.
 * daOrdemPaga builds Dados from the database, ImpressoraMatricial reads the queue from an ini
 * file, and imprime opens a text preview that quandoOPreviewAbrir drives. Most tests start from
 * reciboDeExemplo and change only the fields under test.
 */
#include "data/tdm.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/textprint/escpencoder.h"
#include "platform/textprint/textpreview.h"
#include "service_orders/impressoramatricial.h"
#include "service_orders/recibopagamentoos.h"
#include "service_orders/recibotestes.h"
#include "support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

namespace {

// Reads the whole file as UTF-8; a file that cannot be opened reads as empty and fails the
// comparison it feeds.
QString readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Expanded text as the saved page shows it: each character followed by the
// blank of its right half.
QString spaced(const QString &text)
{
    // For example, AB gives "A B ", so callers trim to drop the last blank, as the saved line
    // does.
    QString out;
    for (const QChar c : text)
        out += QString(c) + u' ';
    return out;
}

// Lines are counted from 1 and pages from 0, as the document counts them.
QString lineOf(const TextDocument &doc, int line, int page = 0)
{
    return doc.page(page).lineText(line);
}

// Expanded on, the text, expanded off: how the printer gets 10-cpi text.
QByteArray expandedBytes(const QByteArray &text)
{
    // Lengths are given because the off sequence holds a zero byte, where a plain C string would
    // end.
    return QByteArray("\x1bW\x01", 3) + text + QByteArray("\x1bW\x00", 3);
}

void writeIni(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // A failed open is recorded as a failure but returns only from this helper.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class TstReciboPagamentoOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void textoNaLinhaENaColuna_data();
    void textoNaLinhaENaColuna();
    void paginaIgualAReferencia();
    void todasAsLinhasDaPagina();
    void valoresNoPadrao_data();
    void valoresNoPadrao();
    void formaDePagamentoVaziaENomeLongo();
    void bytesParaAImpressora();
    void umaPaginaPorOrdemPaga();
    void dadosDaOrdemPaga();
    void ordemInexistenteRecusada();
    void filaDoVadirIni_data();
    void filaDoVadirIni();
    void previewMostraFilaESalva();

private:
    ConnectionSettings m_settings;
    std::unique_ptr<TDM> m_dm;
    // Holds the saved pages and ini files that the tests write.
    QTemporaryDir m_dir;
};

void TstReciboPagamentoOS::initTestCase()
{
    m_settings = test::createDatabase(QStringLiteral("t_recibo_pagamento_os"));
    m_dm = test::dataModuleOn(m_settings);
}

void TstReciboPagamentoOS::cleanupTestCase()
{
    m_dm.reset();
    test::dropDatabase(QStringLiteral("t_recibo_pagamento_os"));
}

void TstReciboPagamentoOS::textoNaLinhaENaColuna_data()
{
    // Each row gives the line, column, text and whether the text is expanded.
    linhasEColunasDoReciboDeExemplo(false);
}

void TstReciboPagamentoOS::textoNaLinhaENaColuna()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, expanded);
    const TextDocument doc = ReciboPagamentoOS::documento(reciboDeExemplo());
    const TextPage &page = doc.page(0);
    const TextPage::Style style = expanded ? TextPage::Expanded : TextPage::Normal;
    // An expanded character takes its own cell plus a continuation cell on its right, so the next
    // character starts two columns on.
    const int step = expanded ? 2 : 1;
    for (int k = 0; k < text.size(); ++k) {
        const TextPage::Cell &cell = page.cell(line, column + k * step);
        // Each character's own cell must be written and must not be the right half of the
        // character before it.
        QVERIFY2(cell.written && !cell.continuation, qPrintable(QString::number(column + k * step)));
        QCOMPARE(cell.character, text.at(k));
        QCOMPARE(int(cell.style), int(style));
    }
    // The text starts exactly there: the cell before is not part of it.
    if (column > 1) {
        const TextPage::Cell &before = page.cell(line, column - 1);
        QVERIFY(!before.written || before.style != style);
    }
    // Nothing written past the page's 48 columns, and the saved line shows it.
    QVERIFY(text.size() * step + column - 1 <= ReciboPagamentoOS::Colunas);
    const QString saved = lineOf(doc, line);
    // Columns count from 1, so mid starts at column - 1; expanded text is compared in its spaced
    // form, as the saved page shows it.
    QCOMPARE(saved.mid(column - 1, text.size() * step).trimmed(), (expanded ? spaced(text) : text).trimmed());
}

// The receipt as it prints, reviewed by hand against the layout.
void TstReciboPagamentoOS::paginaIgualAReferencia()
{
    const QString path = m_dir.filePath(QStringLiteral("recibo.txt"));
    QVERIFY(TextPrinter::saveText(ReciboPagamentoOS::documento(reciboDeExemplo()), path));
    // The whole page is compared as text, so any field that shifts by a column fails.
    QCOMPARE(readFile(path), readFile(QStringLiteral(RAVERO_TEST_DATA_DIR "/textprint/controle_pagamento.txt")));
}

// A page that were one line long while the lines are written would keep
// only the shop's name; every line of the 24 is there.
void TstReciboPagamentoOS::todasAsLinhasDaPagina()
{
    const TextDocument doc = ReciboPagamentoOS::documento(reciboDeExemplo());
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.linesPerPage(), 24);
    QCOMPARE(doc.columns(), 48);
    QCOMPARE(doc.pitch(), TextDocument::Pitch::Cpi20);
    QCOMPARE(doc.page(0).lastUsedLine(), 24);
    const QStringList lines = doc.plainText().split(u'\n');
    QCOMPARE(lines.size(), 25); // 24 lines, each ended
    QCOMPARE(lines[1], spaced(QStringLiteral("CONTROLE DE PAGAMENTO")).trimmed());
    QCOMPARE(lines[15], QString(48, u'-'));
    for (int l = 16; l < 24; ++l)
        QVERIFY(lines[l].isEmpty());
}

void TstReciboPagamentoOS::valoresNoPadrao_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("desconto");
    QTest::addColumn<QString>("valorImpresso");
    QTest::addColumn<QString>("descontoImpresso");
    // Values print in a 14-character mask, right-aligned, with dots for thousands: 1.234,50 plus
    // six blanks.
    QTest::newRow("milhar e zero") << 1234.5 << 0.0 << "      1.234,50"
                                   << "          0,00";
    QTest::newRow("centenas") << 150.0 << 10.0 << "        150,00"
                              << "         10,00";
    // Half a cent rounds up: 0.005 gives 0,01 and 0.125 gives 0,13.
    QTest::newRow("meio centavo para cima") << 0.005 << 0.125 << "          0,01"
                                            << "          0,13";
    QTest::newRow("milhões") << 1234567.89 << 0.99 << "  1.234.567,89"
                             << "          0,99";
    // The largest value that fits fills all 14 characters of the mask.
    QTest::newRow("a máscara inteira") << 999999999.99 << 1000.0 << "999.999.999,99"
                                       << "      1.000,00";
}

void TstReciboPagamentoOS::valoresNoPadrao()
{
    QFETCH(double, valor);
    QFETCH(double, desconto);
    QFETCH(QString, valorImpresso);
    QFETCH(QString, descontoImpresso);
    ReciboPagamentoOS::Dados d = reciboDeExemplo();
    d.valor = valor;
    d.desconto = desconto;
    d.valorPago = valor - desconto;
    const TextDocument doc = ReciboPagamentoOS::documento(d);
    // The label is 19 characters long, so the 14 expanded characters fill columns 20 to 47.
    QCOMPARE(lineOf(doc, 8), (QStringLiteral("Valor Total R$     ") + spaced(valorImpresso)).trimmed());
    QCOMPARE(lineOf(doc, 9), (QStringLiteral("Desconto    R$     ") + spaced(descontoImpresso)).trimmed());
    // every value ends on column 47, lined up on the right
    for (int line : {8, 9, 10}) {
        // Column 47 is the right half of the last character, and column 48 is left blank.
        QVERIFY(doc.page(0).cell(line, 47).continuation);
        QVERIFY(!doc.page(0).cell(line, 48).written);
    }
}

void TstReciboPagamentoOS::formaDePagamentoVaziaENomeLongo()
{
    ReciboPagamentoOS::Dados d = reciboDeExemplo();
    d.tipoPagamento.clear();
    d.loja = QStringLiteral("AUTO CENTER E COMERCIO DE PECAS RAVERO LIMITADA"); // 47 characters
    d.codigoCliente.clear();
    const TextDocument doc = ReciboPagamentoOS::documento(d);
    // An empty payment type leaves only the label.
    QCOMPARE(lineOf(doc, 12), QStringLiteral("Forma de Pagamento.:"));
    // too wide for the page: from column 1, cut at the right edge after 24 characters
    QCOMPARE(lineOf(doc, 1), spaced(d.loja.left(24)).trimmed());
    // An empty customer code still prints the label.
    QVERIFY(lineOf(doc, 6).startsWith(QStringLiteral("Cliente : ")));
}

// What the printer gets: 20 cpi, a page of 24 lines, the title and the
// amounts expanded, and no accented letter (the printer is set to ASCII).
void TstReciboPagamentoOS::bytesParaAImpressora()
{
    const TextDocument doc = ReciboPagamentoOS::documento(reciboDeExemplo());
    // The ini file does not exist, and the printer still gets ASCII encoding.
    const TextPrinter printer = ImpressoraMatricial::impressora(m_dir.filePath(QStringLiteral("nenhum.ini")));
    QCOMPARE(printer.encoding(), TextCharset::Encoding::Ascii);
    const QByteArray raw = printer.rawBytes(doc);
    // rawBytes must equal encoding the same document directly with ASCII.
    QCOMPARE(raw, EscPEncoder::encode(doc, TextCharset::Encoding::Ascii));
    QVERIFY(raw.contains(QByteArray("\x1bM\x0f")));
    QVERIFY(raw.contains(QByteArray("\x1b"
                                    "C\x18",
        3)));
    QVERIFY(raw.contains(expandedBytes("CONTROLE DE PAGAMENTO") + "\r\n"));
    // Accented text is converted, not dropped: the document's Nº..: arrives as No..:.
    QVERIFY(raw.contains(QByteArray("No..: 1234   Data: 09/12/2026   Hora: 14:05:09\r\n")));
    QVERIFY(raw.contains(QByteArray("Cliente : 77          - : JOAO DA SILVA\r\n")));
    QVERIFY(raw.contains("Valor Pago  R$     " + expandedBytes("      1.234,50") + "\r\n"));
    QVERIFY(raw.contains("Desconto    R$     " + expandedBytes("          0,00") + "\r\n"));
    QVERIFY(raw.contains(QByteArray("            Obrigado pela preferencia\r\n")));
    // Every byte must stay below 0x80, the ASCII range.
    for (const char c : raw)
        QVERIFY2(uchar(c) < 0x80, "an accented letter reached the printer");
    // Lines end in CR LF, but the 24th ends in CR and a form feed, so there are 23 line feeds.
    QCOMPARE(raw.count('\n'), 23);
    QVERIFY(raw.endsWith(QByteArray(" \r\f")));
}

void TstReciboPagamentoOS::umaPaginaPorOrdemPaga()
{
    ReciboPagamentoOS::Dados a = reciboDeExemplo();
    a.valor = 100;
    a.desconto = 10;
    a.valorPago = 90;
    ReciboPagamentoOS::Dados b = reciboDeExemplo();
    b.controle = QStringLiteral("1235");
    b.valor = 200;
    b.desconto = 20;
    b.valorPago = 180;
    // A list gives one page per receipt, in list order.
    const TextDocument doc = ReciboPagamentoOS::documento({a, b});
    QCOMPARE(doc.pageCount(), 2);
    QVERIFY(lineOf(doc, 4, 0).startsWith(QStringLiteral("Nº..: 1234 ")));
    QVERIFY(lineOf(doc, 4, 1).startsWith(QStringLiteral("Nº..: 1235 ")));
    QCOMPARE(lineOf(doc, 10, 0),
        (QStringLiteral("Valor Pago  R$     ") + spaced(QStringLiteral("         90,00"))).trimmed());
    QCOMPARE(lineOf(doc, 10, 1),
        (QStringLiteral("Valor Pago  R$     ") + spaced(QStringLiteral("        180,00"))).trimmed());
    for (int p = 0; p < 2; ++p)
        QCOMPARE(doc.page(p).lastUsedLine(), 24);
    // Encoded with the printer from an empty path: one form feed ends each page, and the sequence
    // checked in bytesParaAImpressora appears once per page.
    const QByteArray raw = ImpressoraMatricial::impressora(QString()).rawBytes(doc);
    QCOMPARE(raw.count('\f'), 2);
    QCOMPARE(raw.count(QByteArray("\x1b"
                                  "C\x18",
                 3)),
        2);
}

// A paid order prints its own value, its share of the discount and what it
// was paid with; the shop's name is the first configuration row's.
void TstReciboPagamentoOS::dadosDaOrdemPaga()
{
    Connection &c = *DM->MyConnection1;
    test::clearTables(c);
    // Configuration rows go in with Controle 2 first; the shop name expected is the Controle 1
    // row's, not the first one inserted. Order 6 has a NULL customer code and a NULL discount.
    test::runScript(c, QStringLiteral(R"(
        INSERT INTO configuracao (Controle, Nome) VALUES (2, 'OUTRA LOJA'), (1, 'AUTO CENTER RAVERO LTDA');
        INSERT INTO os (id, codigonota, numeroos, placa, CodigoCliente, Nome, Data, valor, Desconto, Valorpg, DataPago,
                        pago, Fechada)
            VALUES (5, 987654, '31', 'ABC1D23', 77, 'JOÃO DA SILVA', '2026-12-01', 200, 20, 180, '2026-12-09', 'S', 'S'),
                   (6, 987655, '32', 'ABC1D23', NULL, 'BALCAO', '2026-12-02', 100, NULL, 100, '2026-12-09', 'S', 'S');
    )"));
    // 5 is the row id; the receipt number is codigonota 987654, and the date is Data, not
    // DataPago.
    const ReciboPagamentoOS::Dados d = ReciboPagamentoOS::daOrdemPaga(&c, 5, QStringLiteral("PIX"));
    QCOMPARE(d.loja, QStringLiteral("AUTO CENTER RAVERO LTDA"));
    QCOMPARE(d.controle, QStringLiteral("987654"));
    QCOMPARE(d.data, QDate(2026, 12, 1));
    // The time does not come from the table, so only its hh:mm:ss shape is checked.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(d.hora).hasMatch(), qPrintable(d.hora));
    QCOMPARE(d.codigoCliente, QStringLiteral("77"));
    QCOMPARE(d.nomeCliente, QStringLiteral("JOÃO DA SILVA"));
    // Valor, Desconto and Valorpg come straight from the row: 200, 20 and 180.
    QCOMPARE(d.valor, 200.0);
    QCOMPARE(d.desconto, 20.0);
    QCOMPARE(d.valorPago, 180.0);
    QCOMPARE(d.tipoPagamento, QStringLiteral("PIX"));

    const TextDocument doc = ReciboPagamentoOS::documento(d);
    // 23 expanded characters centred on column 25 start on column 2
    QCOMPARE(lineOf(doc, 1), u' ' + spaced(d.loja).trimmed());
    QVERIFY(lineOf(doc, 4).startsWith(QStringLiteral("Nº..: 987654 Data: 01/12/2026   Hora: ")));
    QCOMPARE(lineOf(doc, 12), QStringLiteral("Forma de Pagamento.:PIX"));

    // No customer code and no discount: an empty code and 0,00.
    const ReciboPagamentoOS::Dados e = ReciboPagamentoOS::daOrdemPaga(&c, 6, QStringLiteral("DINHEIRO"));
    QCOMPARE(e.codigoCliente, QString());
    QCOMPARE(e.desconto, 0.0);
    QCOMPARE(lineOf(ReciboPagamentoOS::documento(e), 9),
        (QStringLiteral("Desconto    R$     ") + spaced(QStringLiteral("          0,00"))).trimmed());
}

void TstReciboPagamentoOS::ordemInexistenteRecusada()
{
    // Empty tables make sure order 404 is absent; the call must throw UserError with the order
    // number in its message.
    test::clearTables(*DM->MyConnection1);
    try {
        ReciboPagamentoOS::daOrdemPaga(DM->MyConnection1, 404, QStringLiteral("PIX"));
        QFAIL("an order that is not there gave a receipt");
    } catch (const UserError &e) {
        QCOMPARE(e.message(), QStringLiteral("A ordem de serviço 404 não foi encontrada para o recibo."));
    }
}

void TstReciboPagamentoOS::filaDoVadirIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("fila");
    // Sections and keys match in any case, CR LF and LF line ends both work, and blanks around the
    // value are trimmed.
    QTest::newRow("a fila") << QByteArray("[LOCAL]\r\nSERVIDOR=127.0.0.1\r\n[IMPRESSORA]\r\nMATRICIAL=EPSON_LX300\r\n")
                            << "EPSON_LX300";
    QTest::newRow("qualquer caixa, brancos em volta")
        << QByteArray("[impressora]\nMatricial=  Fila da Loja  \n") << "Fila da Loja";
    // A missing key or a missing section gives an empty queue, not an error.
    QTest::newRow("sem a chave") << QByteArray("[IMPRESSORA]\nLASER=HP\n") << "";
    QTest::newRow("sem a seção") << QByteArray("[LOCAL]\nPORTA=3306\n") << "";
}

void TstReciboPagamentoOS::filaDoVadirIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, fila);
    const QString path = m_dir.filePath(QStringLiteral("Vadir.ini"));
    writeIni(path, ini);
    // fila and impressora read the same file, and the printer is ASCII whatever the queue.
    QCOMPARE(ImpressoraMatricial::fila(path), fila);
    const TextPrinter printer = ImpressoraMatricial::impressora(path);
    QCOMPARE(printer.queue(), fila);
    QCOMPARE(printer.encoding(), TextCharset::Encoding::Ascii);
}

// The receipts open in the print preview with the configured queue, one
// page each; saving from there gives the page as it prints.
void TstReciboPagamentoOS::previewMostraFilaESalva()
{
    ScriptedDialogs dialogs;
    ReciboPagamentoOS::Dados b = reciboDeExemplo();
    b.controle = QStringLiteral("1235");
    const QString saved = m_dir.filePath(QStringLiteral("do-preview.txt"));
    bool seen = false;
    QString queue;
    int pages = 0;
    bool ok = false;
    // Registered before imprime, which opens the preview modally; the callback runs while the
    // preview is open and saves all of its pages.
    quandoOPreviewAbrir([&](TextPreview &preview) {
        seen = true;
        queue = preview.printer().queue();
        pages = preview.pageCount();
        ok = preview.saveTo(saved, false);
    });
    // Two receipts, so two pages, sent to the named queue.
    ReciboPagamentoOS::imprime(
        {reciboDeExemplo(), b}, TextPrinter(QStringLiteral("MATRICIAL_BALCAO"), TextCharset::Encoding::Ascii), nullptr);
    QVERIFY(seen);
    QCOMPARE(queue, QStringLiteral("MATRICIAL_BALCAO"));
    QCOMPARE(pages, 2);
    QVERIFY(ok);
    // Pages are split on form feeds: two pieces means one separator between the pages, and the
    // first piece must equal the reference page.
    const QStringList savedPages = readFile(saved).split(u'\f');
    QCOMPARE(savedPages.size(), 2);
    QCOMPARE(savedPages[0], readFile(QStringLiteral(RAVERO_TEST_DATA_DIR "/textprint/controle_pagamento.txt")));
    QVERIFY(savedPages[1].contains(QStringLiteral("Nº..: 1235 ")));
    // The preview path shows no other dialog.
    QVERIFY(dialogs.shown().isEmpty());

    // Nothing to print: no preview at all.
    seen = false;
    quandoOPreviewAbrir([&](TextPreview &) { seen = true; });
    // An empty list with a default printer.
    ReciboPagamentoOS::imprime({}, TextPrinter(), nullptr);
    // Lets any queued preview appear before checking that none did.
    QCoreApplication::processEvents();
    QVERIFY(!seen);
}

QTEST_MAIN(TstReciboPagamentoOS)
#include "tst_recibo_pagamento_os.moc"
