/*
 * Widget tests for the customer registry form TfrmCliente01, driven through keys, clicks and
 * triggered actions. Each test opens a fresh form with abre, on a database that holds reference
 * states and municipalities. Before each test, init empties the tables, grants the full "CLI"
 * permission to user TESTE and creates a ScriptedDialogs. That object records every message shown
 * and answers confirmations from a queue, and cleanup requires the queue to be empty. Postal-code
 * lookups go to a local fixture server, whose address is published in RAVERO_CEP_URL. Checks look
 * at the form's datasets, toolbars and dialogs, and at the table through coluna.
 */
#include "app/sessao.h"
#include "customers/tfrmcliente01.h"
#include "customers/tfrmenderecosencontrados.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/db/datasetmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/postalcode/cepclient.h"
#include "platform/postalcode/viacepfixtureserver.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QToolButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

using namespace ravero;

namespace {
// Name of the database created in initTestCase and dropped in cleanupTestCase.
const QString kDb = QStringLiteral("t_tfrmcliente01");
using Busca = CadastroCliente::Busca;

// Runs check on the next modal window that opens (polling, since the
// action may wait for the network before it opens), then closes it whatever
// the check did, so a failed check cannot leave the test waiting.
void quandoModalAbrir(std::function<void(QWidget *)> check, int tentativas = 500)
{
    // Checks again every 10 ms, up to tentativas times. With the default 500 that is about five
    // seconds, after which check runs with a null widget; every caller tests for null.
    QTimer::singleShot(10, [check, tentativas] {
        // A QPointer becomes null if the modal window is deleted during check, so Fecha never
        // closes a deleted widget.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal && tentativas > 0) {
            quandoModalAbrir(check, tentativas - 1);
            return;
        }
        // The guard's destructor closes the modal window after check returns. This also covers a
        // failed QVERIFY or QCOMPARE inside check, which returns early from the lambda.
        struct Fecha {
            QPointer<QWidget> &w;
            ~Fecha()
            {
                if (w && w->isVisible())
                    w->close();
            }
        } fecha{modal};
        check(modal);
    });
}
} // namespace

// Each private slot is one test. A _data slot feeds rows to its namesake, and init and cleanup run
// around every test.
class TstTfrmCliente01 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listaInicialEListas();
    void larguraDosCampos_data();
    void larguraDosCampos();
    void buscas_data();
    void buscas();
    void semPermissaoDeIncluir();
    void semPermissaoDeRelatorioEAtualizar();
    void atualizarSalvaOQueFoiDigitado();
    void buscaDuranteEdicao();
    void novoClienteSalvoComF4();
    void digitarComListaVaziaComecaUmNovo();
    void salvarRecusadoMantemAEdicao();
    void salvarRefeitoAposQuedaDaSessaoGravaUmaVez();
    void clienteExcluidoPorOutraEstacao_data();
    void clienteExcluidoPorOutraEstacao();
    void trocarEstadoLimpaCidade();
    void historicoECores();
    void cepInvalido_data();
    void cepInvalido();
    void cepUmEndereco_data();
    void cepUmEndereco();
    void cepDoisEnderecos_data();
    void cepDoisEnderecos();
    void escolhaDeEnderecoNoMeioDaTela();
    void cepFalhas_data();
    void cepFalhas();
    void exclusao_data();
    void exclusao();
    void exclusaoDeRegistroNovo_data();
    void exclusaoDeRegistroNovo();
    void teclado();

private:
    // extra is appended unchanged to the INSERT ... SET statement, so callers pass fragments such
    // as ", Tel1 = '1'". Returns the new Contador.
    int insere(const QString &nome, double codigo, const QString &extra = {});
    // Reads one column of the customer with this Contador, with the column name wrapped in
    // backticks. The result is invalid when no such customer exists; exclusao uses this to test
    // whether the row is gone.
    QVariant coluna(int contador, const QString &col);
    // Opens a new registry form, shows it and waits for it to become the active window.
    std::unique_ptr<TfrmCliente01> abre();

    // Created in initTestCase over the test database. Tests reach its connection as
    // DM->MyConnection1.
    std::unique_ptr<TDM> m_dm;
    // Replaced in init for each test and checked in cleanup.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Parented to the test object, which owns and deletes it.
    test::ViaCepFixtureServer *m_server = nullptr;
};

void TstTfrmCliente01::initTestCase()
{
    // The Brazilian Portuguese locale is what formats amounts such as 1234.5 as "1.234,50" in
    // historicoECores.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const ConnectionSettings s = test::createDatabase(kDb);
    m_dm = test::dataModuleOn(s);
    // Loaded once for all tests. listaInicialEListas expects 27 states from it and more than 5000
    // municipalities.
    test::loadReferenceData(*DM->MyConnection1);
    m_server = new test::ViaCepFixtureServer(this);
    // Every lookup made by a form opened later goes to the fixture server through this variable.
    qputenv("RAVERO_CEP_URL", m_server->baseUrl().toUtf8());
    const QByteArray se = test::ViaCepFixtureServer::addressJson(
        "01001-000", "Praça da Sé", "lado ímpar", "Sé", "São Paulo", "SP", "3550308");
    // Served under the postal code's digits without the hyphen: typing 01001-000 asks for
    // 01001000.
    m_server->serve(QStringLiteral("01001000"), 200, se);
    const QByteArray rio = test::ViaCepFixtureServer::addressJson(
        "20000-000", "Avenida Rio Branco", "", "Centro", "Rio de Janeiro", "RJ", "3304557");
    const QByteArray rio2 = test::ViaCepFixtureServer::addressJson(
        "20000-000", "Rua do Ouvidor", "até 100", "Centro", "Rio de Janeiro", "RJ", "3304557");
    // Two addresses in a JSON array make the form open the address-choice dialog
    // (cepDoisEnderecos).
    m_server->serve(QStringLiteral("20000000"), 200, "[" + rio + "," + rio2 + "]");
    // "erro" as a boolean and as a string: cepFalhas expects both to end in "Nenhum Endereço
    // encontrado".
    m_server->serve(QStringLiteral("99999999"), 200, R"({"erro": true})");
    m_server->serve(QStringLiteral("99999998"), 200, R"({"erro": "true"})");
    // An HTTP 400 and a page that is not JSON must each show their own error message.
    m_server->serve(QStringLiteral("40000000"), 400, "<h1>Bad Request</h1>");
    m_server->serve(QStringLiteral("50000000"), 200, "<html>erro</html>");
    // This code never gets an answer. abre sets a 400 ms timeout on the lookup, so the form
    // reports "não respondeu" quickly.
    m_server->hang(QStringLiteral("60000000"));
}

void TstTfrmCliente01::cleanupTestCase()
{
    // The data module is released before the database is dropped.
    m_dm.reset();
    test::dropDatabase(kDb);
}

void TstTfrmCliente01::init()
{
    test::clearTables(*DM->MyConnection1);
    // "SSSS" grants every position of the CLI permission, and tests narrow it. In the tests below,
    // an N in position 2 denies inserting, position 3 controls refreshing, and a string as short
    // as "SS" leaves the report and refresh unavailable.
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SSSS"));
    defineUsuarioAtual(QStringLiteral("TESTE"));
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TstTfrmCliente01::cleanup()
{
    // Every answer queued with answerYes or answerNo must have been used. A leftover means an
    // expected confirmation never appeared.
    QCOMPARE(m_dialogs->pendingAnswers(), 0);
    m_dialogs.reset();
}

int TstTfrmCliente01::insere(const QString &nome, double codigo, const QString &extra)
{
    QSqlQuery q = DM->MyConnection1->exec(QStringLiteral("INSERT INTO cliente SET Nome = :n, Codigocliente = :c") + extra,
                                          {{QStringLiteral("n"), nome}, {QStringLiteral("c"), codigo}});
    return q.lastInsertId().toInt();
}

QVariant TstTfrmCliente01::coluna(int contador, const QString &col)
{
    // The column name is placed into the statement text, not bound as a parameter; only the
    // Contador is bound.
    return DM->MyConnection1->scalar(QStringLiteral("SELECT `%1` FROM cliente WHERE Contador = :c").arg(col),
                                     {{QStringLiteral("c"), contador}});
}

std::unique_ptr<TfrmCliente01> TstTfrmCliente01::abre()
{
    auto f = std::make_unique<TfrmCliente01>();
    // Shortens the lookup wait to 400 ms so the hanging postal code fails quickly.
    f->ACBrCEP1->setTimeout(400);
    f->show();
    f->activateWindow();
    // Key clicks sent to the form need an active window. If it never becomes active, the test only
    // logs a warning and goes on.
    if (!QTest::qWaitForWindowActive(f.get()))
        qWarning("the registry window did not become active");
    return f;
}

void TstTfrmCliente01::listaInicialEListas()
{
    // Names fall as codes rise: i = 0 inserts "CLIENTE 104" with code 1, and i = 104 inserts
    // "CLIENTE 000" with code 105.
    for (int i = 0; i < 105; ++i)
        insere(QStringLiteral("CLIENTE %1").arg(104 - i, 3, 10, QLatin1Char('0')), i + 1);
    auto f = abre();
    // The list shows 100 of the 105 customers.
    QCOMPARE(f->MyDsQry1->rowCount(), 100);
    QCOMPARE(f->QRY1->rowCount(), 1); // the customer under the cursor
    // The customer under the cursor is CLIENTE 000, the last one inserted.
    QCOMPARE(f->QRY1->text(QStringLiteral("Nome")), QStringLiteral("CLIENTE 000"));
    QCOMPARE(f->PageControl1->currentWidget(), f->tsListagem);
    // Browsing shows toolbars 1 and 3; the editing toolbar 2 stays hidden.
    QVERIFY(f->ToolBar1->isVisible() && f->ToolBar3->isVisible() && !f->ToolBar2->isVisible());
    QVERIFY(f->actRelatorio->isEnabled());
    // The state combo lists 27 entries, with the code as item data, starting with "AC".
    QCOMPARE(f->dblkcbbufsEstado->count(), 27);
    QCOMPARE(f->dblkcbbufsEstado->itemData(0).toString(), QStringLiteral("AC"));
    QVERIFY(f->dblkcbbcodigocidadecodigocidade->count() > 5000);
    // the history stays empty until a search
    QVERIFY(!f->MyReceber->isOpen());
}

void TstTfrmCliente01::larguraDosCampos_data()
{
    // Each row gives an edit's object name and its expected maxLength.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("largura");
    QTest::newRow("name") << "edtNome" << 50;
    QTest::newRow("phone") << "edtTel1" << 15;
    QTest::newRow("postal code") << "edtCep" << 10;
    QTest::newRow("street") << "edtEndereco" << 40;
    QTest::newRow("complement") << "edtComplemento" << 50;
    QTest::newRow("district") << "edtBairro" << 30;
    QTest::newRow("number") << "edtNumero" << 10;
    QTest::newRow("email") << "edtEmail" << 50;
    QTest::newRow("phone 2") << "edtTel2" << 15;
    QTest::newRow("cpf") << "edtCpf" << 14;
    QTest::newRow("rg") << "edtRg" << 15;
    QTest::newRow("cnpj") << "edtCgc" << 25;
    QTest::newRow("state registration") << "edtie" << 15;
}

void TstTfrmCliente01::larguraDosCampos()
{
    QFETCH(QString, campo);
    QFETCH(int, largura);
    auto f = abre();
    // The edit is found by object name; a missing name fails the QVERIFY before maxLength is read.
    auto *edit = f->findChild<QLineEdit *>(campo);
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), largura);
}

// Expected rows and message per search. CPF and code failures share the text "Codigo do Cliente
// não Encontrado!!!". An empty name or phone lists all five customers but still warns "em Branco",
// while an empty CPF or code lists none.
void TstTfrmCliente01::buscas_data()
{
    QTest::addColumn<int>("busca");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("name found") << int(Busca::Nome) << "SILVA" << 2 << "";
    QTest::newRow("name missing") << int(Busca::Nome) << "XAVIER" << 0 << "Nome do Cliente não Encontrado!!!";
    QTest::newRow("name empty") << int(Busca::Nome) << "" << 5 << "Nome do Cliente em Branco !!!";
    QTest::newRow("name quote") << int(Busca::Nome) << "O'BRIEN" << 1 << "";
    QTest::newRow("name backslash") << int(Busca::Nome) << "A\\B" << 1 << "";
    QTest::newRow("name injection") << int(Busca::Nome) << "%' OR 1=1 -- " << 0
                                    << "Nome do Cliente não Encontrado!!!";
    QTest::newRow("cpf found") << int(Busca::Cpf) << "111.222.333-44" << 1 << "";
    QTest::newRow("cpf missing") << int(Busca::Cpf) << "000.000.000-00" << 0 << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("cpf empty") << int(Busca::Cpf) << "" << 0 << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("code found") << int(Busca::Codigo) << "7" << 1 << "";
    QTest::newRow("code missing") << int(Busca::Codigo) << "70" << 0 << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("code empty") << int(Busca::Codigo) << "" << 0 << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("code injection") << int(Busca::Codigo) << "%' OR 1=1 -- " << 0
                                    << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("cpf quote") << int(Busca::Cpf) << "O'BRIEN" << 0 << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("cpf backslash") << int(Busca::Cpf) << "\\" << 0 << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("cpf injection") << int(Busca::Cpf) << "%' OR 1=1 -- " << 0
                                   << "Codigo do Cliente não Encontrado!!!";
    QTest::newRow("phone found") << int(Busca::Telefone) << "5555" << 1 << "";
    QTest::newRow("phone missing") << int(Busca::Telefone) << "9999" << 0 << "Telefone do Cliente não Encontrado!!!";
    QTest::newRow("phone empty") << int(Busca::Telefone) << "" << 5 << "Telefone do Cliente em Branco !!!";
    QTest::newRow("phone quote") << int(Busca::Telefone) << "O'BRIEN" << 0
                                 << "Telefone do Cliente não Encontrado!!!";
    QTest::newRow("phone backslash") << int(Busca::Telefone) << "\\" << 0
                                     << "Telefone do Cliente não Encontrado!!!";
    QTest::newRow("phone injection") << int(Busca::Telefone) << "%' OR 1=1 -- " << 0
                                     << "Telefone do Cliente não Encontrado!!!";
}

void TstTfrmCliente01::buscas()
{
    QFETCH(int, busca);
    QFETCH(QString, digitado);
    QFETCH(int, linhas);
    QFETCH(QString, mensagem);
    // The short phones "1", "2" and "3" keep the phone search "5555" down to ANA SILVA's
    // "5555-1234".
    insere(QStringLiteral("ANA SILVA"), 7, QStringLiteral(", Cpf = '111.222.333-44', Tel1 = '5555-1234'"));
    insere(QStringLiteral("JOSE SILVA"), 8, QStringLiteral(", Tel1 = '1234'"));
    insere(QStringLiteral("PAT O'BRIEN"), 9, QStringLiteral(", Tel1 = '1'"));
    insere(QStringLiteral("LOJA A\\B"), 10, QStringLiteral(", Tel1 = '2'"));
    insere(QStringLiteral("MARCOS"), 11, QStringLiteral(", Tel1 = '3'"));
    auto f = abre();
    f->edtLocalizar->setText(digitado);
    // Indexed with the Busca value, so this array's order must match the enum's numbering.
    QPushButton *botoes[] = {f->btnNome, f->btnCpf, f->btnCodigo, f->btnTelefone};
    QTest::mouseClick(botoes[busca], Qt::LeftButton);
    QCOMPARE(f->MyDsQry1->rowCount(), linhas);
    if (mensagem.isEmpty()) {
        // A search that finds rows shows no dialog and opens the receivables and sales history.
        QVERIFY2(m_dialogs->shown().isEmpty(), qPrintable(m_dialogs->lastText()));
        QVERIFY(f->MyReceber->isOpen() && f->MyVendas->isOpen());
    } else {
        // A failed or blank search shows one warning, captioned "Atenção", and leaves the history
        // closed.
        QCOMPARE(m_dialogs->shown().size(), 1);
        QCOMPARE(m_dialogs->last()->text, mensagem);
        QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Atenção"));
        QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Warning);
        QVERIFY(!f->MyReceber->isOpen());
    }
}

void TstTfrmCliente01::semPermissaoDeIncluir()
{
    // "SNSS" denies position 2, so F1/insert opens the access-denied window instead of a new
    // record.
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SNSS"));
    insere(QStringLiteral("UNICO"), 1);
    auto f = abre();
    QString negado;
    // Set up before the trigger because the denial window is modal and blocks inside trigger().
    // The window's class name is recorded.
    quandoModalAbrir([&](QWidget *w) { negado = w ? w->metaObject()->className() : QString(); });
    f->actIncluir->trigger();
    QCOMPARE(negado, QStringLiteral("ravero::TfrmAcessoNegado"));
    // After the denial there is still one row, nothing is being edited and the table is unchanged,
    // while the form shows the data page.
    QCOMPARE(f->QRY1->rowCount(), 1);
    QVERIFY(!f->QRY1->isEditing());
    QCOMPARE(f->PageControl1->currentWidget(), f->tsDados);
    QVERIFY(!f->ToolBar2->isVisible());
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
}

void TstTfrmCliente01::semPermissaoDeRelatorioEAtualizar()
{
    // With only two positions granted, the report action is disabled from the start and refreshing
    // is denied.
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SS"));
    auto f = abre();
    QVERIFY(!f->actRelatorio->isEnabled());
    const int id = insere(QStringLiteral("CHEGOU DEPOIS"), 2);
    QString negado;
    quandoModalAbrir([&](QWidget *w) { negado = w ? w->metaObject()->className() : QString(); });
    f->actAtualizar->trigger();
    QCOMPARE(negado, QStringLiteral("ravero::TfrmAcessoNegado"));
    // The customer inserted after opening is not listed: the denied refresh read nothing.
    QCOMPARE(f->QRY1->rowCount(), 0);
    // with position 3 the list is read again
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SSS"));
    f->actAtualizar->trigger();
    QCOMPARE(f->QRY1->rowCount(), 1);
    QCOMPARE(f->QRY1->integer(QStringLiteral("Contador")), id);
}

void TstTfrmCliente01::atualizarSalvaOQueFoiDigitado()
{
    // Code 0, so the save that the refresh performs must fill Codigocliente from Contador.
    const int id = insere(QStringLiteral("SEM CODIGO"), 0);
    auto f = abre();
    f->PageControl1->setCurrentWidget(f->tsDados);
    // Typing into a field starts editing the record and disables the list grid.
    QTest::keyClicks(f->edtCgc, QStringLiteral("12.345.678/0001-90"));
    QVERIFY(f->QRY1->isEditing());
    QVERIFY(!f->DBGrid1->isEnabled());
    // without position 3 nothing happens: the record is still being edited
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SSNS"));
    QString negado;
    quandoModalAbrir([&](QWidget *w) { negado = w ? w->metaObject()->className() : QString(); });
    // F3 is the refresh key; with position 3 denied, it shows the denial window and leaves the
    // edit and the table as they were.
    QTest::keyClick(f.get(), Qt::Key_F3);
    QCOMPARE(negado, QStringLiteral("ravero::TfrmAcessoNegado"));
    QVERIFY(f->QRY1->isEditing());
    QVERIFY(coluna(id, QStringLiteral("Cgc")).isNull());
    // with it the typed text is saved with the save rules, then read again
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SSSS"));
    // With position 3 granted, refresh first saves the typed CNPJ by the save rules (copy to
    // Cgccpf, code filled from Contador) and then rereads the row.
    f->actAtualizar->trigger();
    QVERIFY(!f->QRY1->isEditing());
    QVERIFY(f->DBGrid1->isEnabled());
    QCOMPARE(coluna(id, QStringLiteral("Cgc")).toString(), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(coluna(id, QStringLiteral("Cgccpf")).toString(), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(coluna(id, QStringLiteral("Codigocliente")).toInt(), id);
    QCOMPARE(f->edtCgc->text(), QStringLiteral("12.345.678/0001-90"));
    // only F4 or F5 give the browsing toolbars back
    QVERIFY(f->ToolBar2->isVisible() && !f->ToolBar1->isVisible());
    // Saving with nothing pending brings back the browsing toolbars.
    f->actSalvar->trigger();
    QVERIFY(f->ToolBar1->isVisible() && f->ToolBar3->isVisible() && !f->ToolBar2->isVisible());
}

void TstTfrmCliente01::buscaDuranteEdicao()
{
    const int id = insere(QStringLiteral("BUSCADO"), 4);
    auto f = abre();
    // Typing into edtNumero starts an edit of the only customer.
    QTest::keyClicks(f->edtNumero, QStringLiteral("77"));
    QVERIFY(f->QRY1->isEditing());
    f->edtLocalizar->setText(QStringLiteral("BUSC"));
    // Searching during an edit drops the typed number without saving it and shows no dialog.
    f->btnNome->click();
    // the pending change goes with the closed query; the list can be used
    QVERIFY(!f->QRY1->isEditing());
    QVERIFY(coluna(id, QStringLiteral("Numero")).isNull());
    QCOMPARE(f->QRY1->rowCount(), 1);
    QVERIFY(f->DBGrid1->isEnabled());
    QVERIFY(f->ToolBar2->isVisible());
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstTfrmCliente01::novoClienteSalvoComF4()
{
    auto f = abre();
    // F1 starts a new record, switches to the data page and shows the editing toolbar.
    QTest::keyClick(f.get(), Qt::Key_F1);
    QVERIFY(f->QRY1->isEditing());
    QVERIFY(f->ToolBar2->isVisible() && !f->ToolBar1->isVisible());
    QCOMPARE(f->PageControl1->currentWidget(), f->tsDados);
    QTest::keyClicks(f->edtNome, QStringLiteral("maria da silva"));
    // The name edit turns typed text into upper case.
    QCOMPARE(f->edtNome->text(), QStringLiteral("MARIA DA SILVA"));
    QTest::keyClicks(f->edtCgc, QStringLiteral("12.345.678/0001-90"));
    f->rgEstcivil->button(1)->click(); // Solteiro
    // Button 0 of rgSexo is stored as "F", as checked after the save.
    f->rgSexo->button(0)->click();
    const int sp = f->dblkcbbufsEstado->findData(QStringLiteral("SP"));
    f->dblkcbbufsEstado->setCurrentIndex(sp);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to run the form's handler. The handler narrows the city list to the state's
    // municipalities.
    emit f->dblkcbbufsEstado->activated(sp);
    const int cidade = f->dblkcbbcodigocidadecodigocidade->findData(qlonglong(3550308));
    QVERIFY(cidade >= 0);
    QVERIFY(f->dblkcbbcodigocidadecodigocidade->count() < 1000); // only the state's municipalities
    f->dblkcbbcodigocidadecodigocidade->setCurrentIndex(cidade);
    emit f->dblkcbbcodigocidadecodigocidade->activated(cidade);
    // F4 saves the new record and returns to the list page with the browsing toolbars.
    QTest::keyClick(f.get(), Qt::Key_F4);

    QVERIFY(!f->QRY1->isEditing());
    QVERIFY(f->ToolBar1->isVisible() && !f->ToolBar2->isVisible());
    QCOMPARE(f->PageControl1->currentWidget(), f->tsListagem);
    const int id = f->QRY1->integer(QStringLiteral("Contador"));
    QVERIFY(id > 0);
    QCOMPARE(f->QRY1->text(QStringLiteral("Nome")), QStringLiteral("MARIA DA SILVA")); // shown in the list
    QCOMPARE(coluna(id, QStringLiteral("Codigocliente")).toInt(), id);
    QCOMPARE(coluna(id, QStringLiteral("Estcivil")).toString(), QStringLiteral("S"));
    QCOMPARE(coluna(id, QStringLiteral("Sexo")).toString(), QStringLiteral("F"));
    QCOMPARE(coluna(id, QStringLiteral("Estado")).toString(), QStringLiteral("SP"));
    // The city name is stored in upper case, while the combo shows "São Paulo".
    QCOMPARE(coluna(id, QStringLiteral("Cidade")).toString(), QStringLiteral("SÃO PAULO"));
    QCOMPARE(coluna(id, QStringLiteral("codigocidade")).toInt(), 3550308);
    QCOMPARE(coluna(id, QStringLiteral("Cgccpf")).toString(), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(coluna(id, QStringLiteral("cnpjcpf")).toString(), QStringLiteral("12.345.678/0001-90"));

    // reopened, the customer shows the same choices
    f.reset();
    auto g = abre();
    QVERIFY(g->QRY1->locate(QStringLiteral("Contador"), id));
    QVERIFY(g->rgEstcivil->button(1)->isChecked());
    QCOMPARE(g->dblkcbbufsEstado->currentData().toString(), QStringLiteral("SP"));
    QCOMPARE(g->dblkcbbcodigocidadecodigocidade->currentText(), QStringLiteral("São Paulo"));
    // The code label shows the Contador, which is also the customer code here.
    QCOMPARE(g->lblCodigo->text(), QString::number(id));
}

void TstTfrmCliente01::digitarComListaVaziaComecaUmNovo()
{
    // with no customer in the list, typing starts a new one (an edit needs
    // a row); it is stored only by F4
    auto f = abre();
    QCOMPARE(f->QRY1->rowCount(), 0);
    QTest::keyClicks(f->edtNome, QStringLiteral("PRIMEIRO"));
    // The first keystroke into an empty list begins an insert, but nothing reaches the table
    // before F4.
    QCOMPARE(f->QRY1->state(), Dataset::State::Insert);
    QVERIFY(f->editando());
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 0);
    QTest::keyClick(f.get(), Qt::Key_F4);
    QVERIFY(m_dialogs->shown().isEmpty());
    // F4 stores the record with no dialog, and the list then holds it.
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome = 'PRIMEIRO'")).toInt(), 1);
    QCOMPARE(f->QRY1->rowCount(), 1);
}

void TstTfrmCliente01::salvarRecusadoMantemAEdicao()
{
    Connection *c = DM->MyConnection1;
    c->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_cliente"));
    // Every insert is refused with the message "cliente recusado".
    c->exec(QStringLiteral("CREATE TRIGGER recusa_cliente BEFORE INSERT ON cliente FOR EACH ROW "
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cliente recusado'"));
    auto f = abre();
    QTest::keyClick(f.get(), Qt::Key_F1);
    QTest::keyClicks(f->edtNome, QStringLiteral("NAO GRAVADO"));
    QTest::keyClick(f.get(), Qt::Key_F4);
    // The server's message reaches the user through the dialog.
    QVERIFY(m_dialogs->lastText().contains(QStringLiteral("cliente recusado")));
    // still in insert mode with what was typed; the list holds nothing else
    QCOMPARE(f->QRY1->state(), Dataset::State::Insert);
    QVERIFY(f->editando() && f->ToolBar2->isVisible());
    QCOMPARE(f->edtNome->text(), QStringLiteral("NAO GRAVADO"));
    // The single row is the unsaved record; the table is still empty.
    QCOMPARE(f->QRY1->rowCount(), 1);
    QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 0);

    c->exec(QStringLiteral("DROP TRIGGER recusa_cliente"));
    // With the trigger gone, F4 on the same record saves it and the browsing toolbars come back.
    QTest::keyClick(f.get(), Qt::Key_F4);
    QVERIFY(!f->QRY1->isEditing());
    QVERIFY(f->ToolBar1->isVisible() && !f->ToolBar2->isVisible());
    QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome = 'NAO GRAVADO'")).toInt(), 1);
    QCOMPARE(f->QRY1->text(QStringLiteral("Nome")), QStringLiteral("NAO GRAVADO"));
}

void TstTfrmCliente01::salvarRefeitoAposQuedaDaSessaoGravaUmaVez()
{
    Connection *c = DM->MyConnection1;
    c->exec(QStringLiteral("DROP TRIGGER IF EXISTS demora"));
    // The UPDATE that sets the code stalls for 2 seconds, long enough for the kill scheduled below
    // to land during it.
    c->exec(QStringLiteral("CREATE TRIGGER demora BEFORE UPDATE ON cliente FOR EACH ROW SET @espera = SLEEP(2)"));
    auto f = abre();
    QTest::keyClick(f.get(), Qt::Key_F1);
    QTest::keyClicks(f->edtNome, QStringLiteral("UMA VEZ SO"));
    // the session dies during the code update, after the insert: the server
    // rolls both back and the save runs again on a new session, silently
    test::killSessionLater(c->settings(), c->sessionId(), 500);
    // F4 is expected to save the record again without showing any dialog, leaving exactly one row.
    QTest::keyClick(f.get(), Qt::Key_F4);
    c->exec(QStringLiteral("DROP TRIGGER demora"));
    // If any dialog did appear, all their texts are printed joined by "|".
    QVERIFY2(m_dialogs->shown().isEmpty(), qPrintable(m_dialogs->texts().join(QLatin1Char('|'))));
    QVERIFY(!f->QRY1->isEditing());
    QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
    const int id = f->QRY1->integer(QStringLiteral("Contador"));
    QCOMPARE(coluna(id, QStringLiteral("Nome")).toString(), QStringLiteral("UMA VEZ SO"));
    // The stored code equals the Contador of the single row, so the second run completed both
    // steps.
    QCOMPARE(coluna(id, QStringLiteral("Codigocliente")).toInt(), id);
    QCOMPARE(f->QRY1->rowCount(), 1);
}

void TstTfrmCliente01::clienteExcluidoPorOutraEstacao_data()
{
    // F4 saves a typed change; F2 deletes, after a confirmation that is answered yes.
    QTest::addColumn<int>("tecla");
    QTest::newRow("F4 on an edit") << int(Qt::Key_F4);
    QTest::newRow("F2") << int(Qt::Key_F2);
}

void TstTfrmCliente01::clienteExcluidoPorOutraEstacao()
{
    QFETCH(int, tecla);
    const int id = insere(QStringLiteral("FANTASMA"), 61);
    insere(QStringLiteral("OUTRO"), 62);
    auto f = abre();
    QVERIFY(f->QRY1->locate(QStringLiteral("Contador"), id));
    // For F4, typing a phone starts an edit. For F2, a yes is queued for the delete confirmation.
    if (tecla == Qt::Key_F4)
        QTest::keyClicks(f->edtTel1, QStringLiteral("5555"));
    else
        m_dialogs->answerYes();
    test::SideConnection side(DM->MyConnection1->settings());
    side->exec(QStringLiteral("DELETE FROM cliente WHERE Contador = :c"), {{QStringLiteral("c"), id}});
    QTest::keyClick(f.get(), Qt::Key(tecla));
    // Both keys end in the same message about a record changed or deleted by another user.
    QVERIFY2(m_dialogs->lastText().contains(QStringLiteral("alterado ou excluído por outro usuário")),
             qPrintable(m_dialogs->lastText()));
    // the list shows what the table holds and browsing goes on
    QVERIFY(!f->QRY1->isEditing());
    QVERIFY(f->ToolBar1->isVisible() && !f->ToolBar2->isVisible());
    QCOMPARE(f->QRY1->rowCount(), 1);
    QCOMPARE(f->QRY1->text(QStringLiteral("Nome")), QStringLiteral("OUTRO"));
    QCOMPARE(f->edtNome->text(), QStringLiteral("OUTRO"));
    QCOMPARE(side->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
}

void TstTfrmCliente01::trocarEstadoLimpaCidade()
{
    const int id = insere(QStringLiteral("MUDOU"), 3,
                          QStringLiteral(", Estado = 'SP', Cidade = 'SÃO PAULO', codigocidade = 3550308"));
    auto f = abre();
    QCOMPARE(f->dblkcbbcodigocidadecodigocidade->currentText(), QStringLiteral("São Paulo"));
    const int rj = f->dblkcbbufsEstado->findData(QStringLiteral("RJ"));
    f->dblkcbbufsEstado->setCurrentIndex(rj);
    emit f->dblkcbbufsEstado->activated(rj);
    QVERIFY(f->QRY1->isEditing());
    // Choosing another state starts an edit and clears the city choice.
    QCOMPARE(f->dblkcbbcodigocidadecodigocidade->currentIndex(), -1);
    f->actSalvar->trigger();
    QCOMPARE(coluna(id, QStringLiteral("Estado")).toString(), QStringLiteral("RJ"));
    QVERIFY(coluna(id, QStringLiteral("Cidade")).isNull());
    QVERIFY(coluna(id, QStringLiteral("codigocidade")).isNull());
    // The saved row has the new state, no city and no municipality code, while the non-zero code 3
    // is kept.
    QCOMPARE(coluna(id, QStringLiteral("Codigocliente")).toInt(), 3);
}

void TstTfrmCliente01::historicoECores()
{
    insere(QStringLiteral("DEVEDOR"), 30);
    const QDate hoje = QDate::currentDate();
    auto rec = [&](const QString &nota, const QVariant &venc, const QVariant &quit, const QVariant &inat) {
        DM->MyConnection1->exec(
            QStringLiteral("INSERT INTO receber (CodigoNota, CodigoCliente, DataVenc, DataQuitacao, dInativotLan, "
                           "Valor, Total) VALUES (:n, 30, :v, :q, :i, 10.5, 1234.5)"),
            {{QStringLiteral("n"), nota},
             {QStringLiteral("v"), venc},
             {QStringLiteral("q"), quit},
             {QStringLiteral("i"), inat}});
    };
    // A null value of type QDate, bound as NULL for an unset date.
    const QVariant nulo(QMetaType::fromType<QDate>());
    // Receivables 1 to 4 belong to customer 30 and are expected as green, red, blue and red: paid,
    // overdue, inactive, and not yet due.
    rec(QStringLiteral("1"), hoje.addDays(-10), hoje.addDays(-12), nulo); // paid
    rec(QStringLiteral("2"), hoje.addDays(-10), nulo, nulo);              // overdue
    rec(QStringLiteral("3"), hoje.addDays(-10), nulo, hoje.addDays(-1));  // inactive
    rec(QStringLiteral("4"), hoje.addDays(10), nulo, nulo);               // not yet due
    // Note 9 belongs to customer 31. It is not listed in the history but counts toward the 5 rows
    // checked at the end.
    DM->MyConnection1->exec(QStringLiteral("INSERT INTO receber (CodigoNota, CodigoCliente) VALUES ('9', 31)"));
    // Note 1 has two cash rows. Only the one dated on its payment day, 12 days ago, is listed for
    // it.
    DM->MyConnection1->exec(
        QStringLiteral("INSERT INTO caixa (CodigoNota, CodigoCliente, Data, Descricao, Credito) VALUES "
                       "('1', 30, :d, 'DEVEDOR', 10.5), ('1', 30, :o, 'OUTRO DIA', 1)"),
        {{QStringLiteral("d"), hoje.addDays(-12)}, {QStringLiteral("o"), hoje}});
    DM->MyConnection1->exec(QStringLiteral("INSERT INTO itensorc (Codigonota, CodigoCliente, Produto, Qt, Preco, obsorc) "
                                           "VALUES (5, 30, 'FILTRO DE OLEO', 2, 35.9, 'TROCAR EM 5000 KM')"));
    auto f = abre();
    f->edtLocalizar->setText(QStringLiteral("30"));
    f->btnCodigo->click();
    QCOMPARE(f->MyReceber->rowCount(), 4);
    const QColor esperado[] = {QColor(228, 254, 218), QColor(255, 166, 166), QColor(56, 255, 255),
                               QColor(255, 166, 166)};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(f->MyReceber->value(r, QStringLiteral("CodigoNota")).toString(), QString::number(r + 1));
        // The background follows the installment's colour and the text is always black.
        QCOMPARE(f->MyDsReceber->data(f->MyDsReceber->index(r, 0), Qt::BackgroundRole).value<QColor>(), esperado[r]);
        QCOMPARE(f->MyDsReceber->data(f->MyDsReceber->index(r, 0), Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::black));
    }
    // Column 6 shows Total and column 7 shows Valor, formatted by the pt_BR locale: 1234.5 becomes
    // "1.234,50".
    QCOMPARE(f->MyDsReceber->data(f->MyDsReceber->index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("1.234,50"));
    QCOMPARE(f->MyDsReceber->data(f->MyDsReceber->index(0, 7), Qt::DisplayRole).toString(), QStringLiteral("10,50"));
    // an amount never written (TotalPg of an open receivable) shows nothing
    QCOMPARE(f->MyDsReceber->data(f->MyDsReceber->index(1, 8), Qt::DisplayRole).toString(), QString());
    // the cash movement of the paid receivable on its payment day
    f->MyReceber->first();
    QCOMPARE(f->MyCaixa->rowCount(), 1);
    QCOMPARE(f->MyCaixa->text(QStringLiteral("Descricao")), QStringLiteral("DEVEDOR"));
    // Receivable 2 is unpaid and has no cash movement.
    f->MyReceber->next();
    QCOMPARE(f->MyCaixa->rowCount(), 0);
    // The itensorc row of customer 30 appears in the sales history, and its obsorc fills the notes
    // memo.
    QCOMPARE(f->MyVendas->rowCount(), 1);
    QCOMPARE(f->mmObsProdutos->toPlainText(), QStringLiteral("TROCAR EM 5000 KM"));
    // Ctrl+Delete in the history grids deletes nothing
    QTest::keyClick(f->CRDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(f->DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM receber")).toInt(), 5);
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM itensorc")).toInt(), 1);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstTfrmCliente01::cepInvalido_data()
{
    // Seven digits, nine digits without a hyphen, and empty are each refused before any request.
    QTest::addColumn<QString>("cep");
    QTest::newRow("seven digits") << "01001-00";
    QTest::newRow("nine digits") << "010010000";
    QTest::newRow("empty") << "";
}

void TstTfrmCliente01::cepInvalido()
{
    QFETCH(QString, cep);
    insere(QStringLiteral("SEM CEP"), 1);
    auto f = abre();
    f->edtCep->setText(cep);
    // The fixture's request count must not change: an invalid code never reaches the server.
    const qsizetype antes = m_server->requests().size();
    f->Image1->click();
    QCOMPARE(m_server->requests().size(), antes);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->text, QStringLiteral("Preencher com Cep Valido !!!"));
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Warning);
    QVERIFY(f->ToolBar2->isVisible()); // the lookup shows the editing toolbar first
}

void TstTfrmCliente01::cepUmEndereco_data()
{
    QTest::addColumn<bool>("sim");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstTfrmCliente01::cepUmEndereco()
{
    QFETCH(bool, sim);
    const int id = insere(QStringLiteral("ENDERECO NOVO"), 50);
    auto f = abre();
    f->PageControl1->setCurrentWidget(f->tsDados);
    QTest::keyClicks(f->edtCep, QStringLiteral("01001-000"));
    // The answer to the "CONSULTA CEP" confirmation is queued before the click.
    sim ? m_dialogs->answerYes() : m_dialogs->answerNo();
    f->Image1->click();
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->kind, ScriptedDialogs::Shown::Confirm);
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("CONSULTA CEP"));
    QVERIFY(m_dialogs->last()->text.startsWith(
        QStringLiteral("O CEP 01001-000 foi consultado e retornou os seguintes dados:\r\n\r\nEndereço completo:  Praça da Sé - lado ímpar\r\n")));
    // Answering no leaves the stored row untouched.
    if (!sim) {
        QVERIFY(coluna(id, QStringLiteral("Endereco")).isNull());
        QVERIFY(coluna(id, QStringLiteral("Cep")).isNull());
        return;
    }
    // Answering yes writes the address in upper case and saves it at once; the editing toolbar
    // stays until F4 or F5.
    QVERIFY(!f->QRY1->isEditing());
    QVERIFY(f->ToolBar2->isVisible()); // stays until F4 or F5
    QCOMPARE(coluna(id, QStringLiteral("Cep")).toString(), QStringLiteral("01001-000"));
    QCOMPARE(coluna(id, QStringLiteral("Endereco")).toString(), QStringLiteral("PRAÇA DA SÉ"));
    QCOMPARE(coluna(id, QStringLiteral("Complemento")).toString(), QStringLiteral("LADO ÍMPAR"));
    QCOMPARE(coluna(id, QStringLiteral("Bairro")).toString(), QStringLiteral("SÉ"));
    QCOMPARE(coluna(id, QStringLiteral("Estado")).toString(), QStringLiteral("SP"));
    QCOMPARE(coluna(id, QStringLiteral("Cidade")).toString(), QStringLiteral("SÃO PAULO"));
    QCOMPARE(coluna(id, QStringLiteral("codigocidade")).toInt(), 3550308);
    QCOMPARE(f->edtEndereco->text(), QStringLiteral("PRAÇA DA SÉ"));
    f.reset();
    auto g = abre();
    QCOMPARE(g->dblkcbbcodigocidadecodigocidade->currentText(), QStringLiteral("São Paulo"));
    // The state combo shows the state's name, while its data is the two-letter code.
    QCOMPARE(g->dblkcbbufsEstado->currentText(), QStringLiteral("São Paulo"));
}

void TstTfrmCliente01::cepDoisEnderecos_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel") << false;
    QTest::newRow("second row") << true;
}

void TstTfrmCliente01::cepDoisEnderecos()
{
    QFETCH(bool, ok);
    // The postal code is stored with the customer, so the lookup needs no typing.
    const int id = insere(QStringLiteral("DOIS ENDERECOS"), 60, QStringLiteral(", Cep = '20000-000'"));
    auto f = abre();
    QStringList linhas;
    // Set up before the click because the choice dialog runs modally inside it. Street names are
    // listed in upper case. "ok" picks the second row; otherwise the dialog is cancelled.
    quandoModalAbrir([&](QWidget *w) {
        auto *dlg = qobject_cast<TfrmEnderecosEncontrados *>(w);
        QVERIFY(dlg);
        for (int r = 0; r < dlg->VirtualTable1->rowCount(); ++r)
            linhas << dlg->VirtualTable1->item(r, 0)->text();
        if (ok) {
            dlg->dbgrdCEPs->setCurrentIndex(dlg->VirtualTable1->index(1, 0));
            dlg->btnOK->click();
        } else {
            dlg->btnCancelar->click();
        }
    });
    f->Image1->click();
    QCOMPARE(linhas, (QStringList{QStringLiteral("AVENIDA RIO BRANCO"), QStringLiteral("RUA DO OUVIDOR")}));
    // Neither choosing nor cancelling shows a message dialog.
    QVERIFY(m_dialogs->shown().isEmpty());
    if (!ok) {
        QVERIFY(coluna(id, QStringLiteral("Endereco")).isNull());
        QVERIFY(coluna(id, QStringLiteral("Estado")).isNull());
        return;
    }
    QCOMPARE(coluna(id, QStringLiteral("Endereco")).toString(), QStringLiteral("RUA DO OUVIDOR"));
    QCOMPARE(coluna(id, QStringLiteral("Complemento")).toString(), QStringLiteral("ATÉ 100"));
    QCOMPARE(coluna(id, QStringLiteral("Estado")).toString(), QStringLiteral("RJ"));
    QCOMPARE(coluna(id, QStringLiteral("Cidade")).toString(), QStringLiteral("RIO DE JANEIRO"));
    QCOMPARE(coluna(id, QStringLiteral("codigocidade")).toInt(), 3304557);
}

void TstTfrmCliente01::escolhaDeEnderecoNoMeioDaTela()
{
    QWidget dono;
    // The owner is a small window in the screen's corner, so a dialog centred on its owner would
    // fail the check.
    dono.setGeometry(0, 0, 200, 150);
    dono.show();
    TfrmEnderecosEncontrados dlg(&dono);
    CepAddress a;
    a.logradouro = QStringLiteral("Rua Um");
    dlg.setEnderecos({a, a});
    QPoint centro;
    quandoModalAbrir([&](QWidget *w) { centro = w ? w->geometry().center() : QPoint(); });
    dlg.exec();
    const QRect tela = dono.screen()->availableGeometry();
    // The dialog's centre must be within 1 pixel of the centre of the owner's screen.
    QVERIFY2(qAbs(centro.x() - tela.center().x()) <= 1 && qAbs(centro.y() - tela.center().y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(centro.x()).arg(centro.y())));
}

// Each case must show one message containing its own text. "no network" points the lookup at an
// address that refuses connections.
void TstTfrmCliente01::cepFalhas_data()
{
    QTest::addColumn<QString>("cep");
    QTest::addColumn<bool>("semRede");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no network") << "01001000" << true << "Não foi possível falar com o serviço de CEP";
    QTest::newRow("unknown bool") << "99999999" << false << "Nenhum Endereço encontrado";
    QTest::newRow("unknown text") << "99999998" << false << "Nenhum Endereço encontrado";
    QTest::newRow("http 400") << "40000000" << false << "recusou a consulta";
    QTest::newRow("not json") << "50000000" << false << "resposta inválida";
    QTest::newRow("timeout") << "60000000" << false << "não respondeu";
}

void TstTfrmCliente01::cepFalhas()
{
    QFETCH(QString, cep);
    QFETCH(bool, semRede);
    QFETCH(QString, mensagem);
    const int id = insere(QStringLiteral("INALTERADO"), 70, QStringLiteral(", Endereco = 'RUA VELHA'"));
    // Sets the postal code on every row; the table holds only this customer.
    DM->MyConnection1->exec(QStringLiteral("UPDATE cliente SET Cep = :c"), {{QStringLiteral("c"), cep}});
    auto f = abre();
    if (semRede)
        f->ACBrCEP1->setBaseUrl(test::ViaCepFixtureServer::refusedBaseUrl());
    f->Image1->click();
    QCOMPARE(m_dialogs->shown().size(), 1);
    QVERIFY2(m_dialogs->last()->text.contains(mensagem), qPrintable(m_dialogs->last()->text));
    // A failure shows a plain message, never a confirmation, and the stored and displayed address
    // stay unchanged.
    QCOMPARE(m_dialogs->last()->kind, ScriptedDialogs::Shown::Message);
    QCOMPARE(coluna(id, QStringLiteral("Endereco")).toString(), QStringLiteral("RUA VELHA"));
    QVERIFY(coluna(id, QStringLiteral("Estado")).isNull());
    QCOMPARE(f->QRY1->text(QStringLiteral("Endereco")), QStringLiteral("RUA VELHA"));
    QVERIFY(!f->QRY1->isEditing());
}

void TstTfrmCliente01::exclusao_data()
{
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<bool>("excluido");
    QTest::newRow("confirmed") << "" << true << true;
    QTest::newRow("declined") << "" << false << false;
    // With a reference present, the refusal message appears instead of a confirmation, so no
    // answer is queued.
    QTest::newRow("has receivable") << "INSERT INTO receber (CodigoCliente) VALUES (80)" << false << false;
    QTest::newRow("has vehicle") << "INSERT INTO veiculo (PLACA, codigocliente) VALUES ('AAA0001', 80)" << false
                                 << false;
}

void TstTfrmCliente01::exclusao()
{
    QFETCH(QString, referencia);
    QFETCH(bool, sim);
    QFETCH(bool, excluido);
    const int id = insere(QStringLiteral("SAI OU FICA"), 80);
    if (!referencia.isEmpty())
        DM->MyConnection1->exec(referencia);
    auto f = abre();
    if (referencia.isEmpty())
        sim ? m_dialogs->answerYes() : m_dialogs->answerNo();
    QTest::keyClick(f.get(), Qt::Key_F2);
    QCOMPARE(m_dialogs->shown().size(), 1);
    if (referencia.isEmpty()) {
        QCOMPARE(m_dialogs->last()->text, QStringLiteral("Deseja excluir o Registro do Cliente?"));
        QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Exclusão"));
        QCOMPARE(m_dialogs->last()->kind, ScriptedDialogs::Shown::Confirm);
    } else {
        QVERIFY(m_dialogs->last()->text.contains(QStringLiteral("não pode ser excluído")));
    }
    // coluna gives an invalid value once the row is gone.
    QCOMPARE(coluna(id, QStringLiteral("Contador")).isValid(), !excluido);
    QCOMPARE(f->QRY1->rowCount(), excluido ? 0 : 1);
}

void TstTfrmCliente01::exclusaoDeRegistroNovo_data()
{
    QTest::addColumn<bool>("sim");
    QTest::newRow("yes drops it") << true;
    QTest::newRow("no keeps it") << false;
}

// F2 on a record that was never saved asks the same confirmation. Yes drops the new row and shows
// JA EXISTE again; no keeps editing with two rows. The table holds one customer either way.
void TstTfrmCliente01::exclusaoDeRegistroNovo()
{
    insere(QStringLiteral("JA EXISTE"), 5);
    auto f = abre();
    QTest::keyClick(f.get(), Qt::Key_F1);
    QTest::keyClicks(f->edtNome, QStringLiteral("AINDA NAO SALVO"));
    QFETCH(bool, sim);
    sim ? m_dialogs->answerYes() : m_dialogs->answerNo();
    QTest::keyClick(f.get(), Qt::Key_F2);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->text, QStringLiteral("Deseja excluir o Registro do Cliente?"));
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Exclusão"));
    QCOMPARE(f->QRY1->isEditing(), !sim);
    QCOMPARE(f->QRY1->rowCount(), sim ? 1 : 2);
    QCOMPARE(f->edtNome->text(), sim ? QStringLiteral("JA EXISTE") : QStringLiteral("AINDA NAO SALVO"));
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
}

void TstTfrmCliente01::teclado()
{
    const int id = insere(QStringLiteral("TECLAS"), 90);
    auto f = abre();
    f->activateWindow();
    f->PageControl1->setCurrentWidget(f->tsDados);
    f->edtNome->setFocus();
    // Return and Enter both move focus to the next field, from the name to the phone to the postal
    // code.
    QTest::keyClick(f->edtNome, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->edtTel1);
    QTest::keyClick(f->edtTel1, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), f->edtCep);
    f->edtDatanasc->setFocus();
    QTest::keyClick(f->edtDatanasc, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->edtEmail);
    // also inside the memo Enter moves on instead of breaking the line
    f->mmObs->setFocus();
    QTest::keyClicks(f->mmObs, QStringLiteral("AO LADO"));
    // In the memo, Return moves focus on without adding a line break to the text.
    QTest::keyClick(f->mmObs, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != f->mmObs);
    QCOMPARE(f->mmObs->toPlainText(), QStringLiteral("AO LADO"));
    // F5 leaves the edit before the delete check below.
    QTest::keyClick(f.get(), Qt::Key_F5);
    // Ctrl+Delete in the list goes through the delete confirmation
    m_dialogs->answerNo();
    f->PageControl1->setCurrentWidget(f->tsListagem);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Deseja excluir o Registro do Cliente?"));
    // Answering no keeps the customer.
    QVERIFY(coluna(id, QStringLiteral("Contador")).isValid());
    // F5 drops a typed change
    QTest::keyClicks(f->edtNumero, QStringLiteral("12"));
    QVERIFY(f->QRY1->isEditing());
    // F5 drops the typed number; the table and the edit are left empty.
    QTest::keyClick(f.get(), Qt::Key_F5);
    QVERIFY(!f->QRY1->isEditing());
    QVERIFY(coluna(id, QStringLiteral("Numero")).isNull());
    QCOMPARE(f->edtNumero->text(), QString());
}

// Runs the tests with a full widget application, since the form and its dialogs are real windows.
QTEST_MAIN(TstTfrmCliente01)
#include "tst_tfrmcliente01.moc"
