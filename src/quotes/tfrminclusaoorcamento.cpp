/*
 * A dialog for entering a new quote: the client, total, instalment count and down payment are
 * typed in the header, and "&Gerar Parcelas" hands them to GeracaoOrcamento. Once it returns a
 * quote number, m_nota holds it, the header is locked, and the plan grid and the item buttons
 * appear. Adding or deleting a product reloads both datasets through releOrcamento and recomputes
 * the totals through mostraTotais, both keyed by m_nota, which stays 0 until the quote exists.
 * Closing asks for confirmation unless the quote has items.
 */
#include "quotes/tfrminclusaoorcamento.h"

#include "app/centavos.h"
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/widgets/boldlabel.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/caixacliente.h"
#include "quotes/geracaoorcamento.h"
#include "quotes/exclusaoitemorcamento.h"
#include "quotes/impressaoorcamento.h"
#include "quotes/orcamentosql.h"
#include "quotes/tfrml_produto01.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ravero {

namespace {

constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;


} // namespace

// Builds the widgets, their layout and both datasets, then hides everything that needs the quote
// to exist first.
TFrmInclusaoOrcamento::TFrmInclusaoOrcamento(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmInclusaoOrcamento"));
    setWindowTitle(QStringLiteral("Zoviro Sistemas"));
    resize(1000, 680);
    // Every query of the form runs on the data module's connection.
    Connection *conn = DM->MyConnection1;

    // Neither dataset is opened here; releOrcamento binds the quote number and opens them.
    tbItensOrcamento = new Dataset(conn, QStringLiteral("tbItensOrcamento"), this);
    tbItensOrcamento->setSql(QStringLiteral("select * from itensorc where codigonota = :mcodigonota order by Contador"));
    tbFaturamento = new Dataset(conn, QStringLiteral("tbFaturamento"), this);
    tbFaturamento->setSql(QStringLiteral("select * from orcamentoparcelas where codigonota = :mcod order by id"));

    Panel1 = new TitleBar(QStringLiteral("Inclusão de Orçamento"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    DBLookupComboBox1 = new CaixaCliente(*conn, this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    // A copy of the label's font, made bold and 18 pixels high, for the quote number.
    QFont grande = Label7->font();
    grande.setBold(true);
    grande.setPixelSize(18);
    Label7->setFont(grande);
    Label7->setMinimumWidth(90);
    CurrencyEdit1 = new MoneyEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(QStringLiteral("BOLETO"));
    // BOLETO is the only payment type and cannot be changed.
    ComboBox1->setEnabled(false);
    CurrencyEdit2 = new CountEdit(this);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->setRange(0, 999);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // NoInsert keeps typed text out of the item list.
    ComboBox2->setEditable(true);
    ComboBox2->setLineEdit(new UpperLineEdit(ComboBox2));
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->addItems({QStringLiteral("SIM"), QStringLiteral("NAO")});
    // Neither SIM nor NAO starts chosen and the edit text is blank, so the entry field stays
    // hidden until a choice is made.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    Label4 = boldLabel(QStringLiteral("Valor Entrada"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    CurrencyEdit3 = new MoneyEdit(this);
    CurrencyEdit3->setObjectName(QStringLiteral("CurrencyEdit3"));
    SpeedButton1 = new QPushButton(QStringLiteral("&Gerar Parcelas"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Not auto-default, so Enter in the header fields does not press it.
    SpeedButton1->setAutoDefault(false);
    CurrencyEdit5 = new MoneyEdit(this);
    CurrencyEdit5->setObjectName(QStringLiteral("CurrencyEdit5"));
    // The discount total is shown only, filled by mostraTotais.
    CurrencyEdit5->setReadOnly(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setPlaceholderText(QStringLiteral("Observação (vai em cada parcela)"));
    Memo1->setMaximumHeight(60);

    auto *topo = new QWidget(this);
    // The maximum vertical policy keeps the header from growing when the dialog is resized.
    topo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *cabecalho = new QGridLayout(topo);
    cabecalho->setContentsMargins(0, 0, 0, 0);
    // Labels sit on rows 0, 2 and 4 with their fields on the row below; the client box spans three
    // columns and the notes four.
    cabecalho->addWidget(boldLabel(QStringLiteral("Nome do Cliente"), this), 0, 0);
    cabecalho->addWidget(DBLookupComboBox1, 1, 0, 1, 3);
    cabecalho->addWidget(boldLabel(QStringLiteral("Controle"), this), 0, 3);
    cabecalho->addWidget(Label7, 1, 3);
    cabecalho->addWidget(boldLabel(QStringLiteral("Total do Orçamento"), this), 2, 0);
    cabecalho->addWidget(CurrencyEdit1, 3, 0);
    cabecalho->addWidget(boldLabel(QStringLiteral("Tipo de Pagamento"), this), 2, 1);
    cabecalho->addWidget(ComboBox1, 3, 1);
    cabecalho->addWidget(boldLabel(QStringLiteral("Qt.Parcelas"), this), 2, 2);
    cabecalho->addWidget(CurrencyEdit2, 3, 2);
    cabecalho->addWidget(boldLabel(QStringLiteral("Vai ter entrada"), this), 2, 3);
    cabecalho->addWidget(ComboBox2, 3, 3);
    cabecalho->addWidget(Label4, 2, 4);
    cabecalho->addWidget(CurrencyEdit3, 3, 4);
    cabecalho->addWidget(SpeedButton1, 3, 5);
    cabecalho->addWidget(boldLabel(QStringLiteral("Observação"), this), 4, 0);
    cabecalho->addWidget(Memo1, 5, 0, 1, 4);
    cabecalho->addWidget(boldLabel(QStringLiteral("Total Desconto"), this), 4, 4);
    cabecalho->addWidget(CurrencyEdit5, 5, 4, Qt::AlignTop);
    // Extra width goes 3:2:1:1:2 to the first five columns.
    cabecalho->setColumnStretch(0, 3);
    cabecalho->setColumnStretch(1, 2);
    cabecalho->setColumnStretch(2, 1);
    cabecalho->setColumnStretch(3, 1);
    cabecalho->setColumnStretch(4, 2);

    CRDBGrid4 = new DbGrid(this);
    CRDBGrid4->setObjectName(QStringLiteral("CRDBGrid4"));
    // The plan grid shows tbFaturamento through a model whose columns give field, heading,
    // formatter, alignment and width.
    m_parcelas = new DatasetModel(tbFaturamento, this);
    m_parcelas->setColumns({
        {QStringLiteral("codigonota"), QStringLiteral("Nº Controle"), codeText, kDireita, 80},
        {QStringLiteral("condicao"), QStringLiteral("Desc.Parcela(s)"), {}, kEsquerda, 110},
        {QStringLiteral("dataemissao"), QStringLiteral("Dt.Emissão"), BrFormat::date, Qt::AlignCenter, 85},
        {QStringLiteral("datavencimento"), QStringLiteral("Dt.Vencimento"), BrFormat::date, Qt::AlignCenter, 95},
        {QStringLiteral("dataquitacao"), QStringLiteral("Dt.Quitação"), BrFormat::date, Qt::AlignCenter, 85},
        {QStringLiteral("codigocliente"), QStringLiteral("Codigo"), codeText, kDireita, 70},
        {QStringLiteral("nome"), QStringLiteral("Nome do Cliente"), {}, kEsquerda, 200},
        {QStringLiteral("tipopagamento"), QStringLiteral("T.Pagamento"), {}, kEsquerda, 90},
        {QStringLiteral("vezes"), QStringLiteral("Qr,Parcelas"), {}, kDireita, 80},
        {QStringLiteral("valororiginal"), QStringLiteral("Vl.Total R$"), BrFormat::money, kDireita, 90},
        {QStringLiteral("entrada"), QStringLiteral("Vl.Entrada R$"), BrFormat::money, kDireita, 90},
        {QStringLiteral("parcelas"), QStringLiteral("Parcela R$"), BrFormat::money, kDireita, 90},
        {QStringLiteral("valorpg"), QStringLiteral("Vl.Pagto. R$"), BrFormat::money, kDireita, 90},
        {QStringLiteral("usuario"), QStringLiteral("Usuario"), {}, kEsquerda, 110},
    });
    CRDBGrid4->setDatasetModel(m_parcelas);

    CRDBGrid5 = new DbGrid(this);
    CRDBGrid5->setObjectName(QStringLiteral("CRDBGrid5"));
    m_itens = new DatasetModel(tbItensOrcamento, this);
    m_itens->setColumns({
        {QStringLiteral("Codigoproduto"), QStringLiteral("Codigo"), codeText, kDireita, 80},
        {QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"), {}, kEsquerda, 340},
        {QStringLiteral("Preco"), QStringLiteral("Prreço R$"), BrFormat::money, kDireita, 90},
        {QStringLiteral("Qt"), QStringLiteral("Qtd."), BrFormat::money, kDireita, 70},
        {QStringLiteral("Desconto"), QStringLiteral("Desconto %"), BrFormat::money, kDireita, 85},
        {QStringLiteral("Descvalor"), QStringLiteral("Desc.Valor R$"), BrFormat::money, kDireita, 95},
        {QStringLiteral("total"), QStringLiteral("Total R$"), BrFormat::money, kDireita, 95},
    });
    CRDBGrid5->setDatasetModel(m_itens);

    BitBtninclusao01 = new QPushButton(
        style()->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("&Inclusão de Produto"), this);
    BitBtninclusao01->setObjectName(QStringLiteral("BitBtninclusao01"));
    BitBtnExclusaoProduto
        = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("&Excluir Produto"), this);
    BitBtnExclusaoProduto->setObjectName(QStringLiteral("BitBtnExclusaoProduto"));
    BitBtnExclusaoProduto->setToolTip(QStringLiteral("Excluir Produto no Orçamento"));
    BitBtnImprimirOrcamento = new QPushButton(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("&Imprmir Orçamento"), this);
    BitBtnImprimirOrcamento->setObjectName(QStringLiteral("BitBtnImprimirOrcamento"));
    CurrencyEdit4 = new MoneyEdit(this);
    CurrencyEdit4->setObjectName(QStringLiteral("CurrencyEdit4"));
    CurrencyEdit4->setMaximumWidth(130);
    for (QPushButton *b : {BitBtninclusao01, BitBtnExclusaoProduto, BitBtnImprimirOrcamento})
        b->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtninclusao01);
    botoes->addWidget(BitBtnExclusaoProduto);
    botoes->addWidget(BitBtnImprimirOrcamento);
    botoes->addStretch(1);
    // CurrencyEdit4 shows the items total to the right of the buttons; mostraTotais makes it
    // read-only.
    botoes->addWidget(CurrencyEdit4);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 6, 10, 10);
    corpo->addWidget(topo);
    // The plan grid gets two parts of the spare height and the item grid three.
    corpo->addWidget(CRDBGrid4, 2);
    corpo->addWidget(CRDBGrid5, 3);
    corpo->addStretch(0); // keeps the header at the top while the grids are hidden
    corpo->addLayout(botoes);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Panel1);
    v->addLayout(corpo, 1);

    // a fresh quote: only the header and "&Gerar Parcelas" are usable
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    CurrencyEdit3->setValue(0);
    CurrencyEdit5->setValue(0);
    // Grids, the entry field and the item buttons stay hidden until the quote is generated; the
    // entry field also until SIM is chosen.
    for (QWidget *w : std::initializer_list<QWidget *> {CRDBGrid4, CRDBGrid5, CurrencyEdit3, Label4, BitBtninclusao01,
             BitBtnExclusaoProduto, BitBtnImprimirOrcamento, CurrencyEdit4})
        w->setVisible(false);

    // Choosing SIM or NAO shows or hides the entry field as the text changes.
    connect(ComboBox2, &QComboBox::editTextChanged, this, [this] { ComboBox2Change(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(BitBtninclusao01, &QPushButton::clicked, this, [this] { guarded([this] { BitBtninclusao01Click(); }); });
    connect(BitBtnExclusaoProduto, &QPushButton::clicked, this,
        [this] { guarded([this] { BitBtnExclusaoProdutoClick(); }); });
    connect(BitBtnImprimirOrcamento, &QPushButton::clicked, this,
        [this] { guarded([this] { BitBtnImprimirOrcamentoClick(); }); });
}

void TFrmInclusaoOrcamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // MatchFixedString compares without case, so the BOLETO item is found; a missing text would
    // give -1 and clear the choice.
    ComboBox1->setCurrentIndex(ComboBox1->findText(QStringLiteral("boleto"), Qt::MatchFixedString));
    // Focus starts on the client only while no quote has been generated.
    if (m_nota == 0)
        DBLookupComboBox1->setFocus();
}

void TFrmInclusaoOrcamento::ComboBox2Change()
{
    // Only the exact text SIM shows the entry field; NAO, blank or anything else hides it.
    const bool sim = ComboBox2->currentText() == QStringLiteral("SIM");
    CurrencyEdit3->setVisible(sim);
    Label4->setVisible(sim);
    // Focus moves to the entry field so the amount is typed next.
    if (sim)
        CurrencyEdit3->setFocus();
}

// Moves focus to the field a refusal text speaks of, judged by the words it contains.
void TFrmInclusaoOrcamento::focaRecusa(const QString &recusa)
{
    QWidget *alvo = nullptr;
    // The words are tested in order and the first match wins: the entry-amount phrase comes before
    // bare "entrada", which it also contains, so such a refusal focuses the amount rather than the
    // SIM/NAO box.
    if (recusa.contains(QStringLiteral("cliente")))
        alvo = DBLookupComboBox1;
    else if (recusa.contains(QStringLiteral("Valor da entrada")) || recusa.contains(QStringLiteral("valor da entrada")))
        alvo = CurrencyEdit3;
    else if (recusa.contains(QStringLiteral("entrada")))
        alvo = ComboBox2;
    else if (recusa.contains(QStringLiteral("parcela")))
        alvo = CurrencyEdit2;
    else if (recusa.contains(QStringLiteral("total")))
        alvo = CurrencyEdit1;
    // A hidden field, such as the entry amount while NAO is chosen, is not focused.
    if (alvo && alvo->isVisible())
        alvo->setFocus();
}

void TFrmInclusaoOrcamento::SpeedButton1Click()
{
    if (m_nota != 0)
        return; // the quote exists: a second press never makes another one
    DadosOrcamentoNovo dados;
    dados.cliente = DBLookupComboBox1->codigo();
    dados.nomeCliente = DBLookupComboBox1->nome();
    dados.total = CurrencyEdit1->value();
    dados.parcelas = CurrencyEdit2->value();
    dados.entrada = ComboBox2->currentText();
    dados.valorEntrada = CurrencyEdit3->value();
    dados.obs = Memo1->toPlainText();
    // A return of 0 means no quote was written; the refusal text is then asked for again to pick
    // the field to focus.
    const double nota = GeracaoOrcamento(*DM->MyConnection1, UsuarioAtual()).gera(dados);
    if (nota == 0) {
        focaRecusa(GeracaoOrcamento::recusa(dados));
        return;
    }
    // From here m_nota keys every reload, total and item action of the form.
    m_nota = nota;
    Label7->setText(codeText(nota));
    // The button is disabled as well as guarded by the m_nota check above.
    SpeedButton1->setEnabled(false);
    // Opens both datasets on the new quote, showing the plan it got.
    releOrcamento();
    // The item grid stays hidden until the first product is added.
    for (QWidget *w : std::initializer_list<QWidget *> {
             CRDBGrid4, BitBtninclusao01, BitBtnExclusaoProduto, BitBtnImprimirOrcamento, CurrencyEdit4})
        w->setVisible(true);
    // the quote's header is written: what was typed there is now the quote's
    for (QWidget *w : std::initializer_list<QWidget *> {
             DBLookupComboBox1, CurrencyEdit1, CurrencyEdit2, ComboBox2, CurrencyEdit3, Memo1})
        w->setEnabled(false);
}

void TFrmInclusaoOrcamento::releOrcamento()
{
    // Both datasets take the quote number as wholeNumber.
    const QVariant nota = wholeNumber(m_nota);
    tbFaturamento->setParam(QStringLiteral("mcod"), nota);
    tbItensOrcamento->setParam(QStringLiteral("mcodigonota"), nota);
    // A dataset already open is refreshed and a closed one opened, so this serves the first load
    // and every later one.
    if (tbFaturamento->isOpen())
        tbFaturamento->refresh();
    else
        tbFaturamento->open();
    if (tbItensOrcamento->isOpen())
        tbItensOrcamento->refresh();
    else
        tbItensOrcamento->open();
}

void TFrmInclusaoOrcamento::mostraTotais()
{
    // The totals are recomputed from itensorc rather than summed from the grid, so they match what
    // is stored.
    const TotaisItens t = totaisDosItens(*DM->MyConnection1, m_nota);
    // The items total is shown read-only and also replaces the header's total, so CurrencyEdit1
    // follows the items.
    CurrencyEdit4->setReadOnly(true);
    CurrencyEdit4->setValue(DeCentavos(t.total));
    CurrencyEdit1->setValue(DeCentavos(t.total));
    // The discount total sums Qt x (precocheio - Preco) over the items.
    CurrencyEdit5->setValue(DeCentavos(t.desconto));
}

void TFrmInclusaoOrcamento::BitBtninclusao01Click()
{
    // The header row is read first; a zero or unknown quote number gets the same message.
    const QSqlRecord orc = leOrcamento(*DM->MyConnection1, m_nota);
    if (m_nota == 0 || orc.isEmpty()) {
        Dialogs::instance().info(QStringLiteral("Nâo existe Numero do Orçamento !!!"), GeracaoOrcamento::Titulo);
        return;
    }
    // The item search gets the quote's client, employee and dates from the header row, and the
    // current time.
    ContextoItem contexto;
    contexto.cliente = asNumber(orc.value(QStringLiteral("CodigoCliente")));
    contexto.nomeCliente = asText(orc.value(QStringLiteral("NomeCliente")));
    contexto.funcionario = asNumber(orc.value(QStringLiteral("CodigoFuncionario")));
    contexto.nomeFuncionario = asText(orc.value(QStringLiteral("funcionario")));
    contexto.data = orc.value(QStringLiteral("Data")).toDate();
    contexto.dataVenc = orc.value(QStringLiteral("DataVenc")).toDate();
    contexto.hora = QTime::currentTime();
    TFrmL_Produto01 busca(*this, contexto, this);
    busca.exec();
}

void TFrmInclusaoOrcamento::produtoIncluido()
{
    // Reloads before checking, so the check sees the row just added.
    releOrcamento();
    // With no items the grid stays hidden and the totals are left as they were.
    if (tbItensOrcamento->isEmpty()) {
        Dialogs::instance().warning(QStringLiteral("Não existe Registro !!!"));
        return;
    }
    CRDBGrid5->setVisible(true);
    // Totals follow so the header total and discount match the new item.
    mostraTotais();
}

void TFrmInclusaoOrcamento::BitBtnExclusaoProdutoClick()
{
    // The item to delete is the current row of the item dataset; 0 when the dataset was never
    // opened.
    const int contador = tbItensOrcamento->isOpen() ? tbItensOrcamento->integer(QStringLiteral("Contador")) : 0;
    // Nothing is reloaded when exclui returns false.
    if (!ExclusaoItemOrcamento(*DM->MyConnection1, ExclusaoItemOrcamento::Host::Entrada).exclui(m_nota, contador))
        return;
    releOrcamento();
    mostraTotais();
}

void TFrmInclusaoOrcamento::BitBtnImprimirOrcamentoClick()
{
    ImpressaoOrcamento::imprime(DM->MyConnection1, m_nota, this);
}

bool TFrmInclusaoOrcamento::FormCloseQuery()
{
    // A quote with at least one item closes without asking.
    if (tbItensOrcamento->isOpen() && !tbItensOrcamento->isEmpty())
        return true;
    // Otherwise the user must confirm leaving an empty or never-generated quote.
    return Dialogs::instance().confirm(QStringLiteral("O orçamento está vazio ou o Orçamento não foi iniciado.\n"
                                                      "Deseja realmente sair sem salvar os itens?"),
        QStringLiteral("Zoviro Sistemas"));
}

// Escape reaches reject, so closing goes through FormCloseQuery; the dialog stays open when it
// answers false.
void TFrmInclusaoOrcamento::reject()
{
    bool fecha = false;
    guarded([&] { fecha = FormCloseQuery(); });
    if (fecha)
        QDialog::reject();
}

} // namespace ravero
