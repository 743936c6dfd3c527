#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ravero {

class CaixaBusca;
class CountEdit;
class Dataset;
class DateEdit;
class LookupCombo;
class MoneyEdit;

// Binds a form's controls to the fields of one dataset by name; one binder
// per form. Each control shows its field of the current row (again on every
// row change, state change and change of the row's values) and writes what
// the user types into the dataset, starting Dataset::edit() on the first
// change. Text edits take the column's width as their length; upper case is
// an UpperLineEdit's (or a combo's UpperLineEdit line edit). An emptied
// control stores NULL. An edit the dataset refuses (no row to edit) is
// shown through Dialogs and the controls show the row again.
//
// A date edit holding a day that does not exist, or a money edit holding a
// text that does not convert, writes nothing; while one does, every post of
// the dataset is refused with the control's message and the focus goes to
// it.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }

    void bind(QLineEdit *edit, const QString &field);
    void bind(MoneyEdit *edit, const QString &field);
    void bind(DateEdit *edit, const QString &field);
    void bind(CountEdit *edit, const QString &field);
    // Stores the key of the entry chosen.
    void bind(LookupCombo *combo, const QString &field);
    // A type-ahead choice: stores the chosen row's key in field and its text
    // in textField, and shows textField; an emptied box stores NULL in both.
    // What is typed without choosing writes nothing.
    void bind(CaixaBusca *box, const QString &field, const QString &textField);
    // Stores the text chosen or typed (fixed items such as "SIM"/"NAO").
    void bind(QComboBox *combo, const QString &field);
    void bind(QPlainTextEdit *memo, const QString &field);
    // Shows only; format turns the value into text (default: as text).
    void bind(QLabel *label, const QString &field, std::function<QString(const QVariant &)> format = {});

    // Shows the current row in every bound control.
    void load();
    // The first bound control holding a value it cannot give, or nullptr.
    QWidget *invalidControl() const;

signals:
    // The binder put the dataset in edit mode (the user started typing).
    void editStarted();

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        std::function<void()> show;
        std::function<QString()> invalid = {}; // message while the control cannot give its value
    };
    void add(QWidget *w, const QString &field, std::function<void()> show, std::function<QString()> invalid = {});
    // Starts the edit when needed and writes value (nullopt: only starts it).
    void write(QWidget *source, const QString &field, const std::optional<QVariant> &value);
    void show(bool keepInvalid);
    QVariant fieldValue(const QString &field) const;
    int columnWidth(const QString &field) const;
    void checkBeforePost();

    Dataset *m_dataset;
    std::vector<Binding> m_bindings;
    bool m_loading = false;
    QWidget *m_writing = nullptr; // the control whose change is being written
};

} // namespace ravero
