/*
 * Scrambles text one Windows-1252 byte at a time. Every byte is XORed with each byte of a fixed
 * first key, then with the second key's byte at its position (the key repeating), and the bytes
 * are turned back into a QString.
 */
#include "app/criptografa.h"

#include "platform/text/windows1252.h"

namespace ravero {

QString Criptografa(const QString &text, const QString &secondKey)
{
    QByteArray bytes = toWindows1252(text);
    static const QByteArray firstKey("58/29");
    // XOR with each key byte in turn comes to one XOR with all of them combined, applied to every
    // byte alike.
    for (char k : firstKey)
        for (char &b : bytes)
            b = char(static_cast<unsigned char>(b) ^ static_cast<unsigned char>(k));
    const QByteArray key2 = toWindows1252(secondKey);
    if (!key2.isEmpty()) {
        for (int i = 0; i < bytes.size(); ++i) {
            const unsigned char k = static_cast<unsigned char>(key2.at(i % key2.size()));
            const unsigned char x = static_cast<unsigned char>(bytes.at(i)) ^ k;
            // Where this XOR would give a zero byte, the byte keeps the value it had after the
            // first key.
            if (x != 0)
                bytes[i] = char(x);
        }
    }
    return fromWindows1252(bytes);
}

} // namespace ravero
