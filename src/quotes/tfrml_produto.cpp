/*
 * A product search dialog that lists products in a grid, narrows the list as text is typed and
 * adds the product under the cursor as an item of the host's quote. The constructor loads the list
 * once. Each edit of the search box re-filters it and puts the cursor back on the first row. Up,
 * Down, Home and End released in the search box or on the buttons move the grid cursor through
 * setLinhaAtual. OK, Enter or a double-click hands the cursor's product code, the host's quote
 * number and the item context to InclusaoItemOrcamento, tells the host when that succeeds, and
 * closes the dialog either way.
 */
#include "quotes/tfrml_produto.h"

#include "data/tdm.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/titlebar.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/hostproduto.h"
#include "quotes/listaprodutos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ravero {

namespace {

// Title bar colours: kAzul when the variant is Hub, kVerde for any other variant.
const QColor kAzul(0, 0, 160);
const QColor kVerde(0, 128, 0);

} // namespace

// Without an explicit variant the search behaves as the hub's own search.
TFrmL_Produto::TFrmL_Produto(HostProduto &host, const ContextoItem &contexto, QWidget *parent)
    : TFrmL_Produto(host, contexto, InclusaoItemOrcamento::Host::Hub, parent)
{ }

TFrmL_Produto::TFrmL_Produto(
    HostProduto &host, const ContextoItem &contexto, InclusaoItemOrcamento::Host variante, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_host(host)
    , m_contexto(contexto)
    , m_variante(variante)
{
    setObjectName(QStringLiteral("FrmL_Produto"));
    setWindowTitle(QStringLiteral("Localizar Produto"));
    resize(760, 520);

    panel3 = new TitleBar(QStringLiteral("Digite os Dados para a Pesquisa o Produto"), this);
    panel3->setObjectName(QStringLiteral("panel3"));
    panel3->setColor(variante == InclusaoItemOrcamento::Host::Hub ? kAzul : kVerde);
    panel3->closeButton()->setObjectName(QStringLiteral("panel4"));

    edtLocalizar = new UpperLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    QFont grande = edtLocalizar->font();
    grande.setBold(true);
    grande.setPixelSize(20);
    edtLocalizar->setFont(grande);
    edtLocalizar->setPlaceholderText(QStringLiteral("Descrição, referência ou código do produto"));

    tbProduto = new ListaProdutos(*DM->MyConnection1, this);
    tbProduto->carrega();

    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(tbProduto);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    // Each column takes the width ListaProdutos::largura gives for its index.
    for (int c = 0; c < tbProduto->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, ListaProdutos::largura(c));

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->addWidget(edtLocalizar);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(botoes);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(panel3);
    v->addLayout(corpo, 1);

    // a page the grid could not read is told after the painting
    connect(
        tbProduto, &WindowedListModel::readFailed, this,
        [](const QString &message) { Dialogs::instance().error(message, QStringLiteral("Atenção")); },
        Qt::QueuedConnection);
    // Every keystroke re-filters, so the cursor returns to row 0 of the new result.
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this] { guarded([this] { edtLocalizarChange(); }); });
    // OK closes the search whatever the adding came to; its messages said why
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        guarded([this] { BitBtn1Click(); });
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Enter and double-click go through BitBtn1's click, so they also add the item and then close
    // the dialog.
    connect(DBGrid1, &DbGrid::enterPressed, BitBtn1, &QPushButton::click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, BitBtn1, &QPushButton::click);
    // the arrows move the grid while the focus is in the search box
    edtLocalizar->installEventFilter(this);
    // The buttons are filtered too, so the arrows keep moving the grid after Tab leaves the search
    // box.
    BitBtn1->installEventFilter(this);
    BitBtn2->installEventFilter(this);

    // Starts on the first product, or with no current row when the list is empty.
    setLinhaAtual(0);
}

int TFrmL_Produto::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFrmL_Produto::setLinhaAtual(int row)
{
    const int n = tbProduto->rowCount();
    // An empty list clears the current index, so linhaAtual then returns -1.
    if (n == 0) {
        DBGrid1->setCurrentIndex({});
        return;
    }
    // Out-of-range rows are pinned to the ends: with 10 rows, -1 becomes 0 and 10 becomes 9. Down
    // from no row (-1) therefore selects row 0.
    row = std::clamp(row, 0, n - 1);
    // The current column is kept; with no current index column() is -1, so column 0 is used.
    const QModelIndex i = tbProduto->index(row, std::max(0, DBGrid1->currentIndex().column()));
    DBGrid1->setCurrentIndex(i);
    DBGrid1->selectRow(row);
    DBGrid1->scrollTo(i);
}

void TFrmL_Produto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edtLocalizar->clear();
    edtLocalizar->setFocus();
    edtLocalizar->setCursorPosition(int(edtLocalizar->text().size()));
}

bool TFrmL_Produto::eventFilter(QObject *watched, QEvent *event)
{
    // Only key releases move the cursor, and the event is then passed on, so the watched widget
    // still gets the key.
    if (event->type() == QEvent::KeyRelease) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const int row = linhaAtual();
        switch (k->key()) {
        case Qt::Key_End:
            // On an empty list this asks for row -1, which setLinhaAtual handles by clearing the
            // cursor.
            setLinhaAtual(tbProduto->rowCount() - 1);
            break;
        case Qt::Key_Home:
            setLinhaAtual(0);
            break;
        case Qt::Key_Up:
            setLinhaAtual(row - 1);
            break;
        case Qt::Key_Down:
            setLinhaAtual(row + 1);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmL_Produto::edtLocalizarChange()
{
    tbProduto->filtra(edtLocalizar->text());
    setLinhaAtual(0);
}

void TFrmL_Produto::BitBtn1Click()
{
    const double codigo = tbProduto->codigo(linhaAtual());
    // The host is told only when inclui reports that the item was added.
    if (InclusaoItemOrcamento(*DM->MyConnection1, m_variante).inclui(m_host.notaDoOrcamento(), codigo, m_contexto))
        m_host.produtoIncluido();
}

} // namespace ravero
