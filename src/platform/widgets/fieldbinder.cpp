/*
 * Keeps form controls and the current row of a Dataset in step in both directions. Each bind()
 * connects the control's edit signal to write(), which puts the dataset into edit on the first
 * change and stores the value. It also registers a show callback that load() and show() replay
 * when the dataset's row, rows or state change. m_loading keeps values put in by show callbacks
 * from being written back, and m_writing keeps the control being written from being reloaded
 * mid-edit. A before-post hook focuses the first control whose invalid callback gives a message
 * and throws UserError with that message.
 */
#include "platform/widgets/fieldbinder.h"

#include "platform/db/dataset.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"
#include "platform/widgets/caixabusca.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/lookupcombo.h"
#include "platform/widgets/moneyedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ravero {

namespace {

// An empty text is stored as a null QVariant, so clearing a control writes NULL.
QVariant textOrNull(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void setLineText(QLineEdit *e, const QString &t)
{
    // The text is set only when it differs, so a matching edit keeps its cursor.
    if (e->text() != t)
        e->setText(t);
}

} // namespace

FieldBinder::FieldBinder(Dataset *dataset, QObject *parent)
    : QObject(parent)
    , m_dataset(dataset)
{
    connect(dataset, &Dataset::currentRowChanged, this, &FieldBinder::load);
    connect(dataset, &Dataset::rowsReset, this, &FieldBinder::load);
    connect(dataset, &Dataset::stateChanged, this, &FieldBinder::load);
    // Only a change to the row on screen is shown, and passing true skips controls whose invalid
    // callback gives a message.
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        // values changed on the row: a control still holding what the user
        // is correcting keeps it
        if (row == m_dataset->currentRow())
            show(true);
    });
    // a shared dataset outlives the form: the hook stays and does nothing
    // once the binder is gone
    QPointer<FieldBinder> self(this);
    // The hook runs checkBeforePost, which throws to stop the post.
    dataset->addBeforePost([self](Dataset &) {
        if (self)
            self->checkBeforePost();
    });
}

void FieldBinder::add(QWidget *w, const QString &field, std::function<void()> show, std::function<QString()> invalid)
{
    m_bindings.push_back({w, field, std::move(show), std::move(invalid)});
    // The first show runs with m_loading set, so filling the control writes nothing to the
    // dataset.
    m_loading = true;
    guarded(m_bindings.back().show);
    m_loading = false;
}

QVariant FieldBinder::fieldValue(const QString &field) const
{
    // A closed dataset, or no current row outside an edit, gives a null value, so the controls
    // show empty.
    if (!m_dataset->isOpen() || (m_dataset->currentRow() < 0 && !m_dataset->isEditing()))
        return {};
    return m_dataset->value(field);
}

int FieldBinder::columnWidth(const QString &field) const
{
    // The width stays -1 when the dataset has no update table or connection, or when the lookup
    // throws.
    int width = -1;
    const QString table = m_dataset->updateTable();
    if (!table.isEmpty() && m_dataset->connection())
        guarded([&] { width = m_dataset->connection()->columnWidth(table, field); });
    return width;
}

void FieldBinder::load()
{
    show(false);
}

void FieldBinder::show(bool keepInvalid)
{
    m_loading = true;
    for (const Binding &b : m_bindings) {
        // edit() and setValue() inside write() raise stateChanged or rowChanged, which land here;
        // skipping the control being written keeps what the user is typing.
        if (!b.widget || b.widget == m_writing)
            continue;
        if (keepInvalid && b.invalid && !b.invalid().isEmpty())
            continue;
        guarded(b.show);
    }
    m_loading = false;
}

void FieldBinder::write(QWidget *source, const QString &field, const std::optional<QVariant> &value)
{
    // Writes caused by show callbacks are ignored.
    if (m_loading)
        return;
    m_writing = source;
    const bool ok = guarded([&] {
        if (!m_dataset->isEditing()) {
            m_dataset->edit();
            emit editStarted();
        }
        // A nullopt value still starts the edit but stores nothing; the control keeps its text and
        // the before-post check then reports it.
        if (value)
            m_dataset->setValue(field, *value);
    });
    m_writing = nullptr;
    // A failure reloads every control, including the source, because m_writing is already cleared,
    // so the controls match the dataset again.
    if (!ok)
        load();
}

void FieldBinder::bind(QLineEdit *edit, const QString &field)
{
    const int width = columnWidth(field);
    if (width > 0)
        edit->setMaxLength(width);
    connect(edit, &QLineEdit::textEdited, this,
        [this, edit, field](const QString &t) { write(edit, field, textOrNull(t)); });
    add(edit, field, [this, edit, field] { setLineText(edit, asText(fieldValue(field))); });
}

void FieldBinder::bind(MoneyEdit *edit, const QString &field)
{
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
        if (edit->text().trimmed().isEmpty())
            write(edit, field, QVariant());
        else if (const std::optional<double> v = edit->checkedValue())
            write(edit, field, *v);
        else
            write(edit, field, std::nullopt); // the row is edited; its posts are refused
    });
    add(
        edit, field,
        [this, edit, field] {
            const QVariant v = fieldValue(field);
            if (v.isNull())
                setLineText(edit, QString());
            else if (!edit->checkedValue() || *edit->checkedValue() != asNumber(v) || edit->text().isEmpty())
                edit->setValue(asNumber(v));
        },
        [edit] { return edit->checkedValue() ? QString() : MoneyEdit::invalidMessage(edit->text()); });
}

void FieldBinder::bind(DateEdit *edit, const QString &field)
{
    connect(edit, &DateEdit::dateEdited, this, [this, edit, field](const QDate &d) {
        if (d.isValid())
            write(edit, field, d);
        else if (edit->isEmpty())
            write(edit, field, QVariant());
        else
            write(edit, field, std::nullopt); // the row is edited; its posts are refused
    });
    add(
        edit, field,
        [this, edit, field] {
            const QDate d = fieldValue(field).toDate();
            // An invalid text is replaced on a full load; show(true) skips this callback while the
            // text is invalid.
            if (edit->date() != d || edit->isInvalid())
                edit->setDate(d);
        },
        [edit] { return edit->isInvalid() ? DateEdit::invalidMessage(edit->displayText()) : QString(); });
}

void FieldBinder::bind(CountEdit *edit, const QString &field)
{
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
        write(edit, field, edit->text().trimmed().isEmpty() ? QVariant() : QVariant(edit->value()));
    });
    add(edit, field, [this, edit, field] {
        const QVariant v = fieldValue(field);
        if (v.isNull())
            setLineText(edit, QString());
        else if (edit->text().isEmpty() || edit->value() != int(asNumber(v)))
            edit->setValue(int(asNumber(v)));
    });
}

void FieldBinder::bind(LookupCombo *combo, const QString &field)
{
    connect(
        combo, &LookupCombo::keyChosen, this, [this, combo, field](const QVariant &key) { write(combo, field, key); });
    add(combo, field, [this, combo, field] { combo->setKey(fieldValue(field)); });
}

void FieldBinder::bind(CaixaBusca *box, const QString &field, const QString &textField)
{
    connect(box, &CaixaBusca::escolhido, this, [this, box, field, textField] {
        // The key and the shown text go to two fields in two writes; a missing key stores NULL.
        write(box, field, box->chave().value_or(QVariant()));
        write(box, textField, textOrNull(box->text()));
    });
    connect(box, &QLineEdit::textEdited, this, [this, box, field, textField](const QString &t) {
        // Only clearing the box writes; typing a search text changes no field until a choice is
        // made.
        if (!t.trimmed().isEmpty())
            return;
        write(box, field, QVariant());
        write(box, textField, QVariant());
    });
    add(box, field, [this, box, field, textField] { box->mostra(fieldValue(field), asText(fieldValue(textField))); });
}

void FieldBinder::bind(QComboBox *combo, const QString &field)
{
    if (combo->isEditable() && combo->lineEdit()) {
        const int width = columnWidth(field);
        if (width > 0)
            combo->lineEdit()->setMaxLength(width);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
            [this, combo, field](const QString &t) { write(combo, field, textOrNull(t)); });
    }
    connect(combo, &QComboBox::textActivated, this,
        [this, combo, field](const QString &t) { write(combo, field, textOrNull(t)); });
    add(combo, field, [this, combo, field] {
        const QString t = asText(fieldValue(field));
        if (combo->isEditable()) {
            if (combo->currentText() != t)
                combo->setEditText(t);
        } else {
            // A text not in the list gives findText -1, which leaves the non-editable combo with
            // nothing selected.
            combo->setCurrentIndex(combo->findText(t));
        }
    });
}

void FieldBinder::bind(QPlainTextEdit *memo, const QString &field)
{
    // textChanged also fires on setPlainText, but show callbacks run with m_loading set, so that
    // write is ignored.
    connect(memo, &QPlainTextEdit::textChanged, this,
        [this, memo, field] { write(memo, field, textOrNull(memo->toPlainText())); });
    add(memo, field, [this, memo, field] {
        const QString t = asText(fieldValue(field));
        if (memo->toPlainText() != t)
            memo->setPlainText(t);
    });
}

void FieldBinder::bind(QLabel *label, const QString &field, std::function<QString(const QVariant &)> format)
{
    add(label, field, [this, label, field, format] {
        const QVariant v = fieldValue(field);
        // A label is only shown; nothing is written back from it.
        label->setText(format ? format(v) : asText(v));
    });
}

QWidget *FieldBinder::invalidControl() const
{
    // Controls are checked in bind order, so the first one bound with a message is returned.
    for (const Binding &b : m_bindings)
        if (b.widget && b.invalid && !b.invalid().isEmpty())
            return b.widget;
    return nullptr;
}

void FieldBinder::checkBeforePost()
{
    for (const Binding &b : m_bindings) {
        if (!b.widget || !b.invalid)
            continue;
        const QString message = b.invalid();
        if (message.isEmpty())
            continue;
        b.widget->setFocus(Qt::OtherFocusReason);
        // Only the first invalid control is reported; the UserError carries its message out of the
        // before-post hook.
        throw UserError(message);
    }
}

} // namespace ravero
