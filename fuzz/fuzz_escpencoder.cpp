// The ESC/P bytes of a text printout. A document built from the input (page
// size, pitch, texts at lines and columns in normal, bold and expanded
// print, new pages) is encoded in both character sets, and the bytes are
// read back as a printer would: only the encoder's own commands, every text
// byte printable, each page's lines in order with the characters written on
// them, a form feed per page.
#include "fuzzcheck.h"
#include "platform/textprint/escpencoder.h"
#include "platform/textprint/textcharset.h"
#include "platform/textprint/textdocument.h"

#include <QList>

using namespace ravero;

namespace {

// Hands out the fuzz input a byte or a string at a time. Past the end every byte reads as 0 and
// every string as empty, so the driver below never runs out of arguments.
class Reader {
public:
    Reader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }
    bool atEnd() const { return m_pos >= m_size; }
    int byte() { return atEnd() ? 0 : m_data[m_pos++]; }
    QString text()
    {
        // The length byte allows up to 63 bytes, cut to what remains; UTF-8 decoding may turn
        // those bytes into fewer characters.
        const int n = byte() % 64;
        const size_t take = std::min<size_t>(size_t(n), m_size - std::min(m_pos, m_size));
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(take));
        m_pos += take;
        return t;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

constexpr char ESC = 0x1B;

// The bytes a page's line should carry: the characters up to the last one
// written, the right half of an expanded character left out.
QByteArray expectedLine(const TextPage &page, int line, TextCharset::Encoding encoding)
{
    // Scans back from the last column to the last written cell, so unwritten trailing cells add no
    // spaces; a line with nothing written gives no bytes.
    int last = page.columns();
    while (last >= 1 && !page.cell(line, last).written)
        --last;
    QString chars;
    for (int col = 1; col <= last; ++col)
        if (!page.cell(line, col).continuation)
            chars += page.cell(line, col).character;
    return TextCharset::encode(chars, encoding);
}

void readBack(const QByteArray &out, const TextDocument &doc, TextCharset::Encoding encoding)
{
    qsizetype i = 0;
    // Matches a fixed sequence at the cursor and advances the cursor by its length.
    auto expect = [&](const QByteArray &seq, const char *what) {
        FUZZ_CHECK(out.mid(i, seq.size()) == seq, what);
        i += seq.size();
    };
    expect(QByteArray("\x1b@", 2), "reset first");
    if (encoding == TextCharset::Encoding::Cp850)
        expect(QByteArray("\x1b(t\x03\x00\x01\x03\x00\x1bt\x01", 11), "code page 850 selected");
    expect(QByteArray("\x1b"
                      "2",
               2),
        "1/6 inch line spacing");
    // Any of the four combinations of ESC P or ESC M with 0x12 or 0x0F passes; only the command's
    // form is checked, not that it matches the document's pitch.
    FUZZ_CHECK(i + 3 <= out.size() && out[i] == ESC && (out[i + 1] == 'P' || out[i + 1] == 'M')
            && (out[i + 2] == 0x12 || out[i + 2] == 0x0F),
        "pitch");
    i += 3;
    for (const TextPage &page : doc.pages()) {
        expect(QByteArray("\x1b"
                          "C",
                   2),
            "page length command");
        // The length byte is the page's line count held to 1..127, so a 140-line page is announced
        // as 127.
        FUZZ_CHECK(i < out.size() && int(uchar(out[i])) == std::clamp(page.lines(), 1, 127), "page length");
        ++i;
        const int last = page.lastUsedLine();
        for (int line = 1; line <= last; ++line) {
            QByteArray printed;
            bool expanded = false, bold = false;
            // Reads one line up to its carriage return, following the bold and expanded switches
            // so that the text bytes are collected apart from them.
            while (i < out.size() && out[i] != '\r') {
                const char c = out[i];
                if (c == ESC) {
                    FUZZ_CHECK(i + 1 < out.size(), "command complete");
                    const char cmd = out[i + 1];
                    if (cmd == 'W') {
                        FUZZ_CHECK(i + 2 < out.size() && (out[i + 2] == 0 || out[i + 2] == 1), "expanded on or off");
                        expanded = out[i + 2] == 1;
                        i += 3;
                    } else {
                        FUZZ_CHECK(cmd == 'E' || cmd == 'F', "only bold and expanded inside a line");
                        bold = cmd == 'E';
                        i += 2;
                    }
                    continue;
                }
                const uchar b = uchar(c);
                FUZZ_CHECK(b >= 0x20 && b != 0x7F, "text bytes are printable");
                FUZZ_CHECK(encoding == TextCharset::Encoding::Cp850 || b < 0x80, "ASCII only");
                printed += c;
                ++i;
            }
            // Both switches must be off again before the carriage return, so the next line starts
            // in normal print.
            FUZZ_CHECK(!expanded && !bold, "a line ends in normal print");
            FUZZ_CHECK(printed == expectedLine(page, line, encoding), "the line's characters");
            expect(QByteArray("\r"), "carriage return");
            // No line feed follows a page's last used line, so the form feed comes right after its
            // carriage return; a page with no used line is just its length command and the form
            // feed.
            if (line < last)
                expect(QByteArray("\n"), "line feed between lines");
        }
        expect(QByteArray("\f"), "form feed after the page");
    }
    FUZZ_CHECK(i == out.size(), "nothing after the last page");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in(data, size);
    // Pages run to 140 lines, past the 127 that the length byte can carry, so the clamp is
    // exercised.
    const int lines = 1 + in.byte() % 140;
    const int columns = 1 + in.byte() % 160;
    const auto pitch = TextDocument::Pitch(in.byte() % 4);
    TextDocument doc(lines, columns, pitch);
    int ops = 0;
    // The run stops after at most 199 operations, so a long input cannot make one run slow.
    while (!in.atEnd() && ++ops < 200) {
        const int op = in.byte();
        // Values 4 to 7 all write text, so plain writes are half the operations. Every position is
        // a byte minus 8, giving -8 to 247, which lands both before and past the page's edges.
        switch (op % 8) {
        case 0:
            doc.newPage();
            break;
        case 1:
            doc.setLinesPerPage(1 + in.byte() % 140);
            break;
        case 2:
            doc.writeCentered(in.byte() - 8, in.byte() - 8, in.text(), TextPage::Style(in.byte() % 4));
            break;
        case 3:
            doc.writeRule(in.byte() - 8, QChar(in.byte()), in.byte() - 8, in.byte() - 8);
            break;
        default:
            doc.write(in.byte() - 8, in.byte() - 8, in.text(), TextPage::Style(in.byte() % 4));
            break;
        }
    }
    for (auto enc : {TextCharset::Encoding::Ascii, TextCharset::Encoding::Cp850})
        readBack(EscPEncoder::encode(doc, enc), doc, enc);
    return 0;
}
