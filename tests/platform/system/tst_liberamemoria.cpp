#include "platform/system/liberamemoria.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

using namespace ravero;

class TstLiberaMemoria : public QObject {
    Q_OBJECT
private slots:
    void processaEventosPendentes();
};

void TstLiberaMemoria::processaEventosPendentes()
{
    // memory handed back cannot be observed reliably; what callers rely on
    // is that pending events (repaints, posted calls) have run afterwards
    bool rodou = false;
    QTimer::singleShot(0, this, [&] { rodou = true; });
    std::vector<std::unique_ptr<char[]>> blocos;
    for (int i = 0; i < 64; ++i)
        blocos.emplace_back(new char[64 * 1024]);
    blocos.clear();
    LiberaMemoria();
    QVERIFY(rodou);
}

QTEST_MAIN(TstLiberaMemoria)
#include "tst_liberamemoria.moc"
