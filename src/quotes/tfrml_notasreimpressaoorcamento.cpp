/*
 * Runs the quote maintenance screen. The "Listagem" tab lists rows of the orc table through a
 * windowed list model, and the "Dados" tab shows the quote under that list's cursor, with its
 * payment plan (orcamentoparcelas) and its items (itensorc). The list's current row drives the
 * rest: selecionaOrcamento copies its key, customer and total into m_nota and the header widgets,
 * then reopens both detail datasets for that key, and limpaSelecao wipes that shared state
 * whenever the list is reopened or has no row. Writes go to helper classes and to optional
 * GanchosOrcamento hooks, and each successful write ends in aposEscrever, which refreshes the list
 * and rereads the selected quote. The first show loads the quotes of the last 1095 days.
 */
#include "quotes/tfrml_notasreimpressaoorcamento.h"

#include "app/centavos.h"
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/listmovebar.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/printcancelrow.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/confirmacaoorcamento.h"
#include "quotes/exclusaoitemorcamento.h"
#include "quotes/exclusaoorcamento.h"
#include "quotes/ganchosorcamento.h"
#include "quotes/impressaoorcamento.h"
#include "quotes/numerodigitado.h"
#include "quotes/orcamentosql.h"
#include "quotes/planoparcelasorcamento.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

namespace ravero {

// Set by the constructor and cleared by the destructor only while it still points at that
// instance, so destroying an older instance never clears a newer one.
TFrmL_NotasReImpressaoOrcamento *FrmL_NotasReImpressaoOrcamento = nullptr;

namespace {

// Message texts and titles for the handlers below; kIndisponivel answers every GanchosOrcamento
// hook that is unset.
const QString kAtencao = QStringLiteral("Atenção");
const QString kZoviroAtencao = QStringLiteral("Zoviro Sistemas, Atenção !!!");
const QString kNaoEncontrado = QStringLiteral("Nº do Orçamento não Encontrado!!!");
const QString kEmBranco = QStringLiteral("Nº do Orçamento em Branco !!!");
const QString kSemNumero = QStringLiteral("Nâo existe Numero do Orçamento !!!");
const QString kSemRegistro = QStringLiteral("Não existe registro de Orcamento(s) !!!");
const QString kTotalDiferente
    = QStringLiteral("Valor total de orçamento está diferente do total dos produtos do orçamento !!!");
const QString kErroInicial = QStringLiteral("Erro ao carregar dados iniciais: ");
const QString kIndisponivel = QStringLiteral("Esta tela ainda não está disponível nesta instalação.");

// the colours of the list and its legend
const QColor kAberto(255, 255, 255);
const QColor kAprovado(179, 255, 179);
const QColor kCancelado(255, 255, 125);

// the columns the list shows and the hub reads of the quote under the cursor
const QString kColunasDaLista = QStringLiteral(
    "CodigoNota, Data, DataPago, datacencelado, CodigoCliente, NomeCliente, Total, Desconto, valor, Especie");

// Codes and amounts are right-aligned and text left-aligned, both vertically centred.
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;

// Every button is made with autoDefault off, so pressing Enter in a field of this dialog does not
// click whichever button last had focus. The tooltip is set only when one is given.
QPushButton *botao(const QString &texto, const QString &nome, QWidget *parent, const QString &dica = {})
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// A fixed 22x16 colour swatch for the legend, painted through a style sheet from the colour's
// #rrggbb name.
QLabel *legenda(const QColor &cor, const QString &nome, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nome);
    l->setFixedSize(22, 16);
    l->setStyleSheet(QStringLiteral("background:%1;border:1px solid #808080;").arg(cor.name()));
    return l;
}

// An editable combo that upper-cases what is typed. NoInsert keeps typed text out of the item
// list, so the list stays at the given entries while any text can still be shown or typed.
QComboBox *comboMaiusculo(const QStringList &itens, const QString &nome, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setLineEdit(new UpperLineEdit(c));
    c->addItems(itens);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint leaves the title bar without its system buttons,
// so the dialog closes through its own buttons.
TFrmL_NotasReImpressaoOrcamento::TFrmL_NotasReImpressaoOrcamento(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmL_NotasReImpressaoOrcamento"));
    FrmL_NotasReImpressaoOrcamento = this;
    setWindowTitle(QStringLiteral("ZOVIRO Sistemas"));
    resize(1180, 700);
    setWindowState(windowState() | Qt::WindowMaximized);

    // The list model and both detail datasets share the data module's connection. They are created
    // before montaListagem and montaDados because those bind grids and models to them.
    Connection *conn = DM->MyConnection1;
    axSaida = new WindowedListModel(conn, QStringLiteral("axSaida"), this);
    tbFaturamento = new Dataset(conn, QStringLiteral("tbFaturamento"), this);
    // Both detail queries take :nota, which carregaPlano and carregaItens bind to the selected
    // quote before each open.
    tbFaturamento->setSql(QStringLiteral("SELECT * FROM orcamentoparcelas WHERE codigonota = :nota ORDER BY id"));
    tbItensOrcamento = new Dataset(conn, QStringLiteral("tbItensOrcamento"), this);
    tbItensOrcamento->setSql(QStringLiteral("SELECT * FROM itensorc WHERE Codigonota = :nota ORDER BY Contador"));

    Panel2 = new TitleBar(QStringLiteral("MANUTENÇÃO DE ORÇAMENTO"), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabListagem = new QWidget(PageControl1);
    TabDados = new QWidget(PageControl1);
    PageControl1->addTab(TabListagem, QStringLiteral("Listagem"));
    PageControl1->addTab(TabDados, QStringLiteral("Dados"));
    // limpaSelecao touches widgets from both tabs, so both tabs are built here, before the first
    // abreLista runs on the first show.
    montaListagem();
    montaDados();

    // The row's print button prints the selected quote and then accepts the dialog.
    auto *hBotoes = new PrintCancelRow(QStringLiteral("&Imprime Orçamento"), this);
    BitBtn1 = hBotoes->print();
    BitBtn2 = hBotoes->cancel();

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    v->addWidget(Panel2);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    corpo->addWidget(PageControl1, 1);
    corpo->addLayout(hBotoes);
    v->addLayout(corpo, 1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    // Enter on the list prints, as it does everywhere on this screen
    connect(CRDBGrid1, &DbGrid::enterPressed, BitBtn1, &QPushButton::click);
    // the quote under the list's cursor is the selected quote: its plan and
    // items follow every move
    connect(axSaida, &WindowedListModel::currentRowChanged, this, [this] { guarded([this] { selecionaOrcamento(); }); });
    // A read error of the list model is shown in an error dialog.
    connect(axSaida, &WindowedListModel::readFailed, this,
        [](const QString &message) { Dialogs::instance().showError(message); });
    // Index 1 is TabDados, the second tab added, so opening "Dados" rereads the selected quote
    // from the database. Going back to "Listagem" rereads nothing.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            guarded([this] { recarregaOrcamento(); });
    });
}

TFrmL_NotasReImpressaoOrcamento::~TFrmL_NotasReImpressaoOrcamento()
{
    if (FrmL_NotasReImpressaoOrcamento == this)
        FrmL_NotasReImpressaoOrcamento = nullptr;
}

// Builds the list tab: the search box and its buttons, the move bar, the state filter, the
// coloured grid and its legend.
void TFrmL_NotasReImpressaoOrcamento::montaListagem()
{
    QWidget *p = TabListagem;
    edtLocalizar = new UpperLineEdit(p);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    BitBtn3 = botao(QStringLiteral("Nº &Controle"), QStringLiteral("BitBtn3"), p,
        QStringLiteral("Localizar por numero  de controle"));
    BitBtn4 = botao(QStringLiteral("&Nome"), QStringLiteral("BitBtn4"), p, QStringLiteral("Localizar por Nome do Cliente"));
    BitBtn5 = botao(QStringLiteral("&Excluir"), QStringLiteral("BitBtn5"), p, QStringLiteral("Excluir Orçamento"));
    BitBtnInclusao = botao(QStringLiteral("&Inclusão "), QStringLiteral("BitBtnInclusao"), p);
    BitBtn7 = botao(QStringLiteral("Relatorios"), QStringLiteral("BitBtn7"), p);

    // The report menu opens both on a right click and on a plain click of BitBtn7.
    Relatorios = new QMenu(QStringLiteral("Tipos de Relatorios"), BitBtn7);
    Relatorios->setObjectName(QStringLiteral("Relatorios"));
    // The first entry repeats the menu's own title and runs relatorioPeriodo; the second prints
    // the selected quote without closing the dialog.
    QAction *periodo = Relatorios->addAction(QStringLiteral("Tipos de Relatorios"));
    Relatorios->addSeparator();
    QAction *imprime = Relatorios->addAction(QStringLiteral("Imprime Orçamento"));
    connect(periodo, &QAction::triggered, this, [this] { guarded([this] { relatorioPeriodo(); }); });
    connect(imprime, &QAction::triggered, this, [this] { guarded([this] { imprimeOrcamento(); }); });
    BitBtn7->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BitBtn7, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { Relatorios->popup(BitBtn7->mapToGlobal(pos)); });
    // A plain click opens the menu at the button's bottom-left corner.
    connect(BitBtn7, &QPushButton::clicked, this,
        [this] { Relatorios->popup(BitBtn7->mapToGlobal(QPoint(0, BitBtn7->height()))); });

    // Moving with the bar moves the model's current row, which fires currentRowChanged and so
    // reloads the "Dados" tab.
    dbnvgr1 = new ListMoveBar(axSaida, p);
    dbnvgr1->setObjectName(QStringLiteral("dbnvgr1"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Visualizar"), p);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Itens = new QButtonGroup(RadioGroup1);
    auto *gRadio = new QGridLayout(RadioGroup1);
    gRadio->setContentsMargins(6, 2, 6, 2);
    // The button ids 0 to 3 are the indices into estados and are the values RadioGroup1Click
    // switches on. Two buttons go in each row: i = 3 lands on row 1, column 1.
    const QStringList estados {QStringLiteral("Todas"), QStringLiteral("Aberto"), QStringLiteral("Cancelados"),
        QStringLiteral("Concluidos")};
    for (int i = 0; i < estados.size(); ++i) {
        auto *r = new QRadioButton(estados[i], RadioGroup1);
        RadioGroup1Itens->addButton(r, i);
        gRadio->addWidget(r, i / 2, i % 2);
    }
    // "Todas" starts checked; id 0 falls to the switch's default branch, which applies no state
    // condition.
    RadioGroup1Itens->button(0)->setChecked(true);
    // idClicked is emitted on a click, not on setChecked, so the setChecked inside
    // RadioGroup1Click does not call it again.
    connect(RadioGroup1Itens, &QButtonGroup::idClicked, this,
        [this](int item) { guarded([this, item] { RadioGroup1Click(item); }); });

    auto *hBusca = new QHBoxLayout;
    hBusca->addWidget(new QLabel(QStringLiteral("Localizar:"), p));
    hBusca->addWidget(edtLocalizar, 1);
    hBusca->addWidget(BitBtn3);
    hBusca->addWidget(BitBtn4);
    hBusca->addWidget(dbnvgr1);
    hBusca->addWidget(BitBtn5);
    hBusca->addWidget(BitBtnInclusao);
    hBusca->addWidget(BitBtn7);
    hBusca->addWidget(RadioGroup1);

    CRDBGrid1 = new DbGrid(p);
    CRDBGrid1->setObjectName(QStringLiteral("CRDBGrid1"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(19);
    CRDBGrid1->setFont(fonte);
    CRDBGrid1->setCursor(Qt::PointingHandCursor);
    axSaida->setColumns({
        {QStringLiteral("CodigoNota"), QStringLiteral("Nº Controle"), codeText, kDireita, 110},
        {QStringLiteral("Data"), QStringLiteral("Data"), BrFormat::date, Qt::AlignCenter, 120},
        {QStringLiteral("DataPago"), QStringLiteral("Dt.Aprovado"), BrFormat::date, Qt::AlignCenter, 130},
        {QStringLiteral("datacencelado"), QStringLiteral("Dt.Cancelado"), BrFormat::date, Qt::AlignCenter, 130},
        {QStringLiteral("CodigoCliente"), QStringLiteral("Codigo"), codeText, kDireita, 80},
        {QStringLiteral("NomeCliente"), QStringLiteral("Nome do Cliente"), {}, kEsquerda, 330},
        {QStringLiteral("Total"), QStringLiteral("Total R$"), BrFormat::money, kDireita, 120},
        {QStringLiteral("Desconto"), QStringLiteral("Desconto"), BrFormat::money, kDireita, 110},
        {QStringLiteral("valor"), QStringLiteral("Parcela R$"), BrFormat::money, kDireita, 120},
        {QStringLiteral("Especie"), QStringLiteral("T.Recebimento"), {}, kEsquerda, 160},
    });
    // colour by state; a quote with both dates keeps the grid's own colours
    axSaida->rowData = [this](int row, int role) -> QVariant {
        // Only the background and text colours are answered; every other role gets an invalid
        // QVariant.
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
            return {};
        const bool aprovado = !axSaida->value(row, QStringLiteral("DataPago")).isNull();
        const bool cancelado = !axSaida->value(row, QStringLiteral("datacencelado")).isNull();
        // Example: DataPago set and datacencelado null paints kAprovado, both null paints kAberto,
        // and both set returns nothing for either role.
        if (aprovado && cancelado)
            return {};
        // Black text, so it stays readable on the light backgrounds whatever the grid's palette
        // is.
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return aprovado ? kAprovado : cancelado ? kCancelado : kAberto;
    };
    axSaida->bindView(CRDBGrid1);
    CRDBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    auto *hLegenda = new QHBoxLayout;
    Panel6 = legenda(kAberto, QStringLiteral("Panel6"), p);
    Panel7 = legenda(kAprovado, QStringLiteral("Panel7"), p);
    Panel8 = legenda(kCancelado, QStringLiteral("Panel8"), p);
    // The captions are UTF-8 char literals with accented letters, hence fromUtf8 below.
    for (const auto &[painel, texto] : {std::pair {Panel6, "Orçamento Aberto"}, std::pair {Panel7, "Orçamento Fechado"},
             std::pair {Panel8, "Orçamento Cancelado"}}) {
        hLegenda->addWidget(painel);
        hLegenda->addWidget(new QLabel(QString::fromUtf8(texto), p));
        hLegenda->addSpacing(16);
    }
    hLegenda->addStretch(1);

    auto *v = new QVBoxLayout(p);
    v->addLayout(hBusca);
    v->addWidget(CRDBGrid1, 1);
    v->addLayout(hLegenda);

    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    connect(BitBtnInclusao, &QPushButton::clicked, this, [this] { guarded([this] { BitBtnInclusaoClick(); }); });
    // a click writes the quote's number into the box; a double click opens "Dados"
    connect(CRDBGrid1, &QAbstractItemView::clicked, this, [this] {
        // m_nota is 0 when nothing is selected, and then the box keeps its text. wholeNumber
        // writes the key as an integer, ready for the "Nº Controle" search.
        if (m_nota != 0)
            edtLocalizar->setText(wholeNumber(m_nota));
    });
    connect(CRDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_nota != 0) {
            edtLocalizar->setText(wholeNumber(m_nota));
            PageControl1->setCurrentWidget(TabDados);
        }
    });
}

// Builds the details tab: the quote header and plan inputs, the plan grid with its editable
// columns, the item grid with its totals, and the closing panel.
void TFrmL_NotasReImpressaoOrcamento::montaDados()
{
    QWidget *p = TabDados;
    auto rotulo = [p](const QString &texto) { return new QLabel(texto, p); };
    // Bold framed labels that only show values: the quote key, the customer code and the customer
    // name.
    auto valor = [p](const QString &nome) {
        auto *l = new QLabel(p);
        l->setObjectName(nome);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(80);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    Label7 = valor(QStringLiteral("Label7"));
    Label9 = valor(QStringLiteral("Label9"));
    Label11 = valor(QStringLiteral("Label11"));
    Label11->setMinimumWidth(300);

    CurrencyEdit1 = new MoneyEdit(p);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setReadOnly(true);
    // Only BOLETO is listed, but the combo is editable, and selecionaOrcamento writes the stored
    // payment type as text even when it is not in the list.
    ComboBox1 = comboMaiusculo({QStringLiteral("BOLETO")}, QStringLiteral("ComboBox1"), p);
    CurrencyEdit2 = new CountEdit(p);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    // The instalment count runs from 0 to 99.
    CurrencyEdit2->setRange(0, 99);
    ComboBox2 = comboMaiusculo({QStringLiteral("SIM"), QStringLiteral("NAO")}, QStringLiteral("ComboBox2"), p);
    // No choice is shown until a plan is loaded; carregaPlano then writes SIM or NAO as text from
    // the plan's first row.
    ComboBox2->setCurrentIndex(-1);
    LabelValorEntrada = rotulo(QStringLiteral("Valor Entrada"));
    CurrencyEdit3 = new MoneyEdit(p);
    CurrencyEdit3->setObjectName(QStringLiteral("CurrencyEdit3"));
    CurrencyEdit5 = new MoneyEdit(p);
    CurrencyEdit5->setObjectName(QStringLiteral("CurrencyEdit5"));
    CurrencyEdit5->setReadOnly(true);
    // SpeedButton1 generates the payment plan from the header inputs; see SpeedButton1Click.
    SpeedButton1 = botao(QStringLiteral("&Grerar"), QStringLiteral("SpeedButton1"), p);
    SpeedButton1->setFlat(true);
    Memo1 = new QPlainTextEdit(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    Memo1->setPlaceholderText(QStringLiteral("Observação das parcelas"));

    auto *gCab = new QGridLayout;
    int col = 0;
    // Each caption goes on row 0 with its widget under it on row 1, one column per pair. After the
    // seven pairs col is 7, so the down payment takes column 7 and the button column 8. Column 2,
    // the customer name, takes the spare width.
    for (const auto &[texto, w] : std::initializer_list<std::pair<const char *, QWidget *>> {{"Controle", Label7}, {"Codigo", Label9},
             {"Nome do Cliente", Label11}, {"Total do Orçamento", CurrencyEdit1}, {"Tipo de Pagamento", ComboBox1},
             {"Qt.Parcelas", CurrencyEdit2}, {"Vai ter entrada", ComboBox2}}) {
        gCab->addWidget(rotulo(QString::fromUtf8(texto)), 0, col);
        gCab->addWidget(w, 1, col);
        ++col;
    }
    gCab->addWidget(LabelValorEntrada, 0, col);
    gCab->addWidget(CurrencyEdit3, 1, col++);
    gCab->addWidget(SpeedButton1, 1, col++);
    gCab->setColumnStretch(2, 1);

    CRDBGrid4 = new DbGrid(p);
    CRDBGrid4->setObjectName(QStringLiteral("CRDBGrid4"));
    planoModel = new DatasetModel(tbFaturamento, this);
    using Editor = DatasetModel::Editor;
    // Builds one plan or item column. The editor defaults to None, which leaves the column
    // read-only.
    auto coluna = [](const char *campo, const char *titulo, std::function<QString(const QVariant &)> formato,
                      Qt::Alignment alinhamento, int largura, Editor editor = Editor::None) {
        DatasetModel::Column c;
        c.field = QString::fromUtf8(campo);
        c.title = QString::fromUtf8(titulo);
        c.format = std::move(formato);
        c.alignment = alinhamento;
        c.width = largura;
        c.editor = editor;
        return c;
    };
    // Only condicao, datavencimento, parcelas, valorpg and usuario get editors. The others,
    // including the key, customer, totals and down payment, are display-only.
    planoModel->setColumns({
        coluna("codigonota", "Nº Controle", codeText, kDireita, 80),
        coluna("condicao", "Desc.Parcela(s)", {}, kEsquerda, 110, Editor::UpperText),
        coluna("dataemissao", "Dt.Emissão", BrFormat::date, Qt::AlignCenter, 90),
        coluna("datavencimento", "Dt.Vencimento", BrFormat::date, Qt::AlignCenter, 100, Editor::Date),
        coluna("dataquitacao", "Dt.Quitação", BrFormat::date, Qt::AlignCenter, 90),
        coluna("codigocliente", "Codigo", codeText, kDireita, 60),
        coluna("nome", "Nome do Cliente", {}, kEsquerda, 200),
        coluna("tipopagamento", "T.Pagamento", {}, kEsquerda, 90),
        coluna("vezes", "Qr,Parcelas", {}, kDireita, 70),
        coluna("valororiginal", "Vl.Total R$", BrFormat::money, kDireita, 90),
        coluna("entrada", "Vl.Entrada R$", BrFormat::money, kDireita, 90),
        coluna("parcelas", "Parcela R$", BrFormat::money, kDireita, 90, Editor::Money),
        coluna("valorpg", "Vl.Pagto. R$", BrFormat::money, kDireita, 90, Editor::Money),
        coluna("usuario", "Usuario", {}, kEsquerda, 110, Editor::UpperText),
    });
    // an edited row is stored as one action, never posted by the dataset
    planoModel->setLeavePolicy(DatasetModel::LeavePolicy::Save, [this] { return salvaLinhaDoPlano(); });
    CRDBGrid4->setDatasetModel(planoModel);
    CRDBGrid4->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A one-entry context menu that deletes the whole plan. The position is mapped from the
    // viewport because a scroll area reports its context-menu position in viewport coordinates.
    ExcluirParcelas = new QMenu(CRDBGrid4);
    ExcluirParcelas->setObjectName(QStringLiteral("ExcluirParcelas"));
    QAction *excluir = ExcluirParcelas->addAction(QStringLiteral("Excluir Parcelas"));
    connect(excluir, &QAction::triggered, this, [this] { guarded([this] { ExcluirParcelasClick(); }); });
    CRDBGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CRDBGrid4, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { ExcluirParcelas->popup(CRDBGrid4->viewport()->mapToGlobal(pos)); });

    CRDBGrid5 = new DbGrid(p);
    CRDBGrid5->setObjectName(QStringLiteral("CRDBGrid5"));
    // The item columns have no editors: items change only through BitBtn8 and BitBtn10.
    itensModel = new DatasetModel(tbItensOrcamento, this);
    itensModel->setColumns({
        coluna("Codigonota", "Nº Controle", codeText, kDireita, 80),
        coluna("Codigoproduto", "Codigo", codeText, kDireita, 80),
        coluna("Produto", "Descrição do Produto", {}, kEsquerda, 320),
        coluna("Preco", "Prreço R$", BrFormat::money, kDireita, 90),
        coluna("Qt", "Qtd.", BrFormat::money, kDireita, 70),
        coluna("Desconto", "Desconto %", BrFormat::money, kDireita, 90),
        coluna("Descvalor", "Desc.Valor R$", BrFormat::money, kDireita, 100),
        coluna("total", "Total R$", BrFormat::money, kDireita, 100),
    });
    CRDBGrid5->setDatasetModel(itensModel);
    CRDBGrid5->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // BitBtn8 adds items through the product search hook, BitBtn10 deletes the item under the
    // cursor, and BitBtn11 rereads the quote and compares its totals.
    BitBtn8 = botao(QStringLiteral("&Inclusão"), QStringLiteral("BitBtn8"), p);
    BitBtn10 = botao(QStringLiteral("&Exclusão"), QStringLiteral("BitBtn10"), p);
    BitBtn11 = botao(QStringLiteral("&Recalcular"), QStringLiteral("BitBtn11"), p);
    CurrencyEdit4 = new MoneyEdit(p);
    CurrencyEdit4->setObjectName(QStringLiteral("CurrencyEdit4"));
    CurrencyEdit4->setReadOnly(true);
    auto *hItens = new QHBoxLayout;
    hItens->addWidget(BitBtn8);
    hItens->addWidget(BitBtn10);
    hItens->addWidget(BitBtn11);
    hItens->addStretch(1);
    hItens->addWidget(rotulo(QStringLiteral("Total Desconto")));
    hItens->addWidget(CurrencyEdit5);
    hItens->addWidget(rotulo(QStringLiteral("Total dos Produtos")));
    hItens->addWidget(CurrencyEdit4);

    // the closing panel: its inputs are its own, never the list's row
    auto *fechamento = new QGroupBox(QStringLiteral("Fechamento"), p);
    fechamento->setObjectName(QStringLiteral("PanelFechamento"));
    // DBDateEdit1 holds the approval date and DBDateEdit2 the cancellation date; BitBtn6 sends
    // them as aprovacao and cancelamento.
    DBDateEdit1 = new DateEdit(fechamento);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit2 = new DateEdit(fechamento);
    DBDateEdit2->setObjectName(QStringLiteral("DBDateEdit2"));
    DBEdit1 = new UpperLineEdit(fechamento);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // The cancellation reason is capped at 100 characters.
    DBEdit1->setMaxLength(100);
    BitBtn6 = botao(QStringLiteral("&Confirmar"), QStringLiteral("BitBtn6"), fechamento,
        QStringLiteral("Salvar o Motivo do Cancelamento"));
    auto *gFech = new QGridLayout(fechamento);
    gFech->addWidget(new QLabel(QStringLiteral("Data Fechamento"), fechamento), 0, 0);
    gFech->addWidget(DBDateEdit1, 1, 0);
    gFech->addWidget(new QLabel(QStringLiteral("Data Cancelamanto"), fechamento), 0, 1);
    gFech->addWidget(DBDateEdit2, 1, 1);
    gFech->addWidget(new QLabel(QStringLiteral("Motivo Cancelamento"), fechamento), 0, 2);
    gFech->addWidget(DBEdit1, 1, 2);
    gFech->addWidget(BitBtn6, 1, 3);
    gFech->setColumnStretch(2, 1);

    auto *v = new QVBoxLayout(p);
    v->addLayout(gCab);
    v->addWidget(Memo1);
    // Stretch factors 2 and 3 give the plan grid two fifths and the item grid three fifths of the
    // height left over.
    v->addWidget(CRDBGrid4, 2);
    v->addWidget(CRDBGrid5, 3);
    v->addLayout(hItens);
    v->addWidget(fechamento);

    // Choosing SIM shows the down-payment field; any other choice hides it.
    connect(ComboBox2, &QComboBox::textActivated, this,
        [this](const QString &t) { mostraEntrada(t == QStringLiteral("SIM")); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn8Click(); }); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn10Click(); }); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn11Click(); }); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn6Click(); }); });
}

// m_primeiraVez limits the initial load to the first show, so later shows keep the list as the
// user left it.
void TFrmL_NotasReImpressaoOrcamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_primeiraVez)
        return;
    m_primeiraVez = false;
    // the shared connection stays as it is: restarting it would close the
    // data module's configuration and user for the rest of the run
    carregaDadosIniciais();
}

// Opens on the list tab with the down-payment field hidden. The load errors are reported in a
// message and the screen stays open.
void TFrmL_NotasReImpressaoOrcamento::carregaDadosIniciais()
{
    PageControl1->setCurrentWidget(TabListagem);
    mostraEntrada(false);
    try {
        const QDate hoje = QDate::currentDate();
        // dti is 1095 days before today and dtf is tomorrow, so "Data < :dtf" still takes every
        // quote dated today. The newest come first, and ties fall back to the highest number.
        abreLista(QStringLiteral("Data >= :dti AND Data < :dtf"),
            {QStringLiteral("Data DESC"), QStringLiteral("CodigoNota DESC")},
            {{QStringLiteral("dti"), hoje.addDays(-1095)}, {QStringLiteral("dtf"), hoje.addDays(1)}});
    } catch (const UserError &e) {
        // A UserError shows its own message; any other exception shows its what() text after the
        // same prefix.
        Dialogs::instance().message(kErroInicial + e.message(), applicationTitle(), Dialogs::Icon::None);
    } catch (const std::exception &e) {
        Dialogs::instance().message(kErroInicial + QString::fromLocal8Bit(e.what()), applicationTitle(),
            Dialogs::Icon::None);
    }
}

// Every list change goes through here: the columns, table and key stay fixed, and only the
// condition, order and bound values change.
void TFrmL_NotasReImpressaoOrcamento::abreLista(
    const QString &where, const QStringList &ordem, const QVariantMap &params, bool semContagem)
{
    WindowedListModel::Query q;
    q.select = kColunasDaLista;
    q.from = QStringLiteral("orc");
    q.where = where;
    q.orderBy = ordem;
    q.key = QStringLiteral("CodigoNota");
    q.params = params;
    q.pageByKey = true; // a page's numbers first (an index answers), then its rows
    // a condition that counting would have to test on every quote: the
    // numbers are read in the list's order only as far as it is shown
    q.keysOnce = semContagem;
    // limpaSelecao runs before open, so nothing from the previous list's quote stays on screen
    // until the model reports a current row.
    axSaida->setQuery(q);
    limpaSelecao();
    axSaida->open();
}

// Search by one column. The raw text decides the blank warning and the trimmed text decides the
// filter. Example: "  " trims to empty, so it lists every quote and gives no blank warning. Only a
// truly empty box warns, and only after the full list has loaded.
void TFrmL_NotasReImpressaoOrcamento::busca(const QString &coluna)
{
    const QString texto = edtLocalizar->text();
    const QString t = texto.trimmed();
    // the text is a bound value matched literally, anywhere in the column
    // (the number as text: 12 finds 12, 112, 120...); an empty box matches
    // every quote, so it needs no condition
    const QString where = t.isEmpty() ? QString() : coluna + QStringLiteral(" LIKE :padrao");
    const Params params = t.isEmpty() ? Params {}
                                      : Params {{QStringLiteral("padrao"), QLatin1Char('%') + escapeLike(t) + QLatin1Char('%')}};
    // The list is ordered by the searched column, then by number, and keysOnce is set only when
    // there is a pattern to test.
    abreLista(where, {coluna, QStringLiteral("CodigoNota")}, params, !t.isEmpty());
    // An empty result warns before the blank check, so an empty box over an empty table gets only
    // "not found".
    if (axSaida->isEmpty()) {
        Dialogs::instance().warning(kNaoEncontrado, kAtencao);
        edtLocalizar->setFocus();
        return;
    }
    if (texto.isEmpty()) {
        Dialogs::instance().warning(kEmBranco, kAtencao);
        edtLocalizar->setFocus();
    }
}

// Search by quote number, matched as text.
void TFrmL_NotasReImpressaoOrcamento::BitBtn3Click()
{
    busca(QStringLiteral("CodigoNota"));
}

// Search by customer name.
void TFrmL_NotasReImpressaoOrcamento::BitBtn4Click()
{
    busca(QStringLiteral("NomeCliente"));
}

// Each choice builds a fresh condition, which replaces any search or date range in force.
// "Concluidos" (approved, not cancelled) is ordered by due date and read with keysOnce; the others
// are ordered by date. Id 0, and any id without a case, lists every quote.
void TFrmL_NotasReImpressaoOrcamento::RadioGroup1Click(int item)
{
    const QString data = QStringLiteral("Data");
    const QString nota = QStringLiteral("CodigoNota");
    switch (item) {
    case 1:
        abreLista(QStringLiteral("datacencelado IS NULL AND DataPago IS NULL"), {data, nota});
        break;
    case 2:
        abreLista(QStringLiteral("datacencelado IS NOT NULL AND DataPago IS NULL"), {data, nota});
        break;
    case 3:
        abreLista(QStringLiteral("datacencelado IS NULL AND DataPago IS NOT NULL"), {QStringLiteral("DataVenc"), nota},
            {}, true);
        break;
    default:
        abreLista({}, {data, nota});
        break;
    }
    // Checks the matching button when the call did not come from a click on it.
    if (RadioGroup1Itens->checkedId() != item)
        RadioGroup1Itens->button(item)->setChecked(true);
    CRDBGrid1->setVisible(true);
}

// True only while the list is open, has a current row and that row gave a nonzero key.
bool TFrmL_NotasReImpressaoOrcamento::temSelecao()
{
    return axSaida->isOpen() && axSaida->currentRow() >= 0 && m_nota != 0;
}

// Drops every trace of the selected quote: the state fields, both detail datasets (which empties
// their grids), the header, the totals, the plan inputs and the closing panel.
void TFrmL_NotasReImpressaoOrcamento::limpaSelecao()
{
    m_nota = 0;
    m_aberto = false;
    m_cliente = 0;
    m_nomeCliente.clear();
    m_totalItens = 0;
    tbFaturamento->close();
    tbItensOrcamento->close();
    for (QLabel *l : {Label7, Label9, Label11})
        l->clear();
    CurrencyEdit1->setValue(0);
    CurrencyEdit4->setValue(0);
    CurrencyEdit5->setValue(0);
    CurrencyEdit2->setValue(0);
    ComboBox2->setCurrentIndex(-1);
    CurrencyEdit3->setValue(0);
    mostraEntrada(false);
    DBDateEdit1->setDate({});
    DBDateEdit2->setDate({});
    DBEdit1->clear();
}

void TFrmL_NotasReImpressaoOrcamento::selecionaOrcamento()
{
    // The key is 0 when the list is closed or has no current row, and a 0 key clears the whole
    // tab.
    const double nota = axSaida->isOpen() && axSaida->currentRow() >= 0 ? axSaida->number(QStringLiteral("CodigoNota")) : 0;
    if (nota == 0) {
        limpaSelecao();
        return;
    }
    // The closing panel is cleared only when the key changes, so a refresh that lands on the same
    // quote keeps what was typed. The plan button is enabled again for each newly selected quote.
    if (nota != m_nota) {
        // what was typed in the closing panel belongs to the quote it was typed for
        DBDateEdit1->setDate({});
        DBDateEdit2->setDate({});
        DBEdit1->clear();
        SpeedButton1->setEnabled(true);
    }
    m_nota = nota;
    // Open means neither an approval date nor a cancellation date in the list's row. carregaPlano
    // reads this to allow plan edits.
    m_aberto = axSaida->value(QStringLiteral("DataPago")).isNull() && axSaida->value(QStringLiteral("datacencelado")).isNull();
    m_cliente = axSaida->number(QStringLiteral("CodigoCliente"));
    m_nomeCliente = axSaida->text(QStringLiteral("NomeCliente"));
    ComboBox1->setEditText(axSaida->text(QStringLiteral("Especie")));
    CurrencyEdit1->setValue(axSaida->number(QStringLiteral("Total")));
    // The key label is set only here; recarregaOrcamento keeps the same key and so leaves it
    // alone.
    Label7->setText(wholeNumber(m_nota));
    Label9->setText(wholeNumber(m_cliente));
    Label11->setText(m_nomeCliente);
    carregaPlano();
    carregaItens();
}

// Rereads the header from the database, not from the list row, then reloads the plan and items. If
// the quote no longer exists, the list is refreshed and selection follows whatever row it lands
// on, which may clear the tab.
void TFrmL_NotasReImpressaoOrcamento::recarregaOrcamento()
{
    if (!temSelecao())
        return;
    // the header as the database holds it now (a write changes its totals)
    const QSqlRecord orc = leOrcamento(*DM->MyConnection1, m_nota);
    if (orc.isEmpty()) {
        axSaida->refresh();
        selecionaOrcamento();
        return;
    }
    // Here the open state comes from estadoDoOrcamento on the fresh record, not from the list's
    // dates.
    m_aberto = estadoDoOrcamento(orc) == EstadoOrcamento::Aberto;
    m_cliente = asNumber(orc.value(QStringLiteral("CodigoCliente")));
    m_nomeCliente = asText(orc.value(QStringLiteral("NomeCliente")));
    ComboBox1->setEditText(asText(orc.value(QStringLiteral("Especie"))));
    CurrencyEdit1->setValue(asNumber(orc.value(QStringLiteral("Total"))));
    Label9->setText(wholeNumber(m_cliente));
    Label11->setText(m_nomeCliente);
    carregaPlano();
    carregaItens();
}

// Reopens the plan for m_nota and fills the plan inputs from its first row.
void TFrmL_NotasReImpressaoOrcamento::carregaPlano()
{
    tbFaturamento->close();
    tbFaturamento->setParam(QStringLiteral("nota"), m_nota);
    tbFaturamento->open();
    // the first row tells the down payment and the count the plan was made with
    const double entrada = tbFaturamento->number(QStringLiteral("entrada"));
    // The down payment counts only when the plan has rows. Example: a first row with entrada 150
    // shows SIM and 150; with entrada 0 it shows NAO and hides the field; with no rows the combo
    // is left blank.
    const bool temEntrada = !tbFaturamento->isEmpty() && entrada != 0;
    ComboBox2->setEditText(tbFaturamento->isEmpty() ? QString() : temEntrada ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    mostraEntrada(temEntrada);
    CurrencyEdit3->setValue(temEntrada ? entrada : 0);
    // vezes is read as text through numeroDigitado. Text that is not a number leaves the count at
    // 0, and a fraction is cut down to its whole part.
    const std::optional<double> vezes = numeroDigitado(tbFaturamento->text(QStringLiteral("vezes")));
    CurrencyEdit2->setValue(vezes ? int(*vezes) : 0);
    // only an open quote's plan is edited in the grid
    CRDBGrid4->setEditTriggers(m_aberto
            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
}

// Reopens the items for m_nota and totals them.
void TFrmL_NotasReImpressaoOrcamento::carregaItens()
{
    tbItensOrcamento->close();
    tbItensOrcamento->setParam(QStringLiteral("nota"), m_nota);
    tbItensOrcamento->open();
    qint64 total = 0;
    qint64 desconto = 0;
    // Each row is turned into whole cents before it is added, and the sum goes back to money once
    // at the end. Example: 0.10 and 0.20 add as 10 + 30... no: 10 + 20 = 30 cents, which gives
    // 0.30, with no floating error piling up over many rows.
    for (int r = 0; r < tbItensOrcamento->rowCount(); ++r) {
        total += EmCentavos(asNumber(tbItensOrcamento->value(r, QStringLiteral("total"))));
        desconto += EmCentavos(asNumber(tbItensOrcamento->value(r, QStringLiteral("Descvalor"))));
    }
    // m_totalItens is what BitBtn11 compares against the quote's total.
    m_totalItens = DeCentavos(total);
    CurrencyEdit4->setValue(m_totalItens);
    CurrencyEdit5->setValue(DeCentavos(desconto));
}

// Shows or hides the down-payment caption and field together.
void TFrmL_NotasReImpressaoOrcamento::mostraEntrada(bool mostra)
{
    LabelValorEntrada->setVisible(mostra);
    CurrencyEdit3->setVisible(mostra);
}

// Called after every successful write.
void TFrmL_NotasReImpressaoOrcamento::aposEscrever()
{
    // the list shows the new totals and states; the selection stays on its key
    axSaida->refresh();
    // The quote is reread only if a selection survives the refresh.
    if (temSelecao())
        recarregaOrcamento();
}

// Deletes the selected quote through ExclusaoOrcamento, with its number written into the search
// box during the call.
void TFrmL_NotasReImpressaoOrcamento::BitBtn5Click()
{
    if (!temSelecao()) {
        Dialogs::instance().warning(kSemRegistro, kAtencao);
        return;
    }
    // The key is copied so the number shown and the number deleted are the same value.
    const double nota = m_nota;
    edtLocalizar->setText(wholeNumber(nota));
    // On failure nothing is refreshed and the selection stays.
    if (!ExclusaoOrcamento(*DM->MyConnection1).exclui(nota))
        return;
    // After a deletion, selection moves to whatever row the refreshed list reports, or clears.
    axSaida->refresh();
    selecionaOrcamento();
}

// The new-quote screen is an optional hook; when it is unset, the user is told and nothing opens.
void TFrmL_NotasReImpressaoOrcamento::BitBtnInclusaoClick()
{
    if (!GanchosOrcamento::inclusaoOrcamento) {
        Dialogs::instance().warning(kIndisponivel, kAtencao);
        return;
    }
    GanchosOrcamento::inclusaoOrcamento(this);
    // the new quote shows in the list
    if (axSaida->isOpen())
        aposEscrever();
}

// Prints the selected quote, passing 0 when there is no selection.
void TFrmL_NotasReImpressaoOrcamento::imprimeOrcamento()
{
    ImpressaoOrcamento::imprime(DM->MyConnection1, temSelecao() ? m_nota : 0.0, this);
}

// Prints and then closes the dialog with accept. Enter on the list grid also arrives here.
void TFrmL_NotasReImpressaoOrcamento::BitBtn1Click()
{
    imprimeOrcamento();
    accept();
}

// The period report is an optional hook, checked like the others.
void TFrmL_NotasReImpressaoOrcamento::relatorioPeriodo()
{
    if (!GanchosOrcamento::relatorioPeriodo) {
        Dialogs::instance().warning(kIndisponivel, kAtencao);
        return;
    }
    GanchosOrcamento::relatorioPeriodo(this);
}

// Generates the plan from the header inputs. A down payment that will not parse stops the run with
// a message before anything is written.
void TFrmL_NotasReImpressaoOrcamento::SpeedButton1Click()
{
    const std::optional<double> entrada = CurrencyEdit3->checkedValue();
    if (!entrada) {
        Dialogs::instance().warning(MoneyEdit::invalidMessage(CurrencyEdit3->text()), kZoviroAtencao);
        return;
    }
    DadosPlano d;
    d.tipoPagamento = ComboBox1->currentText();
    d.parcelas = CurrencyEdit2->value();
    // entrada is the SIM/NAO text, and valorEntrada is sent even when the field is hidden.
    d.entrada = ComboBox2->currentText();
    d.valorEntrada = *entrada;
    d.obs = Memo1->toPlainText();
    // The button is disabled during generation so a second click cannot start another run. It is
    // enabled again afterwards, whatever gera returned and even if guarded caught an error.
    SpeedButton1->setEnabled(false);
    bool gerado = false;
    // With no selection, gera receives 0 as the quote number.
    guarded([&] { gerado = PlanoParcelasOrcamento(*DM->MyConnection1, UsuarioAtual()).gera(temSelecao() ? m_nota : 0.0, d); });
    SpeedButton1->setEnabled(true);
    // The list and the quote are reread only after a successful generation.
    if (gerado)
        aposEscrever();
}

// Deletes the selected quote's whole plan. It does nothing without a selection or an open plan
// dataset.
void TFrmL_NotasReImpressaoOrcamento::ExcluirParcelasClick()
{
    if (!temSelecao() || !tbFaturamento->isOpen())
        return;
    const bool excluido = PlanoParcelasOrcamento(*DM->MyConnection1, UsuarioAtual()).exclui(m_nota);
    // Once the plan is gone, the plan button is enabled again so a new plan can be generated.
    if (excluido) {
        SpeedButton1->setEnabled(true);
        aposEscrever();
    }
}

// The plan model's leave policy calls this when the cursor leaves an edited row. With no edit in
// progress it returns true and the move goes ahead.
bool TFrmL_NotasReImpressaoOrcamento::salvaLinhaDoPlano()
{
    if (!tbFaturamento->isEditing())
        return true;
    // The quote's state is read fresh from the database, so a quote closed since the list was
    // loaded is refused.
    const QSqlRecord orc = leOrcamento(*DM->MyConnection1, m_nota);
    if (const QString recusa = recusaSeNaoAberto(orc); !recusa.isEmpty()) {
        // a closed quote's plan does not change: what was typed goes
        Dialogs::instance().warning(recusa, PlanoParcelasOrcamento::Titulo);
        // The typed values are dropped by rereading the row, and true lets the cursor leave.
        tbFaturamento->rereadCurrent();
        return true;
    }
    // Only the editable columns are sent, together with the row's id.
    LinhaPlano l;
    l.condicao = tbFaturamento->text(QStringLiteral("condicao"));
    l.vencimento = tbFaturamento->date(QStringLiteral("datavencimento"));
    l.parcela = tbFaturamento->number(QStringLiteral("parcelas"));
    l.valorPago = tbFaturamento->number(QStringLiteral("valorpg"));
    l.usuario = tbFaturamento->text(QStringLiteral("usuario"));
    // A failed write returns false to the leave policy without rereading, so the typed values stay
    // in the row.
    if (!PlanoParcelasOrcamento(*DM->MyConnection1, UsuarioAtual()).altera(tbFaturamento->integer(QStringLiteral("id")), l))
        return false;
    // After a successful write the row is reread to show what was stored.
    tbFaturamento->rereadCurrent();
    return true;
}

// Adds items to the selected quote through the product search hook. The header is read fresh, so a
// missing or deleted quote gets a message and nothing opens.
void TFrmL_NotasReImpressaoOrcamento::BitBtn8Click()
{
    const QSqlRecord orc = temSelecao() ? leOrcamento(*DM->MyConnection1, m_nota) : QSqlRecord();
    if (orc.isEmpty()) {
        Dialogs::instance().info(kSemNumero, kZoviroAtencao);
        return;
    }
    // a closed quote takes no items: refused before the search opens
    if (const QString recusa = recusaSeNaoAberto(orc); !recusa.isEmpty()) {
        Dialogs::instance().warning(recusa, kZoviroAtencao);
        return;
    }
    if (!GanchosOrcamento::buscaProduto) {
        Dialogs::instance().warning(kIndisponivel, kAtencao);
        return;
    }
    // The search gets the customer, the employee, the quote's dates and the current time from the
    // fresh header.
    ContextoItem ctx;
    ctx.cliente = asNumber(orc.value(QStringLiteral("CodigoCliente")));
    ctx.nomeCliente = asText(orc.value(QStringLiteral("NomeCliente")));
    ctx.funcionario = asNumber(orc.value(QStringLiteral("CodigoFuncionario")));
    ctx.nomeFuncionario = asText(orc.value(QStringLiteral("funcionario")));
    ctx.data = orc.value(QStringLiteral("Data")).toDate();
    ctx.dataVenc = orc.value(QStringLiteral("DataVenc")).toDate();
    ctx.hora = QTime::currentTime();
    // The key is copied before the hook runs, so the hook receives this exact number.
    const double nota = m_nota;
    GanchosOrcamento::buscaProduto(this, nota, ctx);
    // the search re-spread the plan itself
    SpeedButton1->setEnabled(false);
    // The hook returns nothing, so the list and quote are refreshed whether or not an item was
    // added.
    aposEscrever();
}

// Deletes the item under the item grid's cursor, keyed by its Contador. Both the counter and the
// quote number are 0 when there is no item row or no selection.
void TFrmL_NotasReImpressaoOrcamento::BitBtn10Click()
{
    const int contador = tbItensOrcamento->isOpen() && tbItensOrcamento->currentRow() >= 0
        ? tbItensOrcamento->integer(QStringLiteral("Contador"))
        : 0;
    // The list and quote are refreshed only when the deletion succeeds.
    if (ExclusaoItemOrcamento(*DM->MyConnection1, ExclusaoItemOrcamento::Host::Hub).exclui(temSelecao() ? m_nota : 0.0, contador))
        aposEscrever();
}

// Rereads the selected quote and only warns when the totals differ; nothing is written.
void TFrmL_NotasReImpressaoOrcamento::BitBtn11Click()
{
    if (!temSelecao())
        return;
    recarregaOrcamento();
    // compared in cents: the items' stored totals against the quote's total
    if (EmCentavos(m_totalItens) != EmCentavos(CurrencyEdit1->value()))
        Dialogs::instance().warning(kTotalDiferente, kAtencao);
}

// Saves the closing panel: the approval date, the cancellation date and the reason for the
// selected quote.
void TFrmL_NotasReImpressaoOrcamento::BitBtn6Click()
{
    // Both dates are checked before anything is sent, and focus goes to the first one that will
    // not parse.
    for (DateEdit *d : {DBDateEdit1, DBDateEdit2}) {
        if (d->isInvalid()) {
            Dialogs::instance().warning(DateEdit::invalidMessage(d->text()), ConfirmacaoOrcamento::Titulo);
            d->setFocus();
            return;
        }
    }
    DadosConfirmacao d;
    d.aprovacao = DBDateEdit1->date();
    d.cancelamento = DBDateEdit2->date();
    d.motivo = DBEdit1->text().trimmed();
    // With no selection, 0 goes as the quote number. On failure the typed values stay for another
    // try.
    if (!ConfirmacaoOrcamento(*DM->MyConnection1, UsuarioAtual()).confirma(temSelecao() ? m_nota : 0.0, d))
        return;
    // On success the panel is cleared, the list and quote are refreshed, and the screen returns to
    // the list tab.
    DBDateEdit1->setDate({});
    DBDateEdit2->setDate({});
    DBEdit1->clear();
    aposEscrever();
    PageControl1->setCurrentWidget(TabListagem);
}

} // namespace ravero
