#include "quotes/caixacliente.h"

#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTreeView>

namespace ravero {

CaixaCliente::CaixaCliente(Connection &connection, QWidget *parent)
    : UpperLineEdit(parent)
    , m_conn(connection)
{
    setPlaceholderText(QStringLiteral("Digite o nome do cliente"));
    m_ofertas = new QStandardItemModel(0, 2, this);
    m_ofertas->setHorizontalHeaderLabels({QStringLiteral("Nome do Cliente"), QStringLiteral("Codigo")});
    m_completer = new QCompleter(m_ofertas, this);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCompletionColumn(0);
    m_completer->setMaxVisibleItems(12);
    auto *popup = new QTreeView;
    popup->setRootIsDecorated(false);
    popup->setUniformRowHeights(true);
    popup->header()->hide();
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_completer->setPopup(popup); // the completer owns it
    popup->setColumnWidth(0, 320);
    setCompleter(m_completer);

    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_codigo.reset();
        guarded([&] { procura(t); });
    });
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
        [this](const QModelIndex &i) { escolheOferecido(i.row()); });
}

void CaixaCliente::procura(const QString &texto)
{
    const QString t = texto.trimmed();
    m_ofertas->removeRows(0, m_ofertas->rowCount());
    if (t.isEmpty())
        return;
    QSqlQuery q = m_conn.exec(QStringLiteral("SELECT Codigocliente, Nome FROM cliente WHERE Nome LIKE :p "
                                             "ORDER BY Nome, Contador LIMIT %1")
                                  .arg(Limite),
        {{QStringLiteral("p"), escapeLike(t) + u'%'}});
    while (q.next()) {
        auto *nome = new QStandardItem(q.value(1).toString());
        auto *codigo = new QStandardItem(codeText(q.value(0)));
        codigo->setData(asNumber(q.value(0)), Qt::UserRole);
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_ofertas->appendRow({nome, codigo});
    }
    if (hasFocus() && m_ofertas->rowCount() > 0)
        m_completer->complete();
}

int CaixaCliente::oferecidos() const
{
    return m_ofertas->rowCount();
}

QString CaixaCliente::nomeOferecido(int row) const
{
    const QStandardItem *i = m_ofertas->item(row, 0);
    return i ? i->text() : QString();
}

void CaixaCliente::escolheOferecido(int row)
{
    const QStandardItem *codigo = m_ofertas->item(row, 1);
    if (!codigo)
        return;
    escolhe(codigo->data(Qt::UserRole).toDouble(), nomeOferecido(row));
}

void CaixaCliente::escolhe(double codigo, const QString &nome)
{
    m_completer->popup()->hide();
    setText(nome);
    m_codigo = codigo;
    emit clienteEscolhido();
}

} // namespace ravero
