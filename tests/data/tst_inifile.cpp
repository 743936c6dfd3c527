/*
 * Checks that IniFile reads INI text the way Windows-style INI reading is described by the data
 * rows: section and key names match case-insensitively, blanks and quotes around values are
 * dropped, and the first matching section and key win. The data-driven case passes raw bytes to
 * IniFile::fromBytes and compares readString with an expected string. The other cases cover
 * integer parsing, defaults for an absent file or key, and reading a real file through the path
 * constructor.
 */
#include "data/inifile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

class TstIniFile : public QObject {
    Q_OBJECT
private slots:
    void leituraComoNoWindows_data();
    void leituraComoNoWindows();
    void arquivoAusenteDaOsPadroes();
    void leDoDisco();
};

// Each row gives raw file bytes, the section and key asked for, and the exact string readString
// must return. The rows cover CRLF, CR-only line endings, surrounding blanks, two byte encodings
// and quoting.
void TstIniFile::leituraComoNoWindows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact") << QByteArray("[LOCAL]\nSERVIDOR=srv\n") << "LOCAL" << "SERVIDOR" << "srv";
    QTest::newRow("lower-case names in the file") << QByteArray("[local]\nporta=3307\n") << "LOCAL" << "PORTA" << "3307";
    QTest::newRow("mixed case asked") << QByteArray("[Local]\nPorta=1\n") << "lOcAl" << "pOrTa" << "1";
    QTest::newRow("CRLF") << QByteArray("[LOCAL]\r\nBANCO=vadezu\r\n[LOJA]\r\nBANCO=loja\r\n") << "LOJA" << "BANCO" << "loja";
    QTest::newRow("CR only") << QByteArray("[LOCAL]\rBANCO=x\r") << "LOCAL" << "BANCO" << "x";
    QTest::newRow("blanks around") << QByteArray("  [ LOCAL ]  \n  SERVIDOR =  10.0.0.5  \n") << "LOCAL" << "SERVIDOR" << "10.0.0.5";
    QTest::newRow("windows-1252 accents") << QByteArray("[LOJA]\nBANCO=S\xe3o Jos\xe9\n") << "LOJA" << "BANCO" << QStringLiteral("São José");
    QTest::newRow("utf-8 with BOM") << QByteArray("\xef\xbb\xbf[LOJA]\nBANCO=S\xc3\xa3o\n") << "LOJA" << "BANCO" << QStringLiteral("São");
    QTest::newRow("backslash is a character") << QByteArray("[LOCAL]\nBANCO=C:\\dados\\novo\n") << "LOCAL" << "BANCO" << "C:\\dados\\novo";
    QTest::newRow("comma does not split") << QByteArray("[LOCAL]\nBANCO=a,b\n") << "LOCAL" << "BANCO" << "a,b";
    QTest::newRow("quotes removed") << QByteArray("[LOCAL]\nBANCO=\"a b\"\n") << "LOCAL" << "BANCO" << "a b";
    QTest::newRow("comment ignored") << QByteArray("[LOCAL]\n;BANCO=x\nBANCO=y\n") << "LOCAL" << "BANCO" << "y";
    // When a key or a whole section repeats, the earlier entry is the one returned, so later
    // duplicates never override it.
    QTest::newRow("first key wins") << QByteArray("[LOCAL]\nBANCO=1\nBANCO=2\n") << "LOCAL" << "BANCO" << "1";
    QTest::newRow("first section wins") << QByteArray("[LOCAL]\nBANCO=1\n[LOCAL]\nBANCO=2\n") << "LOCAL" << "BANCO" << "1";
    // A key that exists only under a different section is not found, and the result is an empty
    // string.
    QTest::newRow("key of another section") << QByteArray("[LOJA]\nBANCO=1\n") << "LOCAL" << "BANCO" << "";
    QTest::newRow("equals sign in value") << QByteArray("[LOCAL]\nSENHA=a=b\n") << "LOCAL" << "SENHA" << "a=b";
}

void TstIniFile::leituraComoNoWindows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(IniFile::fromBytes(bytes).readString(section, key), expected);
}

void TstIniFile::arquivoAusenteDaOsPadroes()
{
    // A path that cannot exist makes the object report no file, and every read falls back to a
    // default.
    const IniFile ini(QStringLiteral("/nonexistent/Vadir.ini"));
    QVERIFY(!ini.exists());
    // Without an explicit default, readInteger yields 0 and readString yields a null QString.
    QCOMPARE(ini.readInteger(QStringLiteral("LOCAL"), QStringLiteral("PORTA")), 0);
    QCOMPARE(ini.readString(QStringLiteral("LOCAL"), QStringLiteral("SERVIDOR")), QString());

    const IniFile partial = IniFile::fromBytes("[LOCAL]\nPORTA=abc\nSERVIDOR=\n");
    // A value that is not a number, such as "abc", returns the supplied default instead of
    // failing.
    QCOMPARE(partial.readInteger(QStringLiteral("LOCAL"), QStringLiteral("PORTA"), 0), 0);
    QCOMPARE(partial.readInteger(QStringLiteral("LOJA"), QStringLiteral("PORTA"), 0), 0);
    // A leading "$" marks hexadecimal, so "$10" reads as 16. A "0x" prefix gives the same result,
    // and blanks around " 33 " are trimmed before parsing.
    QCOMPARE(IniFile::fromBytes("[L]\nP=$10\nQ=0x10\nR= 33 \n").readInteger(QStringLiteral("L"), QStringLiteral("P")), 16);
    QCOMPARE(IniFile::fromBytes("[L]\nQ=0x10\n").readInteger(QStringLiteral("L"), QStringLiteral("Q")), 16);
    QCOMPARE(IniFile::fromBytes("[L]\nR= 33 \n").readInteger(QStringLiteral("L"), QStringLiteral("R")), 33);
}

void TstIniFile::leDoDisco()
{
    // The temporary directory and the file written into it are removed when dir goes out of scope
    // at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vadir.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is written with lower-case names and CRLF endings, so the upper-case lookups below
    // also exercise case folding on a disk read.
    f.write("[local]\r\nporta=3310\r\nservidor=192.168.0.10\r\nbanco=vadezu\r\n");
    f.close();
    const IniFile ini(path);
    QVERIFY(ini.exists());
    QCOMPARE(ini.readInteger(QStringLiteral("LOCAL"), QStringLiteral("PORTA")), 3310);
    QCOMPARE(ini.readString(QStringLiteral("LOCAL"), QStringLiteral("SERVIDOR")), QStringLiteral("192.168.0.10"));
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
