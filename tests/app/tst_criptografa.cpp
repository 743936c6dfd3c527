/*
 * Tests the text scrambler, the Windows-1252 conversion and the permission-letter check.
 * Criptografa must keep the length and undo itself when applied twice with the default second key.
 * It must also work position by position with a given key, including the one case where a
 * character is left as it is and no longer round-trips. The Windows-1252 conversions must carry
 * all 256 byte values both ways, and TemAcesso reads one position of a permission string, counting
 * from 1.
 */
#include "app/criptografa.h"
#include "app/permissoes.h"
#include "platform/text/windows1252.h"

#include <QTest>

using namespace ravero;

class TstCriptografa : public QObject {
    Q_OBJECT
private slots:
    void duasVezesDevolveOTexto_data();
    void duasVezesDevolveOTexto();
    void mesmoTamanhoESemTextoLegivel();
    void caractereIgualAChaveFicaComoEsta();
    void segundaChaveFixa();
    void windows1252IdaEVolta();
    void temAcesso_data();
    void temAcesso();
};

void TstCriptografa::duasVezesDevolveOTexto_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("password") << QStringLiteral("1234");
    QTest::newRow("user") << QStringLiteral("ADMIN");
    QTest::newRow("permissions") << QStringLiteral("SSNNSNSS");
    QTest::newRow("lower case s") << QStringLiteral("sNs");
    QTest::newRow("accents") << QStringLiteral("ÇÃO AÇÚCAR");
    QTest::newRow("symbols") << QStringLiteral("a'b\\c%d_\"");
}

void TstCriptografa::duasVezesDevolveOTexto()
{
    QFETCH(QString, text);
    const QString once = Criptografa(text);
    QCOMPARE(once.size(), text.size());
    // The empty string is one of the rows, so an empty input must come back empty.
    QCOMPARE(Criptografa(once), text);
}

void TstCriptografa::mesmoTamanhoESemTextoLegivel()
{
    // the stored form of the demo passwords and permission strings
    QCOMPARE(Criptografa(QStringLiteral("ADMIN")), QStringLiteral("ÁÄÍÉÎ"));
    QCOMPARE(Criptografa(QStringLiteral("S")), QStringLiteral("Ó"));
    QCOMPARE(Criptografa(QStringLiteral("1234")), QStringLiteral("±²³´"));
}

void TstCriptografa::caractereIgualAChaveFicaComoEsta()
{
    // after the first key, a character equal to the second key's character
    // is kept as it is: with the key 'A' that is 'A' ^ 0x29 = 'h'
    const QString key = QStringLiteral("A");
    QCOMPARE(Criptografa(QStringLiteral("h"), key), QStringLiteral("A"));
    // and the scrambler is then no longer its own inverse for it
    QVERIFY(Criptografa(Criptografa(QStringLiteral("h"), key), key) != QStringLiteral("h"));
    // a second key of several characters is taken position by position
    const QString two = QStringLiteral("AB");
    QCOMPARE(Criptografa(Criptografa(QStringLiteral("XYZW"), two), two), QStringLiteral("XYZW"));
}

void TstCriptografa::segundaChaveFixa()
{
    QCOMPARE(ChaveCriptografia.size(), 1);
    // Calling without a key must match calling with ChaveCriptografia, the one-character default.
    QCOMPARE(Criptografa(QStringLiteral("X")), Criptografa(QStringLiteral("X"), ChaveCriptografia));
}

void TstCriptografa::windows1252IdaEVolta()
{
    QByteArray all;
    // Every byte value is included, so each one must come back the same after decoding and
    // encoding again.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    QCOMPARE(toWindows1252(fromWindows1252(all)), all);
    QCOMPARE(toWindows1252(QStringLiteral("€ç")), QByteArray("\x80\xe7"));
    // A character with no Windows-1252 code becomes a question mark.
    QCOMPARE(toWindows1252(QStringLiteral("Ł")), QByteArray("?"));
}

void TstCriptografa::temAcesso_data()
{
    QTest::addColumn<QString>("permissao");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<bool>("expected");
    QTest::newRow("S") << "NSNN" << 2 << true;
    QTest::newRow("lower s") << "NsNN" << 2 << true;
    QTest::newRow("N") << "NSNN" << 1 << false;
    QTest::newRow("other letter") << "XXXX" << 3 << false;
    QTest::newRow("last position") << "NNNS" << 4 << true;
    QTest::newRow("beyond the end") << "SSS" << 4 << false;
    QTest::newRow("empty") << "" << 1 << false;
    // Positions count from 1, so position 0 and any position past the end are refused, as are
    // letters other than S and s.
    QTest::newRow("position 0") << "SSS" << 0 << false;
}

void TstCriptografa::temAcesso()
{
    QFETCH(QString, permissao);
    QFETCH(int, posicao);
    QFETCH(bool, expected);
    QCOMPARE(TemAcesso(permissao, posicao), expected);
}

QTEST_GUILESS_MAIN(TstCriptografa)
#include "tst_criptografa.moc"
