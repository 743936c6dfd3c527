// Takes the pictures of docs/screens: starts the shell as the program does
// (Vadir.ini given as first argument), photographs the login, logs in as
// the demo administrator and photographs the main menu. Run under Xvfb.
#include "app/tfrmlogin.h"
#include "app/tfrmprincipal.h"
#include "data/tdm.h"
#include "platform/widgets/upperlineedit.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace ravero;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc < 3)
        return 2;
    const QString ini = QString::fromLocal8Bit(argv[1]);
    const QDir destino(QString::fromLocal8Bit(argv[2]));
    TDM dm;
    dm.DataModuleCreate(ini);
    TFrmPrincipal principal;
    principal.exibe();
    auto foto = [&](const QString &nome) {
        QApplication::primaryScreen()->grabWindow(0).save(destino.filePath(nome));
    };
    QTimer::singleShot(1500, [&] {
        foto(QStringLiteral("login.png"));
        QTest::keyClicks(frmLogin->edtNome, QStringLiteral("ADMIN"));
        QTest::keyClick(frmLogin->edtNome, Qt::Key_Return);
        QTest::keyClicks(frmLogin->edtsenha, QStringLiteral("1234"));
        QTest::keyClick(frmLogin->edtsenha, Qt::Key_Return);
    });
    QTimer::singleShot(4000, [&] {
        foto(QStringLiteral("menu-principal.png"));
        QApplication::quit();
    });
    return app.exec();
}
