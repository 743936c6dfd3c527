#include "platform/system/idletracker.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using namespace ravero;

// Runs under xvfb-run on the xcb platform. The input goes to another
// program's window (xlogo) through the XTEST extension (xdotool): this
// program receives no event, only the X server sees the user.
class TstDesktopIdle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void entradaEmOutraJanelaZera();

private:
    QString xdotool(const QStringList &args);
    QProcess m_xlogo;
    QString m_janela;
};

QString TstDesktopIdle::xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void TstDesktopIdle::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_xlogo.start(QStringLiteral("xlogo"), {QStringLiteral("-geometry"), QStringLiteral("200x200+0+0")});
    QVERIFY2(m_xlogo.waitForStarted(), "xlogo (x11-apps) did not start");
    m_janela = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--class"), QStringLiteral("xlogo")})
                   .section(u'\n', 0, 0);
    QVERIFY2(!m_janela.isEmpty(), "no xlogo window (is xdotool installed?)");
}

void TstDesktopIdle::cleanupTestCase()
{
    m_xlogo.kill();
    m_xlogo.waitForFinished();
}

void TstDesktopIdle::entradaEmOutraJanelaZera()
{
    IdleTracker::instance().setClock({});
    // nobody touches the desktop for a while
    QTRY_VERIFY_WITH_TIMEOUT(SegundosOcioso() >= 2, 15000);
    // a click in the other program's window
    QVERIFY(!xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("--window"), m_janela, QStringLiteral("50"), QStringLiteral("50"),
            QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("getmouselocation")})
                 .isEmpty());
    QVERIFY2(SegundosOcioso() < 2, qPrintable(QString::number(SegundosOcioso())));
    // and the count goes on from there
    QTRY_VERIFY_WITH_TIMEOUT(SegundosOcioso() >= 1, 15000);
}

QTEST_MAIN(TstDesktopIdle)
#include "tst_desktopidle.moc"
