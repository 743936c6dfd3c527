#pragma once

#include <QString>

namespace ravero {

// The second key every caller passes: one fixed character shared with the
// suite's other programs. Stored passwords and permission strings can only
// be read with the same character.
inline const QString ChaveCriptografia = QString(QChar(0x00A9)); // ©

// The suite's reversible scrambler for passwords and permission strings,
// over the Windows-1252 byte of each character: every character is combined
// by exclusive-or with each character of the first key "58/29" in turn, then
// with the second key's character at its position, except where that would
// give 0. The same call scrambles and unscrambles.
QString Criptografa(const QString &text, const QString &secondKey = ChaveCriptografia);

} // namespace ravero
