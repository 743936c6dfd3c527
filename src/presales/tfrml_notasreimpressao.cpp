/*
 * A dialog that finds pre-sales by number and reprints one. BitBtn3Click builds a
 * WindowedListModel query on prevenda and opens it in the upper grid. Each change of its current
 * row runs mostraItensDaPreVenda, which reopens axItensSaida with that pre-sale's lines for the
 * lower grid. BitBtn1Click, also reached by Enter in either grid, previews the receipt for the
 * current pre-sale's id and then accepts the dialog. FrmL_NotasReImpressao points at the latest
 * instance built and is cleared only by that instance's destructor.
 */
#include "presales/tfrml_notasreimpressao.h"

#include "data/tdm.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/listmovebar.h"
#include "platform/widgets/printcancelrow.h"
#include "platform/widgets/upperlineedit.h"
#include "presales/trptreciboNotas002.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace ravero {

TFrmL_NotasReImpressao *FrmL_NotasReImpressao = nullptr;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kNaoEncontrado = QStringLiteral("Nº de Nota não Encontrado!!!");
const QString kEmBranco = QStringLiteral("Nº de Nota em Branco !!!");

constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TFrmL_NotasReImpressao::TFrmL_NotasReImpressao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmL_NotasReImpressao"));
    FrmL_NotasReImpressao = this;
    setWindowTitle(QStringLiteral("ZOVIRO Sistemas"));
    resize(980, 620);

    // Both datasets use the shared DM connection and are children of the dialog, so they are
    // deleted with it.
    axSaida = new WindowedListModel(DM->MyConnection1, QStringLiteral("axSaida"), this);
    axItensSaida = new Dataset(DM->MyConnection1, QStringLiteral("axItensSaida"), this);
    // Only a starting text: mostraItensDaPreVenda sets its own SQL before every open.
    axItensSaida->setSql(QStringLiteral("Select * From itensprevenda\nOrder By idPrevenda"));

    // top bar with its own close box
    auto *topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    topo->setAutoFillBackground(true);
    QPalette pal = topo->palette();
    // The same colour as TitleBar::defaultColor, built here with its own X button.
    pal.setColor(QPalette::Window, QColor(0, 128, 192));
    pal.setColor(QPalette::WindowText, Qt::white);
    topo->setPalette(pal);
    auto *titulo = new QLabel(QStringLiteral("Localizar Pré Vendas para Reimpressão"), topo);
    QFont tf = titulo->font();
    tf.setBold(true);
    tf.setPixelSize(18);
    titulo->setFont(tf);
    Panel3 = new QPushButton(QStringLiteral("X"), topo);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedSize(40, 30);
    Panel3->setCursor(Qt::PointingHandCursor);
    Panel3->setFocusPolicy(Qt::NoFocus);
    Panel3->setAutoDefault(false);
    Panel3->setStyleSheet(QStringLiteral("QPushButton{background:#d00000;color:white;font-weight:bold;border:none;}"));
    auto *hTopo = new QHBoxLayout(topo);
    hTopo->setContentsMargins(10, 4, 4, 4);
    hTopo->addWidget(titulo, 1);
    hTopo->addWidget(Panel3);

    // search row
    edtLocalizar = new UpperLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setPlaceholderText(QStringLiteral("Número da pré venda ou parte dele"));
    BitBtn3 = new QPushButton(QStringLiteral("&Nº Controle"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // Not auto-default, so Enter in the search box goes to the dialog's default button, print.
    BitBtn3->setAutoDefault(false);

    // The move bar works on axSaida, the same model the upper grid shows.
    dbnvgr1 = new ListMoveBar(axSaida, this);
    dbnvgr1->setObjectName(QStringLiteral("dbnvgr1"));

    auto *hBusca = new QHBoxLayout;
    hBusca->addWidget(new QLabel(QStringLiteral("Nº da Pré Venda:"), this));
    hBusca->addWidget(edtLocalizar, 1);
    hBusca->addWidget(BitBtn3);
    hBusca->addSpacing(20);
    hBusca->addWidget(dbnvgr1);

    // the two grids
    CRDBGrid1 = new DbGrid(this);
    CRDBGrid1->setObjectName(QStringLiteral("CRDBGrid1"));
    // Each column gives field, header, format function, alignment and width.
    axSaida->setColumns({
        {QStringLiteral("id"), QStringLiteral("Nº Controle"), codeText, kDireita, 90},
        {QStringLiteral("Data"), QStringLiteral("Data"), BrFormat::date, Qt::AlignCenter, 85},
        {QStringLiteral("Codigocliente"), QStringLiteral("Codigo"), codeText, kDireita, 70},
        {QStringLiteral("Cliente"), QStringLiteral("Nome do Cliente"), {}, Qt::AlignLeft | Qt::AlignVCenter, 260},
        {QStringLiteral("Total"), QStringLiteral("Total R$"), BrFormat::money, kDireita, 90},
        {QStringLiteral("desconto"), QStringLiteral("Desconto"), BrFormat::money, kDireita, 80},
        {QStringLiteral("Valor"), QStringLiteral("Parcela R$"), BrFormat::money, kDireita, 90},
        {QStringLiteral("especie"), QStringLiteral("T.Recebimento"), {}, Qt::AlignLeft | Qt::AlignVCenter, 140},
    });
    axSaida->bindView(CRDBGrid1);

    CRDBGrid2 = new DbGrid(this);
    CRDBGrid2->setObjectName(QStringLiteral("CRDBGrid2"));
    m_itens = new DatasetModel(axItensSaida, this);
    m_itens->setColumns({
        {QStringLiteral("idPrevenda"), QStringLiteral("Nº Nota"), codeText, kDireita, 80},
        {QStringLiteral("Data"), QStringLiteral("Data"), BrFormat::date, Qt::AlignCenter, 85},
        {QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), codeText, kDireita, 80},
        {QStringLiteral("Produto"), QStringLiteral("Produto"), {}, Qt::AlignLeft | Qt::AlignVCenter, 330},
        {QStringLiteral("Qt"), QStringLiteral("Qtd."), BrFormat::money, kDireita, 70},
        {QStringLiteral("Preco"), QStringLiteral("Preço R$"), BrFormat::money, kDireita, 90},
        // the line total is Qt x Preco, not the stored Total
        {QString(), QStringLiteral("Totalproduto"), BrFormat::money, kDireita, 100,
         [](const Dataset &ds, int row) -> QVariant {
             // An empty field name marks a computed column: Qt 2 and Preco 10.5 give 21.
             return asNumber(ds.value(row, QStringLiteral("Qt"))) * asNumber(ds.value(row, QStringLiteral("Preco")));
         }},
    });
    m_itens->bindView(CRDBGrid2);

    // Print is the default button and Cancelar rejects the dialog.
    auto *hBotoes = new PrintCancelRow(QStringLiteral("&Imprime"), this);
    BitBtn1 = hBotoes->print();
    BitBtn2 = hBotoes->cancel();

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    v->addWidget(topo);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    corpo->addLayout(hBusca);
    corpo->addWidget(CRDBGrid1, 3);
    corpo->addWidget(new QLabel(QStringLiteral("Itens da Pré Venda"), this));
    corpo->addWidget(CRDBGrid2, 2);
    corpo->addLayout(hBotoes);
    v->addLayout(corpo, 1);

    // guarded wraps each handler, as in ListMoveBar, so an error it meets is shown through
    // Dialogs.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(Panel3, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on the list prints, as it does everywhere on this screen
    connect(CRDBGrid1, &DbGrid::enterPressed, BitBtn1, &QPushButton::click);
    connect(CRDBGrid2, &DbGrid::enterPressed, BitBtn1, &QPushButton::click);
    // the lines always belong to the pre-sale under the cursor
    connect(axSaida, &WindowedListModel::currentRowChanged, this, [this] { guarded([this] { mostraItensDaPreVenda(); }); });
}

TFrmL_NotasReImpressao::~TFrmL_NotasReImpressao()
{
    // Only this instance clears the global, so a newer dialog that replaced the pointer keeps it.
    if (FrmL_NotasReImpressao == this)
        FrmL_NotasReImpressao = nullptr;
}

void TFrmL_NotasReImpressao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the number box each time the dialog is shown, after the base class's handling.
    edtLocalizar->setFocus();
}

void TFrmL_NotasReImpressao::BitBtn3Click()
{
    // texto, as typed, decides the blank warning below, while busca, trimmed, decides the
    // condition. Two spaces give no condition, and since texto is not empty they give no blank
    // warning either.
    const QString texto = edtLocalizar->text();
    // the number is matched as text: 12 finds 12, 112, 120...; the typed
    // text is a bound value, matched literally. The grid reads only the
    // rows it shows, so a counter's years of pre-sales list at once. An
    // empty box matches every pre-sale (id is never NULL): no condition.
    const QString busca = texto.trimmed();
    WindowedListModel::Query q;
    q.select = QStringLiteral("id, Data, Codigocliente, Cliente, Total, desconto, Valor, especie");
    q.from = QStringLiteral("prevenda");
    q.orderBy = QStringList{QStringLiteral("id")};
    q.key = QStringLiteral("id");
    q.pageByKey = true; // a page's numbers first, then its rows
    if (!busca.isEmpty()) {
        q.where = QStringLiteral("id LIKE :padrao");
        q.params.insert(QStringLiteral("padrao"), QLatin1Char('%') + escapeLike(busca) + QLatin1Char('%'));
        // no index range serves "contains": the matching numbers are read
        // once, in order, and counted; the rows a page at a time by number
        q.keysOnce = true;
    }
    // setQuery replaces the previous search before open() runs it.
    axSaida->setQuery(q);
    axSaida->open();
    // Nothing matched: warn and give the focus back to the box for another number.
    if (axSaida->isEmpty()) {
        Dialogs::instance().warning(kNaoEncontrado, kAtencao);
        edtLocalizar->setFocus();
        return;
    }
    // Checked after the open, so an empty box has already filled the list with every pre-sale when
    // this warning appears.
    if (texto.isEmpty()) {
        Dialogs::instance().warning(kEmBranco, kAtencao);
        edtLocalizar->setFocus();
        return;
    }
    // the cursor is on the first pre-sale, whose lines open() has shown
    axSaida->first();
}

void TFrmL_NotasReImpressao::mostraItensDaPreVenda()
{
    // Closing first leaves the lines grid empty whenever there is no current pre-sale.
    axItensSaida->close();
    if (!axSaida->isOpen() || axSaida->currentRow() < 0)
        return;
    axItensSaida->setSql(QStringLiteral("SELECT id, idPrevenda, Data, Codigoproduto, Produto, Qt, Preco "
                                        "FROM itensprevenda WHERE idPrevenda = :id ORDER BY id"));
    // The id goes in as a bound parameter, not spliced into the SQL.
    axItensSaida->setParam(QStringLiteral("id"), wholeNumber(axSaida->number(QStringLiteral("id"))));
    axItensSaida->open();
}

void TFrmL_NotasReImpressao::BitBtn1Click()
{
    // With no list open or no current row, the receipt gets id 0.
    const double id = axSaida->isOpen() && axSaida->currentRow() >= 0 ? axSaida->number(QStringLiteral("id")) : 0.0;
    {
        // The inner block destroys the report right after its preview, before accept() closes the
        // dialog.
        TRptReciboNotas002 recibo(DM->MyConnection1, wholeNumber(id));
        recibo.preview(this);
    }
    accept();
}

} // namespace ravero
