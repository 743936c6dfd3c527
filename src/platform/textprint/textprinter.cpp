/*
 * Turns a document into ESC/P bytes in the chosen encoding and sends them to a CUPS queue through
 * lp, or writes them, or the document's plain text, to a file. Each operation returns false on
 * failure and puts the reason, through fail, into the error string when one is given.
 */
#include "textprinter.h"

#include "escpencoder.h"
#include "textdocument.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace ravero {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed or
    // short write therefore leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace

TextPrinter::TextPrinter(const QString &queue, TextCharset::Encoding encoding)
    : m_queue(queue), m_encoding(encoding)
{
}

QByteArray TextPrinter::rawBytes(const TextDocument &document) const
{
    return EscPEncoder::encode(document, m_encoding);
}

bool TextPrinter::print(const TextDocument &document, QString *error) const
{
    return sendToQueue(rawBytes(document), m_queue, document.title(), error);
}

bool TextPrinter::saveRaw(const TextDocument &document, const QString &path, QString *error) const
{
    return writeFile(path, rawBytes(document), error);
}

bool TextPrinter::saveText(const TextDocument &document, const QString &path, QString *error)
{
    return writeFile(path, document.plainText().toUtf8(), error);
}

bool TextPrinter::sendToQueue(const QByteArray &raw, const QString &queue, const QString &title, QString *error)
{
    if (queue.trimmed().isEmpty())
        return fail(error, QStringLiteral("Nenhuma impressora selecionada."));
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return fail(error, QStringLiteral("O serviço de impressão (comando lp do CUPS) não está instalado."));
    // raw keeps CUPS from filtering the ESC/P bytes. The title, when there is one, names the job.
    QStringList arguments{QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")};
    if (!title.isEmpty())
        arguments << QStringLiteral("-t") << title;
    QProcess process;
    process.start(lp, arguments);
    if (!process.waitForStarted(10000))
        return fail(error, QStringLiteral("Não foi possível iniciar o comando lp: %1").arg(process.errorString()));
    process.write(raw);
    // Closing stdin tells lp the job's data is complete. Without it, lp would keep waiting for
    // more until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        // After 60 seconds lp is killed and given a second to exit, so no process is left running.
        process.kill();
        process.waitForFinished(1000);
        return fail(error, QStringLiteral("A impressora %1 não respondeu.").arg(queue));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return fail(error, QStringLiteral("A impressora %1 recusou a impressão: %2").arg(queue, reason));
    }
    return true;
}

QStringList TextPrinter::queues()
{
    return QPrinterInfo::availablePrinterNames();
}

} // namespace ravero
