/*
 * Qt Test suite for the platform's input widgets. It checks a count edit that accepts only whole
 * numbers inside its range, the keys a data grid handles or passes on, the date edit's pop-up
 * calendar, the warning given when a date or money field is left holding bad text, and the title
 * bar's colours and close button. Each data-driven test has a _data function that builds rows, and
 * a body that QFETCHes the columns of one row. The refusal test reads the dialogs recorded by a
 * ScriptedDialogs instance instead of shown message boxes.
 */
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/titlebar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using namespace ravero;

namespace {

// A form that records the keys its children pass on to it.
class KeyRecordingForm : public QWidget {
public:
    // Every key that reaches the form, in order. teclasDaGrade checks it to see whether the grid
    // passed a key up to its parent.
    QList<int> keys;

protected:
    // The base handler is not called, so a key that propagates up ends here.
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

} // namespace

class TstInputWidgets : public QObject {
    Q_OBJECT
private slots:
    void contagemSemDecimais_data();
    void contagemSemDecimais();
    void teclasDaGrade_data();
    void teclasDaGrade();
    void calendarioDaData();
    void saidaDoCampoRecusada_data();
    void saidaDoCampoRecusada();
    void barraDeTitulo();
};

void TstInputWidgets::contagemSemDecimais_data()
{
    // minimum and maximum set the range, typed is sent one keystroke per character, and text and
    // value are what the edit must then show and report.
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("whole number") << 1 << 99 << "12"
                                  << "12" << 12;
    QTest::newRow("no decimal comma") << 1 << 99 << "1,5"
                                      << "15" << 15;
    QTest::newRow("no decimal dot") << 1 << 99 << "2.5"
                                    << "25" << 25;
    QTest::newRow("letters refused") << 1 << 99 << "a3b"
                                     << "3" << 3;
    // With range 1..99, "1" and "5" give 15, and the "0" that would make 150 is refused, so the
    // text stays "15".
    QTest::newRow("above the range cannot be typed") << 1 << 99 << "150"
                                                     << "15" << 15;
    QTest::newRow("no minus without negatives") << 0 << 99 << "-4"
                                                << "4" << 4;
    QTest::newRow("negative inside the range") << -10 << 10 << "-7"
                                               << "-7" << -7;
    // With range -10..10, "-" and "1" give -1, and the "2" that would make -12 is refused.
    QTest::newRow("below the range cannot be typed") << -10 << 10 << "-12"
                                                     << "-1" << -1;
    // The digit 2 may be typed while the range starts at 5, but value() reports 0 for it.
    QTest::newRow("below the minimum reads 0") << 5 << 99 << "2"
                                               << "2" << 0;
    // No keystroke is sent here, so valueEdited never fires and the body skips the spy check.
    QTest::newRow("nothing") << 1 << 99 << ""
                             << "" << 0;
}

void TstInputWidgets::contagemSemDecimais()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, value);
    CountEdit e;
    e.setRange(minimum, maximum);
    // Only the last emission is compared, because the count per keystroke is not fixed by the
    // test.
    QSignalSpy spy(&e, &CountEdit::valueEdited);
    QTest::keyClicks(&e, typed);
    QCOMPARE(e.text(), text);
    QCOMPARE(e.value(), value);
    // On an empty spy, last() would be undefined behaviour, which is why the check is guarded.
    if (!typed.isEmpty())
        QCOMPARE(spy.last().at(0).toInt(), value);
    // With range 1..99, a value of 1099 must come back as 99, and the text must be rewritten to
    // "99".
    e.setValue(maximum + 1000); // the program's values are held to the range too
    QCOMPARE(e.value(), maximum);
    QCOMPARE(e.text(), QString::number(maximum));
}

void TstInputWidgets::teclasDaGrade_data()
{
    // signal names the one grid signal that must fire once, or is empty for none; reachesForm says
    // whether the key must pass up to the parent form.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("reachesForm");
    // Ctrl+Delete and the main-keyboard plus and minus fire nothing and are not passed on either;
    // only F9 reaches the form.
    QTest::newRow("Ctrl+Delete swallowed") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << "" << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "enter" << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "enter" << false;
    QTest::newRow("Ins") << int(Qt::Key_Insert) << int(Qt::NoModifier) << "insert" << false;
    // Keypad and main-key plus share one key code; only KeypadModifier tells them apart.
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "plus" << false;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << "minus" << false;
    QTest::newRow("plus of the main keys") << int(Qt::Key_Plus) << int(Qt::NoModifier) << "" << false;
    QTest::newRow("minus of the main keys") << int(Qt::Key_Minus) << int(Qt::NoModifier) << "" << false;
    QTest::newRow("a key the grid leaves to the form") << int(Qt::Key_F9) << int(Qt::NoModifier) << "" << true;
}

void TstInputWidgets::teclasDaGrade()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, signal);
    QFETCH(bool, reachesForm);
    KeyRecordingForm form;
    auto *lay = new QVBoxLayout(&form);
    // The grid is a child of the form, so a key the grid ignores propagates to KeyRecordingForm.
    auto *grid = new DbGrid(&form);
    lay->addWidget(grid);
    QStandardItemModel model(3, 2);
    grid->setModel(&model);
    // Starting on the middle row of three makes any move, up or down, visible in the final check.
    grid->setCurrentIndex(model.index(1, 0));
    QSignalSpy enter(grid, &DbGrid::enterPressed);
    QSignalSpy insert(grid, &DbGrid::insertPressed);
    QSignalSpy plus(grid, &DbGrid::plusPressed);
    QSignalSpy minus(grid, &DbGrid::minusPressed);
    // Plus and minus carry their character as a real key press would; the other keys carry no
    // text.
    const QString text = key == Qt::Key_Plus ? QStringLiteral("+")
        : key == Qt::Key_Minus               ? QStringLiteral("-")
                                             : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    // sendEvent delivers to the grid without needing focus; an ignored key then goes on to the
    // parent.
    QApplication::sendEvent(grid, &press);
    // Each spy is compared with 1 for the named signal and 0 otherwise, so exactly one signal
    // fires.
    QCOMPARE(enter.count(), signal == QLatin1String("enter") ? 1 : 0);
    QCOMPARE(insert.count(), signal == QLatin1String("insert") ? 1 : 0);
    QCOMPARE(plus.count(), signal == QLatin1String("plus") ? 1 : 0);
    QCOMPARE(minus.count(), signal == QLatin1String("minus") ? 1 : 0);
    QCOMPARE(form.keys.contains(key), reachesForm);
    QCOMPARE(grid->currentIndex().row(), 1); // none of them moves the row
}

void TstInputWidgets::calendarioDaData()
{
    DateEdit e;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QSignalSpy edited(&e, &DateEdit::dateEdited);

    // empty: the calendar opens on today
    QTest::keyClick(&e, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget *cal = e.calendar();
    QVERIFY(cal);
    QCOMPARE(cal->selectedDate(), QDate::currentDate());
    // The pop-up is the calendar's parent; hiding it must make calendar() return null again.
    cal->parentWidget()->hide();
    QVERIFY(!e.calendar());

    e.setDate(QDate(2026, 3, 10));
    // With a date set, the calendar must open on that date instead of today.
    e.showCalendar();
    cal = e.calendar();
    QVERIFY(cal);
    QCOMPARE(cal->selectedDate(), QDate(2026, 3, 10));
    // Selecting a date and pressing Return in the day view stands for a user's pick.
    cal->setSelectedDate(QDate(2026, 3, 20));
    auto *days = cal->findChild<QAbstractItemView *>();
    QVERIFY(days);
    QTest::keyClick(days, Qt::Key_Return);
    QVERIFY(!e.calendar()); // the choice closes it
    QCOMPARE(e.date(), QDate(2026, 3, 20));
    // The edit writes the picked date day first, as dd/MM/yyyy.
    QCOMPARE(e.text(), QStringLiteral("20/03/2026"));
    QCOMPARE(edited.count(), 1); // a pick is an edit of the user's
    QCOMPARE(edited.last().at(0).toDate(), QDate(2026, 3, 20));

    // the drop-down button of the edit opens it too
    auto *drop = e.findChild<QAction *>(QStringLiteral("calendario"));
    QVERIFY(drop);
    drop->trigger();
    QVERIFY(e.calendar());
    QCOMPARE(e.calendar()->selectedDate(), QDate(2026, 3, 20));
}

void TstInputWidgets::saidaDoCampoRecusada_data()
{
    // money chooses MoneyEdit over DateEdit, typed is sent as keystrokes, and refused says whether
    // leaving with Tab must bring a warning.
    QTest::addColumn<bool>("money");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // Dates are typed as digits only, day, month, then year, so "31022026" asks for 31/02/2026.
    QTest::newRow("31 February") << false << "31022026" << true;
    QTest::newRow("31 April") << false << "31042026" << true;
    QTest::newRow("day and month zero") << false << "00002026" << true;
    // Only day and month are typed here; the year is missing.
    QTest::newRow("incomplete date") << false << "3102" << true;
    QTest::newRow("29 February of a leap year") << false << "29022028" << false;
    QTest::newRow("date left empty") << false << "" << false;
    // A comma alone is taken as the decimal mark, but mixing it with a dot, or using two commas,
    // is refused.
    QTest::newRow("mixed separators") << true << "1.234,5" << true;
    QTest::newRow("two commas") << true << "1,2,3" << true;
    QTest::newRow("amount with comma") << true << "1234,5" << false;
    QTest::newRow("amount left empty") << true << "" << false;
}

void TstInputWidgets::saidaDoCampoRecusada()
{
    QFETCH(bool, money);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    ScriptedDialogs dialogs;
    QWidget form;
    auto *lay = new QVBoxLayout(&form);
    // The ternary needs one pointer type for both branches, so MoneyEdit is cast to their common
    // base QLineEdit.
    QLineEdit *edit = money ? static_cast<QLineEdit *>(new MoneyEdit(&form)) : new DateEdit(&form);
    // A second field gives Tab somewhere to move the focus.
    auto *next = new QLineEdit(&form);
    lay->addWidget(edit);
    lay->addWidget(next);
    form.show();
    // Focus and Tab only behave as for a user once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    // Typing starts at the front of whatever the edit already shows.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, typed);
    // Captured before Tab, because the expected message is built from it and it must be unchanged
    // after a refusal.
    const QString shown = edit->displayText();
    QTest::keyClick(edit, Qt::Key_Tab);
    if (refused) {
        // QTRY_ retries until the warning appears, since it comes after Tab has been handled.
        QTRY_COMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.lastText(), money ? MoneyEdit::invalidMessage(shown) : DateEdit::invalidMessage(shown));
        QCOMPARE(dialogs.last()->icon, Dialogs::Icon::Warning);
        QTRY_VERIFY(edit->hasFocus()); // back to the field, text kept to correct
        QCOMPARE(edit->displayText(), shown);
    } else {
        QVERIFY(next->hasFocus());
        // Focus in the next field and no dialog, after the wait as well, show that the deferred
        // check accepted the text.
        QTest::qWait(20); // the check runs once the event loop is back
        QVERIFY(next->hasFocus());
        QVERIFY(dialogs.shown().isEmpty());
    }
}

void TstInputWidgets::barraDeTitulo()
{
    QWidget form;
    auto *lay = new QVBoxLayout(&form);
    auto *bar = new TitleBar(QStringLiteral("Localizar Pré Vendas para Reimpressão"), &form);
    lay->addWidget(bar);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Localizar Pré Vendas para Reimpressão"));
    QCOMPARE(bar->color(), TitleBar::defaultColor());
    QVERIFY(bar->titleLabel()->font().bold());
    // white text on the bar's colour, whatever the style
    const QImage shot = bar->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), TitleBar::defaultColor());
    QCOMPARE(bar->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(bar->closeButton()->text(), QStringLiteral("X"));

    // A new colour must be repainted at once, at the same pixel.
    bar->setColor(QColor(0, 99, 147));
    QCOMPARE(bar->grab().toImage().pixelColor(2, 2), QColor(0, 99, 147));

    QSignalSpy closed(bar, &TitleBar::closeClicked);
    // With closesWindow off, a click only emits closeClicked and the form stays visible; with it
    // on, the click also closes the window.
    bar->setClosesWindow(false);
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(form.isVisible());
    bar->setClosesWindow(true);
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 2);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(TstInputWidgets)
#include "tst_inputwidgets.moc"
