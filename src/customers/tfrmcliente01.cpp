/*
 * Customer registry window: a scrolling list of customers searched by name, CPF, code or
 * telephone, a data page that edits the customer under the list's cursor, and read-only pages with
 * the customer's receivables, their cash entries and the products bought. The list model's cursor
 * drives the rest: mostraRegistro reads that customer into QRY1 by its key, QRY1's signals refill
 * the controls through carregaCampos and the detail datasets through atualizaDetalhes, and the
 * receivable under its own cursor picks the cash rows. Typing goes through altera, which puts QRY1
 * into insert or edit, and the m_carregando flag keeps control refills from writing back. Saving
 * goes through CadastroCliente::salvar, and the list grid is disabled while QRY1 edits, so the
 * cursor cannot move away from unsaved values.
 */
#include "customers/tfrmcliente01.h"

#include "app/permissoes.h"
#include "app/sessao.h"
#include "customers/clienteregras.h"
#include "customers/tfrmenderecosencontrados.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/postalcode/cepclient.h"
#include "platform/text/brformat.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ravero {

// Set by the constructor; the destructor clears it only while it still names that window, so
// destroying an older window after a newer one was built leaves the pointer to the newer one.
TfrmCliente01 *frmCliente01 = nullptr;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Restores the cursor however the wait ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Grid formatter for date columns: dd/MM/yyyy, with NULL, invalid and zero dates shown blank.
QString dataTexto(const QVariant &v)
{
    return dataVazia(v) ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Column descriptor used by the history and products grids; the alignment keeps
// DatasetModel::Column's default unless the caller sets it, as colunaValor does.
DatasetModel::Column coluna(const QString &field, const QString &title,
                            std::function<QString(const QVariant &)> format = {}, int width = 0)
{
    DatasetModel::Column c;
    c.field = field;
    c.title = title;
    c.format = std::move(format);
    c.width = width;
    return c;
}

// Money column: text from BrFormat::money, 80 wide and aligned right, so the amounts line up.
DatasetModel::Column colunaValor(const QString &field, const QString &title)
{
    DatasetModel::Column c = coluna(field, title, BrFormat::money, 80);
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

// A radio group: buttons in a box, with the column letter of each button.
QGroupBox *radioGroup(QWidget *parent, const QString &title, QButtonGroup *group, const QStringList &captions)
{
    auto *box = new QGroupBox(title, parent);
    auto *lay = new QHBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions.at(i), box);
        // Each button's id is its caption's index (0, 1, ...), and the letter lists below are read
        // with the same index.
        group->addButton(b, i);
        lay->addWidget(b);
    }
    lay->addStretch();
    return box;
}

} // namespace

// column letters of the three radio groups, in button order
static const QStringList kSexo = {QStringLiteral("F"), QStringLiteral("M")};
// Read by button id: Solteiro, id 1, writes S. When a record is read back, a stored letter missing
// from the list gives index -1, and no button is checked.
static const QStringList kEstcivil = {QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("O")};
// These letters are written to and read from the Negativado column, because montaDados and
// carregaCampos pair rgAtivo with that field.
static const QStringList kAtivo = {QStringLiteral("A"), QStringLiteral("N")};

TfrmCliente01::TfrmCliente01(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCliente01"));
    frmCliente01 = this;
    Connection *conn = DM->MyConnection1;
    QRY1 = new Dataset(conn, QStringLiteral("QRY1"), this);
    // QRY1 holds only the customer under the list's cursor, read by Contador. The NULL parameter
    // reads nothing until mostraRegistro binds a key. Changes are written to table cliente, keyed
    // by Contador.
    QRY1->setSql(CadastroCliente::sqlRegistro());
    QRY1->setParam(QStringLiteral("Contador"), QVariant());
    QRY1->setUpdateTable(QStringLiteral("cliente"), QStringLiteral("Contador"));
    // The list itself, which reads pages as the grid scrolls; its query is set in the FormCreate
    // step below and replaced by each search.
    MyDsQry1 = new WindowedListModel(conn, QStringLiteral("MyDsQry1"), this);
    MyReceber = new Dataset(conn, QStringLiteral("MyReceber"), this);
    // Receivables and bought items are bound by the customer's code (Codigocliente), not by
    // Contador; atualizaDetalhes rebinds both.
    MyReceber->setSql(QStringLiteral("SELECT * FROM receber WHERE CodigoCliente = :Codigocliente ORDER BY CodigoCliente"));
    MyCaixa = new Dataset(conn, QStringLiteral("MyCaixa"), this);
    // Cash rows of one receivable: the same note and the same customer on the day it was settled.
    // atualizaCaixa binds all three parameters.
    MyCaixa->setSql(QStringLiteral("Select * from caixa where CodigoNota = :CodigoNota and CodigoCliente = "
                                   ":CodigoCliente and Data = :DataQuitacao"));
    MyVendas = new Dataset(conn, QStringLiteral("MyVendas"), this);
    MyVendas->setSql(QStringLiteral("select * from itensorc where CodigoCliente = :Codigocliente order by codigocliente"));
    // Both lookup datasets get their SQL and are opened in abreListas when the window is first
    // shown.
    myqryMyUf = new Dataset(conn, QStringLiteral("myqryMyUf"), this);
    myqryMyMunicipios = new Dataset(conn, QStringLiteral("myqryMyMunicipios"), this);
    ACBrCEP1 = new CepClient(this);
    // The postal-code client takes its base URL from the default ini file and is handed the same
    // connection as the datasets.
    ACBrCEP1->setBaseUrl(CepClient::configuredBaseUrl(TDM::defaultIniPath()));
    ACBrCEP1->setConnection(conn);

    // Before each post, Estado and Cidade are written from the state and municipality combos, so
    // the stored text matches what the combos show.
    QRY1->addBeforePost([this](Dataset &ds) { normalizaEstadoCidade(ds); });

    // The widgets must exist before the list opens and before the handlers below run, because each
    // of them touches the controls.
    montaTela();

    // FormCreate: the list starts with the first 100 customers by name
    PageControl1->setCurrentWidget(tsListagem);
    MyDsQry1->setQuery(CadastroCliente::consultaInicial());
    MyDsQry1->open();
    // Reads the customer under the initial cursor into QRY1, or closes QRY1 when the list is
    // empty.
    mostraRegistro();
    // Every cursor move reads the customer under it; mostraRegistro ignores a move while QRY1
    // edits.
    connect(MyDsQry1, &WindowedListModel::currentRowChanged, this, [this] { guarded([this] { mostraRegistro(); }); });
    // a page the grid could not read is told after the painting
    connect(
        MyDsQry1, &WindowedListModel::readFailed, this,
        [](const QString &message) { Dialogs::instance().error(message, kAtencao); }, Qt::QueuedConnection);

    // A new current row in QRY1, whether a customer read by key or a record appended, refills the
    // controls and the detail pages.
    connect(QRY1, &Dataset::currentRowChanged, this, [this] {
        carregaCampos();
        atualizaDetalhes();
    });
    // A reset refills only the controls; the detail datasets stay bound to the code they had.
    connect(QRY1, &Dataset::rowsReset, this, [this] { carregaCampos(); });
    connect(QRY1, &Dataset::stateChanged, this, [this] {
        // moving to another row would save without the save rules
        DBGrid1->setEnabled(!QRY1->isEditing());
        // while editing the fields already show what is typed
        if (!QRY1->isEditing()) {
            carregaCampos();
            atualizaDetalhes();
        }
    });
    // Moving in the receivables grid rebinds the cash grid to the receivable now current.
    connect(MyReceber, &Dataset::currentRowChanged, this, [this] { atualizaCaixa(); });
    // The products page's note is the obsorc of the item under the products grid's cursor.
    connect(MyVendas, &Dataset::currentRowChanged, this,
            [this] { mmObsProdutos->setPlainText(MyVendas->isOpen() ? MyVendas->text(QStringLiteral("obsorc")) : QString()); });
    // mostraRegistro ran before these connections existed, so its row change went unseen; this
    // fills the controls from what it read, or blanks them.
    carregaCampos();
}

TfrmCliente01::~TfrmCliente01()
{
    if (frmCliente01 == this)
        frmCliente01 = nullptr;
}

// Builds the header, the toolbars, the search box and the four pages, then puts the form's key
// filter on the focusable controls. It must run before the list is opened, because the list's
// columns are set here.
void TfrmCliente01::montaTela()
{
    setWindowTitle(QStringLiteral("Zoviro Sistemas - Cadastro de Cliente"));
    resize(1000, 640);
    auto *main = new QVBoxLayout(this);

    auto *header = new QLabel(QStringLiteral("Cadastro de Cliente"), this);
    QFont hf = header->font();
    hf.setPointSize(16);
    hf.setBold(true);
    header->setFont(hf);
    header->setAlignment(Qt::AlignCenter);
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, QColor(0, 99, 147));
    hp.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(hp);
    header->setMinimumHeight(40);
    main->addWidget(header);

    // toolbars: the browsing pair or the editing one
    auto *bars = new QHBoxLayout;
    ToolBar1 = new QToolBar(QStringLiteral("ToolBar1"), this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actIncluir = ToolBar1->addAction(QStringLiteral("F1-Incluir"));
    actExcluir = ToolBar1->addAction(QStringLiteral("F2-Excluir"));
    actAtualizar = ToolBar1->addAction(QStringLiteral(" F3-Atualizar  "));
    actRelatorio = ToolBar1->addAction(QStringLiteral("Relatório"));
    auto *menuRelatorio = new QMenu(this);
    menuRelatorio->addAction(QStringLiteral("Em ordem Alfabética"));
    actRelatorio->setMenu(menuRelatorio);
    // InstantPopup opens the report menu on a plain click of the button.
    if (auto *tb = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(actRelatorio)))
        tb->setPopupMode(QToolButton::InstantPopup);
    actFechar = ToolBar1->addAction(QStringLiteral("F6-Fechar"));

    ToolBar3 = new QToolBar(QStringLiteral("ToolBar3"), this);
    ToolBar3->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actPrimeiro = ToolBar3->addAction(QStringLiteral("Primeiro "));
    actAnterior = ToolBar3->addAction(QStringLiteral("Anterior"));
    actProximo = ToolBar3->addAction(QStringLiteral("Próximo "));
    actUltimo = ToolBar3->addAction(QStringLiteral("    Último     "));

    ToolBar2 = new QToolBar(QStringLiteral("ToolBar2"), this);
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actSalvar = ToolBar2->addAction(QStringLiteral("F4-Salvar"));
    actCancelar = ToolBar2->addAction(QStringLiteral("F5-Cancelar  "));
    // Hidden until mostraEdicao(true) swaps the browsing toolbars for this one.
    ToolBar2->hide();
    bars->addWidget(ToolBar1);
    bars->addWidget(ToolBar3);
    bars->addWidget(ToolBar2);
    bars->addStretch();
    main->addLayout(bars);

    connect(actIncluir, &QAction::triggered, this, [this] { ToolButton1Click(); });
    connect(actExcluir, &QAction::triggered, this, [this] { ToolButton6Click(); });
    connect(actAtualizar, &QAction::triggered, this, [this] { ToolButton2Click(); });
    connect(actFechar, &QAction::triggered, this, &QWidget::close);
    connect(actSalvar, &QAction::triggered, this, [this] { ToolButton7Click(); });
    connect(actCancelar, &QAction::triggered, this, [this] { ToolButton8Click(); });
    // Wraps a cursor move of the list. The move does nothing while the list is closed or a record
    // is being edited, because leaving the row would strand the typed values. When the move runs,
    // the cursor-change handler reads the new customer.
    auto nav = [this](void (WindowedListModel::*move)()) {
        return [this, move] {
            guarded([&] {
                if (MyDsQry1->isOpen() && !QRY1->isEditing())
                    (MyDsQry1->*move)();
            });
        };
    };
    connect(actPrimeiro, &QAction::triggered, this, nav(&WindowedListModel::first));
    connect(actAnterior, &QAction::triggered, this, nav(&WindowedListModel::prior));
    connect(actProximo, &QAction::triggered, this, nav(&WindowedListModel::next));
    connect(actUltimo, &QAction::triggered, this, nav(&WindowedListModel::last));

    // function keys act in every state, whichever toolbar is shown
    const std::pair<Qt::Key, QAction *> keys[] = {{Qt::Key_F1, actIncluir},   {Qt::Key_F2, actExcluir},
                                                  {Qt::Key_F3, actAtualizar}, {Qt::Key_F4, actSalvar},
                                                  {Qt::Key_F5, actCancelar},  {Qt::Key_F6, actFechar}};
    // Actions on a hidden toolbar still trigger, so F4 pressed while browsing reaches
    // ToolButton7Click, which then only returns to the list page, and F1 pressed while editing
    // saves the record first and then appends another.
    for (const auto &[key, action] : keys) {
        auto *sc = new QShortcut(QKeySequence(key), this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, action, &QAction::trigger);
    }

    // search box
    auto *search = new QGroupBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    auto *sl = new QHBoxLayout(search);
    edtLocalizar = new UpperLineEdit(search);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    sl->addWidget(edtLocalizar, 1);
    btnNome = new QPushButton(QStringLiteral("&Nome"), search);
    btnCpf = new QPushButton(QStringLiteral("Por &Nº Cpf"), search);
    btnCodigo = new QPushButton(QStringLiteral("&Codigo"), search);
    btnTelefone = new QPushButton(QStringLiteral("Por &Telefone"), search);
    for (QPushButton *b : {btnNome, btnCpf, btnCodigo, btnTelefone}) {
        // Not auto-default, so Enter in the search box does not click a search button; the form's
        // filter turns that Enter into a move to the next control.
        b->setAutoDefault(false);
        sl->addWidget(b);
    }
    // Each button runs the same search with its own kind, on the text in the search box at the
    // moment of the click.
    connect(btnNome, &QPushButton::clicked, this, [this] { buscar(CadastroCliente::Busca::Nome); });
    connect(btnCpf, &QPushButton::clicked, this, [this] { buscar(CadastroCliente::Busca::Cpf); });
    connect(btnCodigo, &QPushButton::clicked, this, [this] { buscar(CadastroCliente::Busca::Codigo); });
    connect(btnTelefone, &QPushButton::clicked, this, [this] { buscar(CadastroCliente::Busca::Telefone); });
    main->addWidget(search);

    // pages
    PageControl1 = new QTabWidget(this);
    tsListagem = new QWidget(PageControl1);
    auto *ll = new QVBoxLayout(tsListagem);
    DBGrid1 = new DbGrid(tsListagem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    constexpr Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    // These field names must be among the columns selected by every CadastroCliente query, because
    // each search keeps this one column set.
    MyDsQry1->setColumns({{QStringLiteral("Codigocliente"), QStringLiteral("Codigo"), codeText, esquerda, 70},
                          {QStringLiteral("Nome"), QStringLiteral("Nome do Cliente"), {}, esquerda, 300},
                          {QStringLiteral("Endereco"), QStringLiteral("Endereco"), {}, esquerda, 260},
                          {QStringLiteral("Bairro"), QStringLiteral("Bairro"), {}, esquerda, 160},
                          {QStringLiteral("Tel1"), QStringLiteral("Telefone"), {}, esquerda, 110}});
    MyDsQry1->bindView(DBGrid1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ll->addWidget(DBGrid1);
    // A double click only switches to the data page; the customer was read when the cursor reached
    // the row.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { PageControl1->setCurrentWidget(tsDados); });

    tsDados = montaDados();
    tsHistorico = montaHistorico();
    tsProdutos = montaProdutos();
    PageControl1->addTab(tsListagem, QStringLiteral("Listagem"));
    PageControl1->addTab(tsDados, QStringLiteral("Dados Pessoais"));
    PageControl1->addTab(tsHistorico, QStringLiteral("Histórico Contas"));
    PageControl1->addTab(tsProdutos, QStringLiteral("Produtos Adquiridos"));
    main->addWidget(PageControl1, 1);

    // The form sees the keys first: Enter moves to the next control in every
    // control that takes the focus (a focused button keeps Enter for its
    // click), and Ctrl+Delete in the list deletes the customer with the same
    // checks and confirmation as F2.
    for (QWidget *w : findChildren<QWidget *>()) {
        // popups (the drop-down lists, the report menu) keep their own keys
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QPushButton *>(w)
            && !qobject_cast<QToolButton *>(w))
            w->installEventFilter(this);
    }
}

// Builds the data page. Each editor writes its field into QRY1 through altera as the user types,
// and carregaCampos fills the editors back from QRY1 while m_carregando is set.
QWidget *TfrmCliente01::montaDados()
{
    auto *page = new QWidget(PageControl1);
    auto *grid = new QGridLayout(page);
    Connection *conn = DM->MyConnection1;

    auto lineEdit = [&](QLineEdit *e, const QString &campo, bool maiusculas) {
        // The editor's length is capped at the cliente column's width when the connection reports
        // one; 0 or less leaves the editor's default limit.
        const int width = conn->columnWidth(QStringLiteral("cliente"), campo);
        if (width > 0)
            e->setMaxLength(width);
        e->setObjectName(QStringLiteral("edt") + campo);
        // textEdited fires only on user edits, so setText from carregaCampos never starts an edit.
        // An emptied editor stores NULL rather than an empty string. With maiusculas, typing "rua
        // a" stores "RUA A".
        connect(e, &QLineEdit::textEdited, this, [this, campo, maiusculas](const QString &t) {
            const QString v = maiusculas ? t.toUpper() : t;
            altera(campo, v.isEmpty() ? QVariant() : QVariant(v));
        });
        return e;
    };

    // The static_cast back to UpperLineEdit holds because the lambda returns the same pointer it
    // was given.
    edtNome = static_cast<UpperLineEdit *>(lineEdit(new UpperLineEdit(page), QStringLiteral("Nome"), true));
    edtTel1 = lineEdit(new QLineEdit(page), QStringLiteral("Tel1"), false);
    edtCep = lineEdit(new QLineEdit(page), QStringLiteral("Cep"), false);
    Image1 = new QToolButton(page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setToolTip(QStringLiteral("Consultar o CEP"));
    // NoFocus keeps the lookup button out of the tab chain, so Enter never lands on it.
    Image1->setFocusPolicy(Qt::NoFocus);
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    edtEndereco = static_cast<UpperLineEdit *>(lineEdit(new UpperLineEdit(page), QStringLiteral("Endereco"), true));
    edtComplemento =
        static_cast<UpperLineEdit *>(lineEdit(new UpperLineEdit(page), QStringLiteral("Complemento"), true));
    edtBairro = static_cast<UpperLineEdit *>(lineEdit(new UpperLineEdit(page), QStringLiteral("Bairro"), true));
    edtNumero = lineEdit(new QLineEdit(page), QStringLiteral("Numero"), false);

    dblkcbbufsEstado = new QComboBox(page);
    dblkcbbufsEstado->setObjectName(QStringLiteral("dblkcbbufsEstado"));
    dblkcbbufsEstado->view()->setMinimumWidth(120);
    // activated fires only for a choice made by the user, not for setCurrentIndex in
    // carregaCampos, so loading a customer never starts an edit.
    connect(dblkcbbufsEstado, &QComboBox::activated, this, [this](int i) { estadoEscolhido(i); });
    dblkcbbcodigocidadecodigocidade = new QComboBox(page);
    dblkcbbcodigocidadecodigocidade->setObjectName(QStringLiteral("dblkcbbcodigocidadecodigocidade"));
    dblkcbbcodigocidadecodigocidade->setMinimumWidth(220);
    // Stores the chosen item's data, the municipality's codigo, as codigocidade; the Cidade text
    // is written at post by normalizaEstadoCidade.
    connect(dblkcbbcodigocidadecodigocidade, &QComboBox::activated, this, [this](int i) {
        altera(QStringLiteral("codigocidade"), dblkcbbcodigocidadecodigocidade->itemData(i));
    });

    rgSexo = new QButtonGroup(this);
    QGroupBox *boxSexo = radioGroup(page, QStringLiteral("Sexo "), rgSexo,
                                    {QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    edtDatanasc = new DateEdit(page);
    edtDatanasc->setObjectName(QStringLiteral("edtDatanasc"));
    // An invalid date while the editor still holds text is a partial entry and is not stored; only
    // a cleared editor stores NULL.
    connect(edtDatanasc, &DateEdit::dateEdited, this, [this](const QDate &d) {
        if (d.isValid())
            altera(QStringLiteral("Datanasc"), d);
        else if (edtDatanasc->isEmpty())
            altera(QStringLiteral("Datanasc"), QVariant());
    });
    edtEmail = lineEdit(new QLineEdit(page), QStringLiteral("Email"), false);
    edtTel2 = lineEdit(new QLineEdit(page), QStringLiteral("Tel2"), false);
    edtCpf = lineEdit(new QLineEdit(page), QStringLiteral("Cpf"), false);
    edtRg = lineEdit(new QLineEdit(page), QStringLiteral("Rg"), false);
    rgEstcivil = new QButtonGroup(this);
    QGroupBox *boxCivil = radioGroup(page, QStringLiteral("Estado Civil"), rgEstcivil,
                                     {QStringLiteral("Casado"), QStringLiteral("Solteiro"), QStringLiteral("Outros")});
    rgAtivo = new QButtonGroup(this);
    QGroupBox *boxAtivo =
        radioGroup(page, QStringLiteral("Ativo"), rgAtivo, {QStringLiteral("Ativo"), QStringLiteral("Não Ativo")});
    edtCgc = lineEdit(new QLineEdit(page), QStringLiteral("Cgc"), false);
    edtIe = lineEdit(new QLineEdit(page), QStringLiteral("ie"), false);
    mmObs = new QPlainTextEdit(page);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setMaximumHeight(70);
    // textChanged also fires for setPlainText in carregaCampos; the m_carregando flag keeps that
    // refill from starting an edit.
    connect(mmObs, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando)
            altera(QStringLiteral("Obs"), mmObs->toPlainText().isEmpty() ? QVariant() : QVariant(mmObs->toPlainText()));
    });
    lblCodigo = new QLabel(page);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblCodigo->setFrameShape(QFrame::StyledPanel);
    lblCodigo->setMinimumWidth(80);

    const std::pair<QButtonGroup *, const QStringList *> groups[] = {
        {rgSexo, &kSexo}, {rgEstcivil, &kEstcivil}, {rgAtivo, &kAtivo}};
    for (const auto &[group, letters] : groups) {
        // The field is chosen by comparing group pointers, so any group other than rgSexo and
        // rgEstcivil writes Negativado.
        const QString campo = group == rgSexo ? QStringLiteral("Sexo")
                              : group == rgEstcivil ? QStringLiteral("Estcivil")
                                                    : QStringLiteral("Negativado");
        const QStringList *l = letters;
        // The pointer to the letter list is captured instead of a copy; it points at a static list
        // that outlives the window.
        connect(group, &QButtonGroup::idClicked, this, [this, campo, l](int id) { altera(campo, l->at(id)); });
    }

    // two columns of label and control, in tab order
    auto label = [page](const QString &t) { return new QLabel(t, page); };
    auto *cep = new QHBoxLayout;
    cep->addWidget(edtCep);
    cep->addWidget(Image1);
    auto *tel = new QVBoxLayout;
    tel->setSpacing(0);
    tel->addWidget(edtTel1);
    auto *hint = label(QStringLiteral("Só os Numeros"));
    QFont small = hint->font();
    // The "Só os Numeros" hint under the telephone is drawn at 85% of the label font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hint->setFont(small);
    tel->addWidget(hint);

    // r advances after the last widget of each row, so each row has up to three label and control
    // pairs in grid columns 0 to 5.
    int r = 0;
    grid->addWidget(label(QStringLiteral("Nome do Cliente")), r, 0);
    grid->addWidget(edtNome, r, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Codigo")), r, 4);
    grid->addWidget(lblCodigo, r++, 5);
    grid->addWidget(label(QStringLiteral("Telefone")), r, 0);
    grid->addLayout(tel, r, 1);
    grid->addWidget(label(QStringLiteral("CEP")), r, 2);
    grid->addLayout(cep, r, 3);
    grid->addWidget(label(QStringLiteral("Telefone(2)")), r, 4);
    grid->addWidget(edtTel2, r++, 5);
    grid->addWidget(label(QStringLiteral("Endereço")), r, 0);
    grid->addWidget(edtEndereco, r, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Número")), r, 4);
    grid->addWidget(edtNumero, r++, 5);
    grid->addWidget(label(QStringLiteral("Complemento")), r, 0);
    grid->addWidget(edtComplemento, r, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Email")), r, 4);
    grid->addWidget(edtEmail, r++, 5);
    grid->addWidget(label(QStringLiteral("Bairro")), r, 0);
    grid->addWidget(edtBairro, r, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("CPF")), r, 4);
    grid->addWidget(edtCpf, r++, 5);
    grid->addWidget(label(QStringLiteral("Estado")), r, 0);
    grid->addWidget(dblkcbbufsEstado, r, 1);
    grid->addWidget(label(QStringLiteral("Cidade")), r, 2);
    grid->addWidget(dblkcbbcodigocidadecodigocidade, r, 3);
    grid->addWidget(label(QStringLiteral("Rg")), r, 4);
    grid->addWidget(edtRg, r++, 5);
    grid->addWidget(label(QStringLiteral("Data Nascimento")), r, 0);
    grid->addWidget(edtDatanasc, r, 1);
    grid->addWidget(label(QStringLiteral("Cnpj")), r, 4);
    grid->addWidget(edtCgc, r++, 5);
    grid->addWidget(boxSexo, r, 0, 1, 2);
    grid->addWidget(boxCivil, r, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("I.Estadual")), r, 4);
    grid->addWidget(edtIe, r++, 5);
    grid->addWidget(boxAtivo, r, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("Referencia")), r, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(mmObs, r++, 3, 1, 3);
    // The stretch on the empty row below pushes the fields up, and columns 3 and 5, which hold the
    // wide editors, take the extra width.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // Tab order, which the Enter filter follows through focusNextChild. The radio buttons are
    // added one by one in id order, and lblCodigo and Image1 are left out because they take no
    // focus.
    QList<QWidget *> order = {edtNome, edtTel1, edtCep, edtEndereco, edtComplemento, edtBairro, edtNumero,
                              dblkcbbufsEstado, dblkcbbcodigocidadecodigocidade};
    for (QAbstractButton *b : rgSexo->buttons())
        order << b;
    order << edtDatanasc << edtEmail << edtTel2 << edtCpf << edtRg;
    for (QAbstractButton *b : rgEstcivil->buttons())
        order << b;
    for (QAbstractButton *b : rgAtivo->buttons())
        order << b;
    order << edtCgc << edtIe << mmObs;
    // setTabOrder on each consecutive pair chains the whole list, from edtNome to mmObs.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
    return page;
}

// History page: the customer's receivables, each row coloured by its situation, above the cash
// entries of the receivable under the cursor.
QWidget *TfrmCliente01::montaHistorico()
{
    auto *page = new QWidget(PageControl1);
    auto *lay = new QVBoxLayout(page);
    CRDBGrid1 = new DbGrid(page);
    CRDBGrid1->setObjectName(QStringLiteral("CRDBGrid1"));
    CRDBGrid1->setAlternatingRowColors(false);
    MyDsReceber = new DatasetModel(MyReceber, this);
    MyDsReceber->setColumns({coluna(QStringLiteral("CodigoNota"), QStringLiteral("Nº Nota"), {}, 70),
                             coluna(QStringLiteral("DataEmissao"), QStringLiteral("Dt.Emissao"), dataTexto, 80),
                             coluna(QStringLiteral("DataVenc"), QStringLiteral("Dt.Vencimento"), dataTexto, 90),
                             coluna(QStringLiteral("DataQuitacao"), QStringLiteral("Dt.Quitação"), dataTexto, 80),
                             coluna(QStringLiteral("dInativotLan"), QStringLiteral("Dt.Inativação"), dataTexto, 85),
                             coluna(QStringLiteral("Data1carta"), QStringLiteral("Dt.1ª Carta"), dataTexto, 80),
                             colunaValor(QStringLiteral("Total"), QStringLiteral("Vl.Nota")),
                             colunaValor(QStringLiteral("Valor"), QStringLiteral("Parcela R$")),
                             colunaValor(QStringLiteral("TotalPg"), QStringLiteral("Total Pagto.")),
                             coluna(QStringLiteral("Condicao"), QStringLiteral("Condição"), {}, 90),
                             coluna(QStringLiteral("Condicaovenda"), QStringLiteral("Tipo "), {}, 80)});
    // the row's colour tells whether the receivable is paid, inactive or due
    MyDsReceber->rowData = [this](int row, int role) -> QVariant {
        // Black text on every row keeps it readable on the situation colours; every role other
        // than background and foreground gets an empty QVariant.
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        if (role != Qt::BackgroundRole)
            return {};
        // The colour is worked out at each paint against today's date, so an unpaid row due
        // yesterday turns inactive or overdue without a reread.
        return corParcela(situacaoParcela(MyReceber->value(row, QStringLiteral("DataQuitacao")),
                                          MyReceber->value(row, QStringLiteral("DataVenc")),
                                          MyReceber->value(row, QStringLiteral("dInativotLan")),
                                          QDate::currentDate()));
    };
    MyDsReceber->bindView(CRDBGrid1);
    lay->addWidget(CRDBGrid1, 3);

    auto *legend = new QHBoxLayout;
    // The legend takes its colours from corParcela, so it always matches the grid.
    const std::pair<QString, SituacaoParcela> items[] = {
        {QStringLiteral("Verde => Parcela está Quitada"), SituacaoParcela::Quitada},
        {QStringLiteral("Azul => Parcela está Inativa"), SituacaoParcela::Inativa},
        {QStringLiteral("Vermelha => Parcela está em Atraso"), SituacaoParcela::EmAtraso}};
    for (const auto &[text, situacao] : items) {
        auto *l = new QLabel(text, page);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, corParcela(situacao));
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->setMargin(3);
        legend->addWidget(l);
    }
    legend->addStretch();
    lay->addLayout(legend);

    // Cash entries of the current receivable; atualizaCaixa leaves the grid empty when that
    // receivable is unpaid.
    CRDBGrid2 = new DbGrid(page);
    CRDBGrid2->setObjectName(QStringLiteral("CRDBGrid2"));
    dsCaixa = new DatasetModel(MyCaixa, this);
    dsCaixa->setColumns({coluna(QStringLiteral("CodigoNota"), QStringLiteral("Nº Nota"), {}, 70),
                         coluna(QStringLiteral("Data"), QStringLiteral("Data"), dataTexto, 80),
                         coluna(QStringLiteral("Descricao"), QStringLiteral("Descricao"), {}, 260),
                         coluna(QStringLiteral("Condicao"), QStringLiteral("Condicao"), {}, 120),
                         colunaValor(QStringLiteral("Credito"), QStringLiteral("Credito"))});
    dsCaixa->bindView(CRDBGrid2);
    lay->addWidget(CRDBGrid2, 2);
    return page;
}

// Products page: the items of the customer's quotes in a grid, with the current item's note in a
// read-only box beside it.
QWidget *TfrmCliente01::montaProdutos()
{
    auto *page = new QWidget(PageControl1);
    auto *lay = new QHBoxLayout(page);
    DBGrid2 = new DbGrid(page);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    MyDsVendas = new DatasetModel(MyVendas, this);
    // Note and product codes go through codeText, like the list's code column; the quantity goes
    // through BrFormat::value.
    MyDsVendas->setColumns({coluna(QStringLiteral("Codigonota"), QStringLiteral("Nº Nota"), codeText, 70),
                            coluna(QStringLiteral("Data"), QStringLiteral("Data"), dataTexto, 80),
                            coluna(QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), codeText, 70),
                            coluna(QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"), {}, 280),
                            coluna(QStringLiteral("Qt"), QStringLiteral("Qtd."),
                                   [](const QVariant &v) { return BrFormat::value(v); }, 50),
                            colunaValor(QStringLiteral("Preco"), QStringLiteral("Preço"))});
    MyDsVendas->bindView(DBGrid2);
    lay->addWidget(DBGrid2, 3);
    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Observação :"), page));
    mmObsProdutos = new QPlainTextEdit(page);
    // Read-only: the box only shows obsorc of the current item, set by the MyVendas row handler
    // and by atualizaDetalhes.
    mmObsProdutos->setReadOnly(true);
    side->addWidget(mmObsProdutos);
    lay->addLayout(side, 1);
    return page;
}

// FormShow runs on the first show only; a later show after a hide keeps the screen as it was left.
void TfrmCliente01::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        guarded([this] { FormShow(); });
    }
}

// Enables the report only when TemAcesso grants CLI with 4, shows the browsing toolbars, puts the
// focus in the search box and reads the state and municipality lists.
void TfrmCliente01::FormShow()
{
    actRelatorio->setEnabled(TemAcesso(Permissao(QStringLiteral("CLI")), 4));
    mostraEdicao(false);
    edtLocalizar->setFocus();
    // abreListas comes last because it ends with carregaCampos, which needs the state combo filled
    // before it can select the customer's state.
    abreListas();
}

// Reads the states and all municipalities once and fills both combos; later state changes are
// served from these rows without querying again.
void TfrmCliente01::abreListas()
{
    // read once per screen: a state's municipalities are taken from these rows
    myqryMyUf->close();
    myqryMyUf->setSql(QStringLiteral("Select NomEst,sigla From uf Order By Sigla"));
    myqryMyUf->open();
    {
        // Signals are blocked while the combo is cleared and refilled, so the index changes of the
        // refill reach no handler.
        const QSignalBlocker block(dblkcbbufsEstado);
        dblkcbbufsEstado->clear();
        // The item text is the state's name and the item data its sigla; findData(sigla) in
        // carregaCampos and aplicaEndereco relies on this.
        for (int r = 0; r < myqryMyUf->rowCount(); ++r)
            dblkcbbufsEstado->addItem(asText(myqryMyUf->value(r, QStringLiteral("NomEst"))),
                                      asText(myqryMyUf->value(r, QStringLiteral("sigla"))));
    }
    myqryMyMunicipios->close();
    myqryMyMunicipios->setSql(QStringLiteral("Select uf,codigo,nome From municipios_ibge Order By Uf,Nome"));
    myqryMyMunicipios->open();
    {
        // every municipality, in upper case, until a state is chosen
        const QSignalBlocker block(dblkcbbcodigocidadecodigocidade);
        dblkcbbcodigocidadecodigocidade->clear();
        // Here the names are upper-cased; the per-state lists built by dblkcbbufsEstadoClick keep
        // the stored case, and normalizaEstadoCidade upper-cases the name at post either way.
        for (int r = 0; r < myqryMyMunicipios->rowCount(); ++r)
            dblkcbbcodigocidadecodigocidade->addItem(
                asText(myqryMyMunicipios->value(r, QStringLiteral("nome"))).toUpper(),
                myqryMyMunicipios->value(r, QStringLiteral("codigo")).toLongLong());
    }
    // Cleared because the combo now holds every municipality; this makes carregaCampos rebuild the
    // per-state list for the current customer.
    m_ufDaLista.clear();
    carregaCampos();
}

// Rebuilds the municipality combo with the rows of one state only, from the rows read in
// abreListas; while that dataset is closed the combo is left as it is.
void TfrmCliente01::dblkcbbufsEstadoClick(const QString &sigla)
{
    if (!myqryMyMunicipios->isOpen())
        return;
    const QSignalBlocker block(dblkcbbcodigocidadecodigocidade);
    dblkcbbcodigocidadecodigocidade->clear();
    // the rows are in state and name order: the state's run, as it is stored
    for (int r = 0; r < myqryMyMunicipios->rowCount(); ++r)
        if (asText(myqryMyMunicipios->value(r, QStringLiteral("uf"))).compare(sigla, Qt::CaseInsensitive) == 0)
            dblkcbbcodigocidadecodigocidade->addItem(asText(myqryMyMunicipios->value(r, QStringLiteral("nome"))),
                                                     myqryMyMunicipios->value(r, QStringLiteral("codigo")).toLongLong());
    // No municipality is selected afterwards; callers choose one with mostraCidadeDoCodigo or
    // leave it empty.
    dblkcbbcodigocidadecodigocidade->setCurrentIndex(-1);
    // Records which state's list is loaded, so carregaCampos skips the rebuild for a customer of
    // the same state.
    m_ufDaLista = sigla;
}

// A state chosen by the user: the first altera starts the edit or a new record, then the list is
// rebuilt, and then the municipality fields are cleared. All three changes go to the same record.
void TfrmCliente01::estadoEscolhido(int index)
{
    guarded([&] {
        // The item data is the sigla, as stored by abreListas.
        const QString sigla = dblkcbbufsEstado->itemData(index).toString();
        altera(QStringLiteral("Estado"), sigla);
        dblkcbbufsEstadoClick(sigla);
        // a municipality of another state no longer applies
        altera(QStringLiteral("codigocidade"), QVariant());
        altera(QStringLiteral("Cidade"), QVariant());
    });
}

// A NULL code, or one missing from the loaded list, gives index -1 and shows no municipality.
// Codes are compared as qlonglong, the type of the item data.
void TfrmCliente01::mostraCidadeDoCodigo(const QVariant &codigo)
{
    const int i = codigo.isNull() ? -1 : dblkcbbcodigocidadecodigocidade->findData(codigo.toLongLong());
    dblkcbbcodigocidadecodigocidade->setCurrentIndex(i);
}

// Copies QRY1's current row into every control, or blanks them all when QRY1 is closed or has no
// row. m_carregando blocks re-entry and keeps the controls' own change handlers from writing back
// through altera.
void TfrmCliente01::carregaCampos()
{
    if (m_carregando)
        return;
    m_carregando = true;
    const bool temRegistro = QRY1->isOpen() && QRY1->currentRow() >= 0;
    auto txt = [&](const char *campo) { return temRegistro ? QRY1->text(QLatin1String(campo)) : QString(); };
    edtNome->setText(txt("Nome"));
    edtTel1->setText(txt("Tel1"));
    edtCep->setText(txt("Cep"));
    edtEndereco->setText(txt("Endereco"));
    edtComplemento->setText(txt("Complemento"));
    edtBairro->setText(txt("Bairro"));
    edtNumero->setText(txt("Numero"));
    edtEmail->setText(txt("Email"));
    edtTel2->setText(txt("Tel2"));
    edtCpf->setText(txt("Cpf"));
    edtRg->setText(txt("Rg"));
    edtCgc->setText(txt("Cgc"));
    edtIe->setText(txt("ie"));
    mmObs->setPlainText(txt("Obs"));
    const QVariant nasc = temRegistro ? QRY1->value(QStringLiteral("Datanasc")) : QVariant();
    // A NULL, invalid or zero birth date gives an invalid QDate, which leaves the date editor
    // empty.
    edtDatanasc->setDate(dataVazia(nasc) ? QDate() : nasc.toDate());
    lblCodigo->setText(temRegistro ? codeText(QRY1->value(QStringLiteral("Codigocliente"))) : QString());

    const std::tuple<QButtonGroup *, const QStringList *, const char *> groups[] = {
        {rgSexo, &kSexo, "Sexo"}, {rgEstcivil, &kEstcivil, "Estcivil"}, {rgAtivo, &kAtivo, "Negativado"}};
    for (const auto &[group, letters, campo] : groups) {
        // The stored letter, upper-cased, is looked up in the letter list to get the button id:
        // "m" in Sexo gives 1, Masculino; an empty or unknown value gives -1, which unchecks every
        // button.
        const int id = int(letters->indexOf(txt(campo).toUpper()));
        // Exclusivity is turned off for the loop because an exclusive group will not let its
        // checked button be unchecked, which the -1 case needs.
        group->setExclusive(false);
        for (QAbstractButton *b : group->buttons())
            b->setChecked(group->id(b) == id);
        group->setExclusive(true);
    }

    // the municipality list follows the customer's state, so the
    // municipality shown (and saved back) is always the customer's own
    const QString uf = txt("Estado").toUpper();
    // An empty Estado clears the state combo; a sigla missing from the uf table also gives -1.
    dblkcbbufsEstado->setCurrentIndex(uf.isEmpty() ? -1 : dblkcbbufsEstado->findData(uf));
    // The municipality list is rebuilt only for a new state found in the combo; for an empty or
    // unknown state the loaded list stays as it was.
    if (!uf.isEmpty() && uf != m_ufDaLista && dblkcbbufsEstado->currentIndex() >= 0)
        dblkcbbufsEstadoClick(uf);
    // The municipality is selected by codigocidade in whichever list is now loaded.
    mostraCidadeDoCodigo(temRegistro ? QRY1->value(QStringLiteral("codigocidade")) : QVariant());
    m_carregando = false;
}

// Only swaps the toolbars and records the mode; QRY1's state is not touched.
void TfrmCliente01::mostraEdicao(bool editando)
{
    m_modoEdicao = editando;
    ToolBar1->setVisible(!editando);
    ToolBar3->setVisible(!editando);
    ToolBar2->setVisible(editando);
}

// Puts QRY1 into a writable state: it appends when there is no current row, edits the current row
// otherwise, and leaves an insert or edit already under way as it is.
void TfrmCliente01::comecaEdicao()
{
    // Opened first, so that currentRow can tell an empty result from a customer that was read.
    if (!QRY1->isOpen())
        QRY1->open();
    // typing into an empty list starts a new record
    if (!QRY1->isEditing()) {
        if (QRY1->currentRow() < 0)
            QRY1->append();
        else
            QRY1->edit();
    }
    mostraEdicao(true);
}

// Saves through CadastroCliente::salvar and rethrows every DbError; only a conflict also leaves
// edit mode and rereads the list.
void TfrmCliente01::salvaRegistro()
{
    try {
        CadastroCliente::salvar(*QRY1);
    } catch (const DbError &e) {
        // a customer deleted behind the screen was read again: there is
        // nothing left to save, and the list shows the table as it is;
        // otherwise the record stays in edit
        if (e.isConflict()) {
            mostraEdicao(false);
            atualizaLista();
        }
        // Rethrown so the calling action stops: after a failed save, ToolButton7Click does not go
        // back to the list and ToolButton1Click does not append.
        throw;
    }
}

// The single path from the controls into the record: it starts an edit or a new record as needed,
// then sets one field. It is ignored while carregaCampos fills the controls.
void TfrmCliente01::altera(const QString &campo, const QVariant &valor)
{
    if (m_carregando)
        return;
    guarded([&] {
        // Read before comecaEdicao, so that only the keystroke that started an insert causes the
        // refill; later keystrokes into the same insert keep what was typed.
        const bool jaEditando = QRY1->isEditing();
        comecaEdicao();
        QRY1->setValue(campo, valor);
        // an empty list starts a new record, which blanked the fields
        if (!jaEditando && QRY1->state() == Dataset::State::Insert)
            carregaCampos();
    });
}

// Runs before each post of QRY1. Estado becomes the combo's sigla and Cidade the combo's
// municipality text, both upper case, or NULL when nothing is selected. A Cidade set by a
// postal-code lookup is therefore replaced by the combo's text when the record is saved.
void TfrmCliente01::normalizaEstadoCidade(Dataset &ds)
{
    const int e = dblkcbbufsEstado->currentIndex();
    const QString sigla = e >= 0 ? dblkcbbufsEstado->itemData(e).toString().toUpper() : QString();
    ds.setValue(QStringLiteral("Estado"), sigla.isEmpty() ? QVariant() : QVariant(sigla));
    const int c = dblkcbbcodigocidadecodigocidade->currentIndex();
    const QString cidade = c >= 0 ? dblkcbbcodigocidadecodigocidade->itemText(c).toUpper() : QString();
    ds.setValue(QStringLiteral("Cidade"), cidade.isEmpty() ? QVariant() : QVariant(cidade));
}

// The detail pages stay unbound until the first search that finds rows with a typed text; from
// then on every record change rebinds them.
void TfrmCliente01::abreDetalhes()
{
    m_detalhesAbertos = true;
    atualizaDetalhes();
}

void TfrmCliente01::atualizaDetalhes()
{
    if (!m_detalhesAbertos)
        return;
    // The details are keyed by the customer's Codigocliente as a number; no row, or a NULL code,
    // gives NULL.
    const QVariant codigo = QRY1->isOpen() && QRY1->currentRow() >= 0 && !QRY1->isNull(QStringLiteral("Codigocliente"))
                                ? QVariant(QRY1->number(QStringLiteral("Codigocliente")))
                                : QVariant();
    for (Dataset *d : {MyReceber, MyVendas}) {
        // A dataset already open for this code is left as it is, so a refill for the same customer
        // does not query again or lose the receivable cursor.
        if (d->isOpen() && d->param(QStringLiteral("Codigocliente")) == codigo)
            continue;
        d->close();
        d->setParam(QStringLiteral("Codigocliente"), codigo);
        // a customer without a code has no history: nothing to ask
        if (!codigo.isNull())
            d->open();
    }
    // The cash rows and the product note then follow the receivable and item now current.
    atualizaCaixa();
    mmObsProdutos->setPlainText(MyVendas->isOpen() ? MyVendas->text(QStringLiteral("obsorc")) : QString());
}

// Rebinds the cash grid to the current receivable: the same note and customer on the day the
// receivable was settled.
void TfrmCliente01::atualizaCaixa()
{
    if (!m_detalhesAbertos)
        return;
    const bool temParcela = MyReceber->isOpen() && MyReceber->currentRow() >= 0;
    const QVariant nota = temParcela ? MyReceber->value(QStringLiteral("CodigoNota")) : QVariant();
    const QVariant cliente = temParcela ? MyReceber->value(QStringLiteral("CodigoCliente")) : QVariant();
    const QVariant quitacao = temParcela ? MyReceber->value(QStringLiteral("DataQuitacao")) : QVariant();
    // Closed in every case, so no current receivable, or an unpaid one, leaves the cash grid
    // empty.
    MyCaixa->close();
    MyCaixa->setParam(QStringLiteral("CodigoNota"), nota);
    MyCaixa->setParam(QStringLiteral("CodigoCliente"), cliente);
    MyCaixa->setParam(QStringLiteral("DataQuitacao"), quitacao);
    // an unpaid receivable has no payment day to show the cash of
    if (!nota.isNull() && !cliente.isNull() && !quitacao.isNull())
        MyCaixa->open();
}

// Reads the customer under the list's cursor into QRY1 by its key, unless that customer is already
// the one shown; an empty list closes QRY1 and blanks the controls.
void TfrmCliente01::mostraRegistro()
{
    // the grid is locked while a record is edited
    if (QRY1->isEditing())
        return;
    const QVariant chave = MyDsQry1->currentKey();
    if (chave.isNull()) {
        QRY1->close();
        carregaCampos();
        return;
    }
    // The key matches the current row, so nothing is read, and the controls and detail datasets
    // keep their state.
    if (QRY1->isOpen() && QRY1->currentRow() >= 0 && QRY1->value(QStringLiteral("Contador")) == chave)
        return;
    // The parameter is bound while the dataset is closed, as with the detail datasets, and then
    // the one customer is read.
    QRY1->close();
    QRY1->setParam(QStringLiteral("Contador"), chave);
    QRY1->open();
}

void TfrmCliente01::atualizaLista()
{
    // the list reads its rows again; the record follows its cursor when the
    // customer under it changed
    MyDsQry1->refresh();
    mostraRegistro();
}

// Replaces the list's query with the chosen search on the typed text and opens it. An empty result
// warns the user and returns the focus to the search box.
void TfrmCliente01::buscar(CadastroCliente::Busca busca)
{
    guarded([&] {
        // a search drops a pending edit; the toolbars stay as they are
        if (QRY1->isEditing())
            QRY1->cancel();
        MyDsQry1->setQuery(CadastroCliente::consulta(busca, edtLocalizar->text()));
        MyDsQry1->open();
        // The empty-result check comes before the blank-text one: a blank search that finds
        // customers still warns, but the list keeps showing them and the details stay unbound.
        if (MyDsQry1->isEmpty()) {
            Dialogs::instance().warning(CadastroCliente::msgNaoEncontrado(busca), kAtencao);
            edtLocalizar->setFocus();
            return;
        }
        // Only a search that found rows with a typed text reaches abreDetalhes.
        if (edtLocalizar->text().isEmpty()) {
            Dialogs::instance().warning(CadastroCliente::msgEmBranco(busca), kAtencao);
            edtLocalizar->setFocus();
            return;
        }
        // the states and municipalities were read when the screen opened
        abreDetalhes();
    });
}

// F1: switches to the data page, checks CLI with 2 through VerificaAcesso, saves any record being
// typed, then appends a blank record and focuses the name.
void TfrmCliente01::ToolButton1Click()
{
    guarded([this] {
        PageControl1->setCurrentWidget(tsDados);
        VerificaAcesso(Permissao(QStringLiteral("CLI")), 2);
        if (!QRY1->isOpen())
            QRY1->open();
        // A record being typed is saved with the save rules before the new one starts, never
        // dropped; if the save fails it rethrows and no record is appended.
        if (QRY1->isEditing())
            salvaRegistro();
        QRY1->append();
        mostraEdicao(true);
        edtNome->setFocus();
    });
}

// F2 and Ctrl+Delete in the list: deletes the current customer after the dependency check and a
// confirmation, or drops a record not yet saved.
void TfrmCliente01::ToolButton6Click()
{
    guarded([this] {
        // With no customer under the cursor, no question is asked.
        if (!QRY1->isOpen() || QRY1->currentRow() < 0)
            return;
        const QString pergunta = QStringLiteral("Deseja excluir o Registro do Cliente?");
        const QString titulo = QStringLiteral("Exclusão");
        // a record not yet saved is only dropped, after the same question
        if (QRY1->state() == Dataset::State::Insert) {
            if (Dialogs::instance().confirm(pergunta, titulo, Dialogs::Icon::Question))
                QRY1->cancel();
            return;
        }
        // The dependency check runs before the question, so the user is never asked about a
        // customer that cannot be deleted.
        const QString motivo = CadastroCliente::motivoParaNaoExcluir(*QRY1->connection(),
                                                                     QRY1->number(QStringLiteral("Codigocliente")));
        if (!motivo.isEmpty()) {
            Dialogs::instance().warning(motivo, kAtencao);
            return;
        }
        if (!Dialogs::instance().confirm(pergunta, titulo, Dialogs::Icon::Question))
            return;
        try {
            QRY1->remove();
        } catch (const DbError &e) {
            // A conflict means the row was already gone; the list is read again and the error
            // still propagates.
            if (e.isConflict())
                atualizaLista(); // deleted elsewhere: show the table as it is
            throw;
        }
        // The list is read again so the deleted customer leaves it, and mostraRegistro reads the
        // customer now under the cursor.
        atualizaLista();
    });
}

// F3: checks CLI with 3, saves a pending edit, then reads the current customer and the list again.
void TfrmCliente01::ToolButton2Click()
{
    guarded([this] {
        VerificaAcesso(Permissao(QStringLiteral("CLI")), 3);
        // what is being typed is saved (with the save rules) before the
        // rows are read again, never dropped
        if (QRY1->isEditing())
            salvaRegistro();
        // The single record is refreshed before the list, so the fields show the stored values of
        // a customer changed elsewhere.
        if (QRY1->isOpen() && QRY1->currentRow() >= 0)
            QRY1->refresh();
        if (MyDsQry1->isOpen())
            atualizaLista();
    });
}

// F4: saves the record being edited and rereads the list. With no edit under way it only returns
// to browsing and the list page.
void TfrmCliente01::ToolButton7Click()
{
    guarded([this] {
        if (QRY1->isEditing()) {
            salvaRegistro();
            atualizaLista(); // the saved customer as the list shows it
        }
        mostraEdicao(false);
        PageControl1->setCurrentWidget(tsListagem);
    });
}

// F5: calls cancel whether or not an edit is under way, then returns to browsing and the list
// page.
void TfrmCliente01::ToolButton8Click()
{
    guarded([this] {
        QRY1->cancel();
        mostraEdicao(false);
        PageControl1->setCurrentWidget(tsListagem);
    });
}

// Looks up the typed postal code. One address is confirmed with a question; several are offered in
// TfrmEnderecosEncontrados; the chosen one is written into the record and saved.
void TfrmCliente01::Image1Click()
{
    guarded([this] {
        // The editing toolbar is shown before the lookup and stays shown when the lookup fails,
        // finds nothing or is declined; F5 returns to browsing.
        if (!QRY1->isEditing())
            mostraEdicao(true);
        const QString digitos = CepClient::digitsOf(edtCep->text());
        // Only the digits count: "12345-678" gives 8 digits and is looked up, and any other count
        // warns and stops.
        if (digitos.size() != 8) {
            Dialogs::instance().warning(QStringLiteral("Preencher com Cep Valido !!!"),
                                        QStringLiteral("Zoviro Sistemas, Atenção !!!"));
            return;
        }
        CepClient::Result r;
        {
            // The wait cursor lasts only for the lookup, so the dialogs below show the normal
            // cursor.
            WaitCursor wait;
            r = ACBrCEP1->lookup(digitos);
        }
        if (!r.ok) {
            Dialogs::instance().warning(r.error, QStringLiteral("CONSULTA CEP"));
            return;
        }
        if (r.addresses.isEmpty()) {
            Dialogs::instance().info(QStringLiteral("Nenhum Endereço encontrado"), QStringLiteral("CONSULTA CEP"));
            return;
        }
        // A single address is applied without its city text; an address picked from several is
        // applied with it.
        if (r.addresses.size() == 1) {
            const CepAddress &a = r.addresses.first();
            if (Dialogs::instance().confirm(textoConsultaCep(edtCep->text(), a), QStringLiteral("CONSULTA CEP"),
                                            Dialogs::Icon::Question))
                aplicaEndereco(a, false);
            return;
        }
        TfrmEnderecosEncontrados dlg(this);
        dlg.setEnderecos(r.addresses);
        if (dlg.exec() == QDialog::Accepted)
            aplicaEndereco(dlg.enderecoEscolhido(), true);
    });
}

// Writes the found address into the record, selects its state and municipality, refills the
// controls and saves at once.
void TfrmCliente01::aplicaEndereco(const CepAddress &a, bool comCidade)
{
    comecaEdicao();
    // A street type "Rua" with street "das Flores" is stored as "RUA DAS FLORES"; with no type,
    // only the street is stored.
    QRY1->setValue(QStringLiteral("Endereco"), enderecoDaRua(a.tipoLogradouro, a.logradouro).toUpper());
    QRY1->setValue(QStringLiteral("Complemento"), a.complemento.toUpper());
    QRY1->setValue(QStringLiteral("Bairro"), a.bairro.toUpper());
    if (comCidade)
        QRY1->setValue(QStringLiteral("Cidade"), a.municipio.toUpper());
    const QString uf = a.uf.toUpper();
    QRY1->setValue(QStringLiteral("Estado"), uf);
    // The state combo and the municipality list are set here because normalizaEstadoCidade reads
    // Estado from the combo at save.
    dblkcbbufsEstado->setCurrentIndex(dblkcbbufsEstado->findData(uf));
    dblkcbbufsEstadoClick(uf);
    // A zero ibge code stores NULL, leaving no municipality selected.
    QRY1->setValue(QStringLiteral("codigocidade"), a.ibge ? QVariant(a.ibge) : QVariant());
    // carregaCampos selects the municipality by codigocidade in the list just rebuilt; without
    // this call the combo would have no selection and the save would store a NULL Cidade.
    carregaCampos();
    // Saved at once; a failure propagates and the record stays in edit with the address values.
    salvaRegistro();
    // the editing toolbar stays until F4 or F5
    mostraEdicao(true);
}

// Cancels a pending edit and closes the detail and lookup datasets; QRY1 and the list stay open.
void TfrmCliente01::closeEvent(QCloseEvent *event)
{
    // pending changes are lost with the window
    if (QRY1->isEditing())
        QRY1->cancel();
    for (Dataset *d : {MyCaixa, MyReceber, MyVendas, myqryMyUf, myqryMyMunicipios})
        d->close();
    QDialog::closeEvent(event);
}

void TfrmCliente01::keyPressEvent(QKeyEvent *event)
{
    // Esc would close the window and lose what is being typed
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Filter installed by montaTela on the form's focusable controls other than buttons.
bool TfrmCliente01::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Ctrl+Delete is caught only on the list grid; in an editor, Delete keeps its normal
        // meaning.
        if (watched == DBGrid1 && ke->key() == Qt::Key_Delete && (ke->modifiers() & Qt::ControlModifier)) {
            ToolButton6Click();
            return true;
        }
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Enter with Ctrl or Alt passes through to the control; plain Enter in mmObs moves the
        // focus instead of starting a new line.
        if (enter && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            auto *combo = qobject_cast<QComboBox *>(watched);
            // A combo with its drop-down open keeps Enter to pick an item.
            if (!(combo && combo->view()->isVisible())) {
                // focusNextChild follows the tab order set in montaDados.
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ravero
