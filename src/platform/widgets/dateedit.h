#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace ravero {

// A date edit typed as dd/mm/yyyy that may also be empty (a NULL date
// column), with a calendar that drops down from its button or Alt+Down. An
// incomplete date or a day that does not exist (31/02/2026, 00/00/2026)
// reads as a null QDate; leaving the edit with one shows why through
// Dialogs and keeps the focus in the edit.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const;
    // A null date empties the edit.
    void setDate(const QDate &date);
    bool isEmpty() const;
    // Something typed that is not a date: incomplete or a day that does
    // not exist.
    bool isInvalid() const { return !isEmpty() && !date().isValid(); }
    // The message shown for such a text.
    static QString invalidMessage(const QString &text);

    // Whether leaving the edit with such a text is refused (default true;
    // a grid cell editor checks when it writes the cell instead).
    void setRefuseInvalidOnLeave(bool refuse) { m_refuseOnLeave = refuse; }

    // Drops the calendar down on the edit's date (today when empty); the
    // day clicked or chosen with Enter becomes the edit's date, as if typed.
    void showCalendar();
    // The drop-down's calendar while it is shown, else nullptr.
    QCalendarWidget *calendar() const;

signals:
    // The user changed the text or picked a day; the date is null while it
    // is incomplete.
    void dateEdited(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void pick(const QDate &date);

    QWidget *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    bool m_refuseOnLeave = true;
};

} // namespace ravero
