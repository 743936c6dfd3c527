/*
 * Exercises the main window TFrmPrincipal on a scratch database that initTestCase creates once,
 * with two users, a company and a branch, and that cleanupTestCase drops. Each test gets a fresh
 * data module, ScriptedDialogs whose shown() list records every message box, and an IdleTracker
 * clock that reads m_agora, so idle time moves only when a test adds to it. criaJanela stops tmr1
 * so each tick is a direct tmr1Timer call. Login tests queue their typing on a zero-delay timer,
 * which fires inside the modal login loop that FormShow or show() starts. cleanup tears down in
 * reverse order and unregisters every screen factory.
 */
#include "app/dataporextenso.h"
#include "app/sessao.h"
#include "app/tfrmlogin.h"
#include "app/tfrmprincipal.h"
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/system/idletracker.h"
#include "platform/widgets/upperlineedit.h"
#include "shelldb.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace ravero;

namespace {
// Name of the scratch database, shared by initTestCase and cleanupTestCase.
const QString kDb = QStringLiteral("t_frmprincipal");

// Closes whatever modal window is left when a check inside a modal loop
// failed, so the test cannot hang.
auto fechaModais()
{
    // The guard runs when the enclosing lambda returns, and that includes the early return of a
    // failed QVERIFY, so a broken check still ends the modal loop it ran in.
    return qScopeGuard([] {
        // Loops until no modal widget is active, so stacked modals, such as a box over a screen,
        // are closed one after another from the top.
        while (QWidget *m = QApplication::activeModalWidget()) {
            // The login form is ended through encerra, because TstLogin shows that its close()
            // refuses without a login or a cancel.
            if (auto *l = qobject_cast<TfrmLogin *>(m))
                l->encerra();
            else
                m->close();
            // A widget that refused to close is hidden, which takes it off the modal stack;
            // without this the loop would spin on it forever.
            if (QApplication::activeModalWidget() == m)
                m->hide();
        }
    });
}

// Types a login into the open login form.
void entra(const QString &usuario, const QString &senha)
{
    // QVERIFY returns from entra only, so the caller's guard still runs and closes the login.
    auto *login = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
    QVERIFY(login);
    // Return in the name field moves focus to the password field; keys are sent to the widgets
    // themselves, so nothing depends on focus.
    QTest::keyClicks(login->edtNome, usuario);
    QTest::keyClick(login->edtNome, Qt::Key_Return);
    QTest::keyClicks(login->edtsenha, senha);
    QTest::keyClick(login->edtsenha, Qt::Key_Return);
}
} // namespace

class TstFrmPrincipal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void menuNaOrdemComAtalhos();
    void loginCarregaPermissoesEStatus();
    void loginCanceladoNaoSegue();
    void escNoLoginEncerraOPrograma();
    void clienteEspecial_data();
    void clienteEspecial();
    void tickEscreveOsTextos();
    void empresaNaoSomeAposReconexao();
    void erroNoTickAvisaUmaVez();
    void ociosoNaoAbreAFilial();
    void larguraDosPaineisDeStatus_data();
    void larguraDosPaineisDeStatus();
    void atalhoDoMenu_data();
    void atalhoDoMenu();
    void atalhoDoProduto();
    void segundaCopiaRestauraMaximizada();
    void ociosidadeFecha_data();
    void ociosidadeFecha();
    void ociosidadeFechaComTelaAberta();
    void telaRegistradaAbreELibera();
    void produtoNaoInstalado();

private:
    void criaJanela();
    void defineEmpresa(const QString &nome);

    // Settings of the scratch database, filled once in initTestCase and reused by every init.
    ConnectionSettings m_settings;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFrmPrincipal> m_frm;
    // Fake clock in milliseconds read by IdleTracker; adding 42 * 1000 shows up as 42 idle
    // seconds.
    quint32 m_agora = 0;
};

void TstFrmPrincipal::initTestCase()
{
    m_settings = test::createDatabase(kDb);
    auto dm = test::dataModuleOn(m_settings);
    // ADMIN gets an all-S permission string and BALCAO an all-N one; the login test checks that
    // BALCAO's string is what Permissao returns.
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("ADMIN"), QStringLiteral("1234"), QStringLiteral("SSSSSSSS"));
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("BALCAO"), QStringLiteral("1234"), QStringLiteral("NNNNNNNN"));
    test::criaEmpresa(*dm->MyConnection1, QStringLiteral("AUTO CENTER TESTE LTDA"), QStringLiteral("AUTO TESTE"));
    dm->MyConnection1->exec(QStringLiteral("INSERT INTO filial (Nomefilial) VALUES ('MATRIZ')"));
}

void TstFrmPrincipal::cleanupTestCase()
{
    test::dropDatabase(kDb);
}

void TstFrmPrincipal::init()
{
    // A new data module per test, so datasets that one test closed or moved do not carry over to
    // the next.
    m_dm = test::dataModuleOn(m_settings);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Every test starts from the same clock value, so the idle seconds shown depend only on what
    // the test adds.
    m_agora = 10000;
    // The clock lambda captures this, which is why cleanup must detach it.
    IdleTracker::instance().setClock([this] { return m_agora; });
    // Empties the CLI permission so a login in an earlier test cannot leak into the Permissao
    // checks.
    definePermissao(QStringLiteral("CLI"), QString());
}

void TstFrmPrincipal::cleanup()
{
    // Reverse order of creation: the window goes before the dialogs and the data module it was
    // built on.
    m_frm.reset();
    m_dialogs.reset();
    m_dm.reset();
    // Detaches the clock lambda, which refers to this fixture.
    IdleTracker::instance().setClock({});
    // Factories registered by a test capture that test's locals; clearing each of them leaves the
    // menu buttons disabled for the next test.
    for (const char *p : {"ButonCliente", "ButonVeiculo", "Panel4", "BitonOrcamento", "BotonPreVenda"})
        TFrmPrincipal::registraTela(QLatin1String(p), {});
}

void TstFrmPrincipal::criaJanela()
{
    m_frm = std::make_unique<TFrmPrincipal>();
    // Keeps show() from opening the login, so tests that do not need it get the window without a
    // modal loop.
    m_frm->loginAoExibir = false;
    m_frm->tmr1->stop(); // ticks are driven by hand
    m_frm->show();
    m_frm->activateWindow(); // without a window manager nobody else does
    // Keyboard shortcuts reach only the active window, so every test that sends Alt keys depends
    // on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_frm.get()));
}

void TstFrmPrincipal::defineEmpresa(const QString &nome)
{
    // Bound parameter, no WHERE: every configuration row gets the new company name.
    m_dm->MyConnection1->exec(QStringLiteral("UPDATE configuracao SET Nome = :Nome"), {{QStringLiteral("Nome"), nome}});
}

void TstFrmPrincipal::menuNaOrdemComAtalhos()
{
    criaJanela();
    // Entries in their expected top-to-bottom order: the first five are the screens opened through
    // registraTela, ButonProduto runs a separate program, and Panel5 is the exit.
    const QList<QPushButton *> entradas{m_frm->ButonCliente, m_frm->ButonVeiculo, m_frm->Panel4,
                                        m_frm->BitonOrcamento, m_frm->BotonPreVenda, m_frm->ButonProduto,
                                        m_frm->Panel5};
    const QStringList textos{QStringLiteral("&Cadastro de Cliente"), QStringLiteral("&Veiculo"),
                             QStringLiteral("Ordem &Serviço"), QStringLiteral("&Manutenção Orçamento"),
                             QStringLiteral("Pré Venda"), QStringLiteral("Cadastro de &Produto"),
                             QStringLiteral("Sa&ir")};
    // Each entry's y must be strictly greater than the previous one; -1 lies above any real
    // position.
    int y = -1;
    for (int i = 0; i < entradas.size(); ++i) {
        QCOMPARE(entradas[i]->text(), textos[i]);
        QVERIFY(entradas[i]->isVisible());
        QVERIFY(entradas[i]->y() > y);
        y = entradas[i]->y();
        // Every entry has the same fixed size of 183 by 35.
        QCOMPARE(entradas[i]->size(), QSize(183, 35));
    }
    // screens not hooked yet stay visible but disabled
    for (int i = 0; i < 5; ++i)
        QVERIFY(!entradas[i]->isEnabled());
    QVERIFY(m_frm->ButonProduto->isEnabled());
    QVERIFY(m_frm->Panel5->isEnabled());
    // ButonOperacao exists but stays hidden; atalhoDoMenu checks that its Alt+O does nothing.
    QVERIFY(!m_frm->ButonOperacao->isVisible());
    QCOMPARE(m_frm->panel2->text(), QStringLiteral(" ORDEM SERVIÇO -  ORÇAMENTO  -  PRÉ VENDA "));
    QCOMPARE(m_frm->textoStatus(0), QStringLiteral("Usuario :"));
    // The date panel starts with only its label until the first tick writes the long date.
    QCOMPARE(m_frm->textoStatus(3), QStringLiteral("Data/Hota : "));
    // the accelerator closes the window like a click
    QTest::keyClick(m_frm->windowHandle(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(!m_frm->isVisible()); // a mnemonic clicks after a short animation
}

void TstFrmPrincipal::loginCarregaPermissoesEStatus()
{
    criaJanela();
    // Queued before FormShow, so it runs inside the login's modal loop; the guard closes the login
    // if entra fails.
    QTimer::singleShot(0, this, [] {
        auto guard = fechaModais();
        entra(QStringLiteral("BALCAO"), QStringLiteral("1234"));
    });
    // Returns once the login is done; the checks below then read what the login left behind.
    m_frm->FormShow();
    QVERIFY(m_frm->loginConcluido());
    QVERIFY(!m_frm->encerramentoSolicitado());
    QCOMPARE(m_frm->textoStatus(0), QStringLiteral("Usuario : BALCAO"));
    // BALCAO's permission string reaches the session through the login.
    QCOMPARE(Permissao(QStringLiteral("CLI")), QStringLiteral("NNNNNNNN"));
    QCOMPARE(UsuarioAtual(), QStringLiteral("BALCAO"));
}

void TstFrmPrincipal::loginCanceladoNaoSegue()
{
    criaJanela();
    QTimer::singleShot(0, this, [] {
        auto guard = fechaModais();
        auto *login = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
        QVERIFY(login);
        // Cancel ends the login without a user: shutdown is requested, and the status panel and
        // the permissions stay empty.
        QTest::mouseClick(login->BitBtn2, Qt::LeftButton);
    });
    m_frm->FormShow();
    QVERIFY(m_frm->encerramentoSolicitado());
    QVERIFY(!m_frm->loginConcluido());
    QCOMPARE(m_frm->textoStatus(0), QStringLiteral("Usuario :"));
    QVERIFY(Permissao(QStringLiteral("CLI")).isEmpty());
}

void TstFrmPrincipal::escNoLoginEncerraOPrograma()
{
    // the real start: shown window, login from the event loop, Esc, and the
    // application's loop ends
    m_frm = std::make_unique<TFrmPrincipal>();
    // Set by the probe, so the test can tell a login that never appeared from an Esc that did
    // nothing.
    bool viuLogin = false;
    QTimer sonda;
    // Polls every 20 ms, because the login opens from the event loop after show() at a moment the
    // test cannot know.
    sonda.setInterval(20);
    connect(&sonda, &QTimer::timeout, this, [&] {
        if (auto *login = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget())) {
            sonda.stop();
            viuLogin = true;
            // Esc in the name field must end the whole application, not just the dialog.
            QTest::keyClick(login->edtNome, Qt::Key_Escape);
        }
    });
    sonda.start();
    // Safety net: if the loop is still running after 15 s, it closes the modals and exits with 1,
    // so the QCOMPARE below fails instead of hanging.
    QTimer::singleShot(15000, this, [] {
        auto guard = fechaModais();
        QCoreApplication::exit(1);
    });
    m_frm->show();
    // Exit code 0 means the window ended the application's loop itself after Esc.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(viuLogin);
    QVERIFY(m_frm->encerramentoSolicitado());
    QVERIFY(!m_frm->loginConcluido());
}

void TstFrmPrincipal::clienteEspecial_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("reduz");
    // Only an exact, case- and space-sensitive match with NomeClienteEspecial reduces the menu;
    // the other rows differ by case, by a trailing or leading space, or by name.
    QTest::newRow("exato") << TFrmPrincipal::NomeClienteEspecial << true;
    QTest::newRow("minúsculas") << QStringLiteral("vadezu manutencao e servicos em elevadores ltda") << false;
    QTest::newRow("espaço no fim") << TFrmPrincipal::NomeClienteEspecial + QLatin1Char(' ') << false;
    QTest::newRow("espaço no começo") << QLatin1Char(' ') + TFrmPrincipal::NomeClienteEspecial << false;
    QTest::newRow("outra empresa") << QStringLiteral("AUTO CENTER TESTE LTDA") << false;
}

void TstFrmPrincipal::clienteEspecial()
{
    QFETCH(QString, nome);
    QFETCH(bool, reduz);
    defineEmpresa(nome);
    // Puts the company name back even when a check fails, since the other tests expect it.
    auto restaura = qScopeGuard([this] { defineEmpresa(QStringLiteral("AUTO CENTER TESTE LTDA")); });
    criaJanela();
    // Called directly, as the window was created without a login; when reduced, only Veiculo and
    // PreVenda are hidden and the header text changes.
    m_frm->aplicaClienteEspecial();
    QCOMPARE(m_frm->ButonVeiculo->isVisible(), !reduz);
    QCOMPARE(m_frm->BotonPreVenda->isVisible(), !reduz);
    QVERIFY(m_frm->ButonCliente->isVisible());
    QVERIFY(m_frm->Panel4->isVisible());
    QVERIFY(m_frm->BitonOrcamento->isVisible());
    QVERIFY(m_frm->ButonProduto->isVisible());
    QCOMPARE(m_frm->panel2->text(), reduz ? QStringLiteral("MENU PRINCIPAL ORÇAMENTO")
                                          : QStringLiteral(" ORDEM SERVIÇO -  ORÇAMENTO  -  PRÉ VENDA "));
}

void TstFrmPrincipal::tickEscreveOsTextos()
{
    criaJanela();
    // Positions the setup dataset on ADMIN, whose name the tick writes into lbl2 and lbl9.
    m_dm->tbsetup_i->locate(QStringLiteral("USUARIO"), QStringLiteral("ADMIN"));
    // 42 s of idle time on the fake clock.
    m_agora += 42 * 1000;
    m_frm->tmr1Timer();
    QCOMPARE(m_frm->textoStatus(1), QStringLiteral("Empresa : AUTO CENTER TESTE LTDA - Servidor : %1 - Local : %2")
                                        .arg(m_settings.database, m_settings.host));
    // The system line puts the company's short name between fixed texts.
    QCOMPARE(m_frm->textoStatus(2), QStringLiteral("SISTEMA DE OPERAÇÕES - AUTO TESTE - VERSÃO 07-08-2026 / 19:30"));
    // Only the year and the comma after the weekday are checked, since the date is today's.
    QVERIFY(m_frm->textoStatus(3).contains(QString::number(QDate::currentDate().year())));
    QVERIFY(m_frm->textoStatus(3).contains(QStringLiteral(", ")));
    QCOMPARE(m_frm->lbl5->text(), QStringLiteral("Máquina inativa por 42 segundos"));
    // 3558 is 3600 minus the 42 idle seconds, so the idle limit is one hour.
    QCOMPARE(m_frm->lbl8->text(), QStringLiteral("Tempo Restante 3558"));
    QCOMPARE(m_frm->lbl2->text(), QStringLiteral("Usúario: ADMIN"));
    QCOMPARE(m_frm->lbl9->text(), QStringLiteral("Usuario ADMIN"));
    QCOMPARE(m_frm->lbl7->text(), QStringLiteral("Tempo Estimado 1 horas minutos para Fechar o Sistema"));
    QVERIFY(m_frm->lbl6->text().startsWith(QStringLiteral("Nome do Compurador - ")));
    // The tick opens the branch table.
    QVERIFY(m_dm->tbFilial->isOpen());
    QVERIFY(!m_frm->pnlVenda1->isVisible());
}

void TstFrmPrincipal::empresaNaoSomeAposReconexao()
{
    criaJanela();
    m_frm->tmr1Timer();
    // another screen restarts the connection and its shared datasets
    m_dm->tbConfiguracao->close();
    m_dm->MyConnection1->close();
    m_dm->MyConnection1->open();
    // The tick after the reconnect must still show the company from the configuration dataset that
    // was closed.
    m_frm->tmr1Timer();
    QVERIFY(m_frm->textoStatus(1).startsWith(QStringLiteral("Empresa : AUTO CENTER TESTE LTDA - ")));
    QVERIFY(m_frm->textoStatus(2).contains(QStringLiteral(" - AUTO TESTE - ")));
}

void TstFrmPrincipal::erroNoTickAvisaUmaVez()
{
    criaJanela();
    m_dm->tbsetup_i->locate(QStringLiteral("USUARIO"), QStringLiteral("ADMIN"));
    // Closed first so the tick has to reopen it, and the rename makes that reopen fail.
    m_dm->tbFilial->close();
    m_dm->MyConnection1->exec(QStringLiteral("RENAME TABLE filial TO filial_fora"));
    // Restores the table name if a check fails, so the shared database stays usable for later
    // tests.
    auto restaura = qScopeGuard(
        [this] { m_dm->MyConnection1->exec(QStringLiteral("RENAME TABLE filial_fora TO filial")); });
    // Three failing ticks in a row.
    for (int i = 0; i < 3; ++i)
        m_frm->tmr1Timer();
    // Only the first failure shows a message; the two later ones are silent.
    QCOMPARE(m_dialogs->shown().size(), 1);
    QVERIFY(m_dialogs->last()->text.contains(QStringLiteral("filial"), Qt::CaseInsensitive));
    // the texts before the branch table were written; the failure ended the
    // tick before the status bar
    QCOMPARE(m_frm->lbl9->text(), QStringLiteral("Usuario ADMIN"));
    QCOMPARE(m_frm->lbl4->text(), QStringLiteral("SISTEMA DE OPERAÇÕES - AUTO TESTE - VERSÃO 07-08-2026 / 19:30"));
    QCOMPARE(m_frm->textoStatus(1), QStringLiteral("Empresa : "));
    QCOMPARE(m_frm->textoStatus(3), QStringLiteral("Data/Hota : "));
    // The guard is dismissed and the rename done by hand, so the next tick finds the table again.
    restaura.dismiss();
    m_dm->MyConnection1->exec(QStringLiteral("RENAME TABLE filial_fora TO filial"));
    m_frm->tmr1Timer();
    QVERIFY(m_dm->tbFilial->isOpen());
    QVERIFY(m_frm->textoStatus(1).startsWith(QStringLiteral("Empresa : AUTO CENTER TESTE LTDA - ")));
    // Once the table is back, the date panel holds the long date with its weekday.
    QCOMPARE(m_frm->textoStatus(3), DataPorExtenso(1, QDate::currentDate()));
    // Still one message: recovering adds none.
    QCOMPARE(m_dialogs->shown().size(), 1);
}

void TstFrmPrincipal::ociosoNaoAbreAFilial()
{
    // the idle close comes before the branch table is opened
    criaJanela();
    m_dm->tbFilial->close();
    // Exactly the one-hour limit, 3600 s in milliseconds.
    m_agora += 3600u * 1000u;
    m_frm->tmr1Timer();
    QVERIFY(!m_frm->isVisible());
    // The table stayed closed, which shows that the tick returned at the idle close before
    // reaching it.
    QVERIFY(!m_dm->tbFilial->isOpen());
    QCOMPARE(m_frm->textoStatus(1), QStringLiteral("Empresa : "));
}

void TstFrmPrincipal::larguraDosPaineisDeStatus_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<QList<int>>("paineis");
    // On a wide window the four panels get their full widths, which add up to 1550.
    QTest::newRow("tela larga") << 1800 << QList<int>{200, 600, 550, 200};
    // narrower than the four panels: all give way, user and date never
    // below their texts
    QTest::newRow("tela estreita") << 1072 << QList<int>{-1, -1, -1, -1};
}

void TstFrmPrincipal::larguraDosPaineisDeStatus()
{
    QFETCH(int, largura);
    QFETCH(QList<int>, paineis);
    criaJanela();
    m_frm->resize(largura, 675);
    // A long date text, so the date panel's sizeHint asks for the most room it needs.
    m_frm->pnlStatus[3]->setText(QStringLiteral("Quarta, 30 de Dezembro de 2026"));
    // QTRY, because the platform may apply the resize later.
    QTRY_COMPARE(m_frm->width(), largura);
    // The status bar must span the window, less a few pixels of frame.
    QTRY_VERIFY(m_frm->stat1->width() >= largura - 4);
    for (int i = 0; i < 4; ++i) {
        QLabel *painel = m_frm->pnlStatus[i];
        QCOMPARE(painel->alignment(), Qt::AlignCenter);
        if (paineis[i] >= 0)
            QCOMPARE(painel->width(), paineis[i]);
        else
            QVERIFY2(painel->width() > 100 && painel->width() < TFrmPrincipal::LargurasStatus[i],
                     qPrintable(QString::number(painel->width())));
        // No panel may extend past the status bar's right edge.
        QVERIFY(painel->geometry().right() <= m_frm->stat1->width());
    }
    // Even in the narrow case, the date panel keeps at least the width its text needs.
    QTRY_VERIFY(m_frm->pnlStatus[3]->width() >= m_frm->pnlStatus[3]->sizeHint().width());
}

void TstFrmPrincipal::atalhoDoMenu_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("painel");
    // Each row gives the Alt key and the registered screen it must open; an empty name means no
    // screen may open.
    QTest::newRow("Alt+C") << int(Qt::Key_C) << QStringLiteral("ButonCliente");
    QTest::newRow("Alt+V") << int(Qt::Key_V) << QStringLiteral("ButonVeiculo");
    QTest::newRow("Alt+S") << int(Qt::Key_S) << QStringLiteral("Panel4");
    QTest::newRow("Alt+M") << int(Qt::Key_M) << QStringLiteral("BitonOrcamento");
    // "Pré Venda" has no underlined letter; the hidden "&Operações" no action
    QTest::newRow("Alt+O") << int(Qt::Key_O) << QString();
}

void TstFrmPrincipal::atalhoDoMenu()
{
    QFETCH(int, tecla);
    QFETCH(QString, painel);
    QStringList abertas;
    for (const char *p : {"ButonCliente", "ButonVeiculo", "Panel4", "BitonOrcamento", "BotonPreVenda"}) {
        const QString nome = QLatin1String(p);
        // Each factory records its name and returns a dialog that accepts itself once its event
        // loop runs, so opening a screen never blocks the test.
        TFrmPrincipal::registraTela(nome, [&abertas, nome] {
            abertas << nome;
            auto *d = new QDialog;
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
    }
    criaJanela();
    QTest::keyClick(m_frm->windowHandle(), Qt::Key(tecla), Qt::AltModifier);
    if (painel.isEmpty()) {
        QTest::qWait(300); // a mnemonic would click after its short animation
        QVERIFY(abertas.isEmpty());
    } else {
        // Exactly one screen opens, the one for that key.
        QTRY_COMPARE(abertas, QStringList{painel});
    }
    // Unlike Alt+I, these keys leave the window open.
    QVERIFY(m_frm->isVisible());
}

void TstFrmPrincipal::atalhoDoProduto()
{
    criaJanela();
    QTemporaryDir vazia;
    // An empty folder, so the product program is not found and the error is shown; the directory
    // is removed when the test returns.
    m_frm->pastaProgramas = vazia.path();
    QTest::keyClick(m_frm->windowHandle(), Qt::Key_P, Qt::AltModifier);
    // QTRY, since the mnemonic clicks only after its short animation.
    QTRY_COMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->text, QStringLiteral("Cadastro e Manutenção de Produto não instalado"));
}

void TstFrmPrincipal::segundaCopiaRestauraMaximizada()
{
    criaJanela();
    m_frm->setWindowState(Qt::WindowMaximized);
    // Minimised with the maximised flag kept, the way a window minimised from maximised is.
    m_frm->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    QVERIFY(m_frm->isMinimized());
    // Must clear only the minimised flag and keep the window maximised.
    m_frm->trazParaFrente();
    QVERIFY(!m_frm->isMinimized());
    // WindowActive is masked out, as activation may or may not be reported at this point.
    QCOMPARE(m_frm->windowState() & ~Qt::WindowActive, Qt::WindowMaximized);
}

void TstFrmPrincipal::ociosidadeFecha_data()
{
    QTest::addColumn<quint32>("segundos");
    QTest::addColumn<bool>("fecha");
    // 3599 s stays open and 3600 s closes, so the limit is inclusive; 3607 covers a tick that
    // arrives late.
    QTest::newRow("3599") << 3599u << false;
    QTest::newRow("3600") << 3600u << true;
    QTest::newRow("tick atrasado") << 3607u << true;
}

void TstFrmPrincipal::ociosidadeFecha()
{
    QFETCH(quint32, segundos);
    QFETCH(bool, fecha);
    criaJanela();
    // segundos is unsigned, so 3607 * 1000u stays well inside quint32.
    m_agora += segundos * 1000u;
    m_frm->tmr1Timer();
    QCOMPARE(m_frm->isVisible(), !fecha);
    // any input starts the count again
    if (!fecha) {
        // Moving the mouse over the window resets the idle count, so one more second then reads as
        // 1.
        QTest::mouseMove(m_frm->Panel6);
        m_agora += 1000;
        m_frm->tmr1Timer();
        QCOMPARE(m_frm->lbl5->text(), QStringLiteral("Máquina inativa por 1 segundos"));
        QVERIFY(m_frm->isVisible());
    }
}

void TstFrmPrincipal::ociosidadeFechaComTelaAberta()
{
    // a screen with a message box over it: the whole chain closes, the real
    // timer doing the closing
    QPointer<QDialog> tela;
    // The factory keeps a QPointer to the screen, so the test can see it freed after closing.
    TFrmPrincipal::registraTela(QStringLiteral("Panel4"), [&] {
        auto *d = new QDialog;
        tela = d;
        return d;
    });
    criaJanela();
    // The real timer is started, because the close must come from a tick that fires while both
    // modals are open.
    m_frm->tmr1->start();
    QPointer<QDialog> caixa;
    bool fechou = false;
    // Runs inside the screen's modal loop started by the click below, and opens a box over the
    // screen with its own exec.
    QTimer::singleShot(0, this, [&] {
        auto guard = fechaModais();
        QVERIFY(tela && tela->isVisible());
        auto *c = new QDialog(tela);
        caixa = c;
        // Queued inside the box's loop: moves the clock on by one hour, then waits while the real
        // timer ticks.
        QTimer::singleShot(0, this, [&] {
            m_agora += 3600u * 1000u;
            // the window closes on a tick while both modals are open
            QTRY_VERIFY_WITH_TIMEOUT(!m_frm->isVisible(), 5000);
            fechou = true;
        });
        c->exec();
    });
    // The click opens Panel4's screen and returns only after the whole chain has closed.
    QTest::mouseClick(m_frm->Panel4, Qt::LeftButton);
    QVERIFY(fechou);
    // No modal widget is left: the box and the screen both closed.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!tela); // freed after closing
    QVERIFY(!m_frm->isVisible());
}

void TstFrmPrincipal::telaRegistradaAbreELibera()
{
    criaJanela();
    // Disabled until a factory is registered for it.
    QVERIFY(!m_frm->ButonCliente->isEnabled());
    QPointer<QDialog> tela;
    int criadas = 0;
    int modais = 0;
    TFrmPrincipal::registraTela(QStringLiteral("ButonCliente"), [&] {
        ++criadas;
        auto *d = new QDialog;
        tela = d;
        // once shown, tell whether it is the modal window and close it
        QTimer::singleShot(0, d, [&, d] {
            // Counts only if the screen is the active modal widget, which shows that it was opened
            // modally.
            modais += QApplication::activeModalWidget() == d ? 1 : 0;
            d->accept();
        });
        return d;
    });
    QVERIFY(m_frm->ButonCliente->isEnabled());
    // Opened twice, to check that each key creates a new dialog and that the previous one was
    // freed.
    for (int vez = 1; vez <= 2; ++vez) {
        m_frm->activateWindow();
        // The shortcut reaches only the active window, so each round waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(m_frm.get()));
        QTest::keyClick(m_frm->windowHandle(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(criadas, vez);
        QTRY_VERIFY(!tela); // freed after it closed
        QCOMPARE(modais, vez);
    }
    // Removing the factory disables the button again.
    TFrmPrincipal::registraTela(QStringLiteral("ButonCliente"), {});
    QVERIFY(!m_frm->ButonCliente->isEnabled());
}

void TstFrmPrincipal::produtoNaoInstalado()
{
    criaJanela();
    QTemporaryDir vazia;
    m_frm->pastaProgramas = vazia.path();
    // A click gives the same error as Alt+P, with its caption and error icon, and leaves the
    // window open.
    QTest::mouseClick(m_frm->ButonProduto, Qt::LeftButton);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->text, QStringLiteral("Cadastro e Manutenção de Produto não instalado"));
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("ERRO"));
    QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Error);
    QVERIFY(m_frm->isVisible());
}

QTEST_MAIN(TstFrmPrincipal)
#include "tst_frmprincipal.moc"
