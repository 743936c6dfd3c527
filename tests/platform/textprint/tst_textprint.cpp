/*
 * Exercises the text printing path: TextDocument keeps pages of fixed-size character cells
 * addressed by line and column from 1, TextPrinter saves a document as plain text or raw bytes or
 * sends it to a print queue, EscPEncoder turns it into ESC/P printer commands, TextCharset maps
 * Unicode to ASCII or code page 850, and TextPreview pages through a document and prints with a
 * given TextPrinter. receipt builds one sample document shared by the reference, file and preview
 * tests. Errors meant for the user go to ScriptedDialogs and are checked as recorded messages.
 */
#include "platform/dialogs/scripteddialogs.h"
#include "platform/textprint/escpencoder.h"
#include "platform/textprint/textcharset.h"
#include "platform/textprint/textdocument.h"
#include "platform/textprint/textpageview.h"
#include "platform/textprint/textprinter.h"
#include "platform/textprint/textpreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

namespace {

// A failed open is not reported; it gives an empty string, which then fails the comparison.
QString readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Lets printer commands and code-page bytes above 0x7F be written as integer codes.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// The payment receipt of a service order: 24 lines of 48 columns at 20 cpi,
// the shop name and title expanded.
TextDocument receipt(const QString &paymentType = QStringLiteral("DINHEIRO"))
{
    TextDocument doc(24, 48, TextDocument::Pitch::Cpi20);
    // Sixty dashes on a 48-column page; write cuts text at the right edge, so the rule fills the
    // line.
    const QString rule(60, u'-');
    doc.writeCentered(1, 25, QStringLiteral("OFICINA MODELO"), TextPage::Expanded);
    doc.writeCentered(2, 5, QStringLiteral("CONTROLE DE PAGAMENTO"), TextPage::Expanded);
    doc.write(3, 1, rule);
    doc.writeCentered(4, 1, QStringLiteral("Nº..: 1234"));
    doc.writeCentered(4, 22, QStringLiteral("Data: 09/12/2026"));
    doc.writeCentered(4, 40, QStringLiteral("Hora: 14:05:09"));
    doc.write(5, 1, rule);
    doc.writeCentered(6, 1, QStringLiteral("Cliente : 77"));
    doc.writeCentered(6, 31, QStringLiteral(" - : JOÃO DA SILVA"));
    doc.write(7, 1, rule);
    doc.write(8, 1, QStringLiteral("Valor Total R$     "));
    doc.writeValue(8, 20, 1234.5, QStringLiteral("###,###,##0.00"), TextPage::Expanded);
    doc.write(9, 1, QStringLiteral("Desconto    R$     "));
    doc.writeValue(9, 20, 0, QStringLiteral("###,###,##0.00"), TextPage::Expanded);
    doc.write(10, 1, QStringLiteral("Valor Pago  R$     "));
    doc.writeValue(10, 20, 1234.5, QStringLiteral("###,###,##0.00"), TextPage::Expanded);
    doc.write(11, 1, rule);
    doc.writeCentered(12, 1, QStringLiteral("Forma de Pagamento.:") + paymentType);
    doc.write(13, 1, rule);
    doc.writeCentered(14, 25, QStringLiteral("Obrigado pela preferência"));
    doc.writeCentered(15, 25, QStringLiteral("VOLTE SEMPRE"));
    doc.write(16, 1, rule);
    doc.write(24, 1, QStringLiteral(" "));
    return doc;
}

} // namespace

class TstTextPrint : public QObject
{
    Q_OBJECT
private slots:
    void textAtLineAndColumn_data();
    void textAtLineAndColumn();
    void centring_data();
    void centring();
    void valuesLineUpOnTheRight_data();
    void valuesLineUpOnTheRight();
    void rulesAndOverwrites();
    void pagesAndPageLength();
    void receiptMatchesReference();
    void transliteration_data();
    void transliteration();
    void escpBytes();
    void escpCodePage850();
    void controlCharactersPrintAsBlanks_data();
    void controlCharactersPrintAsBlanks();
    void savedFiles();
    void printingWithoutQueueOrServiceFails();
    void previewShowsPagesAndReportsFailures();

private:
    // One folder for the whole test object; each test writes under its own file name.
    QTemporaryDir m_dir;
};

void TstTextPrint::textAtLineAndColumn_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expectedLine");
    QTest::newRow("start") << 1 << 1 << "ABC" << int(TextPage::Normal) << "ABC";
    QTest::newRow("middle") << 3 << 5 << "XY" << int(TextPage::Normal) << "    XY";
    // Expanded, A takes columns 3-4 and B 5-6; the second column of each reads back as a blank,
    // and trailing blanks are trimmed.
    QTest::newRow("expanded takes two columns") << 2 << 3 << "AB" << int(TextPage::Expanded) << "  A B";
    QTest::newRow("cut at the right edge") << 1 << 9 << "12345" << int(TextPage::Normal) << "        12";
    // The 1 takes columns 8-9; the 2 would need 10-11, so it is dropped whole rather than printed
    // in half.
    QTest::newRow("expanded cut before a half character") << 1 << 8 << "12" << int(TextPage::Expanded) << "       1";
    QTest::newRow("column before 1 starts at 1") << 4 << -3 << "Z" << int(TextPage::Normal) << "Z";
    QTest::newRow("last line") << 5 << 10 << "!" << int(TextPage::Bold) << "         !";
}

void TstTextPrint::textAtLineAndColumn()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, expectedLine);
    TextDocument doc(5, 10);
    QVERIFY(doc.write(line, column, text, TextPage::Style(style)));
    const QString path = m_dir.filePath(QStringLiteral("pos.txt"));
    QVERIFY(TextPrinter::saveText(doc, path));
    const QStringList lines = readFile(path).split(u'\n');
    QCOMPARE(lines.size(), 6); // five lines, each ended
    for (int l = 1; l <= 5; ++l)
        QCOMPARE(lines[l - 1], l == line ? expectedLine : QString());
    const int start = std::max(1, column);
    QCOMPARE(doc.page(0).cell(line, start).character, text.at(0));
    QCOMPARE(bool(doc.page(0).cell(line, start).style & TextPage::Expanded), bool(style & TextPage::Expanded));
    // The cell after the first character is a continuation exactly when the text is expanded.
    QCOMPARE(doc.page(0).cell(line, start + 1).continuation, bool(style & TextPage::Expanded));
}

void TstTextPrint::centring_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("start");
    // Start is the centre column minus half the width, with integer division, and never before 1:
    // 21 expanded characters are 42 columns, 5 - 21 is below 1, so it starts at 1; OFICINA
    // expanded is 14 columns, so 25 - 7 = 18.
    QTest::newRow("expanded title wider than its column") << 5 << "CONTROLE DE PAGAMENTO" << true << 1;
    QTest::newRow("date text") << 22 << "Data: 09/12/2026" << false << 14;
    // Three columns, and half of 3 is 1 after integer division: 10 - 1 = 9.
    QTest::newRow("odd width drops the half") << 10 << "ABC" << false << 9;
    QTest::newRow("at column 1") << 1 << "Nº..: 1234" << false << 1;
    QTest::newRow("expanded name") << 25 << "OFICINA" << true << 18;
}

void TstTextPrint::centring()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, expanded);
    QFETCH(int, start);
    const TextPage::Style style = expanded ? TextPage::Expanded : TextPage::Normal;
    TextDocument doc(1, 48);
    doc.writeCentered(1, column, text, style);
    QCOMPARE(doc.page(0).cell(1, start).character, text.at(0));
    // Columns before the start stay unwritten.
    for (int c = 1; c < start; ++c)
        QVERIFY(!doc.page(0).cell(1, c).written);
}

void TstTextPrint::valuesLineUpOnTheRight_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");
    // Each expected text is 14 characters, the width of the mask, with the value right-aligned by
    // leading blanks so every row ends in the same column.
    QTest::newRow("thousands") << 1234.5 << "      1.234,50";
    QTest::newRow("zero") << 0.0 << "          0,00";
    QTest::newRow("millions") << 1234567.0 << "  1.234.567,00";
    QTest::newRow("negative") << -12.3 << "        -12,30";
}

void TstTextPrint::valuesLineUpOnTheRight()
{
    QFETCH(double, value);
    QFETCH(QString, printed);
    TextDocument doc(1, 48, TextDocument::Pitch::Cpi20);
    doc.write(1, 1, QStringLiteral("Valor Pago  R$     "));
    doc.writeValue(1, 20, value, QStringLiteral("###,###,##0.00"), TextPage::Expanded);
    QString spaced;
    // Expanded characters read back each followed by a blank, so the expected text is spread the
    // same way.
    for (const QChar c : printed)
        spaced += QString(c) + u' ';
    QCOMPARE(doc.page(0).lineText(1), (QStringLiteral("Valor Pago  R$     ") + spaced).trimmed());
    // 14 characters at double width end at column 47.
    QVERIFY(doc.page(0).cell(1, 47).continuation);
    QVERIFY(!doc.page(0).cell(1, 48).written);
}

void TstTextPrint::rulesAndOverwrites()
{
    TextDocument doc(3, 20);
    QVERIFY(doc.writeRule(1));
    QVERIFY(doc.writeRule(2, u'=', 5, 4));
    doc.write(3, 1, QStringLiteral("ABCD"), TextPage::Expanded);
    // Writing on the right half of an expanded B blanks the whole B.
    doc.write(3, 4, QStringLiteral("x"));
    QCOMPARE(doc.page(0).lineText(1), QString(20, u'-'));
    QCOMPARE(doc.page(0).lineText(2), QStringLiteral("    ===="));
    // A at 1-2, the blanked B at 3, x at 4, then C at 5-6 and D at 7-8.
    QCOMPARE(doc.page(0).lineText(3), QStringLiteral("A  xC D"));
    QVERIFY(!doc.page(0).cell(3, 3).written);
}

void TstTextPrint::pagesAndPageLength()
{
    TextDocument doc(3, 10);
    doc.write(1, 1, QStringLiteral("UM"));
    // Lines outside 1 to the page length are refused and return false.
    QVERIFY(!doc.write(4, 1, QStringLiteral("FORA")));
    QVERIFY(!doc.write(0, 1, QStringLiteral("FORA")));
    doc.newPage();
    doc.write(2, 3, QStringLiteral("DOIS"));
    // Changes the length of the page being written: page 2 gets 4 lines while page 1 still prints
    // its 3.
    doc.setLinesPerPage(4);
    doc.write(4, 1, QStringLiteral("FIM"));
    QCOMPARE(doc.pageCount(), 2);
    // Pages are joined by a form feed, with none after the last page.
    QCOMPARE(doc.plainText(), QStringLiteral("UM\n\n\n\f\n  DOIS\n\nFIM\n"));
}

// The service-order payment receipt as it prints, reviewed by hand.
void TstTextPrint::receiptMatchesReference()
{
    const QString path = m_dir.filePath(QStringLiteral("recibo.txt"));
    QVERIFY(TextPrinter::saveText(receipt(), path));
    QFile reference(QStringLiteral(RAVERO_TEST_DATA_DIR "/textprint/controle_pagamento.txt"));
    QVERIFY(reference.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(reference.readAll());
    if (readFile(path) != expected) {
        // Kept after the run, to compare by hand and to review as the new reference.
        QFile::remove(QDir::temp().filePath(QStringLiteral("controle_pagamento.actual.txt")));
        QFile::copy(path, QDir::temp().filePath(QStringLiteral("controle_pagamento.actual.txt")));
    }
    QCOMPARE(readFile(path), expected);
}

void TstTextPrint::transliteration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ascii");
    QTest::newRow("acute") << "áéíóú ÁÉÍÓÚ" << "aeiou AEIOU";
    QTest::newRow("tilde and cedilla") << "ãõ ÃÕ çÇ ñ" << "ao AO cC n";
    QTest::newRow("circumflex grave diaeresis") << "âêô à ü Ü" << "aeo a u U";
    QTest::newRow("ordinals") << "Nº 1ª 30°" << "No 1a 30o";
    QTest::newRow("typographic") << "“preço” – 5€" << "\"preco\" - 5E";
    QTest::newRow("plain ASCII untouched") << "ABC abc 123 -=+./" << "ABC abc 123 -=+./";
    QTest::newRow("no ASCII form") << "→" << "?";
}

void TstTextPrint::transliteration()
{
    QFETCH(QString, text);
    QFETCH(QString, ascii);
    QCOMPARE(TextCharset::transliterate(text), ascii);
    // encode to ASCII must give the transliterated text as Latin-1 bytes, character for character.
    QCOMPARE(TextCharset::encode(text, TextCharset::Encoding::Ascii), ascii.toLatin1());
}

void TstTextPrint::escpBytes()
{
    TextDocument doc(4, 20, TextDocument::Pitch::Cpi20);
    doc.write(1, 1, QStringLiteral("AB"), TextPage::Expanded);
    doc.write(1, 5, QStringLiteral("cd"), TextPage::Bold);
    doc.write(3, 2, QStringLiteral("Ç"));
    doc.newPage();
    doc.write(1, 1, QStringLiteral("P2"));
    const QByteArray raw = EscPEncoder::encode(doc, TextCharset::Encoding::Ascii);
    const QByteArray expected =
        bytes({0x1B, '@', 0x1B, '2', 0x1B, 'M', 0x0F})         // reset, 1/6", 20 cpi
        + bytes({0x1B, 'C', 4})                                // page of 4 lines
        + bytes({0x1B, 'W', 1}) + "AB" + bytes({0x1B, 'W', 0}) // expanded AB in columns 1-4
        + bytes({0x1B, 'E'}) + "cd" + bytes({0x1B, 'F'}) + "\r\n"
        + "\r\n"
        + " C\r" + bytes({0x0C})                               // last written line, form feed
        + bytes({0x1B, 'C', 4}) + "P2\r" + bytes({0x0C});
    QCOMPARE(raw, expected);
}

void TstTextPrint::escpCodePage850()
{
    TextDocument doc(1, 20);
    doc.write(1, 1, QStringLiteral("AÇÃOé€"));
    const QByteArray raw = EscPEncoder::encode(doc, TextCharset::Encoding::Cp850);
    // The output must open with the reset and then a fixed code-page selection sequence, before
    // any text.
    QVERIFY(raw.startsWith(bytes({0x1B, '@', 0x1B, '(', 't', 3, 0, 1, 3, 0, 0x1B, 't', 1})));
    // Ç 0x80, Ã 0xC7, é 0x82; the euro is not in the page: E
    QVERIFY(raw.contains(QByteArray("A") + bytes({0x80, 0xC7}) + "O" + bytes({0x82}) + "E\r" + bytes({0x0C})));
}

// Found by fuzzing: a tab, a line break or an ESC inside a text (a name or
// a note typed elsewhere) went to the printer as a command of its own.
void TstTextPrint::controlCharactersPrintAsBlanks_data()
{
    QTest::addColumn<int>("encoding");
    QTest::newRow("ascii") << int(TextCharset::Encoding::Ascii);
    QTest::newRow("cp850") << int(TextCharset::Encoding::Cp850);
}

void TstTextPrint::controlCharactersPrintAsBlanks()
{
    QFETCH(int, encoding);
    const auto enc = TextCharset::Encoding(encoding);
    // Tab, ESC, form feed, CR, LF, DEL and NUL each become one blank; the printable '@' after the
    // ESC stays.
    const QString text = QStringLiteral("A\tB\x1b@C\fD\r\nE") + QChar(0x7F) + QChar(0) + u'F';
    QCOMPARE(TextCharset::encode(text, enc), QByteArray("A B @C D  E  F"));

    TextDocument doc(2, 20);
    doc.write(1, 1, text);
    const QByteArray raw = EscPEncoder::encode(doc, enc);
    // Through a document the same text stays on one printed line, ended by CR and the page's form
    // feed.
    QVERIFY(raw.contains(QByteArray("A B @C D  E  F\r") + bytes({0x0C})));
    QCOMPARE(raw.count(bytes({0x0C})), 1); // one page, one form feed
    QCOMPARE(raw.count(bytes({0x1B, '@'})), 1); // the reset of the start only
}

void TstTextPrint::savedFiles()
{
    const TextDocument doc = receipt();
    // An empty queue name is enough to save; only print needs a queue.
    const TextPrinter printer(QString(), TextCharset::Encoding::Ascii);
    const QString raw = m_dir.filePath(QStringLiteral("recibo.prn"));
    QVERIFY(printer.saveRaw(doc, raw));
    QFile file(raw);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), EscPEncoder::encode(doc, TextCharset::Encoding::Ascii));
    QString error;
    QVERIFY(!TextPrinter::saveText(doc, m_dir.filePath(QStringLiteral("none/x.txt")), &error));
    // saveText fails for a folder that does not exist and puts the path in the error text.
    QVERIFY(error.contains(QStringLiteral("none/x.txt")));
}

void TstTextPrint::printingWithoutQueueOrServiceFails()
{
    QString error;
    // An empty queue name fails before anything is sent, with this message.
    QVERIFY(!TextPrinter(QString(), TextCharset::Encoding::Ascii).print(receipt(), &error));
    QCOMPARE(error, QStringLiteral("Nenhuma impressora selecionada."));
    // A queue that does not exist: refused by CUPS, or no CUPS at all; never
    // reported as printed.
    error.clear();
    QVERIFY(!TextPrinter(QStringLiteral("ravero_fila_inexistente"), TextCharset::Encoding::Ascii).print(receipt(), &error));
    QVERIFY(!error.isEmpty());
}

void TstTextPrint::previewShowsPagesAndReportsFailures()
{
    TextDocument doc = receipt();
    doc.newPage();
    doc.write(1, 1, QStringLiteral("SEGUNDA"));
    ScriptedDialogs dialogs;
    // The preview prints with a printer that has no queue, so printDocument below must fail.
    TextPreview preview(doc, TextPrinter(QString(), TextCharset::Encoding::Ascii));
    QCOMPARE(preview.pageCount(), 2);
    QCOMPARE(preview.currentPage(), 1);
    // Pages count from 1, and a second nextPage on the last page leaves it there.
    preview.nextPage();
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 1);
    // Columns are evenly spaced on screen, so the grid reads as printed.
    const QPoint a = preview.pageView()->cellPosition(1, 1);
    const QPoint b = preview.pageView()->cellPosition(1, 11);
    QCOMPARE(preview.pageView()->cellPosition(1, 21).x() - b.x(), b.x() - a.x());

    QVERIFY(preview.saveTo(m_dir.filePath(QStringLiteral("preview.txt")), false));
    // The saved preview matches the document's plain text.
    QCOMPARE(readFile(m_dir.filePath(QStringLiteral("preview.txt"))), doc.plainText());
    QVERIFY(dialogs.shown().isEmpty());
    // The failure comes back both as false and as an error dialog carrying the printer's message.
    QVERIFY(!preview.printDocument());
    QCOMPARE(dialogs.lastText(), QStringLiteral("Nenhuma impressora selecionada."));
    QCOMPARE(dialogs.last()->icon, Dialogs::Icon::Error);
}

QTEST_MAIN(TstTextPrint)
#include "tst_textprint.moc"
