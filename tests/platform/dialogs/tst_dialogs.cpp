/*
 * Tests for the dialog layer. WidgetDialogs shows real QMessageBox windows with Qt's pt_BR
 * translations, while ScriptedDialogs records what would have been shown. guarded runs a function
 * and returns false when it aborted or threw. A test that opens a real box starts a zero-time
 * timer before the blocking call; the timer fires inside the box's event loop, reads the box and
 * closes it.
 */
#include "platform/dialogs/abort.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/dialogs/widgetdialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace ravero;

class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void confirmacaoTemNaoComoPadrao();
    void mensagemComTituloEIcone();
    void abortSilenciosoNaoMostraNada();
    void erroNaoTratadoVaiParaACaixaPadrao();

private:
    QTranslator m_qt;
};

void TstDialogs::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    // Loads Qt's own pt_BR strings so the standard buttons have Portuguese labels; the run fails
    // if the file is missing.
    QVERIFY2(m_qt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
             "qtbase_pt_BR missing: qt6-translations-l10n must be installed");
    QApplication::installTranslator(&m_qt);
}

void TstDialogs::confirmacaoTemNaoComoPadrao()
{
    WidgetDialogs dialogs;
    QString sim, nao, padrao, titulo, texto;
    // Fires only once the modal loop is running, so the active modal widget is the box.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Closes whatever modal window is open when the lambda ends, even on the early return, so
        // the blocking call always comes back.
        auto close = qScopeGuard([] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        if (!box)
            return;
        sim = box->button(QMessageBox::Yes)->text();
        nao = box->button(QMessageBox::No)->text();
        padrao = box->defaultButton() ? box->defaultButton()->text() : QString();
        titulo = box->windowTitle();
        texto = box->text();
        // Enter takes the default button
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Called through the base Dialogs reference, as other code would call it.
    Dialogs &d = dialogs;
    const bool answer = d.confirm(QStringLiteral("Deseja excluir?"), QStringLiteral("Atenção"));
    QVERIFY(!answer);
    QCOMPARE(sim.remove(QLatin1Char('&')), QStringLiteral("Sim"));
    QCOMPARE(nao.remove(QLatin1Char('&')), QStringLiteral("Não"));
    QCOMPARE(padrao.remove(QLatin1Char('&')), QStringLiteral("Não"));
    QCOMPARE(titulo, QStringLiteral("Atenção"));
    QCOMPARE(texto, QStringLiteral("Deseja excluir?"));
}

void TstDialogs::mensagemComTituloEIcone()
{
    WidgetDialogs dialogs;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        auto close = qScopeGuard([] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        if (box) {
            icon = box->icon();
            titulo = box->windowTitle();
        }
    });
    dialogs.message(QStringLiteral("Nº de Nota não Encontrado!!!"), QStringLiteral("Atenção"), Dialogs::Icon::Warning);
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(titulo, QStringLiteral("Atenção"));
}

void TstDialogs::abortSilenciosoNaoMostraNada()
{
    ScriptedDialogs scripted;
    bool depois = false;
    // abortSilently leaves the lambda at once: depois stays false, guarded returns false, and
    // nothing is shown.
    QVERIFY(!guarded([&] {
        abortSilently();
        depois = true;
    }));
    QVERIFY(!depois);
    QVERIFY(scripted.shown().isEmpty());
}

void TstDialogs::erroNaoTratadoVaiParaACaixaPadrao()
{
    ScriptedDialogs scripted;
    QVERIFY(!guarded([] { throw UserError(QStringLiteral("falhou")); }));
    QCOMPARE(scripted.shown().size(), 1);
    QCOMPARE(scripted.last()->text, QStringLiteral("falhou"));
    // With no caption given, the box uses the application name set in initTestCase.
    QCOMPARE(scripted.last()->caption, QStringLiteral("Ravero"));
    QCOMPARE(scripted.last()->icon, Dialogs::Icon::Error);
    // an unscripted question is an error of the test, reported, not a hang
    scripted.clear();
    // A question with no scripted answer raises an error that guarded reports as a message.
    QVERIFY(!guarded([] { Dialogs::instance().confirm(QStringLiteral("?"), QStringLiteral("Atenção")); }));
    QVERIFY(scripted.lastText().contains(QStringLiteral("unscripted")));
}

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
