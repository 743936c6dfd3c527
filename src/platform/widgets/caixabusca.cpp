/*
 * Runs a prefix search on each edit and fills a two-column model, text and detail, with the row's
 * key stored on the text item. A completer shows that model unfiltered in a tree-view popup.
 * Choosing a row, from the popup or escolheOferecido, goes through escolhe, which sets the key and
 * emits escolhido; a user edit clears the key first.
 */
#include "platform/widgets/caixabusca.h"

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

CaixaBusca::CaixaBusca(Connection &connection, const Consulta &consulta, QWidget *parent)
    : UpperLineEdit(parent)
    , m_conn(connection)
    , m_consulta(consulta)
{
    if (m_consulta.orderBy.isEmpty())
        m_consulta.orderBy = {m_consulta.texto, m_consulta.chave};
    m_ofertas = new QStandardItemModel(0, 2, this);
    m_completer = new QCompleter(m_ofertas, this);
    // Unfiltered because the query has already picked the rows, so the completer shows all of them
    // as they come.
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
        // textEdited comes only from the user's typing, not from setText. The key set by escolhe
        // or mostra therefore survives their own setText.
        m_chave.reset();
        guarded([&] { procura(t); });
    });
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
        [this](const QModelIndex &i) { escolheOferecido(i.row()); });
}

void CaixaBusca::procura(const QString &texto)
{
    const QString t = texto.trimmed();
    m_ofertas->removeRows(0, m_ofertas->rowCount());
    if (t.isEmpty())
        return;
    const Consulta &c = m_consulta;
    QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 LIKE :p")
                      .arg(c.chave, c.texto, c.detalhe.isEmpty() ? QStringLiteral("NULL") : c.detalhe, c.from);
    if (!c.where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(c.where);
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(c.orderBy.join(QStringLiteral(", "))).arg(Limite);
    // The typed text goes through escapeLike and gets a trailing %, so typing "SIL" asks for texts
    // that start with it.
    QSqlQuery q = m_conn.exec(sql, {{QStringLiteral("p"), escapeLike(t) + u'%'}});
    while (q.next()) {
        auto *texto = new QStandardItem(q.value(1).toString());
        texto->setData(q.value(0), Qt::UserRole);
        const QVariant d = q.value(2);
        const bool numero
            = d.typeId() == QMetaType::Double || d.typeId() == QMetaType::Int || d.typeId() == QMetaType::LongLong;
        auto *detalhe = new QStandardItem(numero ? codeText(d) : asText(d));
        if (numero)
            detalhe->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_ofertas->appendRow({texto, detalhe});
    }
    // The popup opens only for the focused box and only when there are rows to offer. A procura
    // called from code shows nothing.
    if (hasFocus() && m_ofertas->rowCount() > 0)
        m_completer->complete();
}

int CaixaBusca::oferecidos() const
{
    return m_ofertas->rowCount();
}

QString CaixaBusca::textoOferecido(int row) const
{
    const QStandardItem *i = m_ofertas->item(row, 0);
    return i ? i->text() : QString();
}

QVariant CaixaBusca::chaveOferecida(int row) const
{
    const QStandardItem *i = m_ofertas->item(row, 0);
    return i ? i->data(Qt::UserRole) : QVariant();
}

void CaixaBusca::escolheOferecido(int row)
{
    if (row < 0 || row >= oferecidos())
        return;
    escolhe(chaveOferecida(row), textoOferecido(row));
}

void CaixaBusca::escolhe(const QVariant &chave, const QString &texto)
{
    m_completer->popup()->hide();
    setText(texto);
    m_chave = chave;
    emit escolhido();
}

void CaixaBusca::mostra(const QVariant &chave, const QString &texto)
{
    if (text() != texto)
        setText(texto);
    if (chave.isNull())
        m_chave.reset();
    else
        m_chave = chave;
}

void CaixaBusca::limpa()
{
    m_completer->popup()->hide();
    m_ofertas->removeRows(0, m_ofertas->rowCount());
    m_chave.reset();
    clear();
}

} // namespace ravero
