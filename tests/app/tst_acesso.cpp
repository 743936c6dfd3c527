#include "app/sessao.h"
#include "app/tfrmacessonegado.h"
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

using namespace ravero;

class TstAcesso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void carregaPermissoesDoUsuarioAtual();
    void verificaAcessoConcedidoSegue();
    void verificaAcessoNegadoMostraEPara();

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
    auto dm = test::criaDataModule(m_settings);
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("ADMIN"), QStringLiteral("1234"), QStringLiteral("SSSSSSSS"));
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("BALCAO"), QStringLiteral("1234"), QStringLiteral("SNSN"));
    dm->tbsetup_i->open();
    QVERIFY(dm->tbsetup_i->locate(QStringLiteral("USUARIO"), QStringLiteral("BALCAO")));
    CarregaPermissoes();
    QCOMPARE(Permissao(QStringLiteral("CLI")), QStringLiteral("SNSN"));
    QCOMPARE(Permissao(QStringLiteral("cli")), QStringLiteral("SNSN"));
    QCOMPARE(Permissao(QStringLiteral("UTI")), QStringLiteral("SSSSSSSS"));
    QCOMPARE(ColunasPermissao().size(), 24);
}

void TstAcesso::verificaAcessoConcedidoSegue()
{
    bool depois = false;
    QVERIFY(guarded([&] {
        VerificaAcesso(QStringLiteral("NsN"), 2);
        depois = true;
    }));
    QVERIFY(depois);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstAcesso::verificaAcessoNegadoMostraEPara()
{
    QString titulo, mensagem, caption;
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
        QVERIFY(dlg->btnOK->isDefault());
        dlg->btnOK->click();
    });
    bool depois = false;
    const bool concluiu = guarded([&] {
        VerificaAcesso(QStringLiteral("SNS"), 4); // beyond the end
        depois = true;
    });
    QVERIFY(!concluiu);
    QVERIFY(!depois);
    QCOMPARE(caption, QStringLiteral("ZOVIRO - Tecnologia e Informação"));
    QCOMPARE(titulo, QStringLiteral("Acesso Negado"));
    QCOMPARE(mensagem, QStringLiteral("Usuário não possui acesso a este módulo do sistema."));
}

QTEST_MAIN(TstAcesso)
#include "tst_acesso.moc"
