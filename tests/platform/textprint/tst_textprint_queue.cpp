// Printing through the system's print service to a real raw queue: the
// private CUPS scheduler and dot-matrix queue that scripts/printq starts
// (scripts/test starts it for every run). Its printer appends every job it
// gets to a file, so what reaches the printer can be compared byte by byte.

#include "platform/textprint/escpencoder.h"
#include "platform/textprint/textcharset.h"
#include "platform/textprint/textdocument.h"
#include "platform/textprint/textprinter.h"

#include <QDeadlineTimer>
#include "support/printqueue.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

using namespace ravero;
using namespace ravero::test;

namespace {

// A short dot-matrix page: an expanded title, a rule, accented text and a
// value, and a second page.
TextDocument sample()
{
    TextDocument doc(6, 40, TextDocument::Pitch::Cpi12);
    doc.setTitle(QStringLiteral("Teste da fila matricial"));
    doc.writeCentered(1, 20, QStringLiteral("OFICINA MODELO"), TextPage::Expanded);
    doc.writeRule(2);
    doc.write(3, 1, QStringLiteral("AÇÃO: revisão nº 3"), TextPage::Bold);
    doc.write(4, 1, QStringLiteral("Total R$"));
    doc.writeValue(4, 20, 1234.5);
    doc.writeRule(5, u'=');
    doc.newPage();
    doc.write(1, 1, QStringLiteral("Página 2 — fim"));
    return doc;
}

} // namespace

class TstTextPrintQueue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void printerGetsTheBytesUntouched_data();
    void printerGetsTheBytesUntouched();
    void queueIsListed();
    void unknownQueueIsRefused();
};

void TstTextPrintQueue::initTestCase()
{
    QVERIFY2(!queueName().isEmpty() && !printerFile().isEmpty(), needsQueue);
    QVERIFY2(!qEnvironmentVariable("CUPS_SERVER").isEmpty(), needsQueue);
    QVERIFY2(QFile::exists(printerFile()), qPrintable(printerFile() + QStringLiteral(" does not exist")));
}

void TstTextPrintQueue::printerGetsTheBytesUntouched_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("accented"); // how "AÇÃO" reaches the printer
    QTest::newRow("code page 850") << int(TextCharset::Encoding::Cp850) << QByteArray("A\x80\xC7O");
    QTest::newRow("ASCII without accents") << int(TextCharset::Encoding::Ascii) << QByteArray("ACAO");
}

void TstTextPrintQueue::printerGetsTheBytesUntouched()
{
    QFETCH(int, encoding);
    QFETCH(QByteArray, accented);
    const auto enc = TextCharset::Encoding(encoding);
    const TextDocument doc = sample();
    QString error;
    // Earlier jobs first, so that the printer's file grows by this one only.
    QVERIFY2(waitUntilPrinted(queueName(), &error), qPrintable(error));
    const qint64 before = fileSize(printerFile());
    QVERIFY(before >= 0);

    QVERIFY2(TextPrinter(queueName(), enc).print(doc, &error), qPrintable(error));
    QVERIFY2(waitUntilPrinted(queueName(), &error), qPrintable(error));

    const QByteArray printed = bytesFrom(printerFile(), before);
    const QByteArray expected = EscPEncoder::encode(doc, enc);
    QCOMPARE(printed, expected);
    // What matters on paper: expanded on and off, bold, the accents, two form feeds.
    QVERIFY(printed.contains(QByteArray("\x1bW\x01OFICINA MODELO\x1bW\x00", 20)));
    QVERIFY(printed.contains(QByteArray("\x1b" "E") + accented));
    QCOMPARE(printed.count('\f'), 2);
}

void TstTextPrintQueue::queueIsListed()
{
    QVERIFY2(TextPrinter::queues().contains(queueName()),
             qPrintable(TextPrinter::queues().join(u',') + QStringLiteral(" lacks ") + queueName()));
}

void TstTextPrintQueue::unknownQueueIsRefused()
{
    QString error;
    QVERIFY(!TextPrinter(QStringLiteral("RAVERO_FILA_INEXISTENTE"), TextCharset::Encoding::Ascii)
                 .print(sample(), &error));
    QVERIFY2(error.startsWith(QStringLiteral("A impressora RAVERO_FILA_INEXISTENTE recusou a impressão: ")),
             qPrintable(error));
}

QTEST_MAIN(TstTextPrintQueue)
#include "tst_textprint_queue.moc"
