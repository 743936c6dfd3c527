/*
 * Builds the navigator bar from one table of button looks and routes each click to a Dataset or,
 * when no dataset is set, to a WindowedListModel. Each of the table's ten buttons is created once,
 * in table order, and setButtons only hides or shows it, so button() always finds it.
 * updateButtons recomputes every enabled state from the source's open, editing, current-row and
 * row-count state, and both setters connect the source's change signals to it. A click runs the
 * action inside guarded(), refreshes the buttons whatever happened, and emits clicked only when
 * the action returned true.
 */
#include "platform/widgets/dbnavigator.h"

#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ravero {

namespace {

// The table's order is the order of the buttons on the bar; name becomes the object name and tip
// the tooltip.
const struct ButtonLook {
    DbNavigator::Button which;
    QStyle::StandardPixmap icon;
    const char *name;
    const char *tip;
} kButtons[] = {
    {DbNavigator::First, QStyle::SP_MediaSkipBackward, "btnPrimeiro", "Primeiro"},
    {DbNavigator::Prior, QStyle::SP_MediaSeekBackward, "btnAnterior", "Anterior"},
    {DbNavigator::Next, QStyle::SP_MediaSeekForward, "btnProximo", "Próximo"},
    {DbNavigator::Last, QStyle::SP_MediaSkipForward, "btnUltimo", "Último"},
    {DbNavigator::Insert, QStyle::SP_FileIcon, "btnIncluir", "Incluir"},
    {DbNavigator::Delete, QStyle::SP_TrashIcon, "btnExcluir", "Excluir"},
    {DbNavigator::Edit, QStyle::SP_FileDialogDetailedView, "btnAlterar", "Alterar"},
    {DbNavigator::Post, QStyle::SP_DialogApplyButton, "btnSalvar", "Salvar"},
    {DbNavigator::Cancel, QStyle::SP_DialogCancelButton, "btnCancelar", "Cancelar"},
    {DbNavigator::Refresh, QStyle::SP_BrowserReload, "btnAtualizar", "Atualizar"},
};

const ButtonLook &look(DbNavigator::Button which)
{
    for (const ButtonLook &l : kButtons)
        if (l.which == which)
            return l;
    // A value not in the table, such as Moves or All, falls back to the First button's look.
    return kButtons[0];
}

} // namespace

QIcon DbNavigator::buttonIcon(Button which, const QStyle *style)
{
    return style->standardIcon(look(which).icon);
}

QString DbNavigator::buttonTip(Button which)
{
    return QString::fromUtf8(look(which).tip);
}

DbNavigator::DbNavigator(QWidget *parent, Buttons buttons)
    : QWidget(parent)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    for (const auto &d : kButtons) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setIcon(style()->standardIcon(d.icon));
        b->setToolTip(QString::fromUtf8(d.tip));
        // The buttons take no focus, so clicking one does not take the focus from the control
        // being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        const Button which = d.which;
        // which is captured by value, so each button runs its own action.
        connect(b, &QToolButton::clicked, this, [this, which] { click(which); });
        lay->addWidget(b);
        m_buttons.append({which, b});
    }
    // No source is set yet, so updateButtons starts every button disabled.
    setButtons(buttons);
    updateButtons();
}

void DbNavigator::setDataset(Dataset *dataset)
{
    // Every connection from the old dataset to this bar is removed, including the destroyed
    // handler, before the new one is taken.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::stateChanged, this, &DbNavigator::updateButtons);
        connect(dataset, &Dataset::currentRowChanged, this, &DbNavigator::updateButtons);
        connect(dataset, &Dataset::rowsReset, this, &DbNavigator::updateButtons);
        connect(dataset, &Dataset::rowInserted, this, &DbNavigator::updateButtons);
        connect(dataset, &Dataset::rowRemoved, this, &DbNavigator::updateButtons);
        // Clearing the pointer on destruction keeps updateButtons and click from using a deleted
        // dataset.
        connect(dataset, &QObject::destroyed, this, [this] { m_dataset = nullptr; });
    }
    updateButtons();
}

void DbNavigator::setList(WindowedListModel *list)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    if (list) {
        connect(list, &WindowedListModel::stateChanged, this, &DbNavigator::updateButtons);
        connect(list, &WindowedListModel::currentRowChanged, this, &DbNavigator::updateButtons);
        connect(list, &QAbstractItemModel::modelReset, this, &DbNavigator::updateButtons);
        connect(list, &QObject::destroyed, this, [this] { m_list = nullptr; });
    }
    updateButtons();
}

void DbNavigator::setButtons(Buttons buttons)
{
    for (const auto &[which, b] : m_buttons)
        b->setVisible(buttons.testFlag(which));
}

QAbstractButton *DbNavigator::button(Button which) const
{
    for (const auto &[w, b] : m_buttons)
        if (w == which)
            return b;
    return nullptr;
}

void DbNavigator::updateButtons()
{
    const Dataset *ds = m_dataset;
    const WindowedListModel *list = m_list;
    // Whenever a dataset is set, editing, row and count are read from it, otherwise from the list;
    // a closed source gives row -1 and count 0.
    const bool open = (ds && ds->isOpen()) || (list && list->isOpen());
    const bool editing = open && (ds ? ds->isEditing() : list->isEditing());
    const int current = !open ? -1 : ds ? ds->currentRow() : list->currentRow();
    const int rows = !open ? 0 : ds ? ds->rowCount() : list->count();
    const bool onRow = current >= 0;
    const bool notFirst = onRow && current > 0;
    // With 5 rows on row 4, notLast is false, so Next and Last are off; on row 0, notFirst is
    // false, so First and Prior are off.
    const bool notLast = onRow && current < rows - 1;
    for (const auto &[which, b] : m_buttons) {
        bool enabled = false;
        switch (which) {
        case First:
        case Prior:
            enabled = notFirst;
            break;
        case Next:
        case Last:
            enabled = notLast;
            break;
        case Insert:
            // Insert and Delete need a dataset, so a list never enables them.
            enabled = ds && open && !editing;
            break;
        case Refresh:
            enabled = open && !editing;
            break;
        case Delete:
            enabled = ds && onRow;
            break;
        case Edit:
            // Edit is enabled on a list too; runOnList has no case for it and returns false, so
            // clicked is not emitted.
            enabled = onRow && !editing;
            break;
        case Post:
        case Cancel:
            enabled = editing;
            break;
        // m_buttons holds only the table's ten buttons, so Moves and All never reach this case.
        default:
            break;
        }
        b->setEnabled(enabled);
    }
}

bool DbNavigator::runOnList(Button which)
{
    WindowedListModel *list = m_list;
    // a move off the row being edited saves it first (the list does)
    if ((which & Moves) && list->isEditing() && !(m_leaveCheck ? m_leaveCheck() : list->leaveEditedRow()))
        return false;
    switch (which) {
    case First:
        list->first();
        break;
    case Prior:
        list->prior();
        break;
    case Next:
        list->next();
        break;
    case Last:
        list->last();
        break;
    case Post:
        list->post();
        break;
    case Cancel:
        list->cancel();
        break;
    case Refresh:
        list->refresh();
        break;
    default:
        return false;
    }
    return true;
}

bool DbNavigator::run(Button which)
{
    if (!m_dataset)
        return runOnList(which);
    Dataset *ds = m_dataset;
    // On a dataset, only a set leave check can stop a move or an insert during an edit.
    if ((which & (Moves | Insert)) && ds->isEditing() && m_leaveCheck && !m_leaveCheck())
        return false;
    // Delete asks only when confirmation is on; a No returns false, so clicked is not emitted.
    if (which == Delete && m_confirmDelete
        && !Dialogs::instance().confirm(tr("Deseja excluir o registro?"), tr("Exclusão")))
        return false;
    switch (which) {
    case First:
        ds->first();
        break;
    case Prior:
        ds->prior();
        break;
    case Next:
        ds->next();
        break;
    case Last:
        ds->last();
        break;
    case Insert:
        ds->append();
        break;
    case Delete:
        ds->remove();
        break;
    case Edit:
        ds->edit();
        break;
    case Post:
        ds->post();
        break;
    case Cancel:
        ds->cancel();
        break;
    case Refresh:
        ds->refresh();
        break;
    default:
        return false;
    }
    return true;
}

void DbNavigator::click(Button which)
{
    QAbstractButton *b = button(which);
    // A disabled button ignores click(), so a caller cannot get past the rules of updateButtons.
    if ((!m_dataset && !m_list) || !b || !b->isEnabled())
        return;
    bool done = false;
    // done is set only if run() returns; if it throws, done stays false and no signal follows.
    guarded([&] { done = run(which); });
    // The buttons are refreshed after every attempt, whether it failed or not.
    updateButtons();
    if (done)
        emit clicked(which);
}

} // namespace ravero
