/*
 * Wraps a masked line edit around TypedDate so a date column can be typed, picked from a drop-down
 * calendar, or left empty. Typing and picking both end in dateEdited: textEdited is forwarded with
 * date(), and pick() emits textEdited itself so a chosen day takes the same path. The popup and
 * its calendar are built on the first showCalendar() and reused after that. On focus out, an
 * invalid text is handed to refuseOnLeave unless a grid editor has turned that off.
 */
#include "platform/widgets/dateedit.h"

#include "platform/text/typeddate.h"
#include "platform/widgets/leavecheck.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace ravero {

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The mask keeps both slashes and shows unfilled places as underscores, so text() is never
    // empty even when nothing is typed; isEmpty() strips them to tell.
    setInputMask(QStringLiteral("99/99/9999;_"));
    connect(this, &QLineEdit::textEdited, this, [this] { emit dateEdited(date()); });
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("calendario"));
    drop->setToolTip(tr("Calendário (Alt+Seta para baixo)"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
}

QDate DateEdit::date() const
{
    return TypedDate::parse(text());
}

void DateEdit::setDate(const QDate &date)
{
    if (date.isValid())
        setText(TypedDate::text(date));
    else
        clear();
}

bool DateEdit::isEmpty() const
{
    // the mask keeps the slashes in text()
    QString digits = text();
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return digits.isEmpty();
}

QString DateEdit::invalidMessage(const QString &text)
{
    return tr("Data inválida: %1.\nDigite um dia que exista, no formato dd/mm/aaaa, ou apague a data.").arg(text);
}

void DateEdit::showCalendar()
{
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("calendarioPopup"));
        auto *lay = new QVBoxLayout(m_popup);
        lay->setContentsMargins(0, 0, 0, 0);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_calendar->setGridVisible(true);
        lay->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::pick);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::pick);
    }
    const QDate d = date();
    // A null or incomplete date opens the calendar on today.
    m_calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    m_popup->adjustSize();
    // The popup is a top-level window, so its place is given in screen coordinates, just under the
    // edit's bottom-left corner.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

QCalendarWidget *DateEdit::calendar() const
{
    return m_popup && m_popup->isVisible() ? m_calendar : nullptr;
}

void DateEdit::pick(const QDate &date)
{
    m_popup->hide();
    // The popup still closes on a read-only or disabled edit, but the date is left as it was.
    if (isReadOnly() || !isEnabled())
        return;
    setDate(date);
    setFocus(Qt::PopupFocusReason);
    // setText does not emit textEdited, so it is emitted here; the constructor's connection then
    // emits dateEdited as well.
    emit textEdited(text()); // a pick is an edit by the user
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        showCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    // The base handler runs first. The refusal is tried only while the text is invalid, and its
    // callbacks re-test the text and read displayText() each time they are called.
    QLineEdit::focusOutEvent(event);
    if (m_refuseOnLeave && isInvalid())
        refuseOnLeave(
            this, event, [this] { return isInvalid(); }, [this] { return invalidMessage(displayText()); });
}

} // namespace ravero
