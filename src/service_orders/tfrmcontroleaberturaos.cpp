/*
 * A dialog that lists the service-order openings in table conteos through a WindowedListModel. The
 * user can search the list by number, plate, model or customer, edit each row's notes in a memo,
 * and print or delete the current opening or open the entry form. Each search query is stored in
 * DM->buscaControleAberturaOs, so the next construction of this dialog reopens the same query.
 * mostraObs keeps the memo in step with the model's row, state, reset and data signals, and
 * m_mostrandoObs stops those refreshes from being written back. Each action that leaves the
 * current row calls leaveEditedRow first and stops if it refuses.
 */
#include "service_orders/tfrmcontroleaberturaos.h"

#include "data/tdm.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/liberamemoria.h"
#include "platform/text/brformat.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/dbnavigator.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/aberturaordemservico.h"
#include "service_orders/impressaoordemservico.h"
#include "service_orders/tfrmcadastroos.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ravero {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// One search kind: the column matched, the comma-separated sort columns, and the warnings for no
// rows found and for blank text.
struct Pesquisa {
    const char *coluna;
    const char *ordem;
    const char *naoEncontrado;
    const char *emBranco;
};

// Indexes the table by the enum's integer value, so the rows must stay in Busca's order (Controle,
// Placa, Modelo, Cliente); for example Busca::Modelo is 2 and selects modeloveiculo.
const Pesquisa &pesquisa(TFrmControleAberturaOS::Busca busca)
{
    static const Pesquisa p[] = {
        {"id", "id", "Nº de Ordem de Serviço não Encontrado!!!", "Nº de Ordem de Serviço em Branco !!!"},
        {"placa", "placa,dataabertura,id", "Nº Placa do Veiculo não Encontrado!!!",
            "Nº Placa do Veiculo de Serviço em Branco !!!"},
        {"modeloveiculo", "modeloveiculo,placa,id", "Nº Modelo do Veiculo não Encontrado!!!",
            "Nº Modelo do Veiculo de Serviço em Branco !!!"},
        {"nomecliente", "nomecliente,placa,id", "Nº Nome do Responsavel do Veiculo não Encontrado!!!",
            "Nº Nome do Responsavel do Veiculo de Serviço em Branco !!!"},
    };
    return p[int(busca)];
}

// The openings matching a search (none: every opening, by number). A
// pattern matching anywhere in the column has no index range to follow:
// the list reads its keys once and then its rows a page at a time.
WindowedListModel::Query consultaDe(const Pesquisa *p, const QString &texto)
{
    WindowedListModel::Query q;
    q.select = QStringLiteral("id, placa, dataabertura, horaabertura, datafechamento, horafechamento, fechado, "
                              "modeloveiculo, codigocliente, nomecliente, obs, usuario");
    q.from = QStringLiteral("conteos");
    q.key = QStringLiteral("id");
    // With no search kind, every opening is listed by id and paged by that key.
    if (!p) {
        q.orderBy = {QStringLiteral("id")};
        q.pageByKey = true;
        return q;
    }
    // The column name comes only from the fixed table above, and the typed text reaches the query
    // only as the bound parameter :padrao.
    q.where = QLatin1String(p->coluna) + QStringLiteral(" LIKE :padrao");
    // For example "placa,dataabertura,id" becomes three sort columns, and the trailing id gives
    // rows with equal leading values a fixed order.
    q.orderBy = QString::fromLatin1(p->ordem).split(QLatin1Char(','));
    // The trimmed text goes through escapeLike and is wrapped in % on both sides, so " abc " is
    // searched as "%abc%" anywhere in the column; blank text gives "%%", which matches every
    // non-null value.
    q.params.insert(QStringLiteral("padrao"), QLatin1Char('%') + escapeLike(texto.trimmed()) + QLatin1Char('%'));
    q.keysOnce = true;
    return q;
}

constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

TFrmControleAberturaOS::TFrmControleAberturaOS(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmControleAberturaOS"));
    setWindowTitle(QStringLiteral("Zoviro Sistemas - Controle de OS"));
    resize(1080, 620);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);
    v->addWidget(new TitleBar(QStringLiteral("Controle de OS Abertas"), this));

    // The navigator offers moves, post, cancel and refresh but no insert or delete, so rows are
    // added only through the entry form and removed only through btnExcluir.
    DBNavigator1
        = new DbNavigator(this, DbNavigator::Moves | DbNavigator::Post | DbNavigator::Cancel | DbNavigator::Refresh);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setAutoDefault(false);
    auto *busca = new QGroupBox(QStringLiteral("Digite os Dados para a Consulta:"), this);
    auto *hb = new QHBoxLayout(busca);
    edtLocalizar = new UpperLineEdit(busca);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    btnControle = new QPushButton(QStringLiteral("&Nº Controle"), busca);
    btnPlaca = new QPushButton(QStringLiteral("&Placa"), busca);
    btnModelo = new QPushButton(QStringLiteral("&Modelo"), busca);
    btnCliente = new QPushButton(QStringLiteral("&Cliente"), busca);
    hb->addWidget(edtLocalizar, 1);
    // autoDefault is off so that pressing Enter in the search field does not click whichever
    // button last had focus.
    for (QPushButton *b : {btnControle, btnPlaca, btnModelo, btnCliente}) {
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(6, 0, 6, 0);
    topo->addWidget(DBNavigator1);
    topo->addWidget(btnExcluir);
    topo->addWidget(busca, 1);
    v->addLayout(topo);

    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    dsControleAberturaOS = new WindowedListModel(DM->MyConnection1, QStringLiteral("dsControleAberturaOS"), this);
    // notes and user are written by key; the opening moment stays the insert's
    dsControleAberturaOS->setUpdateTable(QStringLiteral("conteos"));
    dsControleAberturaOS->setColumns({
        {QStringLiteral("id"), QStringLiteral("Nº OS"), codeText, kDireita, 70},
        // the plate links the opening to the vehicle it marked: not edited here
        {QStringLiteral("placa"), QStringLiteral("Placa"), {}, kEsquerda, 90},
        {QStringLiteral("dataabertura"), QStringLiteral("Data Abertura"), BrFormat::date, Qt::AlignCenter, 95},
        {QStringLiteral("horaabertura"), QStringLiteral("Hora Abertura"), {}, Qt::AlignCenter, 90},
        {QStringLiteral("datafechamento"), QStringLiteral("Data Fechamento"), BrFormat::date, Qt::AlignCenter, 105},
        {QStringLiteral("horafechamento"), QStringLiteral("Hora Fechamento"), {}, Qt::AlignCenter, 105},
        {QStringLiteral("fechado"), QStringLiteral("Fechado"), {}, Qt::AlignCenter, 60},
        {QStringLiteral("codigocliente"), QStringLiteral("codigo"), codeText, kDireita, 60},
        {QStringLiteral("nomecliente"), QStringLiteral("Nome do Proprietario"), {}, kEsquerda, 250},
        {.field = QStringLiteral("usuario"),
            .title = QStringLiteral("Usuario"),
            .alignment = kEsquerda,
            .width = 110,
            .editor = DatasetModel::Editor::UpperText},
    });
    DBGrid1->setListModel(dsControleAberturaOS);
    DBNavigator1->setList(dsControleAberturaOS);
    // Queued, so the error dialog opens after the model's failing read has returned, not inside
    // it.
    connect(
        dsControleAberturaOS, &WindowedListModel::readFailed, this,
        [](const QString &message) { Dialogs::instance().error(message, kAtencao); }, Qt::QueuedConnection);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    // Prints through the same handler as btnImprimir.
    QAction *imprimir = menu->addAction(QStringLiteral("Imprmir"));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint &p) { menu->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(imprimir, &QAction::triggered, this, [this] { ImprimirClick(); });

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(110);
    // the memo shows the current row's notes and writes what is typed
    connect(dsControleAberturaOS, &WindowedListModel::currentRowChanged, this, [this] { mostraObs(); });
    connect(dsControleAberturaOS, &WindowedListModel::stateChanged, this, [this] { mostraObs(); });
    connect(dsControleAberturaOS, &QAbstractItemModel::modelReset, this, [this] { mostraObs(); });
    connect(dsControleAberturaOS, &QAbstractItemModel::dataChanged, this, [this] { mostraObs(); });
    // Typing in the memo writes obs to the current row, and an empty memo stores a null value.
    // Refreshes made by mostraObs set m_mostrandoObs and are skipped here, so loading a row's
    // notes does not write them back.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        if (m_mostrandoObs)
            return;
        const QString obs = DBMemo1->toPlainText();
        // If the write fails, guarded returns false and mostraObs puts the memo back to what the
        // row holds.
        if (!guarded([&] { dsControleAberturaOS->setValue(QStringLiteral("obs"), obs.isEmpty() ? QVariant() : obs); }))
            mostraObs();
    });

    btnImprimir = new QPushButton(QStringLiteral("&Imprmir"), this);
    btnInclusaoOS = new QPushButton(QStringLiteral("Inclusão OS"), this);
    for (QPushButton *b : {btnImprimir, btnInclusaoOS})
        b->setAutoDefault(false);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 0, 6, 0);
    corpo->addWidget(DBGrid1, 1);
    corpo->addWidget(new QLabel(QStringLiteral("Observação"), this));
    corpo->addWidget(DBMemo1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnInclusaoOS);
    corpo->addLayout(botoes);
    v->addLayout(corpo, 1);

    // Single shot at 1000 ms; showEvent starts it, and InclusaoOSClick and closeEvent stop it.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { InclusaoOSClick(); });

    connect(btnControle, &QPushButton::clicked, this, [this] { buscar(Busca::Controle); });
    connect(btnPlaca, &QPushButton::clicked, this, [this] { buscar(Busca::Placa); });
    connect(btnModelo, &QPushButton::clicked, this, [this] { buscar(Busca::Modelo); });
    connect(btnCliente, &QPushButton::clicked, this, [this] { buscar(Busca::Cliente); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    connect(btnInclusaoOS, &QPushButton::clicked, this, [this] { InclusaoOSClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });

    // the list keeps the last search for the whole run
    guarded([this] {
        DM->MyConnection1->open();
        // An empty select means no search has run yet this session, so the default query of every
        // opening by number is used.
        const WindowedListModel::Query &ultima = DM->buscaControleAberturaOs;
        dsControleAberturaOS->setQuery(ultima.select.isEmpty() ? consultaDe(nullptr, {}) : ultima);
        dsControleAberturaOS->open();
    });
    // Runs after the open, so the memo shows the first row's notes, or stays empty and read-only
    // when nothing opened.
    mostraObs();
}

TFrmControleAberturaOS::~TFrmControleAberturaOS() = default;

void TFrmControleAberturaOS::mostraObs()
{
    // Set before the memo is touched, so the textChanged handler ignores the change.
    m_mostrandoObs = true;
    guarded([this] {
        const WindowedListModel *lista = dsControleAberturaOS;
        const bool naLinha = lista->isOpen() && lista->currentRow() >= 0;
        const QString obs = naLinha ? lista->text(QStringLiteral("obs")) : QString();
        // The memo is replaced only when it differs. When the user types, the write raises
        // dataChanged and calls back into this method; the texts then match, so the memo and its
        // cursor are left alone.
        if (DBMemo1->toPlainText() != obs)
            DBMemo1->setPlainText(obs);
        // With no current row there is nowhere to save text, so the memo is locked.
        DBMemo1->setReadOnly(!naLinha);
    });
    m_mostrandoObs = false;
}

void TFrmControleAberturaOS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Starts once per showing, and only while setTimerHabilitado has left it enabled.
    if (m_timerHabilitado)
        Timer1->start();
}

void TFrmControleAberturaOS::closeEvent(QCloseEvent *event)
{
    // Stopped first, so the entry form cannot pop up while the dialog is closing.
    Timer1->stop();
    // If the edited row cannot be left, the close is refused and the dialog stays open.
    if (!dsControleAberturaOS->leaveEditedRow()) {
        event->ignore();
        return;
    }
    dsControleAberturaOS->close();
    QDialog::closeEvent(event);
}

void TFrmControleAberturaOS::buscar(Busca busca)
{
    guarded([&] {
        if (!dsControleAberturaOS->leaveEditedRow())
            return;
        const Pesquisa &p = pesquisa(busca);
        WindowedListModel *lista = dsControleAberturaOS;
        // Stored before it is applied, so reopening this dialog later runs the same search again.
        DM->buscaControleAberturaOs = consultaDe(&p, edtLocalizar->text());
        lista->setQuery(DM->buscaControleAberturaOs);
        lista->open();
        // The query runs even on blank text, so the warnings are checked in order: no rows gives
        // the not-found text; rows found from blank text (the "%%" pattern) give the blank-text
        // warning.
        if (lista->isEmpty()) {
            Dialogs::instance().warning(QString::fromUtf8(p.naoEncontrado), kAtencao);
            edtLocalizar->setFocus();
        } else if (edtLocalizar->text().isEmpty()) {
            Dialogs::instance().warning(QString::fromUtf8(p.emBranco), kAtencao);
            edtLocalizar->setFocus();
        }
    });
}

void TFrmControleAberturaOS::InclusaoOSClick()
{
    // Stopped so that a click made before the timer fires does not open the entry form a second
    // time.
    Timer1->stop();
    guarded([this] {
        if (!dsControleAberturaOS->leaveEditedRow())
            return;
        {
            // The entry form is scoped so it is destroyed before the list is reopened and memory
            // is released.
            TFrmCadastroOs entrada(this);
            entrada.exec();
        }
        // the list shows the openings saved, from its first row
        dsControleAberturaOS->open();
        // Runs after the entry form has been destroyed.
        LiberaMemoria();
        // Focus is set only while the grid is on screen.
        if (DBGrid1->isVisible())
            DBGrid1->setFocus();
    });
}

void TFrmControleAberturaOS::ImprimirClick()
{
    guarded([this] {
        WindowedListModel *lista = dsControleAberturaOS;
        // the sheet shows the notes as typed
        if (!lista->leaveEditedRow())
            return;
        // The sheet gets the current opening's key as text, or "0" when the list is closed or has
        // no current row.
        const QString numero
            = lista->isOpen() && lista->currentRow() >= 0 ? codeText(lista->currentKey()) : QStringLiteral("0");
        ImpressaoOrdemServico::imprimeFichaEntrada(DM->MyConnection1, numero, this);
    });
}

void TFrmControleAberturaOS::ExcluirClick()
{
    guarded([this] {
        WindowedListModel *lista = dsControleAberturaOS;
        // Deletion needs an open list, a current row, and a successful leave from any edit.
        if (!lista->isOpen() || lista->currentRow() < 0 || !lista->leaveEditedRow())
            return;
        AberturaOrdemServico acao(*DM->MyConnection1);
        // The list is refreshed only when the opening action reports that it deleted the row.
        if (acao.exclui(lista->currentKey().toInt()))
            lista->refresh();
    });
}

} // namespace ravero
