/*
 * Tests the access checks against a scratch database that is created once for the suite and
 * dropped at the end. Permissions loaded for the current setup_i row are read back by column. A
 * check passes the caller on when its position holds an allowed letter. A refused check shows a
 * modal dialog centred on the main window, with a pulsing padlock, and stops the caller. The
 * padlock widget is also checked on its own: it draws differently at two phases and runs its
 * animation only while shown.
 */
#include "app/cadeadoanimado.h"
#include "app/sessao.h"
#include "app/tfrmacessonegado.h"
#include "app/tfrmprincipal.h"
#include "data/tdm.h"
#include "platform/dialogs/abort.h"
#include "shelldb.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

using namespace ravero;

class TstAcesso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void carregaPermissoesDoUsuarioAtual();
    void verificaAcessoConcedidoSegue();
    void verificaAcessoNegadoMostraEPara();
    void cadeadoPulsa();

private:
    ConnectionSettings m_settings;
};

void TstAcesso::initTestCase()
{
    m_settings = test::createDatabase(QStringLiteral("t_acesso"));
}

void TstAcesso::cleanupTestCase()
{
    test::dropDatabase(QStringLiteral("t_acesso"));
}

void TstAcesso::carregaPermissoesDoUsuarioAtual()
{
    auto dm = test::dataModuleOn(m_settings);
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("ADMIN"), QStringLiteral("1234"), QStringLiteral("SSSSSSSS"));
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("BALCAO"), QStringLiteral("1234"), QStringLiteral("SNSN"));
    dm->tbsetup_i->open();
    QVERIFY(dm->tbsetup_i->locate(QStringLiteral("USUARIO"), QStringLiteral("BALCAO")));
    // The values expected below are BALCAO's, the row the locate just made current, not ADMIN's.
    CarregaPermissoes();
    QCOMPARE(Permissao(QStringLiteral("CLI")), QStringLiteral("SNSN"));
    // Column names are matched without regard to case.
    QCOMPARE(Permissao(QStringLiteral("cli")), QStringLiteral("SNSN"));
    // Columns other than CLI hold the helper's default of eight S.
    QCOMPARE(Permissao(QStringLiteral("UTI")), QStringLiteral("SSSSSSSS"));
    QCOMPARE(ColunasPermissao().size(), 24);
}

void TstAcesso::verificaAcessoConcedidoSegue()
{
    bool depois = false;
    QVERIFY(guarded([&] {
        // Position 2 of NsN is a lower-case s, which counts as granted.
        VerificaAcesso(QStringLiteral("NsN"), 2);
        depois = true;
    }));
    QVERIFY(depois);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstAcesso::verificaAcessoNegadoMostraEPara()
{
    // over a main window placed off the screen's middle
    auto dm = test::dataModuleOn(m_settings);
    TFrmPrincipal principal;
    principal.loginAoExibir = false;
    // The login is kept off and the startup timer stopped so that no other modal window comes up
    // before the one under test.
    principal.tmr1->stop();
    principal.setGeometry(40, 30, 900, 620);
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));

    QString titulo, mensagem, caption;
    QPoint centro;
    bool animado = false;
    // This zero-delay callback runs once the refused check's modal loop is spinning, reads the
    // dialog and clicks OK. The scope guard closes the modal even when a QVERIFY inside returns
    // early, so the test cannot hang in that loop.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto fecha = qScopeGuard([modal] {
            if (modal)
                modal->close();
        });
        auto *dlg = qobject_cast<TfrmAcessoNegado *>(modal);
        QVERIFY(dlg);
        caption = dlg->windowTitle();
        titulo = dlg->lblTitulo->text();
        mensagem = dlg->lblMensagem->text();
        centro = dlg->frameGeometry().center();
        QVERIFY(dlg->btnOK->isDefault());
        // the header's picture moves while the dialog is up
        QVERIFY(dlg->imgCadeado->isVisible());
        QCOMPARE(dlg->imgCadeado->animacao()->state(), QAbstractAnimation::Running);
        const qreal antes = dlg->imgCadeado->fase();
        // One is added on both sides because qFuzzyCompare does not work near zero, and the phase
        // may start there.
        QTRY_VERIFY(!qFuzzyCompare(dlg->imgCadeado->fase() + 1, antes + 1));
        animado = true;
        dlg->btnOK->click();
    });
    bool depois = false;
    // guarded returns false when the wrapped call is stopped, and then the line after
    // VerificaAcesso never runs.
    const bool concluiu = guarded([&] {
        VerificaAcesso(QStringLiteral("SNS"), 4); // beyond the end
        depois = true;
    });
    QVERIFY(!concluiu);
    QVERIFY(!depois);
    QVERIFY(animado);
    QCOMPARE(caption, QStringLiteral("ZOVIRO - Tecnologia e Informação"));
    QCOMPARE(titulo, QStringLiteral("Acesso Negado"));
    QCOMPARE(mensagem, QStringLiteral("Usuário não possui acesso a este módulo do sistema."));
    // centred, give or take the rounding of odd sizes
    const QPoint desvio = centro - principal.frameGeometry().center();
    QVERIFY2(qAbs(desvio.x()) <= 2 && qAbs(desvio.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(desvio.x()).arg(desvio.y())));
}

void TstAcesso::cadeadoPulsa()
{
    // two moments of the pulse are two different pictures; hidden, it rests
    CadeadoAnimado cadeado;
    cadeado.setFase(0);
    const QImage repouso = cadeado.grab().toImage();
    cadeado.setFase(1);
    const QImage cheio = cadeado.grab().toImage();
    QCOMPARE(repouso.size(), cheio.size());
    QVERIFY(repouso != cheio);
    cadeado.setFase(0);
    QCOMPARE(cadeado.grab().toImage(), repouso);
    cadeado.show();
    QCOMPARE(cadeado.animacao()->state(), QAbstractAnimation::Running);
    cadeado.hide();
    QCOMPARE(cadeado.animacao()->state(), QAbstractAnimation::Stopped);
}

QTEST_MAIN(TstAcesso)
#include "tst_acesso.moc"
