// The payment receipt through the system's print service to the private
// raw dot-matrix queue that scripts/printq starts (scripts/test starts it
// for every run); its printer appends every job to a file, which is read
// back here and laid out again as the paper would show it.

#include "platform/dialogs/scripteddialogs.h"
#include "platform/textprint/escpencoder.h"
#include "platform/textprint/textpreview.h"
#include "service_orders/impressoramatricial.h"
#include "service_orders/recibopagamentoos.h"
#include "service_orders/recibotestes.h"

#include <QDeadlineTimer>
#include <QFile>
#include "support/printqueue.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace ravero;
using namespace ravero::test;

namespace {

// The paper an ESC/P job prints: pages of lines, each character at the
// column it lands on (an expanded one takes two columns, its right half
// blank). Knows the commands the receipt uses and stops at any other.
struct Paper {
    QList<QStringList> pages;
    QList<int> pageLengths;
    QString error;
};

Paper printOut(const QByteArray &raw)
{
    Paper paper;
    QStringList lines {QString()};
    bool expanded = false;
    int pageLength = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\x1b') {
            const char cmd = i + 1 < raw.size() ? raw[i + 1] : '\0';
            if (cmd == '@' || cmd == '2' || cmd == 'M' || cmd == 'P' || cmd == 'E' || cmd == 'F') {
                i += 1;
            } else if (cmd == 'W' && i + 2 < raw.size()) {
                expanded = raw[i + 2] == 1;
                i += 2;
            } else if (cmd == 'C' && i + 2 < raw.size()) {
                pageLength = raw[i + 2];
                i += 2;
            } else {
                paper.error = QStringLiteral("unknown command ESC %1 at %2").arg(QChar(cmd)).arg(i);
                return paper;
            }
        } else if (c == '\x0f' || c == '\x12' || c == '\r') {
            continue; // condensed on / off; carriage return (lines start at column 1 anyway)
        } else if (c == '\n') {
            lines << QString();
        } else if (c == '\f') {
            paper.pages << lines;
            paper.pageLengths << pageLength;
            lines = QStringList {QString()};
        } else {
            if (uchar(c) >= 0x80) {
                paper.error = QStringLiteral("byte %1 outside ASCII at %2").arg(uchar(c)).arg(i);
                return paper;
            }
            lines.last() += QChar::fromLatin1(c);
            if (expanded)
                lines.last() += u' ';
        }
    }
    return paper;
}

QString spaced(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += QString(c) + u' ';
    return out;
}

// Prints through the queue and gives what the printer received.
QByteArray printed(const std::function<void()> &print)
{
    QString error;
    if (!waitUntilPrinted(queueName(), &error)) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    const qint64 before = fileSize(printerFile());
    print();
    if (!waitUntilPrinted(queueName(), &error)) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return bytesFrom(printerFile(), before);
}

} // namespace

class TstReciboPagamentoOSFila : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textoNaLinhaENaColunaDoPapel_data();
    void textoNaLinhaENaColunaDoPapel();
    void escolhaDeOutraFilaNoPreview();

private:
    QTemporaryDir m_dir;
    QByteArray m_recebido;
};

void TstReciboPagamentoOSFila::initTestCase()
{
    QVERIFY2(!queueName().isEmpty() && !printerFile().isEmpty(), needsQueue);
    QVERIFY2(!qEnvironmentVariable("CUPS_SERVER").isEmpty(), needsQueue);
    QVERIFY2(QFile::exists(printerFile()), qPrintable(printerFile() + QStringLiteral(" does not exist")));

    // The queue as the shop's Vadir.ini names it.
    const QString ini = m_dir.filePath(QStringLiteral("Vadir.ini"));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[LOCAL]\r\nSERVIDOR=127.0.0.1\r\n[IMPRESSORA]\r\nMATRICIAL=" + queueName().toUtf8() + "\r\n");
    f.close();
    const TextPrinter printer = ImpressoraMatricial::impressora(ini);
    QCOMPARE(printer.queue(), queueName());
    const TextDocument doc = ReciboPagamentoOS::documento(reciboDeExemplo());
    QString error;
    m_recebido = printed([&] { QVERIFY2(printer.print(doc, &error), qPrintable(error)); });
    QCOMPARE(m_recebido, EscPEncoder::encode(doc, TextCharset::Encoding::Ascii));
}

// The same places on the paper, the accents taken off.
void TstReciboPagamentoOSFila::textoNaLinhaENaColunaDoPapel_data()
{
    linhasEColunasDoReciboDeExemplo(true);
}

void TstReciboPagamentoOSFila::textoNaLinhaENaColunaDoPapel()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, expanded);
    const Paper paper = printOut(m_recebido);
    QVERIFY2(paper.error.isEmpty(), qPrintable(paper.error));
    QCOMPARE(paper.pages.size(), 1);
    QCOMPARE(paper.pageLengths.first(), 24);
    const QStringList &lines = paper.pages.first();
    QCOMPARE(lines.size(), 24);
    const QString shown = expanded ? spaced(text) : text;
    QCOMPARE(lines[line - 1].mid(column - 1, shown.size()), shown);
    QVERIFY(lines[line - 1].size() <= 48);
}

// The preview starts at the Vadir.ini queue; the user picks another and
// prints there.
void TstReciboPagamentoOSFila::escolhaDeOutraFilaNoPreview()
{
    ScriptedDialogs dialogs;
    ReciboPagamentoOS::Dados b = reciboDeExemplo();
    b.controle = QStringLiteral("1235");
    b.valor = 200;
    b.desconto = 20;
    b.valorPago = 180;
    const QList<ReciboPagamentoOS::Dados> recibos {reciboDeExemplo(), b};
    QString antes;
    bool impresso = false;
    const QByteArray bytes = printed([&] {
        quandoOPreviewAbrir([&](TextPreview &preview) {
            antes = preview.printer().queue();
            preview.setQueue(queueName());
            impresso = preview.printDocument();
        });
        ReciboPagamentoOS::imprime(
            recibos, TextPrinter(QStringLiteral("MATRICIAL_DESLIGADA"), TextCharset::Encoding::Ascii), nullptr);
    });
    QCOMPARE(antes, QStringLiteral("MATRICIAL_DESLIGADA"));
    QVERIFY2(impresso, qPrintable(dialogs.lastText()));
    QCOMPARE(bytes, EscPEncoder::encode(ReciboPagamentoOS::documento(recibos), TextCharset::Encoding::Ascii));
    const Paper paper = printOut(bytes);
    QVERIFY2(paper.error.isEmpty(), qPrintable(paper.error));
    QCOMPARE(paper.pages.size(), 2);
    QVERIFY(paper.pages[1][3].startsWith(QStringLiteral("No..: 1235 ")));
    QCOMPARE(paper.pages[1][9], QStringLiteral("Valor Pago  R$     ") + spaced(QStringLiteral("        180,00")));
}

QTEST_MAIN(TstReciboPagamentoOSFila)
#include "tst_recibo_pagamento_os_fila.moc"
