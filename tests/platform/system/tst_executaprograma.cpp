/*
 * Runs ExecutaPrograma against a stub program copied into a fresh temporary folder under the name
 * the call looks for, then reads the files the stub leaves there. The checks expect the stub to
 * write its arguments one per line to linha.txt, to hold while a file named espera exists until
 * fim appears, and to create saiu when it exits. ScriptedDialogs records any message instead of
 * showing it.
 */
#include "platform/dialogs/abort.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/system/executaprograma.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ravero;

namespace {
// Splits on newlines and drops empty pieces, including the one after the final newline; an
// unreadable or missing file gives an empty list.
QStringList linhas(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Only the file's presence matters. A failed QVERIFY here returns from this helper alone, so the
// calling test goes on.
void toca(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

class TstExecutaPrograma : public QObject {
    Q_OBJECT
private slots:
    void init();
    void iniciaComALinhaDeComandoDaSuite_data();
    void iniciaComALinhaDeComandoDaSuite();
    void programaAusenteAvisaEAbandona();
    void esperaOFimSemTravarOsEventos();
    // QtTest runs slots in declaration order, which keeps this one last.
    void pedidoDeSairEncerraAEspera();

private:
    void instalaStub(const QString &nome);
    // Replaced in init, so every test and every data row gets its own empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstExecutaPrograma::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TstExecutaPrograma::instalaStub(const QString &nome)
{
    const QString destino = m_dir->filePath(nome);
    QVERIFY(QFile::copy(QStringLiteral(SIBLING_STUB), destino));
    QFile::setPermissions(destino, QFile::permissions(destino) | QFile::ExeOwner);
}

void TstExecutaPrograma::iniciaComALinhaDeComandoDaSuite_data()
{
    QTest::addColumn<QString>("arquivoNaPasta");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QStringList>("argumentos");
    // The call always names Vevuvede.exe; this row installs the file without the extension and
    // still expects it to run.
    QTest::newRow("sem .exe na pasta") << QStringLiteral("Vevuvede") << QStringLiteral("ADMIN")
                                       << QStringList{QStringLiteral("ZOVIROsistemas"), QStringLiteral("ADMIN")};
    QTest::newRow("com .exe na pasta") << QStringLiteral("Vevuvede.exe") << QStringLiteral("BALCAO")
                                       << QStringList{QStringLiteral("ZOVIROsistemas"), QStringLiteral("BALCAO")};
    // An empty user is left out of the command line, not passed as an empty argument.
    QTest::newRow("usuário vazio") << QStringLiteral("Vevuvede") << QString()
                                   << QStringList{QStringLiteral("ZOVIROsistemas")};
}

void TstExecutaPrograma::iniciaComALinhaDeComandoDaSuite()
{
    QFETCH(QString, arquivoNaPasta);
    QFETCH(QString, usuario);
    QFETCH(QStringList, argumentos);
    instalaStub(arquivoNaPasta);
    ScriptedDialogs dialogs;
    QVERIFY(guarded([&] {
        ExecutaPrograma(QStringLiteral("Vevuvede.exe"), usuario, QStringLiteral("Cadastro e Manutenção de Produto"),
                        m_dir->path());
    }));
    // the wait ended because the program ended
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("saiu"))));
    QCOMPARE(linhas(m_dir->filePath(QStringLiteral("linha.txt"))), argumentos);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstExecutaPrograma::programaAusenteAvisaEAbandona()
{
    instalaStub(QStringLiteral("Outro")); // a different program in the folder
    ScriptedDialogs dialogs;
    bool depois = false;
    // guarded reports whether the lambda ran to its end; false with depois still false means
    // ExecutaPrograma never returned to its caller after the warning.
    const bool concluiu = guarded([&] {
        ExecutaPrograma(QStringLiteral("Vevuvede.exe"), QStringLiteral("ADMIN"),
                        QStringLiteral("Cadastro e Manutenção de Produto"), m_dir->path());
        depois = true;
    });
    QVERIFY(!concluiu);
    QVERIFY(!depois);
    QCOMPARE(dialogs.shown().size(), 1);
    // The text comes from the title argument, not from the program's file name.
    QCOMPARE(dialogs.last()->text, QStringLiteral("Cadastro e Manutenção de Produto não instalado"));
    QCOMPARE(dialogs.last()->caption, QStringLiteral("ERRO"));
    QCOMPARE(dialogs.last()->icon, Dialogs::Icon::Error);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("linha.txt"))));
}

void TstExecutaPrograma::esperaOFimSemTravarOsEventos()
{
    instalaStub(QStringLiteral("Zovuvor"));
    toca(m_dir->filePath(QStringLiteral("espera")));
    // while the other program runs, timers keep firing here; the third tick
    // lets it end
    int ticks = 0;
    QTimer timer;
    // Ticks come every 50 ms, so fim appears after about 150 ms, during the wait.
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (++ticks == 3)
            toca(m_dir->filePath(QStringLiteral("fim")));
    });
    timer.start();
    ExecutaPrograma(QStringLiteral("Zovuvor.exe"), QStringLiteral("ADMIN"),
                    QStringLiteral("Cadastro e Manutenção de Cliente"), m_dir->path());
    // The stub cannot exit before fim exists, so three ticks and saiu together show that timers
    // ran while ExecutaPrograma waited.
    QVERIFY(ticks >= 3);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("saiu"))));
}

void TstExecutaPrograma::pedidoDeSairEncerraAEspera()
{
    // last: a quit request stays until the next application loop starts
    instalaStub(QStringLiteral("Zovuvor"));
    toca(m_dir->filePath(QStringLiteral("espera")));
    // Fires during the wait, while the stub still holds for fim.
    QTimer::singleShot(200, this, [] { QCoreApplication::exit(0); });
    ExecutaPrograma(QStringLiteral("Zovuvor.exe"), QStringLiteral("ADMIN"),
                    QStringLiteral("Cadastro e Manutenção de Cliente"), m_dir->path());
    // back here although the other program still waits for its "fim"
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("linha.txt"))));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("saiu"))));
    toca(m_dir->filePath(QStringLiteral("fim")));
    // Once fim exists the stub can exit; QTRY_VERIFY processes events and polls until saiu
    // appears.
    QTRY_VERIFY(QFile::exists(m_dir->filePath(QStringLiteral("saiu"))));
}

QTEST_MAIN(TstExecutaPrograma)
#include "tst_executaprograma.moc"
