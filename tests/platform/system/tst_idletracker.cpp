/*
 * Checks SegundosOcioso on a clock the test controls: init installs a lambda reading m_agora into
 * IdleTracker's instance and cleanup clears it again. Each test moves m_agora forward and compares
 * the whole seconds without input, including a last input just before the unsigned tick value
 * wraps; a key press or mouse click on a shown widget must bring the count back to zero.
 */
#include "platform/system/idletracker.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace ravero;

class TstIdleTracker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void contaSegundosInteirosSemEntrada_data();
    void contaSegundosInteirosSemEntrada();
    void voltaDoContadorNaoAtrapalha();
    void teclaOuMouseZeram_data();
    void teclaOuMouseZeram();

private:
    // Fake time in milliseconds; SegundosOcioso reads 0 at the 5000 set by init.
    quint32 m_agora = 0;
};

void TstIdleTracker::init()
{
    m_agora = 5000;
    IdleTracker::instance().setClock([this] { return m_agora; });
}

void TstIdleTracker::cleanup()
{
    IdleTracker::instance().setClock({});
}

void TstIdleTracker::contaSegundosInteirosSemEntrada_data()
{
    QTest::addColumn<quint32>("passados");
    QTest::addColumn<quint32>("segundos");
    QTest::newRow("agora") << 0u << 0u;
    QTest::newRow("quase um") << 999u << 0u;
    QTest::newRow("um") << 1000u << 1u;
    QTest::newRow("arredonda para baixo") << 2999u << 2u;
    QTest::newRow("uma hora") << 3600000u << 3600u;
}

void TstIdleTracker::contaSegundosInteirosSemEntrada()
{
    QFETCH(quint32, passados);
    QFETCH(quint32, segundos);
    m_agora += passados;
    QCOMPARE(SegundosOcioso(), segundos);
}

void TstIdleTracker::voltaDoContadorNaoAtrapalha()
{
    // last input 4 s before the 32-bit tick counter wraps, read 3 s after
    m_agora = 0xFFFFFFFFu - 3999u;
    IdleTracker::instance().noteInput();
    m_agora = 3000u;
    // 4000 ms up to the wrap and 3000 after it: unsigned subtraction gives 7000 ms, so 7 seconds.
    QCOMPARE(SegundosOcioso(), 7u);
}

void TstIdleTracker::teclaOuMouseZeram_data()
{
    QTest::addColumn<bool>("teclado");
    QTest::newRow("tecla") << true;
    QTest::newRow("mouse") << false;
}

void TstIdleTracker::teclaOuMouseZeram()
{
    QFETCH(bool, teclado);
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    m_agora += 125000;
    QCOMPARE(SegundosOcioso(), 125u);
    if (teclado)
        QTest::keyClick(&edit, Qt::Key_A);
    else
        QTest::mouseClick(&edit, Qt::LeftButton);
    // The event resets the idle start to the fake time at that moment, 130000, so 1000 ms more
    // reads as 1 second.
    QCOMPARE(SegundosOcioso(), 0u);
    m_agora += 1000;
    QCOMPARE(SegundosOcioso(), 1u);
}

QTEST_MAIN(TstIdleTracker)
#include "tst_idletracker.moc"
