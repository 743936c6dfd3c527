#pragma once

#include "textcharset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ravero {

class TextDocument;

// Where a text printout goes: raw to a printer queue of the system's print
// service (CUPS, through "lp -o raw", so the printer gets the ESC/P bytes
// untouched), or to a file.
class TextPrinter
{
public:
    TextPrinter() = default;
    TextPrinter(const QString &queue, TextCharset::Encoding encoding);

    QString queue() const { return m_queue; }
    void setQueue(const QString &queue) { m_queue = queue; }
    // Ascii for printers set to ASCII only (accents taken off), Cp850 else.
    TextCharset::Encoding encoding() const { return m_encoding; }
    void setEncoding(TextCharset::Encoding encoding) { m_encoding = encoding; }

    QByteArray rawBytes(const TextDocument &document) const;
    // Sends the document to the queue; false with the reason when no queue
    // is set, the print service is missing or it refuses the job.
    bool print(const TextDocument &document, QString *error = nullptr) const;
    bool saveRaw(const TextDocument &document, const QString &path, QString *error = nullptr) const;
    // Plain UTF-8 text, every character at its line and column.
    static bool saveText(const TextDocument &document, const QString &path, QString *error = nullptr);

    static bool sendToQueue(const QByteArray &raw, const QString &queue, const QString &title,
                            QString *error = nullptr);
    // Printer queues the print service knows.
    static QStringList queues();

private:
    QString m_queue;
    TextCharset::Encoding m_encoding = TextCharset::Encoding::Ascii;
};

} // namespace ravero
