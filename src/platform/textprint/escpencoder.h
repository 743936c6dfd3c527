#pragma once

#include "textcharset.h"

#include <QByteArray>

namespace ravero {

class TextDocument;

// The bytes an Epson-compatible (ESC/P) dot-matrix printer prints a text
// document from: reset, line spacing of 1/6 inch, page length, the pitch,
// the characters with expanded and bold switched on and off where they
// change, and a form feed after each page.
class EscPEncoder
{
public:
    static QByteArray encode(const TextDocument &document, TextCharset::Encoding encoding);
};

} // namespace ravero
