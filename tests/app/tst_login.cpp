/*
 * Tests the login dialog TfrmLogin on a scratch database with a company and four users: ADMIN, a
 * lower-case joao and an upper-case JOAO with different passwords, and VAZIO with an empty
 * password. Each test gets a fresh data module, ScriptedDialogs that records every message box,
 * and a new dialog, and abre opens it without blocking. The flow under test: the name is typed,
 * Return moves to the password field, and Return there checks the password. Failures and refusals
 * are read from the recorded messages, the dialog's result and which field has focus.
 */
#include "app/criptografa.h"
#include "app/sessao.h"
#include "app/tfrmlogin.h"
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/dialogs/widgetdialogs.h"
#include "platform/widgets/upperlineedit.h"
#include "shelldb.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace ravero;

class TstLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void criacaoMostraEmpresaEAno();
    void avisoNuncaAntesDe2001_data();
    void avisoNuncaAntesDe2001();
    void senhaMascaradaEmMaiusculas();
    void entraComUsuarioESenha();
    void usuarioDesconhecidoAoSairDaSenha();
    void enterComUsuarioDesconhecidoNaoFazNada();
    void senhaErradaLimpaOsCampos();
    void usuarioMinusculoNuncaEntra();
    void senhaVaziaConfereComSenhaVazia();
    void trocarONomeLimpaASenha();
    void naoFechaSemLoginOuCancelamento();
    void cancelarFecha();
    void escEncerra_data();
    void escEncerra();
    void caixasLegiveisSobreOLogin_data();
    void caixasLegiveisSobreOLogin();

private:
    void abre();
    void digita(QLineEdit *campo, const QString &texto);

    ConnectionSettings m_settings;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TfrmLogin> m_login;
};

void TstLogin::initTestCase()
{
    // Set before any dialog, since the unknown-user message uses the application name as its
    // caption.
    QCoreApplication::setApplicationName(QStringLiteral("Ravero"));
    m_settings = test::createDatabase(QStringLiteral("t_login"));
    auto dm = test::dataModuleOn(m_settings);
    test::criaEmpresa(*dm->MyConnection1, QStringLiteral("AUTO CENTER TESTE LTDA"), QStringLiteral("AUTO TESTE"));
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("ADMIN"), QStringLiteral("1234"));
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("joao"), QStringLiteral("1234"));
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("JOAO"), QStringLiteral("9999"));
    // An empty stored password, used by senhaVaziaConfereComSenhaVazia.
    test::criaUsuario(*dm->MyConnection1, QStringLiteral("VAZIO"), QString());
}

void TstLogin::cleanupTestCase()
{
    test::dropDatabase(QStringLiteral("t_login"));
}

void TstLogin::init()
{
    m_dm = test::dataModuleOn(m_settings);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Created here, before abre, so criacaoMostraEmpresaEAno can check what the constructor alone
    // did.
    m_login = std::make_unique<TfrmLogin>();
}

void TstLogin::cleanup()
{
    // Reverse order of creation: the dialog goes before the dialogs and the data module it used.
    m_login.reset();
    m_dialogs.reset();
    m_dm.reset();
}

void TstLogin::abre()
{
    // open() does not block the way exec does, so the test keeps control and drives the dialog
    // with simulated keys.
    m_login->open();
    QVERIFY(QTest::qWaitForWindowActive(m_login.get()));
    // Focus starts in the name field, which every test relies on for its first keys.
    QCOMPARE(QApplication::focusWidget(), m_login->edtNome);
}

void TstLogin::digita(QLineEdit *campo, const QString &texto)
{
    QTest::keyClicks(campo, texto);
}

void TstLogin::criacaoMostraEmpresaEAno()
{
    // Constructing the dialog opens the setup and configuration datasets and fills in the company
    // name and the year.
    QVERIFY(m_dm->tbsetup_i->isOpen());
    QVERIFY(m_dm->tbConfiguracao->isOpen());
    QCOMPARE(m_login->Label1->text(), QStringLiteral("AUTO CENTER TESTE LTDA"));
    QVERIFY(m_login->Label3->text().contains(QString::number(QDate::currentDate().year())));
    // The constructor makes the global frmLogin point at the new dialog.
    QCOMPARE(frmLogin, m_login.get());
}

void TstLogin::avisoNuncaAntesDe2001_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("ano");
    // Years below the floor are raised to it, and from the floor year on, the given year is used.
    QTest::newRow("1999") << QDate(1999, 12, 31) << QStringLiteral("2001");
    QTest::newRow("2001") << QDate(2001, 1, 1) << QStringLiteral("2001");
    QTest::newRow("2026") << QDate(2026, 8, 7) << QStringLiteral("2026");
}

void TstLogin::avisoNuncaAntesDe2001()
{
    QFETCH(QDate, hoje);
    QFETCH(QString, ano);
    const QString aviso = TfrmLogin::avisoDireitos(hoje);
    QCOMPARE(aviso, QStringLiteral("Copyright © %1 Zoviro Sistemas - Todos os direitos reservados").arg(ano));
}

void TstLogin::senhaMascaradaEmMaiusculas()
{
    abre();
    QCOMPARE(m_login->edtsenha->echoMode(), QLineEdit::Password);
    // The mask character is U+00B7, the middle dot.
    QCOMPARE(m_login->edtsenha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, m_login->edtsenha),
             0xB7);
    m_login->edtsenha->setFocus();
    digita(m_login->edtsenha, QStringLiteral("ab1"));
    // Typed letters are upper-cased as they are entered, the password included.
    QCOMPARE(m_login->edtsenha->text(), QStringLiteral("AB1"));
}

void TstLogin::entraComUsuarioESenha()
{
    abre();
    QString entregue;
    // Records the name the signal delivers, so the test can check that it is the upper-cased one.
    connect(m_login.get(), &TfrmLogin::usuarioAutenticado, this, [&](const QString &n) { entregue = n; });
    digita(m_login->edtNome, QStringLiteral("admin"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    // Return in the name field moves focus to the password field.
    QCOMPARE(QApplication::focusWidget(), m_login->edtsenha);
    digita(m_login->edtsenha, QStringLiteral("1234"));
    QTest::keyClick(m_login->edtsenha, Qt::Key_Return);
    QVERIFY(!m_login->isVisible());
    QCOMPARE(m_login->result(), int(QDialog::Accepted));
    QCOMPARE(entregue, QStringLiteral("ADMIN"));
    QCOMPARE(UsuarioAtual(), QStringLiteral("ADMIN"));
    // After the login, the setup dataset is positioned on the user's row.
    QCOMPARE(m_dm->tbsetup_i->text(QStringLiteral("USUARIO")), QStringLiteral("ADMIN"));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstLogin::usuarioDesconhecidoAoSairDaSenha()
{
    abre();
    digita(m_login->edtNome, QStringLiteral("FULANO"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    // Leaving the password field by Tab with an unknown user shows the message; Return does not.
    QTest::keyClick(m_login->edtsenha, Qt::Key_Tab);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Usuário não Cadastrado")});
    // a plain message under the application's title
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Ravero"));
    QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::None);
    QVERIFY(m_login->isVisible());
}

void TstLogin::enterComUsuarioDesconhecidoNaoFazNada()
{
    abre();
    digita(m_login->edtNome, QStringLiteral("FULANO"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    digita(m_login->edtsenha, QStringLiteral("1234"));
    QTest::keyClick(m_login->edtsenha, Qt::Key_Return);
    // Return with an unknown user neither shows a message nor clears the fields.
    QVERIFY(m_dialogs->shown().isEmpty());
    QVERIFY(m_login->isVisible());
    QCOMPARE(m_login->edtNome->text(), QStringLiteral("FULANO"));
    QCOMPARE(m_login->edtsenha->text(), QStringLiteral("1234"));
}

void TstLogin::senhaErradaLimpaOsCampos()
{
    abre();
    digita(m_login->edtNome, QStringLiteral("ADMIN"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    digita(m_login->edtsenha, QStringLiteral("4321"));
    QTest::keyClick(m_login->edtsenha, Qt::Key_Return);
    // A wrong password gives one warning, clears both fields and puts focus back on the name
    // field.
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->text, QStringLiteral("Ops, Alguma Coisa Errada, Usuario ou Senha, não confere !!!"));
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Warning);
    QVERIFY(m_login->isVisible());
    QVERIFY(m_login->edtNome->text().isEmpty());
    QVERIFY(m_login->edtsenha->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), m_login->edtNome);
    // and a second attempt works
    digita(m_login->edtNome, QStringLiteral("ADMIN"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    digita(m_login->edtsenha, QStringLiteral("1234"));
    QTest::keyClick(m_login->edtsenha, Qt::Key_Return);
    QCOMPARE(m_login->result(), int(QDialog::Accepted));
}

void TstLogin::usuarioMinusculoNuncaEntra()
{
    // "joao" has password 1234; what is typed becomes JOAO, whose password
    // is another
    abre();
    digita(m_login->edtNome, QStringLiteral("joao"));
    // Upper-cased on input, so the lower-case user can never be typed.
    QCOMPARE(m_login->edtNome->text(), QStringLiteral("JOAO"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    digita(m_login->edtsenha, QStringLiteral("1234"));
    QTest::keyClick(m_login->edtsenha, Qt::Key_Return);
    QVERIFY(m_login->isVisible());
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
}

void TstLogin::senhaVaziaConfereComSenhaVazia()
{
    abre();
    digita(m_login->edtNome, QStringLiteral("VAZIO"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    // Return on an empty password matches the stored empty password.
    QTest::keyClick(m_login->edtsenha, Qt::Key_Return);
    QCOMPARE(m_login->result(), int(QDialog::Accepted));
    QVERIFY(!m_login->isVisible());
}

void TstLogin::trocarONomeLimpaASenha()
{
    abre();
    digita(m_login->edtNome, QStringLiteral("ADMIN"));
    QTest::keyClick(m_login->edtNome, Qt::Key_Return);
    digita(m_login->edtsenha, QStringLiteral("12"));
    // back to the name: the same name keeps the password
    m_login->edtNome->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m_login->edtNome, Qt::Key_End);
    QCOMPARE(m_login->edtsenha->text(), QStringLiteral("12"));
    // Any edit to the name clears the password.
    QTest::keyClick(m_login->edtNome, Qt::Key_X);
    QVERIFY(m_login->edtsenha->text().isEmpty());
}

void TstLogin::naoFechaSemLoginOuCancelamento()
{
    abre();
    // close() returns false, and reject, accept and Esc on a button are ignored as well.
    QVERIFY(!m_login->close());
    m_login->reject();
    m_login->accept();
    QTest::keyClick(m_login->BitBtn1, Qt::Key_Escape);
    QVERIFY(m_login->isVisible());
    QVERIFY(!m_login->podeFechar());
}

void TstLogin::cancelarFecha()
{
    abre();
    // Cancel rejects the dialog and shows no message.
    QTest::mouseClick(m_login->BitBtn2, Qt::LeftButton);
    QVERIFY(!m_login->isVisible());
    QCOMPARE(m_login->result(), int(QDialog::Rejected));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstLogin::escEncerra_data()
{
    QTest::addColumn<bool>("naSenha");
    QTest::newRow("no nome") << false;
    QTest::newRow("na senha") << true;
}

void TstLogin::escEncerra()
{
    QFETCH(bool, naSenha);
    abre();
    digita(m_login->edtNome, QStringLiteral("ADMIN"));
    QLineEdit *campo = m_login->edtNome;
    if (naSenha) {
        QTest::keyClick(m_login->edtNome, Qt::Key_Return);
        campo = m_login->edtsenha;
    }
    // Esc in either field rejects the dialog and asks for termination, unlike Esc on a button.
    QTest::keyClick(campo, Qt::Key_Escape);
    QVERIFY(!m_login->isVisible());
    QCOMPARE(m_login->result(), int(QDialog::Rejected));
    QVERIFY(m_login->terminacaoSolicitada());
}

void TstLogin::caixasLegiveisSobreOLogin_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("mensagem") << 0;
    QTest::newRow("confirmação") << 1;
    QTest::newRow("entrada") << 2;
}

// The real boxes, shown while the login is the active window: the login's
// white labels must not reach them.
void TstLogin::caixasLegiveisSobreOLogin()
{
    // 0 tests a message box, 1 a confirmation and 2 an input box.
    QFETCH(int, tipo);
    abre();
    // the form's own labels stay white on its dark background
    QCOMPARE(m_login->Label1->palette().color(m_login->Label1->foregroundRole()), QColor(Qt::white));
    const QString texto = QStringLiteral("Usuário não cadastrado");
    QImage imagem;
    QRect areaDoTexto;
    // Runs inside the box's modal loop; if the active modal is the login itself, no box opened and
    // the image stays null.
    QTimer::singleShot(0, this, [&] {
        auto *caixa = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!caixa || caixa == m_login.get())
            return;
        // Finds the label showing the text and maps its rectangle into the box's coordinates.
        for (QLabel *l : caixa->findChildren<QLabel *>())
            if (l->text() == texto)
                areaDoTexto = QRect(l->mapTo(caixa, QPoint(0, 0)), l->size());
        // Grabs the box, then rejects it, which ends the box's exec.
        imagem = caixa->grab().toImage();
        caixa->reject();
    });
    WidgetDialogs caixas;
    if (tipo == 0)
        caixas.message(texto, QStringLiteral("Ravero"), Dialogs::Icon::Warning);
    else if (tipo == 1)
        caixas.confirm(texto, QStringLiteral("Ravero"), Dialogs::Icon::Question);
    else
        caixas.input(QStringLiteral("Ravero"), texto, QString());
    // A null image means the lambda never found a box over the login.
    QVERIFY2(!imagem.isNull(), "no box over the login");
    QVERIFY(!areaDoTexto.isEmpty());

    // the background is the text area's most common colour; some pixel of
    // the letters must stand well apart from it
    QHash<QRgb, int> contagem;
    // Counts every pixel colour inside the label's area.
    for (int y = areaDoTexto.top(); y <= areaDoTexto.bottom(); ++y)
        for (int x = areaDoTexto.left(); x <= areaDoTexto.right(); ++x)
            ++contagem[imagem.pixel(x, y)];
    QRgb fundo = 0;
    // Keeps the colour with the highest count; a later colour replaces it only with a strictly
    // higher count.
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > contagem.value(fundo))
            fundo = it.key();
    int contraste = 0;
    // The largest gray difference between any colour and the background; at least 100 on the 0 to
    // 255 gray scale is required.
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        contraste = qMax(contraste, qAbs(qGray(it.key()) - qGray(fundo)));
    QVERIFY2(contraste >= 100,
        qPrintable(QStringLiteral("text contrast %1 on background %2").arg(contraste).arg(QColor(fundo).name())));
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
