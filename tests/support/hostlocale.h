#pragma once

// Runs every test function of a test class once per host locale: the shops'
// pt_BR.UTF-8 (decimal comma in the C library), C.UTF-8 and en_US.UTF-8.
//
//   void initTestCase_data() { test::addHostLocaleRows(); }
//   void init() { QVERIFY(test::useHostLocale()); }
//   void cleanup() { test::restoreHostLocale(); }
//
// A locale the host lacks fails the test instead of skipping it:
// scripts/install-deps generates them.

#include <QByteArray>
#include <QLocale>
#include <QTest>
#include <clocale>

namespace ravero::test {

inline void addHostLocaleRows()
{
    QTest::addColumn<QByteArray>("hostLocale");
    for (const char *name : {"pt_BR.UTF-8", "C.UTF-8", "en_US.UTF-8"})
        QTest::newRow(name) << QByteArray(name);
}

// Switches the C library and Qt's default locale to the current row's
// locale; false (with a message) when the host does not have it.
inline bool useHostLocale()
{
    QFETCH_GLOBAL(QByteArray, hostLocale);
    if (!std::setlocale(LC_ALL, hostLocale.constData())) {
        qWarning("locale %s is not installed (scripts/install-deps generates it)", hostLocale.constData());
        return false;
    }
    QLocale::setDefault(QLocale(QString::fromLatin1(hostLocale)));
    return true;
}

// Back to the locale of the environment the test started in.
inline void restoreHostLocale()
{
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale::system());
}

} // namespace ravero::test
