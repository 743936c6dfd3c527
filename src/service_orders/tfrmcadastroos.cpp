/*
 * A dialog that lists vehicle openings from conteos and opens new ones. Myconteos is a paged list
 * bound to the grid. buscar replaces its query with a name or plate prefix search, and Incluir
 * opens the full list if none is open and switches to edit mode. In edit mode only Salvar and
 * Cancelar are visible and the plate box is enabled. Salvar passes the chosen plate and current
 * user to AberturaOrdemServico, refreshes the list when an opening was made, and then, like
 * Cancelar, returns to browsing. Database actions run inside guarded.
 */
#include "service_orders/tfrmcadastroos.h"

#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"
#include "platform/widgets/caixabusca.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/entermovesfocus.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/aberturaordemservico.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace ravero {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// An empty coluna lists every opening by id. Otherwise, for example, coluna "placa" with " abc"
// lists plates beginning with abc, ordered by placa then id.
WindowedListModel::Query listaDeAberturas(const QString &coluna, const QString &texto)
{
    WindowedListModel::Query q;
    q.select = QStringLiteral("id, placa, dataabertura, horaabertura, nomecliente");
    q.from = QStringLiteral("conteos");
    q.key = QStringLiteral("id");
    q.pageByKey = true;
    if (coluna.isEmpty()) {
        q.orderBy = {QStringLiteral("id")};
        return q;
    }
    q.where = coluna + QStringLiteral(" LIKE :texto");
    q.orderBy = {coluna, QStringLiteral("id")};
    q.params.insert(QStringLiteral("texto"), escapeLike(texto.trimmed()) + QLatin1Char('%'));
    return q;
}

} // namespace

TFrmCadastroOs::TFrmCadastroOs(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCadastroOs"));
    setWindowTitle(QStringLiteral("Zoviro Sistemas - Abertura de OS"));
    resize(900, 560);
    // The list, the plate box and the save all use this one shared connection.
    Connection *conn = DM->MyConnection1;
    Myconteos = new WindowedListModel(conn, QStringLiteral("Myconteos"), this);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);
    v->addWidget(new TitleBar(QStringLiteral("Abertura de OS"), this));

    auto *bars = new QHBoxLayout;
    bars->setContentsMargins(6, 0, 6, 0);
    ToolBar2 = new QToolBar(this);
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actSalvar = ToolBar2->addAction(QStringLiteral("Salvar"));
    actCancelar = ToolBar2->addAction(QStringLiteral("Cancelar"));
    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actIncluir = ToolBar1->addAction(QStringLiteral("Incluir"));
    actAtualizar = ToolBar1->addAction(QStringLiteral("Atualizar"));
    actFechar = ToolBar1->addAction(QStringLiteral("Fechar"));
    ToolBar3 = new QToolBar(this);
    ToolBar3->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actPrimeiro = ToolBar3->addAction(QStringLiteral("Primeiro"));
    actAnterior = ToolBar3->addAction(QStringLiteral("Anterior"));
    actProximo = ToolBar3->addAction(QStringLiteral("Próximo"));
    actUltimo = ToolBar3->addAction(QStringLiteral("Último"));
    bars->addWidget(ToolBar2);
    bars->addWidget(ToolBar1);
    bars->addWidget(ToolBar3);
    bars->addStretch();
    v->addLayout(bars);

    auto *veiculo = new QGroupBox(this);
    auto *hv = new QHBoxLayout(veiculo);
    hv->addWidget(new QLabel(QStringLiteral("Placa"), veiculo));
    lblPlaca = new QLabel(veiculo);
    lblPlaca->setObjectName(QStringLiteral("lblPlaca"));
    lblPlaca->setMinimumWidth(90);
    lblPlaca->setFrameShape(QFrame::StyledPanel);
    hv->addWidget(lblPlaca);
    // each vehicle by its plate with its description beside it
    placas = new CaixaBusca(*conn,
        {.chave = QStringLiteral("PLACA"),
            .texto = QStringLiteral("PLACA"),
            .from = QStringLiteral("veiculo"),
            .orderBy = {QStringLiteral("PLACA"), QStringLiteral("CONTROLE")},
            .detalhe = QStringLiteral("Veiculo")},
        veiculo);
    placas->setObjectName(QStringLiteral("placas"));
    placas->setPlaceholderText(QStringLiteral("Digite a placa do veículo"));
    // The box starts disabled; only mostraEdicao turns it on, while an opening is being entered.
    placas->setEnabled(false);
    hv->addWidget(placas, 1);
    auto *busca = new QGroupBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    auto *hb = new QHBoxLayout(busca);
    edtLocalizar = new UpperLineEdit(busca);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    btnNome = new QPushButton(QStringLiteral("&Nome"), busca);
    btnPlaca = new QPushButton(QStringLiteral("&Placa"), busca);
    hb->addWidget(edtLocalizar, 1);
    for (QPushButton *b : {btnNome, btnPlaca}) {
        // Without auto-default, Enter in the dialog does not press these buttons, so Enter is left
        // to move focus.
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(6, 0, 6, 0);
    topo->addWidget(veiculo, 1);
    topo->addWidget(busca, 1);
    v->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    tsListagem = new QWidget(PageControl1);
    auto *vl = new QVBoxLayout(tsListagem);
    DBGrid1 = new DbGrid(tsListagem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto dataBr = [](const QVariant &d) { return BrFormat::value(d, QStringLiteral("dd/MM/yyyy")); };
    Myconteos->setColumns({
        {QStringLiteral("id"), QStringLiteral("Nº OS"), codeText, Qt::AlignRight | Qt::AlignVCenter, 70},
        {QStringLiteral("placa"), QStringLiteral("Placa"), {}, Qt::AlignLeft | Qt::AlignVCenter, 100},
        {QStringLiteral("dataabertura"), QStringLiteral("Dt.Entrada"), dataBr, Qt::AlignCenter, 90},
        {QStringLiteral("horaabertura"), QStringLiteral("H.Entrada"), {}, Qt::AlignCenter, 80},
        {QStringLiteral("nomecliente"), QStringLiteral("Nome do Proprietario"), {}, Qt::AlignLeft | Qt::AlignVCenter,
            380},
    });
    Myconteos->bindView(DBGrid1);
    vl->addWidget(DBGrid1);
    PageControl1->addTab(tsListagem, QStringLiteral("Listagem"));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 0, 6, 0);
    corpo->addWidget(PageControl1, 1);
    v->addLayout(corpo, 1);

    // The label shows only a plate actually picked from the list; editing the text again clears
    // it, so a stale choice is never shown.
    connect(placas, &CaixaBusca::escolhido, this, [this] { lblPlaca->setText(placas->chave()->toString()); });
    connect(placas, &QLineEdit::textEdited, lblPlaca, &QLabel::clear);
    connect(btnNome, &QPushButton::clicked, this, [this] { buscar(Busca::Nome); });
    connect(btnPlaca, &QPushButton::clicked, this, [this] { buscar(Busca::Placa); });
    connect(actIncluir, &QAction::triggered, this, [this] { Incluir(); });
    connect(actAtualizar, &QAction::triggered, this, [this] { Atualizar(); });
    connect(actFechar, &QAction::triggered, this, &QWidget::close);
    connect(actSalvar, &QAction::triggered, this, [this] { Salvar(); });
    connect(actCancelar, &QAction::triggered, this, [this] { Cancelar(); });
    // Builds one slot per navigation move; each does nothing until a search or Incluir has opened
    // the list.
    auto mover = [this](void (WindowedListModel::*move)()) {
        return [this, move] {
            guarded([&] {
                if (Myconteos->isOpen())
                    (Myconteos->*move)();
            });
        };
    };
    connect(actPrimeiro, &QAction::triggered, this, mover(&WindowedListModel::first));
    connect(actAnterior, &QAction::triggered, this, mover(&WindowedListModel::prior));
    connect(actProximo, &QAction::triggered, this, mover(&WindowedListModel::next));
    connect(actUltimo, &QAction::triggered, this, mover(&WindowedListModel::last));
    auto *fechar = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    connect(fechar, &QShortcut::activated, this, &QWidget::close);
    // The dialog starts in browse mode, with the edit toolbar hidden and the plate box empty and
    // disabled.
    mostraEdicao(false);
}

TFrmCadastroOs::~TFrmCadastroOs() = default;

void TFrmCadastroOs::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PageControl1->setCurrentWidget(tsListagem);
    // Enter moves on in every control of the form
    if (!m_enterMovesFocus)
        m_enterMovesFocus = EnterMovesFocus::install(this);
    edtLocalizar->setFocus();
}

void TFrmCadastroOs::mostraEdicao(bool editando)
{
    m_modoEdicao = editando;
    ToolBar2->setVisible(editando);
    ToolBar1->setVisible(!editando);
    ToolBar3->setVisible(!editando);
    placas->setEnabled(editando);
    // Leaving edit mode clears the chosen plate, so the next Incluir starts blank.
    if (!editando) {
        placas->limpa();
        lblPlaca->clear();
    }
}

QString TFrmCadastroOs::placaEscolhida() const
{
    // A plate picked from the list wins; otherwise the typed text, trimmed, is passed on, so a
    // plate typed without picking still reaches abre.
    return placas->chave() ? placas->chave()->toString() : placas->text().trimmed();
}

void TFrmCadastroOs::escolhePlaca(const QString &placa)
{
    // The plate is given as both arguments because this box uses PLACA both as its key and as its
    // text.
    placas->escolhe(placa, placa);
}

void TFrmCadastroOs::buscar(Busca busca)
{
    guarded([&] {
        // Only a wholly empty field is refused. A field of blanks passes, trims to nothing, and
        // lists every opening with that column filled.
        if (edtLocalizar->text().isEmpty()) {
            Dialogs::instance().warning(busca == Busca::Nome ? QStringLiteral("Nome do Proprietario em Branco !!!")
                                                             : QStringLiteral("Placa do Veiculo em Branco !!!"),
                kAtencao);
            edtLocalizar->setFocus();
            return;
        }
        PageControl1->setCurrentWidget(tsListagem);
        // The new query replaces any earlier search before open runs it.
        Myconteos->setQuery(listaDeAberturas(
            busca == Busca::Nome ? QStringLiteral("nomecliente") : QStringLiteral("placa"), edtLocalizar->text()));
        Myconteos->open();
    });
}

void TFrmCadastroOs::Incluir()
{
    guarded([this] {
        // An open list, for example from a search, is kept; only a closed one is opened in full.
        if (!Myconteos->isOpen()) {
            Myconteos->setQuery(listaDeAberturas({}, {}));
            Myconteos->open();
        }
        mostraEdicao(true);
        placas->setFocus();
    });
}

void TFrmCadastroOs::Salvar()
{
    // Does nothing outside edit mode.
    if (!m_modoEdicao)
        return;
    guarded([this] {
        AberturaOrdemServico acao(*DM->MyConnection1);
        const auto aberta = acao.abre(placaEscolhida(), UsuarioAtual());
        // When no opening was made, the list is not refreshed.
        if (!aberta)
            return;
        // the opening control re-reads its own list when this form closes
        Myconteos->refresh();
    });
    // saved or refused, the form goes back to browsing the list
    mostraEdicao(false);
    PageControl1->setCurrentWidget(tsListagem);
}

void TFrmCadastroOs::Cancelar()
{
    // Nothing is written; the chosen plate is dropped when edit mode ends.
    mostraEdicao(false);
    PageControl1->setCurrentWidget(tsListagem);
}

void TFrmCadastroOs::Atualizar()
{
    guarded([this] {
        // Only an open list is refreshed.
        if (Myconteos->isOpen())
            Myconteos->refresh();
    });
}

} // namespace ravero
