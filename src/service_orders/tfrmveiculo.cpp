/*
 * Builds the vehicle registry dialog: a list page whose grid shows a windowed query of vehicles,
 * and a data page of editors bound through FieldBinder to a one-record dataset. The list drives
 * the record: each change of the list's current row calls mostraRegistro, which reopens tbVeiculo
 * with the list's key unless that vehicle is already loaded or being edited. Saving goes through
 * CadastroVeiculo::grava and then refreshes the list. The dataset's stateChanged signal swaps tool
 * bars and pages between browse and edit, so the actions only change the record's state. Data is
 * first read in showEvent, not in the constructor.
 */
#include "service_orders/tfrmveiculo.h"

#include "data/tdm.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/caixabusca.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/entermovesfocus.h"
#include "platform/widgets/fieldbinder.h"
#include "platform/widgets/lookupcombo.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace ravero {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// How a field of the "Dados" page is edited.
enum class Tipo { Maiusculas, Texto, Data, Valor, Numero };

// One entry of the data page: the label shown, the column it edits and the kind of editor
// montaDados builds for it.
struct Campo {
    const char *rotulo;
    const char *campo;
    Tipo tipo;
};

// in the page's order; CODFIL, RENAVAM, RTB and ANO keep what is typed
const Campo kCampos[] = {
    {"Frota", "FROTA", Tipo::Maiusculas},
    {"Kilometragem", "KILOMETRA", Tipo::Numero},
    {"Placa", "PLACA", Tipo::Maiusculas},
    {"Codigo", "CODFIL", Tipo::Texto},
    {"Renavan", "RENAVAM", Tipo::Texto},
    {"Rtb", "RTB", Tipo::Texto},
    {"Ano", "ANO", Tipo::Texto},
    {"Proprietário Atual", "NOME", Tipo::Maiusculas},
    {"Endereço", "ENDERECO", Tipo::Maiusculas},
    {"Bairro", "BAIRRO", Tipo::Maiusculas},
    {"Cidade", "CIDADE", Tipo::Maiusculas},
    {"Uf", "ESTADO", Tipo::Maiusculas},
    {"Cep", "CEP", Tipo::Maiusculas},
    {"Cpf", "CPF", Tipo::Maiusculas},
    {"Cgc", "CGC", Tipo::Maiusculas},
    {"Proprietário Anterior", "PROPRIANTE", Tipo::Maiusculas},
    {"P.Anterior", "PLACANT", Tipo::Maiusculas},
    {"Data Compra", "DATACOMPRA", Tipo::Data},
    {"Vl.Compra", "VALORCOMPR", Tipo::Valor},
    {"Cidade/Compra", "CIDADECOMP", Tipo::Maiusculas},
    {"Uf", "ESTADOCOMP", Tipo::Maiusculas},
    {"Especie", "ESPECIE", Tipo::Maiusculas},
    {"Combustivel", "COMBUSTIVE", Tipo::Maiusculas},
    {"Nº Chassis", "CHASSIS", Tipo::Maiusculas},
    {"Marca Modelo", "MARCAMODEL", Tipo::Maiusculas},
    {"A.Fabr.", "ANOFABRICA", Tipo::Maiusculas},
    {"A.Mod.", "ANOMODELO", Tipo::Maiusculas},
    {"Capacidade", "CAPPOTCIL", Tipo::Maiusculas},
    {"Categoria", "CATEGORIA", Tipo::Maiusculas},
    {"Cor.Predom.", "CORPREDOMI", Tipo::Maiusculas},
    {"P.Vencimento", "PROXVENC", Tipo::Data},
    {"Seg.DpVap", "SEGDPVAP", Tipo::Data},
    {"Segrespciv", "SEGRESPCIV", Tipo::Data},
    {"Segapp", "SEGAPP", Tipo::Data},
    {"Seg.Total", "SEGTOTAL", Tipo::Data},
    {"Cert.Veiculo", "CERTSEGVEI", Tipo::Data},
    {"Certificado Visto", "CERTVISTO", Tipo::Data},
    {"Cadastro DNER", "Dner", Tipo::Maiusculas},
    {"Carroceria", "Carroceiria", Tipo::Maiusculas},
    {"Lotação", "Lotacao", Tipo::Maiusculas},
    {"Observação:", "OBS", Tipo::Maiusculas},
    {"Data da Venda", "Datavenda", Tipo::Data},
};

} // namespace

TfrmVeiculo::TfrmVeiculo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVeiculo"));
    Connection *conn = DM->MyConnection1;
    tbVeiculo = new Dataset(conn, QStringLiteral("tbVeiculo"), this);
    // CadastroVeiculo sets tbVeiculo up; mostraRegistro later fills its CONTROLE parameter before
    // each open.
    CadastroVeiculo::preparaRegistro(*tbVeiculo);
    tbFilial = new Dataset(conn, QStringLiteral("tbFilial"), this);
    // Feeds the branch lookup combo; it is opened in showEvent along with the list.
    tbFilial->setSql(QStringLiteral("Select * From filial"));
    MyDsVeiculo = new WindowedListModel(conn, QStringLiteral("MyDsVeiculo"), this);
    // The binder must exist before montaTela runs, since montaTela and montaDados bind every
    // editor through it.
    binder = new FieldBinder(tbVeiculo, this);

    montaTela();
    PageControl1->setCurrentWidget(tsListagem);

    connect(
        MyDsVeiculo, &WindowedListModel::currentRowChanged, this, [this] { guarded([this] { mostraRegistro(); }); });
    // Queued, so the error box opens from the event loop after the model's read has returned, not
    // inside the model's own call.
    connect(
        MyDsVeiculo, &WindowedListModel::readFailed, this,
        [](const QString &message) { Dialogs::instance().error(message, kAtencao); }, Qt::QueuedConnection);
    // m_modoEdicao keeps the switch from repeating on every state change. Example: Alterar puts
    // the record in edit while m_modoEdicao is false, so the Salvar/Cancelar bar and the Dados
    // page appear; further changes while still editing do nothing; a post or cancel leaves edit
    // with m_modoEdicao true, so the browse bars return.
    connect(tbVeiculo, &Dataset::stateChanged, this, [this] {
        const bool editando = tbVeiculo->isEditing();
        // the list stays on the vehicle being edited
        DBGrid1->setEnabled(!editando);
        if (editando && !m_modoEdicao) {
            mostraEdicao(true);
            PageControl1->setCurrentWidget(tsDados);
            // Only a new record moves focus to the model field; an edit of an existing one leaves
            // focus where it was.
            if (tbVeiculo->state() == Dataset::State::Insert)
                edtModelo->setFocus();
        } else if (!editando && m_modoEdicao) {
            mostraEdicao(false);
        }
    });
}

TfrmVeiculo::~TfrmVeiculo() = default;

void TfrmVeiculo::montaTela()
{
    setWindowTitle(QStringLiteral("Zoviro Sistemas - Cadastro de Veiculo"));
    resize(1000, 660);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 6);

    MainMenu1 = new QMenuBar(this);
    QMenu *arquivo = MainMenu1->addMenu(QStringLiteral("&Arquivo"));
    Inserir1 = arquivo->addAction(QStringLiteral("&Inserir"));
    Inserir1->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    Excluir1 = arquivo->addAction(QStringLiteral("&Excluir"));
    Excluir1->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    Salvar1 = arquivo->addAction(QStringLiteral("&Salvar"));
    Salvar1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    Cancelar1 = arquivo->addAction(QStringLiteral("Ca&ncelar"));
    Cancelar1->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    Alterar1 = arquivo->addAction(QStringLiteral("&Alterar"));
    Alterar1->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    Fechar1 = arquivo->addAction(QStringLiteral("&Fechar"));
    Fechar1->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    QMenu *movimentar = MainMenu1->addMenu(QStringLiteral("&Movimentar"));
    Primeiro1 = movimentar->addAction(QStringLiteral("&Primeiro"));
    Primeiro1->setShortcut(QKeySequence(QStringLiteral("Ctrl+F1")));
    Anterior1 = movimentar->addAction(QStringLiteral("Anteri&or"));
    Anterior1->setShortcut(QKeySequence(QStringLiteral("Ctrl+F2")));
    Proximo1 = movimentar->addAction(QStringLiteral("P&róximo"));
    Proximo1->setShortcut(QKeySequence(QStringLiteral("Ctrl+F3")));
    Ultimo1 = movimentar->addAction(QStringLiteral("&Ultimo"));
    Ultimo1->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    // Each action is also added to the dialog itself with a window context, so its shortcut fires
    // from whichever child of the dialog has focus.
    for (QAction *a :
        {Inserir1, Excluir1, Salvar1, Cancelar1, Alterar1, Fechar1, Primeiro1, Anterior1, Proximo1, Ultimo1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    main->setMenuBar(MainMenu1);

    auto *titulo = new TitleBar(QStringLiteral("Cadastro de Veiculo"), this);
    main->addWidget(titulo);

    auto *bars = new QHBoxLayout;
    bars->setContentsMargins(6, 0, 6, 0);
    // Starts hidden; mostraEdicao shows it in place of the other two bars while a record is
    // edited.
    ToolBar2 = new QToolBar(QStringLiteral("ToolBar2"), this);
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actSalvar = ToolBar2->addAction(QStringLiteral("Salvar"));
    actCancelar = ToolBar2->addAction(QStringLiteral("Cancelar"));
    ToolBar2->hide();
    ToolBar1 = new QToolBar(QStringLiteral("ToolBar1"), this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actIncluir = ToolBar1->addAction(QStringLiteral("Incluir"));
    actExcluir = ToolBar1->addAction(QStringLiteral("Excluir"));
    actAtualizar = ToolBar1->addAction(QStringLiteral("Atualizar"));
    actFechar = ToolBar1->addAction(QStringLiteral("Fechar"));
    ToolBar3 = new QToolBar(QStringLiteral("ToolBar3"), this);
    ToolBar3->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actPrimeiro = ToolBar3->addAction(QStringLiteral("Primeiro"));
    actAnterior = ToolBar3->addAction(QStringLiteral("Anterior"));
    actProximo = ToolBar3->addAction(QStringLiteral("Próximo"));
    actUltimo = ToolBar3->addAction(QStringLiteral("Último"));
    bars->addWidget(ToolBar2);
    bars->addWidget(ToolBar1);
    bars->addWidget(ToolBar3);
    bars->addStretch();
    main->addLayout(bars);

    // top box and search box
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(6, 0, 6, 0);
    auto *caixa = new QGroupBox(this);
    auto *hc = new QHBoxLayout(caixa);
    hc->addWidget(new QLabel(QStringLiteral("Código"), caixa));
    lblCodigo = new QLabel(caixa);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblCodigo->setMinimumWidth(70);
    lblCodigo->setFrameShape(QFrame::StyledPanel);
    hc->addWidget(lblCodigo);
    hc->addWidget(new QLabel(QStringLiteral("Modelo"), caixa));
    edtModelo = new UpperLineEdit(caixa);
    edtModelo->setObjectName(QStringLiteral("edtModelo"));
    hc->addWidget(edtModelo, 1);
    topo->addWidget(caixa, 1);
    auto *busca = new QGroupBox(QStringLiteral("Digite os Dados"), this);
    auto *hb = new QHBoxLayout(busca);
    edtLocalizar = new UpperLineEdit(busca);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    btnPlaca = new QPushButton(QStringLiteral("&Placa"), busca);
    btnModelo = new QPushButton(QStringLiteral("Modelo"), busca);
    // Not auto-default, so pressing Enter in the dialog does not press a search button.
    for (QPushButton *b : {btnPlaca, btnModelo})
        b->setAutoDefault(false);
    hb->addWidget(edtLocalizar, 1);
    hb->addWidget(btnPlaca);
    hb->addWidget(btnModelo);
    topo->addWidget(busca, 1);
    main->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    tsListagem = new QWidget(PageControl1);
    auto *vl = new QVBoxLayout(tsListagem);
    DBGrid1 = new DbGrid(tsListagem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const auto esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    MyDsVeiculo->setColumns({
        {QStringLiteral("CORPREDOMI"), QStringLiteral("Cor"), {}, esquerda, 130},
        {QStringLiteral("PLACA"), QStringLiteral("Placa"), {}, esquerda, 100},
        {QStringLiteral("MARCAMODEL"), QStringLiteral("Modelo"), {}, esquerda, 180},
        {QStringLiteral("nomecliente"), QStringLiteral("Nome do Cliente"), {}, esquerda, 360},
    });
    MyDsVeiculo->bindView(DBGrid1);
    vl->addWidget(DBGrid1);
    PageControl1->addTab(tsListagem, QStringLiteral("Listagem"));
    tsDados = montaDados();
    PageControl1->addTab(tsDados, QStringLiteral("Dados"));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 0, 6, 0);
    corpo->addWidget(PageControl1, 1);
    main->addLayout(corpo, 1);

    binder->bind(edtModelo, QStringLiteral("MARCAMODEL"));
    binder->bind(lblCodigo, QStringLiteral("CONTROLE"), codeText);

    connect(actIncluir, &QAction::triggered, this, [this] { Incluir(); });
    connect(actExcluir, &QAction::triggered, this, [this] { Excluir(); });
    connect(actAtualizar, &QAction::triggered, this, [this] { Atualizar(); });
    connect(actFechar, &QAction::triggered, this, &QWidget::close);
    connect(actSalvar, &QAction::triggered, this, [this] { Salvar(); });
    connect(actCancelar, &QAction::triggered, this, [this] { Cancelar(); });
    connect(btnPlaca, &QPushButton::clicked, this, [this] { buscar(CadastroVeiculo::Busca::Placa); });
    connect(btnModelo, &QPushButton::clicked, this, [this] { buscar(CadastroVeiculo::Busca::Modelo); });
    // Builds one handler per move; the move is ignored while the list is closed or a record is
    // being edited, so the cursor cannot leave a vehicle with unsaved typing.
    auto mover = [this](void (WindowedListModel::*move)()) {
        return [this, move] {
            guarded([&] {
                if (MyDsVeiculo->isOpen() && !tbVeiculo->isEditing())
                    (MyDsVeiculo->*move)();
            });
        };
    };
    // Each tool-bar action and its menu twin share the same move.
    for (const auto &[barra, menu, move] : {std::tuple {actPrimeiro, Primeiro1, &WindowedListModel::first},
             std::tuple {actAnterior, Anterior1, &WindowedListModel::prior},
             std::tuple {actProximo, Proximo1, &WindowedListModel::next},
             std::tuple {actUltimo, Ultimo1, &WindowedListModel::last}}) {
        connect(barra, &QAction::triggered, this, mover(move));
        connect(menu, &QAction::triggered, this, mover(move));
    }
    // the menu acts on the record; tool bars and pages follow its state
    connect(Inserir1, &QAction::triggered, this, [this] { Incluir(); });
    connect(Excluir1, &QAction::triggered, this, [this] { Excluir(); });
    // Unlike Salvar, the menu's save does nothing outside edit and does not change the page; once
    // the record leaves edit, the stateChanged handler brings back the browse bars.
    connect(Salvar1, &QAction::triggered, this, [this] {
        guarded([this] {
            if (tbVeiculo->isEditing()) {
                CadastroVeiculo::grava(*tbVeiculo);
                MyDsVeiculo->refresh();
            }
        });
    });
    connect(Cancelar1, &QAction::triggered, this, [this] { Cancelar(); });
    // Only puts the open record in edit; the stateChanged handler then shows the Dados page and
    // the edit bar.
    connect(Alterar1, &QAction::triggered, this, [this] {
        guarded([this] {
            if (tbVeiculo->isOpen() && !tbVeiculo->isEditing())
                tbVeiculo->edit();
        });
    });
    connect(Fechar1, &QAction::triggered, this, &QWidget::close);
    // The record under the cursor is already loaded by the row change, so a double-click only
    // switches to its page.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { PageControl1->setCurrentWidget(tsDados); });
}

// Lays out kCampos as three label-editor pairs per row, each label in column 2k and its editor in
// 2k+1, with the branch combo added as an extra pair right after CODFIL. Example: pair i=4 goes to
// row 4/3=1, label in column (4%3)*2=2, editor in column 3.
QWidget *TfrmVeiculo::montaDados()
{
    auto *area = new QScrollArea(PageControl1);
    area->setWidgetResizable(true);
    auto *pagina = new QWidget(area);
    auto *g = new QGridLayout(pagina);
    constexpr int colunas = 3;
    int i = 0;
    for (const Campo &c : kCampos) {
        const QString campo = QString::fromLatin1(c.campo);
        QWidget *w = nullptr;
        switch (c.tipo) {
        case Tipo::Maiusculas: {
            auto *e = new UpperLineEdit(pagina);
            binder->bind(e, campo);
            w = e;
            break;
        }
        case Tipo::Texto: {
            auto *e = new QLineEdit(pagina);
            // CODFIL takes only whole numbers from 0 to 999999; the branch combo added just after
            // it is bound to the same column.
            if (campo == QLatin1String("CODFIL"))
                e->setValidator(new QIntValidator(0, 999999, e));
            binder->bind(e, campo);
            w = e;
            break;
        }
        case Tipo::Data: {
            auto *e = new DateEdit(pagina);
            binder->bind(e, campo);
            w = e;
            break;
        }
        case Tipo::Valor: {
            auto *e = new MoneyEdit(pagina);
            binder->bind(e, campo);
            w = e;
            break;
        }
        case Tipo::Numero: {
            auto *e = new CountEdit(pagina);
            // Kilometrage is kept from 0 to 99999999.
            e->setRange(0, 99999999);
            binder->bind(e, campo);
            w = e;
            break;
        }
        }
        w->setObjectName(QStringLiteral("edt") + campo);
        // The cast holds because PLACA is a Maiusculas entry, for which the switch builds an
        // UpperLineEdit.
        if (campo == QLatin1String("PLACA"))
            edtPlaca = static_cast<UpperLineEdit *>(w);
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pagina), i / colunas, (i % colunas) * 2);
        g->addWidget(w, i / colunas, (i % colunas) * 2 + 1);
        ++i;
        if (campo == QLatin1String("CODFIL")) {
            dblkcbbFilial = new LookupCombo(pagina);
            dblkcbbFilial->setObjectName(QStringLiteral("dblkcbbFilial"));
            dblkcbbFilial->setSource(tbFilial, QStringLiteral("Codigofilial"), QStringLiteral("Nomefilial"));
            binder->bind(dblkcbbFilial, campo);
            g->addWidget(new QLabel(QStringLiteral("Nome da Filial"), pagina), i / colunas, (i % colunas) * 2);
            g->addWidget(dblkcbbFilial, i / colunas, (i % colunas) * 2 + 1);
            ++i;
        }
    }
    // The owner is chosen from CadastroVeiculo's owner query; the binder stores codigocliente and
    // shows nomecliente.
    dblkcbbCliente = new CaixaBusca(*DM->MyConnection1, CadastroVeiculo::consultaProprietarios(), pagina);
    dblkcbbCliente->setObjectName(QStringLiteral("dblkcbbCliente"));
    dblkcbbCliente->setPlaceholderText(QStringLiteral("Digite o nome do proprietário"));
    binder->bind(dblkcbbCliente, QStringLiteral("codigocliente"), QStringLiteral("nomecliente"));
    // The owner row goes below the last field row and spans columns 1 to 5; the row under it takes
    // the spare height. Example: 42 fields plus the combo give i=43, so pair 42 sits alone on row
    // 14 and the owner goes on row 43/3+1=15.
    const int linha = i / colunas + 1;
    g->addWidget(new QLabel(QStringLiteral("Nome do Propietario"), pagina), linha, 0);
    g->addWidget(dblkcbbCliente, linha, 1, 1, colunas * 2 - 1);
    g->setRowStretch(linha + 1, 1);
    area->setWidget(pagina);
    return area;
}

// The open list marks that the first read is done, so later shows skip the queries; the tool-bar
// reset and the search-box focus run on every show, even when the read failed.
void TfrmVeiculo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (MyDsVeiculo->isOpen())
        return;
    guarded([this] {
        tbFilial->open();
        MyDsVeiculo->setQuery(CadastroVeiculo::consultaInicial());
        MyDsVeiculo->open();
        mostraRegistro();
    });
    mostraEdicao(false);
    // Enter moves on in every control, the search box included
    if (!m_enterMovesFocus)
        m_enterMovesFocus = EnterMovesFocus::install(this);
    edtLocalizar->setFocus();
}

// Records the mode that the stateChanged handler compares against, then swaps the edit bar with
// the two browse bars.
void TfrmVeiculo::mostraEdicao(bool editando)
{
    m_modoEdicao = editando;
    ToolBar2->setVisible(editando);
    ToolBar1->setVisible(!editando);
    ToolBar3->setVisible(!editando);
}

// Skipped while editing so a cursor move cannot drop typed changes, and skipped when tbVeiculo
// already holds the list's key so the same vehicle is not read again; otherwise tbVeiculo is
// reopened with the key as its CONTROLE parameter.
void TfrmVeiculo::mostraRegistro()
{
    if (tbVeiculo->isEditing())
        return;
    const QVariant chave = MyDsVeiculo->currentKey();
    if (tbVeiculo->isOpen() && tbVeiculo->currentRow() >= 0 && tbVeiculo->value(QStringLiteral("CONTROLE")) == chave)
        return;
    tbVeiculo->close();
    tbVeiculo->setParam(QStringLiteral("CONTROLE"), chave);
    tbVeiculo->open();
}

// Opens tbVeiculo only when it is closed, so Incluir can append even before any vehicle has been
// read.
void TfrmVeiculo::abreRegistroVazio()
{
    if (!tbVeiculo->isOpen())
        tbVeiculo->open();
}

// An empty search text only warns and keeps the current list. Otherwise an edit in progress is
// cancelled, losing what was typed, the list's query is replaced by one for the chosen kind, and
// the vehicle under the new cursor is loaded.
void TfrmVeiculo::buscar(CadastroVeiculo::Busca busca)
{
    guarded([&] {
        PageControl1->setCurrentWidget(tsListagem);
        if (edtLocalizar->text().isEmpty()) {
            Dialogs::instance().warning(CadastroVeiculo::msgEmBranco(busca), kAtencao);
            edtLocalizar->setFocus();
            return;
        }
        if (tbVeiculo->isEditing())
            tbVeiculo->cancel();
        MyDsVeiculo->setQuery(CadastroVeiculo::consulta(busca, edtLocalizar->text()));
        MyDsVeiculo->open();
        mostraRegistro();
    });
}

// Pressing Incluir again during an edit only shows the Dados page and keeps what was typed.
void TfrmVeiculo::Incluir()
{
    guarded([this] {
        PageControl1->setCurrentWidget(tsDados);
        abreRegistroVazio();
        if (tbVeiculo->isEditing())
            return;
        tbVeiculo->append();
        edtModelo->setFocus();
    });
}

// Needs a current vehicle and no edit in progress. After the user confirms, CadastroVeiculo is
// asked by plate for a reason to refuse; any non-empty reason is shown and nothing is removed.
// After a removal the list is refreshed and mostraRegistro loads whatever key the cursor now
// holds.
void TfrmVeiculo::Excluir()
{
    guarded([this] {
        if (!tbVeiculo->isOpen() || tbVeiculo->currentRow() < 0 || tbVeiculo->isEditing())
            return;
        if (!Dialogs::instance().confirm(CadastroVeiculo::PerguntaExclusao, QStringLiteral("Exclusão")))
            return;
        const QString motivo
            = CadastroVeiculo::motivoParaNaoExcluir(*tbVeiculo->connection(), tbVeiculo->text(QStringLiteral("PLACA")));
        if (!motivo.isEmpty()) {
            Dialogs::instance().warning(motivo, kAtencao);
            return;
        }
        tbVeiculo->remove();
        MyDsVeiculo->refresh();
        mostraRegistro();
    });
}

// Re-reads the list and then the loaded vehicle; it does nothing while editing, so typed changes
// are not lost.
void TfrmVeiculo::Atualizar()
{
    guarded([this] {
        if (!MyDsVeiculo->isOpen() || tbVeiculo->isEditing())
            return;
        MyDsVeiculo->refresh();
        if (tbVeiculo->isOpen() && tbVeiculo->currentRow() >= 0)
            tbVeiculo->refresh();
        mostraRegistro();
    });
}

// guarded reports whether the body finished; the page changes only when it did and the record has
// also left edit.
void TfrmVeiculo::Salvar()
{
    // a refused save keeps the vehicle in edit with what was typed
    const bool salvo = guarded([this] {
        CadastroVeiculo::grava(*tbVeiculo);
        MyDsVeiculo->refresh();
    });
    if (salvo && !tbVeiculo->isEditing()) {
        mostraEdicao(false);
        PageControl1->setCurrentWidget(tsListagem);
    }
}

// Discards any edit and returns to the list; mostraEdicao is called directly so the bars reset
// even when the record was not in edit, and mostraRegistro reloads the vehicle under the cursor in
// place of a cancelled new one.
void TfrmVeiculo::Cancelar()
{
    guarded([this] {
        if (tbVeiculo->isEditing())
            tbVeiculo->cancel();
        mostraEdicao(false);
        PageControl1->setCurrentWidget(tsListagem);
        mostraRegistro();
    });
}

} // namespace ravero
