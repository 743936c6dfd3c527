/*
 * Tests SingleInstance across processes: the first object acquires the key for a title, and
 * rodaCopia starts INSTANCE_STUB as a separate process with the same title. The tests expect the
 * copy to exit with 3 while the first holds the key, raising activationRequested once per copy,
 * and with 0 after the first is destroyed. Each title carries a fresh UUID so runs do not collide.
 */
#include "platform/system/singleinstance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace ravero;

class TstSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void segundaCopiaChamaAPrimeiraETermina();
    void depoisDaPrimeiraOutraPodeComecar();
    void chaveDependeDoTitulo();

private:
    // Returns the copy's exit code, or -1 if it has not finished within 10 seconds.
    static int rodaCopia(const QString &titulo);
};

int TstSingleInstance::rodaCopia(const QString &titulo)
{
    QProcess p;
    p.start(QStringLiteral(INSTANCE_STUB), {titulo});
    if (!p.waitForFinished(10000))
        return -1;
    return p.exitCode();
}

void TstSingleInstance::segundaCopiaChamaAPrimeiraETermina()
{
    const QString titulo = QStringLiteral("RaveroTeste ") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance primeira(titulo);
    QVERIFY(primeira.acquire());
    QSignalSpy chamadas(&primeira, &SingleInstance::activationRequested);

    // a second copy in its own process, as a second start of the program
    QCOMPARE(rodaCopia(titulo), 3);
    // The signal may arrive after the copy exits, so QTRY_COMPARE processes events until the count
    // is reached.
    QTRY_COMPARE(chamadas.count(), 1);
    QCOMPARE(rodaCopia(titulo), 3);
    QTRY_COMPARE(chamadas.count(), 2);
}

void TstSingleInstance::depoisDaPrimeiraOutraPodeComecar()
{
    const QString titulo = QStringLiteral("RaveroTeste ") + QUuid::createUuid().toString(QUuid::Id128);
    {
        SingleInstance primeira(titulo);
        QVERIFY(primeira.acquire());
    }
    // The first object was destroyed at the end of the block, releasing the key, so the copy runs
    // as the only instance.
    QCOMPARE(rodaCopia(titulo), 0);
    SingleInstance denovo(titulo);
    QVERIFY(denovo.acquire());
}

void TstSingleInstance::chaveDependeDoTitulo()
{
    QCOMPARE(SingleInstance::keyFor(QStringLiteral("Ravero")), SingleInstance::keyFor(QStringLiteral("Ravero")));
    QVERIFY(SingleInstance::keyFor(QStringLiteral("Ravero")) != SingleInstance::keyFor(QStringLiteral("Outro")));
    QVERIFY(!SingleInstance::keyFor(QStringLiteral("A/B C")).contains(QLatin1Char('/')));
}

QTEST_MAIN(TstSingleInstance)
#include "tst_singleinstance.moc"
