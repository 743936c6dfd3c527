/*
 * Builds the service-order hub around a paged list of rows from the os table. A search writes a
 * WindowedListModel query into axSaida and opens it. Every change of current row in that list
 * reloads axItensSaida with the order's items and fills the notes memo with its obs. The buttons
 * and the print menu act on the current row or on the search text. Each action runs inside
 * guarded, and the list is refreshed after the closing form returns so that newly paid orders show
 * their new state.
 */
#include "service_orders/tfrml_notasreimpressaoos.h"

#include "service_orders/tfrmfechamentoos.h"

#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/executaprograma.h"
#include "platform/system/liberamemoria.h"
#include "platform/text/brformat.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/listmovebar.h"
#include "platform/widgets/printcancelrow.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/impressaoordemservico.h"
#include "service_orders/tfrmcontroleaberturaos.h"
#include "service_orders/tfrmfechamentoos.h"
#include "service_orders/tfrmveiculo.h"

#include <QBrush>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ravero {

namespace {

// Title shared by every warning and error box on this form.
const QString kAtencao = QStringLiteral("Atenção");

// Formats a number with thousands grouping and two decimals, for the money and quantity columns of
// both grids.
QString valor(const QVariant &v)
{
    return BrFormat::value(v, QStringLiteral("#,##0.00"));
}

constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

// CustomizeWindowHint together with only WindowTitleHint gives a title bar without the usual
// close, minimise and maximise buttons, so the dialog closes through its own buttons.
TFrmL_NotasReImpressaoOS::TFrmL_NotasReImpressaoOS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmL_NotasReImpressaoOS"));
    setWindowTitle(QStringLiteral("ZOVIRO Sistemas"));
    resize(1100, 660);
    // The order list and the items query share the one connection held by DM; the list reads its
    // rows a window at a time instead of all at once.
    axSaida = new WindowedListModel(DM->MyConnection1, QStringLiteral("axSaida"), this);
    axItensSaida = new Dataset(DM->MyConnection1, QStringLiteral("axItensSaida"), this);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);
    v->addWidget(new TitleBar(QStringLiteral("Localizar Ordem de Serviço"), this));

    auto *busca = new QGroupBox(this);
    auto *hb = new QHBoxLayout(busca);
    edtLocalizar = new UpperLineEdit(busca);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    btnControle = new QPushButton(QStringLiteral("&Nº Controle"), busca);
    btnPlaca = new QPushButton(QStringLiteral("&Placa"), busca);
    btnVeiculo = new QPushButton(QStringLiteral("&Veiculo"), busca);
    btnCliente = new QPushButton(QStringLiteral("&Cliente"), busca);
    btnFechamento = new QPushButton(QStringLiteral("&Fechamento"), busca);
    btnAbertura = new QPushButton(QStringLiteral("&Abertura O.S."), busca);
    hb->addWidget(edtLocalizar, 1);
    // Turning autoDefault off keeps these buttons from becoming the dialog's default button, so
    // Enter typed in the search box does not fire one of them.
    for (QPushButton *b : {btnControle, btnPlaca, btnVeiculo, btnCliente, btnFechamento, btnAbertura}) {
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    // Navigation bar that moves the current row of axSaida.
    auto *nav = new ListMoveBar(axSaida, busca);
    hb->addWidget(nav);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 0, 6, 0);
    corpo->addWidget(busca);

    CRDBGrid1 = new DbGrid(this);
    CRDBGrid1->setObjectName(QStringLiteral("CRDBGrid1"));
    // Each entry gives the field, the header, an optional formatter, the alignment and the width
    // in pixels; Fechada and obs are selected but have no column.
    axSaida->setColumns({
        {QStringLiteral("placa"), QStringLiteral("Placa"), {}, kEsquerda, 85},
        {QStringLiteral("codigonota"), QStringLiteral("Nº Controle"), codeText, kDireita, 85},
        {QStringLiteral("numeroos"), QStringLiteral("Nº OS"), {}, kDireita, 60},
        {QStringLiteral("Hora"), QStringLiteral("Hora"), {}, Qt::AlignCenter, 70},
        {QStringLiteral("Data"), QStringLiteral("Data"), BrFormat::date, Qt::AlignCenter, 85},
        {QStringLiteral("DataPago"), QStringLiteral("Data Pago"), BrFormat::date, Qt::AlignCenter, 85},
        {QStringLiteral("CodigoCliente"), QStringLiteral("Codigo"), codeText, kDireita, 60},
        {QStringLiteral("Nome"), QStringLiteral("Nome do Cliente"), {}, kEsquerda, 220},
        {QStringLiteral("total"), QStringLiteral("Total R$"), valor, kDireita, 85},
        {QStringLiteral("Desconto"), QStringLiteral("Desconto"), valor, kDireita, 75},
        {QStringLiteral("valor"), QStringLiteral("Parcela R$"), valor, kDireita, 85},
        {QStringLiteral("especie"), QStringLiteral("T.Recebimento"), {}, kEsquerda, 110},
    });
    // orders not yet ready to be charged stand out in money green; the
    // selected row keeps the selection's colours
    axSaida->rowData = [this](int row, int role) -> QVariant {
        // Only the two colour roles are supplied here; every other role returns an empty value and
        // is left to the model's defaults.
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
            return {};
        // An order whose Fechada is exactly "F" keeps the normal colours; any other value,
        // including an empty one, is painted.
        if (axSaida->value(row, QStringLiteral("Fechada")).toString() == QLatin1String("F"))
            return {};
        // Light green background with black text.
        return role == Qt::BackgroundRole ? QBrush(QColor(0xC0, 0xDC, 0xC0)) : QBrush(Qt::black);
    };
    axSaida->bindView(CRDBGrid1);
    corpo->addWidget(CRDBGrid1, 3);

    CRDBGrid2 = new DbGrid(this);
    CRDBGrid2->setObjectName(QStringLiteral("CRDBGrid2"));
    dsItensSaida = new DatasetModel(axItensSaida, this);
    dsItensSaida->setColumns({
        {QStringLiteral("Codigonota"), QStringLiteral("Nº Nota"), codeText, kDireita, 80},
        {QStringLiteral("numeroos"), QStringLiteral("Nº OS"), {}, kDireita, 60},
        {QStringLiteral("Data"), QStringLiteral("Data"), BrFormat::date, Qt::AlignCenter, 85},
        {QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), codeText, kDireita, 75},
        {QStringLiteral("Produto"), QStringLiteral("Produto"), {}, kEsquerda, 330},
        {QStringLiteral("Qt"), QStringLiteral("Qtd."), valor, kDireita, 70},
        {QStringLiteral("Preco"), QStringLiteral("Preço R$"), valor, kDireita, 85},
        // the line total is Qt x Preco, not the stored total
        {QString(), QStringLiteral("Total R$"), BrFormat::money, kDireita, 95,
            [](const Dataset &ds, int row) -> QVariant {
                // Computed column with no field: for example Qt 2 and Preco 15.50 show 31.00 in
                // the money format.
                return asNumber(ds.value(row, QStringLiteral("Qt"))) * asNumber(ds.value(row, QStringLiteral("Preco")));
            }},
    });
    dsItensSaida->bindView(CRDBGrid2);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(CRDBGrid2, 3);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumWidth(240);
    baixo->addWidget(DBMemo1, 1);
    corpo->addLayout(baixo, 2);

    // The row supplies the print and cancel buttons; Imprime Geral is inserted in front of the
    // print button.
    auto *hBotoes = new PrintCancelRow(QStringLiteral("&Imprime Indiv."), this);
    BitBtn1 = hBotoes->print();
    BitBtn2 = hBotoes->cancel();
    BitBtn3 = new QPushButton(QStringLiteral("Imprime &Geral"), this);
    BitBtn3->setAutoDefault(false);
    // With a custom context menu policy, a right click emits customContextMenuRequested, and the
    // handler below pops up Aberto/Baixada at that point mapped to screen coordinates.
    BitBtn3->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    QAction *aberto = PopupMenu1->addAction(QStringLiteral("Aberto"));
    QAction *baixada = PopupMenu1->addAction(QStringLiteral("Baixada"));
    hBotoes->addBeforePrint(BitBtn3);
    corpo->addLayout(hBotoes);
    v->addLayout(corpo, 1);

    connect(btnControle, &QPushButton::clicked, this, [this] { buscar(Busca::Controle); });
    connect(btnPlaca, &QPushButton::clicked, this, [this] { buscar(Busca::Placa); });
    connect(btnVeiculo, &QPushButton::clicked, this, [this] { VeiculoClick(); });
    connect(btnCliente, &QPushButton::clicked, this, [this] { ClienteClick(); });
    connect(btnFechamento, &QPushButton::clicked, this, [this] { FechamentoClick(); });
    connect(btnAbertura, &QPushButton::clicked, this, [this] { AberturaClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ImprimeIndivClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ImprimeGeralClick(); });
    connect(BitBtn3, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &p) { PopupMenu1->popup(BitBtn3->mapToGlobal(p)); });
    connect(aberto, &QAction::triggered, this, [this] { AbertoClick(); });
    connect(baixada, &QAction::triggered, this, [this] { BaixadaClick(); });
    // Enter on the orders grid does the same as Imprime Indiv., which prints and then closes the
    // hub.
    connect(CRDBGrid1, &DbGrid::enterPressed, BitBtn1, &QPushButton::click);
    // the items and notes follow the order under the cursor
    connect(axSaida, &WindowedListModel::currentRowChanged, this, [this] { guarded([this] { mostraItensDaOs(); }); });
    // Queued, so the error box opens from the event loop after the model's failed read has
    // returned, not in the middle of it.
    connect(
        axSaida, &WindowedListModel::readFailed, this,
        [](const QString &message) { Dialogs::instance().error(message, kAtencao); }, Qt::QueuedConnection);
}

// Every widget and model has this dialog as its Qt parent and is freed with it.
TFrmL_NotasReImpressaoOS::~TFrmL_NotasReImpressaoOS() = default;

void TFrmL_NotasReImpressaoOS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each time the hub is shown, typing goes straight to the search box.
    edtLocalizar->setFocus();
}

void TFrmL_NotasReImpressaoOS::buscar(Busca busca)
{
    // The lambda captures by reference; it runs synchronously inside guarded, so busca and the
    // locals stay valid.
    guarded([&] {
        const bool controle = busca == Busca::Controle;
        const QString texto = edtLocalizar->text();
        const QString coluna = controle ? QStringLiteral("codigonota") : QStringLiteral("placa");
        // the number is matched as text, anywhere: 12 finds 12, 112, 1205
        WindowedListModel::Query q;
        q.select = QStringLiteral("id, placa, codigonota, numeroos, Hora, Data, DataPago, CodigoCliente, Nome, total, "
                                  "Desconto, valor, especie, Fechada, obs");
        q.from = QStringLiteral("os");
        // Sorting by id after the searched column gives a stable order among equal plates or
        // numbers, and that order is what the key-based paging walks.
        q.orderBy = {coluna, QStringLiteral("id")};
        q.key = QStringLiteral("id");
        q.pageByKey = true;
        // Blank or spaces-only text lists every order whose searched column is not null.
        if (texto.trimmed().isEmpty()) {
            q.where = coluna + QStringLiteral(" IS NOT NULL");
        } else {
            q.where = coluna + QStringLiteral(" LIKE :texto");
            // The trimmed text goes through escapeLike and is wrapped in % on both sides, so it
            // matches anywhere in the column.
            q.params.insert(QStringLiteral("texto"), QLatin1Char('%') + escapeLike(texto.trimmed()) + QLatin1Char('%'));
            // no index range serves "anywhere": the orders are read in the
            // list's order only as far as it is shown
            q.keysOnce = true;
        }
        axSaida->setQuery(q);
        axSaida->open();
        // Called directly so the items and notes match the newly opened list, or are cleared when
        // it is empty.
        mostraItensDaOs();
        // No match gives the not-found warning. A search for exactly empty text that does find
        // rows gives the blank warning, while the list stays open. Text of only spaces is searched
        // as blank but gets neither warning when rows are found.
        if (axSaida->isEmpty()) {
            Dialogs::instance().warning(controle ? QStringLiteral("Nº de Ordem de Serviço não Encontrado!!!")
                                                 : QStringLiteral("Placa do veiculo não Encontrado!!!"),
                kAtencao);
            edtLocalizar->setFocus();
        } else if (texto.isEmpty()) {
            Dialogs::instance().warning(controle ? QStringLiteral("Nº de Ordem de Serviço em Branco !!!")
                                                 : QStringLiteral("Nº de Ordem de Serviço opu Placa em Branco !!!"),
                kAtencao);
            edtLocalizar->setFocus();
        }
    });
}

void TFrmL_NotasReImpressaoOS::mostraItensDaOs()
{
    // Closed first, so with no current order, or when the new query fails, the items grid does not
    // keep the previous order's lines.
    axItensSaida->close();
    const bool temOs = axSaida->isOpen() && axSaida->currentRow() >= 0;
    DBMemo1->setPlainText(temOs ? axSaida->text(QStringLiteral("obs")) : QString());
    if (!temOs)
        return;
    axItensSaida->setSql(QStringLiteral("SELECT Codigonota, Codigoproduto, Produto, Qt, Preco, total, Data, numeroos "
                                        "FROM itensos WHERE Codigonota = :nota"));
    // The items are bound to the order through codigonota, taken as a number.
    axItensSaida->setParam(QStringLiteral("nota"), axSaida->number(QStringLiteral("codigonota")));
    axItensSaida->open();
}

QString TFrmL_NotasReImpressaoOS::notaAtual() const
{
    // With no open list or no current row this returns wholeNumber of 0, not an empty string.
    return wholeNumber(
        axSaida->isOpen() && axSaida->currentRow() >= 0 ? axSaida->number(QStringLiteral("codigonota")) : 0.0);
}

void TFrmL_NotasReImpressaoOS::VeiculoClick()
{
    guarded([this] {
        // Modal on the stack; the registry form is destroyed when the lambda returns.
        TfrmVeiculo veiculo(this);
        veiculo.exec();
    });
}

void TFrmL_NotasReImpressaoOS::ClienteClick()
{
    guarded([] {
        // Starts the separate customer program, passing the current user and the screen title.
        ExecutaPrograma(
            QStringLiteral("Zovuvor.exe"), UsuarioAtual(), QStringLiteral("Cadastro e Manutenção de Cliente"));
    });
}

void TFrmL_NotasReImpressaoOS::FechamentoClick()
{
    guarded([this] {
        // executa blocks until the closing form is dismissed, so the refresh below sees what it
        // recorded.
        TFrmFechamentoOS::executa(this);
        // orders paid there show their new state here
        if (axSaida->isOpen())
            axSaida->refresh();
    });
}

void TFrmL_NotasReImpressaoOS::AberturaClick()
{
    guarded([this] {
        {
            TFrmControleAberturaOS controle(this);
            // The form's timer is switched on before it is shown.
            controle.setTimerHabilitado(true);
            controle.exec();
        }
        LiberaMemoria();
    });
}

void TFrmL_NotasReImpressaoOS::ImprimeIndivClick()
{
    // accept runs only when guarded returns true; otherwise the hub stays open.
    if (guarded([this] { ImpressaoOrdemServico::imprimeIndividual(DM->MyConnection1, notaAtual(), this); }))
        accept();
}

void TFrmL_NotasReImpressaoOS::ImprimeGeralClick()
{
    // Takes the raw search text as it is in the box, not the rows currently listed.
    guarded([this] { ImpressaoOrdemServico::imprimeGeral(DM->MyConnection1, edtLocalizar->text(), this); });
}

void TFrmL_NotasReImpressaoOS::AbertoClick()
{
    guarded([this] {
        // The plate of the current row, or an empty string when no order is selected; the report
        // is asked for either way.
        const QString placa
            = axSaida->isOpen() && axSaida->currentRow() >= 0 ? axSaida->text(QStringLiteral("placa")) : QString();
        ImpressaoOrdemServico::imprimeAberto(DM->MyConnection1, placa, this);
    });
}

void TFrmL_NotasReImpressaoOS::BaixadaClick()
{
    guarded([this] {
        const QString placa
            = axSaida->isOpen() && axSaida->currentRow() >= 0 ? axSaida->text(QStringLiteral("placa")) : QString();
        // Same choice of plate as for the open-orders report.
        ImpressaoOrdemServico::imprimeBaixada(DM->MyConnection1, placa, this);
    });
}

} // namespace ravero
