#pragma once

#include <QDate>
#include <QLineEdit>

namespace ravero {

// A date edit typed as dd/mm/yyyy that may also be empty (a NULL date
// column). An incomplete or impossible date reads as a null QDate.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const;
    // A null date empties the edit.
    void setDate(const QDate &date);
    bool isEmpty() const;

signals:
    // The user changed the text; the date is null while it is incomplete.
    void dateEdited(const QDate &date);
};

} // namespace ravero
