/*
 * Shared by the fuzz targets. FUZZ_CHECK states a property of the code under test; when the
 * property is false, it prints the given text with file and line to stderr and aborts. fuzzBytes
 * turns libFuzzer's raw input into a QByteArray.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

// An oracle that fails: says what broke and aborts, so libFuzzer keeps the
// input as a crash.
#define FUZZ_CHECK(cond, what)                                                                                         \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "oracle failed: %s (%s:%d)\n", what, __FILE__, __LINE__);                             \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Copies exactly size bytes, zero bytes included; an empty input gives an empty array.
inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
