/*
 * A dialog for settling service orders. It lists orders in table os that have no payment date and
 * are not closed, and the user marks which to pay. Each mark sets the order's Valorpg to its valor
 * and is posted at once, so marks live in the database; m_quantidade and m_selecionados count them
 * on screen. Recalcular totals Valorpg over the listed rows less the discount. OK passes every
 * listed id, the discount, date, payment type and branch to BaixaOrdemServico and prints a receipt
 * for each order paid. Cancelar, and done with an edit pending, clear the marks. mostraItens
 * reloads the current order's items, except while m_emLote is set by naPosicao during batch
 * marking.
 */
#include "service_orders/tfrmfechamentoos.h"

#include "data/tdm.h"
#include "platform/widgets/boldlabel.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/liberamemoria.h"
#include "platform/text/brformat.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/baixaordemservico.h"
#include "service_orders/recibopagamentoos.h"
#include "service_orders/tfrmvalpagar.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace ravero {

// Points at the dialog while one exists; the constructor sets it and the destructor clears it only
// if it still points at that instance.
TFrmFechamentoOS *FrmFechamentoOS = nullptr;

const QString TFrmFechamentoOS::Titulo = QStringLiteral("Fechamento de Ordem de Serviço");
const QString TFrmFechamentoOS::PlacaEmBranco = QStringLiteral("Placa em Branco !!!");

namespace {

// The base list of unpaid, open orders; both the constructor and the plate search append their
// filter and order to it.
const QString kAguardando = QStringLiteral("select * from os where ((datapago is null) and (fechada = 'F'))");
const QString kValorpg = QStringLiteral("Valorpg");
const QString kValor = QStringLiteral("valor");
const QString kValorBaixar = QStringLiteral("valorbaixar");
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;

// Texts that begin with what was typed: the typed text matches literally.
QString comecaCom(const QString &texto)
{
    // For example " ABC " becomes "ABC%" after escapeLike, a prefix match; blank text gives "%",
    // which matches every non-null value.
    return escapeLike(texto.trimmed()) + QLatin1Char('%');
}


} // namespace

TFrmFechamentoOS::TFrmFechamentoOS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmFechamentoOS"));
    FrmFechamentoOS = this;
    setWindowTitle(QStringLiteral("ZOVIRO Sistemas"));
    resize(1100, 700);

    Connection *conn = DM->MyConnection1;
    MyReceber = new Dataset(conn, QStringLiteral("MyReceber"), this);
    // The query is only set here; nothing is read until a search opens it.
    MyReceber->setSql(kAguardando + QStringLiteral(" order by placa,data"));
    // Posted edits go to table os, located by id.
    MyReceber->setUpdateTable(QStringLiteral("os"), QStringLiteral("id"));
    tbItensos = new Dataset(conn, QStringLiteral("tbItensos"), this);
    // :n is bound to the current order's codigonota in mostraItens.
    tbItensos->setSql(QStringLiteral("select * from itensos where codigonota = :n"));

    Panel1 = new TitleBar(Titulo, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    // the search
    edtPlaca = new UpperLineEdit(this);
    edtPlaca->setObjectName(QStringLiteral("edtPlaca"));
    // The filter runs the name search when the field gains focus.
    edtPlaca->installEventFilter(this);
    btnPlaca = new QPushButton(QStringLiteral("&Placa"), this);
    btnPlaca->setObjectName(QStringLiteral("btnPlaca"));
    auto *hBusca = new QHBoxLayout;
    hBusca->addWidget(boldLabel(QStringLiteral("Placa / Nome:"), this));
    hBusca->addWidget(edtPlaca, 1);
    hBusca->addWidget(btnPlaca);
    auto *dica = new QLabel(QStringLiteral("Para Acressentar o Valor de Juros, Click com o Botão direito do Mouse e "
                                           "Digite o Valor Maior que o Valor da Parcela"),
        this);
    dica->setStyleSheet(QStringLiteral("color:#000080;"));
    hBusca->addSpacing(16);
    hBusca->addWidget(dica, 2);

    // the orders
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_receber = new DatasetModel(MyReceber, this);
    m_receber->setColumns({
        {QStringLiteral("numeroos"), QStringLiteral("Nº OS"), {}, kDireita, 60},
        {QStringLiteral("codigonota"), QStringLiteral("Nº Controle"), codeText, kDireita, 80},
        {QStringLiteral("placa"), QStringLiteral("Placa"), {}, kEsquerda, 80},
        {QStringLiteral("Nome"), QStringLiteral("Nome do Cliente"), {}, kEsquerda, 230},
        {QStringLiteral("Data"), QStringLiteral("Dt.Emissão"), BrFormat::date, Qt::AlignCenter, 80},
        {QStringLiteral("Datavenc"), QStringLiteral("Dt.Venc."), BrFormat::date, Qt::AlignCenter, 80},
        {QStringLiteral("DataPago"), QStringLiteral("Dt.Pago"), BrFormat::date, Qt::AlignCenter, 80},
        {kValor, QStringLiteral("Valor R$"), BrFormat::money, kDireita, 90},
        {kValorBaixar, QStringLiteral("V.C.Juros R$"), BrFormat::money, kDireita, 90},
        {kValorpg, QStringLiteral("Total Pago R$"), BrFormat::money, kDireita, 95},
    });
    // red when the order is past its due date, green otherwise
    m_receber->rowData = [this](int row, int role) -> QVariant {
        // Only the text colour is supplied. A valid due date before today gives red; a later date
        // or a missing date gives green.
        if (role != Qt::ForegroundRole)
            return {};
        const QDate venc = MyReceber->value(row, QStringLiteral("Datavenc")).toDate();
        return venc.isValid() && venc < QDate::currentDate() ? QColor(Qt::red) : QColor(0, 128, 0);
    };
    DBGrid1->setDatasetModel(m_receber);
    // Selected rows use a cyan background with black text.
    QPalette sel = DBGrid1->palette();
    sel.setColor(QPalette::Highlight, QColor(0x00, 0xFF, 0xFF));
    sel.setColor(QPalette::HighlightedText, Qt::black);
    DBGrid1->setPalette(sel);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *valorParaBaixarAcao = PopupMenu1->addAction(QStringLiteral("Valor para Baixar"));

    // the current order's items
    CRDBGrid1 = new DbGrid(this);
    CRDBGrid1->setObjectName(QStringLiteral("CRDBGrid1"));
    m_itens = new DatasetModel(tbItensos, this);
    m_itens->setColumns({
        {QStringLiteral("numeroos"), QStringLiteral("Nº OS"), {}, kDireita, 60},
        {QStringLiteral("codigonota"), QStringLiteral("Nº.Controle"), codeText, kDireita, 80},
        {QStringLiteral("data"), QStringLiteral("Data"), BrFormat::date, Qt::AlignCenter, 80},
        {QStringLiteral("codigoproduto"), QStringLiteral("Codigo"), codeText, kDireita, 70},
        {QStringLiteral("produto"), QStringLiteral("Descrição do Produto"), {}, kEsquerda, 300},
        {QStringLiteral("qt"), QStringLiteral("Qtd."), BrFormat::money, kDireita, 60},
        {QStringLiteral("preco"), QStringLiteral("Preco R$"), BrFormat::money, kDireita, 80},
        // the line total shown is qt x preco, not the stored total
        {QString(), QStringLiteral("Total R$"), BrFormat::money, kDireita, 90,
            [](const Dataset &ds, int row) -> QVariant {
                return asNumber(ds.value(row, QStringLiteral("qt"))) * asNumber(ds.value(row, QStringLiteral("preco")));
            }},
    });
    CRDBGrid1->setDatasetModel(m_itens);

    // the key legend and the selection
    auto *legenda = new QHBoxLayout;
    legenda->addWidget(boldLabel(QStringLiteral("[   Ins   ] Marca e Desmarca"), this));
    legenda->addSpacing(20);
    legenda->addWidget(boldLabel(QStringLiteral("[  + / -  ] Marca e Desmarca (Todos)"), this));
    legenda->addStretch(1);
    legenda->addWidget(boldLabel(QStringLiteral("Quantidade:"), this));
    lblQuantidade = boldLabel(QStringLiteral("0"), this);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    legenda->addWidget(lblQuantidade);
    legenda->addSpacing(20);
    legenda->addWidget(boldLabel(QStringLiteral("Selecionados:"), this));
    lblSelecionados = boldLabel(QString(), this);
    lblSelecionados->setObjectName(QStringLiteral("lblSelecionados"));
    legenda->addWidget(lblSelecionados);

    // the payment
    edtValorSemJuros = new MoneyEdit(this);
    edtValorSemJuros->setObjectName(QStringLiteral("edtValorSemJuros"));
    // Read-only: mostraSelecao fills it with the sum of the marked amounts.
    edtValorSemJuros->setReadOnly(true);
    edtDesconto = new MoneyEdit(this);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    edtValorReceber = new MoneyEdit(this);
    edtValorReceber->setObjectName(QStringLiteral("edtValorReceber"));
    edtValorReceber->setReadOnly(true);
    dtPagamento = new DateEdit(this);
    dtPagamento->setObjectName(QStringLiteral("dtPagamento"));
    cbTipoPagamento = new QComboBox(this);
    cbTipoPagamento->setObjectName(QStringLiteral("cbTipoPagamento"));
    cbTipoPagamento->setEditable(true);
    cbTipoPagamento->setLineEdit(new UpperLineEdit(cbTipoPagamento));
    cbTipoPagamento->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CARTAO DEBITO"),
        QStringLiteral("CARTAO CREDITO"), QStringLiteral("CHEQUE"), QStringLiteral("PIX")});
    // Starts with no payment type chosen and empty text; because the box is editable, any other
    // type can be typed in.
    cbTipoPagamento->setCurrentIndex(-1);
    cbTipoPagamento->setEditText(QString());
    lblValorReceber = boldLabel(QStringLiteral("Valor a Receber R$ "), this);
    lblDataPagamento = boldLabel(QStringLiteral("Data de Pagamento:"), this);
    lblTipoPagamento = boldLabel(QStringLiteral("Tipo de Pagamento:"), this);

    auto *g = new QGridLayout;
    g->addWidget(boldLabel(QStringLiteral("Valor S/Juros "), this), 0, 0);
    g->addWidget(edtValorSemJuros, 1, 0);
    g->addWidget(boldLabel(QStringLiteral("Desconto R$"), this), 0, 1);
    g->addWidget(edtDesconto, 1, 1);
    g->addWidget(lblValorReceber, 0, 2);
    g->addWidget(edtValorReceber, 1, 2);
    g->addWidget(lblDataPagamento, 0, 3);
    g->addWidget(dtPagamento, 1, 3);
    g->addWidget(lblTipoPagamento, 0, 4);
    g->addWidget(cbTipoPagamento, 1, 4);
    g->setColumnStretch(5, 1);

    btnRecalcular = new QPushButton(QStringLiteral("&Recalcular"), this);
    btnRecalcular->setObjectName(QStringLiteral("btnRecalcular"));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnPlaca, btnRecalcular, btnOK, btnCancelar})
        b->setAutoDefault(false); // the form has no default button
    auto *hBotoes = new QHBoxLayout;
    hBotoes->addLayout(g, 1);
    hBotoes->addWidget(btnRecalcular, 0, Qt::AlignBottom);
    hBotoes->addWidget(btnOK, 0, Qt::AlignBottom);
    hBotoes->addWidget(btnCancelar, 0, Qt::AlignBottom);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    v->addWidget(Panel1);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 0);
    corpo->addLayout(hBusca);
    corpo->addWidget(DBGrid1, 3);
    corpo->addWidget(CRDBGrid1, 2);
    corpo->addLayout(legenda);
    corpo->addLayout(hBotoes);
    v->addLayout(corpo, 1);

    // Payment controls stay disabled until Recalcular runs, and Recalcular stays disabled until a
    // plate search with text.
    habilitaPagamento(false);
    btnRecalcular->setEnabled(false);
    mostraSelecao();

    // Turns a member function into a slot that calls it inside guarded, so each handler below runs
    // through the same wrapper.
    auto slot = [this](void (TFrmFechamentoOS::*f)()) { return [this, f] { guarded([this, f] { (this->*f)(); }); }; };
    connect(btnPlaca, &QPushButton::clicked, this, slot(&TFrmFechamentoOS::btnPlacaClick));
    connect(btnRecalcular, &QPushButton::clicked, this, slot(&TFrmFechamentoOS::btnRecalcularClick));
    connect(btnOK, &QPushButton::clicked, this, slot(&TFrmFechamentoOS::btnOKClick));
    connect(btnCancelar, &QPushButton::clicked, this, slot(&TFrmFechamentoOS::btnCancelarClick));
    connect(DBGrid1, &DbGrid::insertPressed, this, slot(&TFrmFechamentoOS::marcaDesmarca));
    connect(DBGrid1, &DbGrid::plusPressed, this, slot(&TFrmFechamentoOS::marcaTodos));
    connect(DBGrid1, &DbGrid::minusPressed, this, slot(&TFrmFechamentoOS::desmarcaTodos));
    connect(valorParaBaixarAcao, &QAction::triggered, this, slot(&TFrmFechamentoOS::valorParaBaixar));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // the items always belong to the order under the cursor
    connect(MyReceber, &Dataset::currentRowChanged, this, slot(&TFrmFechamentoOS::mostraItens));
}

TFrmFechamentoOS::~TFrmFechamentoOS()
{
    // Cleared only when the global still names this instance, so a newer dialog's pointer is kept.
    if (FrmFechamentoOS == this)
        FrmFechamentoOS = nullptr;
}

void TFrmFechamentoOS::executa(QWidget *parent)
{
    // Modal and on the stack; memory is released after the dialog has been destroyed.
    TFrmFechamentoOS form(parent);
    form.exec();
    LiberaMemoria();
}

void TFrmFechamentoOS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_quantidade = 0;
    m_selecionados = 0;
    mostraSelecao();
    // Today's date is set only when none is valid, so a date chosen earlier survives another
    // showing.
    if (!dtPagamento->date().isValid())
        dtPagamento->setDate(QDate::currentDate());
}

bool TFrmFechamentoOS::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the field with text already in it runs the name search; an empty field does
    // nothing. The event is always passed on, never consumed.
    if (watched == edtPlaca && event->type() == QEvent::FocusIn && !edtPlaca->text().isEmpty())
        guarded([this] { buscaPorNome(); });
    return QDialog::eventFilter(watched, event);
}

void TFrmFechamentoOS::keyPressEvent(QKeyEvent *event)
{
    // Esc is "&Cancelar", once it is enabled; Enter presses no button
    if (event->key() == Qt::Key_Escape) {
        // Cancelar is disabled until Recalcular, so Esc does nothing before then.
        if (btnCancelar->isEnabled())
            btnCancelar->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmFechamentoOS::btnPlacaClick()
{
    // A pending edit is posted before the query is swapped, so its mark is not lost.
    gravaPendente();
    MyReceber->close();
    MyReceber->setSql(kAguardando + QStringLiteral(" and placa LIKE :placa ORDER BY placa,data"));
    MyReceber->setParam(QStringLiteral("placa"), comecaCom(edtPlaca->text()));
    MyReceber->open();
    // The query has already run with "%" on blank text, listing every open order, but the warning
    // returns before Recalcular is enabled.
    if (edtPlaca->text().trimmed().isEmpty()) {
        Dialogs::instance().warning(PlacaEmBranco, QStringLiteral("Atenção"));
        edtPlaca->setFocus();
        return;
    }
    btnRecalcular->setEnabled(true);
    mostraItens();
    DBGrid1->setFocus();
}

void TFrmFechamentoOS::buscaPorNome()
{
    gravaPendente();
    // The same LIKE parameter feeds both the UPDATE and the list query, so exactly the orders
    // listed have their marks cleared.
    const Params nome {{QStringLiteral("nome"), comecaCom(edtPlaca->text())}};
    const QString onde = QStringLiteral(" nome LIKE :nome and (datapago is null) and (fechada = 'F')");
    // the orders found start unmarked
    DM->MyConnection1->exec(
        QStringLiteral("UPDATE os SET Valorpg = NULL WHERE") + onde + QStringLiteral(" and Valorpg IS NOT NULL"), nome);
    // Runs after the marks are cleared, so every row listed reads as unmarked, which matches the
    // counters reset below.
    MyReceber->close();
    MyReceber->setSql(QStringLiteral("select * from os WHERE") + onde + QStringLiteral(" order by nome"));
    MyReceber->setParam(QStringLiteral("nome"), nome.value(QStringLiteral("nome")));
    MyReceber->open();
    m_quantidade = 0;
    m_selecionados = 0;
    mostraSelecao();
    mostraItens();
}

void TFrmFechamentoOS::mostraItens()
{
    // Skipped during batch marking; naPosicao calls it once afterwards.
    if (m_emLote)
        return;
    tbItensos->close();
    // The items grid is left closed when no order is listed.
    if (!MyReceber->isOpen() || MyReceber->isEmpty())
        return;
    // The items belong to the current order's codigonota.
    tbItensos->setParam(QStringLiteral("n"), MyReceber->number(QStringLiteral("codigonota")));
    tbItensos->open();
}

void TFrmFechamentoOS::marca(bool soma, double valor)
{
    // For example, marking 150 and then 80 gives a count of 2 and 230; unmarking the 80 leaves 1
    // and 150.
    m_selecionados += soma ? valor : -valor;
    m_quantidade += soma ? 1 : -1;
    mostraSelecao();
}

void TFrmFechamentoOS::mostraSelecao()
{
    lblQuantidade->setText(QString::number(m_quantidade));
    lblSelecionados->setText(QStringLiteral("R$ ") + BrFormat::money(m_selecionados));
    edtValorSemJuros->setValue(m_selecionados);
}

void TFrmFechamentoOS::habilitaPagamento(bool sim)
{
    // Covers OK, Cancelar and Recalcular as well as the date, payment type and amount fields.
    for (QWidget *w : std::initializer_list<QWidget *> {btnOK, btnCancelar, btnRecalcular, lblDataPagamento,
             dtPagamento, lblTipoPagamento, cbTipoPagamento, lblValorReceber, edtValorReceber})
        w->setEnabled(sim);
}

void TFrmFechamentoOS::gravaPendente()
{
    // Called before each new query, total or bulk change, so the database holds the row as edited.
    if (MyReceber->isEditing())
        MyReceber->post();
}

void TFrmFechamentoOS::naPosicao(const std::function<void()> &marcacao)
{
    // The row is saved so the cursor can return to it after a batch has moved it across the list.
    const int linha = MyReceber->currentRow();
    // the items are read once, for the row the user returns to
    m_emLote = true;
    // m_emLote is cleared even when the batch throws, and the exception is passed on; otherwise
    // item loading would stay off.
    try {
        marcacao();
    } catch (...) {
        m_emLote = false;
        throw;
    }
    m_emLote = false;
    // The row is restored only if it still exists after the batch.
    if (linha >= 0 && linha < MyReceber->rowCount())
        MyReceber->setCurrentRow(linha);
    // The items are read once, for the row restored.
    mostraItens();
    DBGrid1->viewport()->update();
}

void TFrmFechamentoOS::marcaDesmarca()
{
    // an empty list has no order to mark
    if (!MyReceber->isOpen() || MyReceber->isEmpty())
        return;
    naPosicao([this] {
        // Starts an edit only when none is open, so a row already being edited is reused.
        if (!MyReceber->isEditing())
            MyReceber->edit();
        // Each toggle clears the amount set through "Valor para Baixar", whether it marks or
        // unmarks.
        MyReceber->setValue(kValorBaixar, QVariant());
        // A null Valorpg means unmarked, so it becomes the order's valor and is counted.
        if (MyReceber->isNull(kValorpg)) {
            const double valor = MyReceber->number(kValor);
            MyReceber->setValue(kValorpg, valor);
            marca(true, valor);
        } else {
            // The amount subtracted is the stored Valorpg, which may differ from valor, so the
            // total drops by what was actually counted.
            marca(false, MyReceber->number(kValorpg));
            MyReceber->setValue(kValorpg, QVariant());
        }
        // Posted at once, so the mark is in the database before the next key press.
        MyReceber->post();
    });
}

void TFrmFechamentoOS::marcaTodos()
{
    marcaListadas(true);
}

void TFrmFechamentoOS::desmarcaTodos()
{
    marcaListadas(false);
}

void TFrmFechamentoOS::marcaListadas(bool marcar)
{
    if (!MyReceber->isOpen() || MyReceber->isEmpty())
        return;
    // A pending edit is posted before the batch loops over every row.
    gravaPendente();
    naPosicao([this, marcar] {
        // the selection starts again from zero either way
        m_quantidade = 0;
        // The loop sets each row outright, so the counts are rebuilt rather than adjusted. For
        // example, marking three orders of 100, 50 and 25 ends at 3 and 175; unmarking ends at 0
        // and 0.
        m_selecionados = 0;
        // Unlike a single toggle, this leaves valorbaixar as it is.
        for (int i = 0; i < MyReceber->rowCount(); ++i) {
            MyReceber->setCurrentRow(i);
            MyReceber->edit();
            const double valor = MyReceber->number(kValor);
            MyReceber->setValue(kValorpg, marcar ? QVariant(valor) : QVariant());
            if (marcar)
                marca(true, valor);
            MyReceber->post();
        }
        mostraSelecao();
    });
}

void TFrmFechamentoOS::valorParaBaixar()
{
    // The amount dialog opens only when an order is under the cursor.
    if (!MyReceber->isOpen() || MyReceber->isEmpty())
        return;
    Tfrmvalpagar dlg(MyReceber, this);
    dlg.exec();
    LiberaMemoria();
}

bool TFrmFechamentoOS::descontoLegivel()
{
    // Returns true when the discount reads as a number; otherwise it warns, focuses the field and
    // returns false, and the caller stops.
    if (edtDesconto->checkedValue())
        return true;
    Dialogs::instance().warning(MoneyEdit::invalidMessage(edtDesconto->text()), QStringLiteral("Atenção"));
    edtDesconto->setFocus();
    return false;
}

void TFrmFechamentoOS::btnRecalcularClick()
{
    if (!descontoLegivel())
        return;
    // The total is reset before summing, so a failure midway does not leave an old value showing.
    edtValorReceber->setValue(0);
    m_recalculado = 0;
    habilitaPagamento(true);
    gravaPendente();
    // Every listed row's Valorpg is summed, not just the counted ones, so amounts changed through
    // "Valor para Baixar" are included.
    if (MyReceber->isOpen())
        for (int i = 0; i < MyReceber->rowCount(); ++i)
            m_recalculado += asNumber(MyReceber->value(i, kValorpg));
    // For example, Valorpg of 100 and 50 with a discount of 20 gives 130.
    edtValorReceber->setValue(m_recalculado - edtDesconto->value());
}

QList<qint64> TFrmFechamentoOS::listadas() const
{
    // Every listed order's id, marked or not; empty when the list is closed.
    QList<qint64> ids;
    if (MyReceber->isOpen())
        for (int i = 0; i < MyReceber->rowCount(); ++i)
            ids << MyReceber->value(i, QStringLiteral("id")).toLongLong();
    return ids;
}

void TFrmFechamentoOS::btnOKClick()
{
    // Checked before the list is refreshed and the payment is built.
    if (!descontoLegivel())
        return;
    // the amounts come from the marks as the database holds them now
    gravaPendente();
    // A refresh picks up marks posted by "Valor para Baixar" or by another workstation, so the
    // total uses the stored amounts.
    if (MyReceber->isOpen())
        MyReceber->refresh();
    // Also enables the payment controls and refreshes the amount due.
    btnRecalcularClick();

    DadosBaixaOS d;
    // The settlement receives every listed id together with the payment data.
    d.ordens = listadas();
    d.desconto = edtDesconto->value();
    d.dataPagamento = dtPagamento->date();
    d.tipoPagamento = cbTipoPagamento->currentText().trimmed();
    Dataset *filial = DM->tbFilial;
    // The branch is the current row of DM->tbFilial when that table is open and has rows.
    // Otherwise it is the first branch by Codigofilial, and when there is none both fields keep
    // their defaults.
    if (filial->isOpen() && !filial->isEmpty()) {
        d.codigoFilial = filial->number(QStringLiteral("Codigofilial"));
        d.filial = filial->text(QStringLiteral("Nomefilial"));
    } else {
        QSqlQuery q = DM->MyConnection1->exec(
            QStringLiteral("SELECT Codigofilial, Nomefilial FROM filial ORDER BY Codigofilial LIMIT 1"));
        if (q.next()) {
            d.codigoFilial = asNumber(q.value(0));
            d.filial = asText(q.value(1));
        }
    }

    Connection &conn = *DM->MyConnection1;
    QList<OrdemBaixada> pagas;
    // On a database error the list is refreshed before the error goes on to the guarded wrapper.
    try {
        pagas = BaixaOrdemServico(conn).baixa(d);
    } catch (const DbError &) {
        // another workstation changed an order: show what the database holds
        MyReceber->refresh();
        throw;
    }
    // When nothing was paid the dialog stays open; a payment date after today moves focus to the
    // date field.
    if (pagas.isEmpty()) {
        if (d.dataPagamento.isValid() && d.dataPagamento > QDate::currentDate())
            dtPagamento->setFocus();
        return;
    }
    // The list is refreshed so the paid orders leave it.
    MyReceber->refresh();
    QList<ReciboPagamentoOS::Dados> recibos;
    // One receipt per paid order, each carrying the payment type used.
    for (const OrdemBaixada &b : pagas)
        recibos << ReciboPagamentoOS::daOrdemPaga(&conn, b.id, d.tipoPagamento);
    // Accepted only after the receipts have printed.
    ReciboPagamentoOS::imprime(recibos, this);
    accept();
}

void TFrmFechamentoOS::limpaMarcas(const QString &placa)
{
    const QList<qint64> ids = listadas();
    QStringList marcas;
    Params params {{QStringLiteral("placa"), placa}};
    // Each listed id gets its own placeholder; for example ids 7 and 9 give ":i0, :i1".
    for (qsizetype i = 0; i < ids.size(); ++i) {
        marcas << QStringLiteral(":i%1").arg(i);
        params.insert(QStringLiteral("i%1").arg(i), ids.at(i));
    }
    QStringList quais;
    // The plate is matched exactly here, not by prefix as in the search.
    if (!placa.isEmpty())
        quais << QStringLiteral("placa = :placa");
    if (!marcas.isEmpty())
        quais << QStringLiteral("id IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    // With no plate and no listed orders there is nothing to clear.
    if (quais.isEmpty())
        return;
    // For example "(placa = :placa OR id IN (:i0, :i1))". Only marked rows that have not been paid
    // are cleared.
    const QString onde = QLatin1Char('(') + quais.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // Both the mark and the amount typed through "Valor para Baixar" are cleared.
    DM->MyConnection1->exec(QStringLiteral("UPDATE os SET Valorpg = NULL, valorbaixar = NULL WHERE (pago is null) "
                                           "and (datapago is null) and (valorpg is not null) and ")
            + onde,
        params);
    if (MyReceber->isOpen())
        MyReceber->refresh();
}

void TFrmFechamentoOS::btnCancelarClick()
{
    // The pending edit is discarded rather than posted, so its mark never reaches the database.
    if (MyReceber->isEditing())
        MyReceber->cancel();
    // Clears marks on the typed plate as well as on every listed order.
    limpaMarcas(edtPlaca->text().trimmed());
    // reject calls done, which finds no edit open after the cancel above and does not clear the
    // marks again.
    reject();
}

void TFrmFechamentoOS::done(int result)
{
    // an amount typed in "Valor para Baixar" and not posted: the marks of the
    // listed orders go with it; otherwise they stay stored
    if (MyReceber->isEditing()) {
        // Runs inside guarded so that a failure here still lets the dialog close.
        guarded([this] {
            MyReceber->cancel();
            limpaMarcas(QString());
        });
    }
    QDialog::done(result);
}

} // namespace ravero
