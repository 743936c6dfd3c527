/*
 * Drives the service-order opening screens against a scratch database. These are the control list
 * TFrmControleAberturaOS, with its searches, editing, paging, deletion, auto-opening timer and
 * printing, and the entry form TFrmCadastroOs, which opens an order for a vehicle. initTestCase
 * builds the database and data module once and sets the current user. init runs before each test,
 * replaces the scripted dialogs and reseeds the same two vehicles and four openings, so every test
 * starts from that state. Tests read the list through the form's WindowedListModel, then check the
 * database and the recorded dialog texts. Every control form except the one in
 * timerAbreAEntradaUmaVez turns its timer off.
 */
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/caixabusca.h"
#include "platform/widgets/dbnavigator.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/aberturaordemservico.h"
#include "service_orders/tfrmcadastroos.h"
#include "service_orders/tfrmcontroleaberturaos.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace ravero;

class TstAberturaTelas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void buscasDoControle_data();
    void buscasDoControle();
    void placaNaoEditavelUsuarioEObsSim();
    void listaGuardaSoUmaPagina();
    void entradaAbreAOsDoVeiculoEscolhido();
    void entradaRecusa_data();
    void entradaRecusa();
    void exclusaoPeloControleLiberaOVeiculo();
    void timerAbreAEntradaUmaVez();
    void imprimeAFichaDaAberturaAtual();

private:
    static QList<int> idsListados(const TFrmControleAberturaOS &f);
    static void vaiPara(TFrmControleAberturaOS &f, int id);
    // Runs a one-value query on the data module's connection; a NULL result, such as MAX over an
    // empty table, becomes 0 through QVariant::toInt.
    int conta(const QString &sql) { return m_dm->MyConnection1->scalar(sql).toInt(); }

    // Owns the data module for the whole run; cleanupTestCase releases it before dropping the
    // database it is connected to.
    std::unique_ptr<TDM> m_dm;
    // Records the dialogs shown by the code under test; recreated in init so texts() and shown()
    // hold only what the current test caused.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TstAberturaTelas::initTestCase()
{
    // One database for the whole suite; init reseeds it rather than recreating it.
    m_dm = test::dataModuleOn(test::createDatabase(QStringLiteral("t_abertura_telas")));
    // Openings saved through the entry form carry this user, as entradaAbreAOsDoVeiculoEscolhido
    // checks.
    defineUsuarioAtual(QStringLiteral("BALCAO"));
}

void TstAberturaTelas::cleanupTestCase()
{
    m_dm.reset();
    test::dropDatabase(QStringLiteral("t_abertura_telas"));
}

void TstAberturaTelas::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // The control list's search is kept in the data module and outlives the form, as
    // buscasDoControle shows, so it is cleared here or one test's search would filter the next
    // test's list.
    m_dm->buscaControleAberturaOs = {};
    test::clearTables(*m_dm->MyConnection1);
    // The UPDATE closes openings 5, 15 and 20, so only 51 stays open; 5 and 51 belong to ABC1D23,
    // 15 and 20 to BRA2E19. The doubled quote is SQL for the apostrophe in JOSE D'AVILA, which the
    // search and print tests look for.
    test::runScript(*m_dm->MyConnection1, QStringLiteral(R"(
        INSERT INTO veiculo (CONTROLE, PLACA, MARCAMODEL, Veiculo, CORPREDOMI, codigocliente, nomecliente)
            VALUES (1, 'ABC1D23', 'GOL 1.0', 'GOL 1.0', 'BRANCO', 7, 'MARIA DA SILVA'),
                   (2, 'BRA2E19', 'ONIX', 'ONIX', 'PRETO', 8, 'JOSE D''AVILA');
        INSERT INTO conteos (id, placa, dataabertura, horaabertura, modeloveiculo, nomecliente, usuario)
            VALUES (5, 'ABC1D23', '2026-11-01', '08:00:00', 'GOL 1.0', 'MARIA DA SILVA', 'ADMIN'),
                   (15, 'BRA2E19', '2026-11-02', '09:00:00', 'ONIX', 'JOSE D''AVILA', 'ADMIN'),
                   (20, 'BRA2E19', '2026-11-03', '10:00:00', 'ONIX', 'JOSE D''AVILA', 'ADMIN'),
                   (51, 'ABC1D23', '2026-11-04', '11:00:00', 'GOL 1.0', 'MARIA DA SILVA', 'ADMIN');
        UPDATE conteos SET datafechamento = '2026-11-05', fechado = 'S' WHERE id < 51;
    )"));
}

QList<int> TstAberturaTelas::idsListados(const TFrmControleAberturaOS &f)
{
    QList<int> ids;
    // Row i of the model becomes position i of the list, which vaiPara relies on to turn an id
    // back into a row.
    for (int r = 0; r < f.dsControleAberturaOS->count(); ++r)
        ids << f.dsControleAberturaOS->value(r, QStringLiteral("id")).toInt();
    return ids;
}

void TstAberturaTelas::vaiPara(TFrmControleAberturaOS &f, int id)
{
    const QList<int> ids = idsListados(f);
    // On failure QVERIFY leaves only this helper; the test is marked failed but the caller goes on
    // with its next statement.
    QVERIFY(ids.contains(id));
    f.dsControleAberturaOS->setCurrentRow(int(ids.indexOf(id)));
}

void TstAberturaTelas::buscasDoControle_data()
{
    QTest::addColumn<int>("busca");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("mensagem");
    using B = TFrmControleAberturaOS::Busca;
    // The text matches anywhere in the number: 5, 15 and 51 contain a 5, 20 does not.
    QTest::newRow("número com 5") << int(B::Controle) << QStringLiteral("5") << QList<int> {5, 15, 51} << QString();
    // 2E1 sits in the middle of BRA2E19, so both of its openings come back.
    QTest::newRow("placa em qualquer parte")
        << int(B::Placa) << QStringLiteral("2E1") << QList<int> {15, 20} << QString();
    QTest::newRow("modelo") << int(B::Modelo) << QStringLiteral("GOL") << QList<int> {5, 51} << QString();
    // The apostrophe is matched as a plain character, finding JOSE D'AVILA's openings 15 and 20.
    QTest::newRow("cliente com aspas") << int(B::Cliente) << QStringLiteral("D'AV") << QList<int> {15, 20} << QString();
    // No client name holds a backslash; the ids are empty, so only the not-found message is
    // checked.
    QTest::newRow("barra invertida") << int(B::Cliente) << QStringLiteral("\\") << QList<int> {}
                                     << QStringLiteral("Nº Nome do Responsavel do Veiculo não Encontrado!!!");
    QTest::newRow("número inexistente") << int(B::Controle) << QStringLiteral("99") << QList<int> {}
                                        << QStringLiteral("Nº de Ordem de Serviço não Encontrado!!!");
    // An empty plate search warns yet still lists all four, now grouped by plate: ABC1D23's 5 and
    // 51 before BRA2E19's 15 and 20.
    QTest::newRow("vazio lista todas") << int(B::Placa) << QString() << QList<int> {5, 51, 15, 20}
                                       << QStringLiteral("Nº Placa do Veiculo de Serviço em Branco !!!");
}

void TstAberturaTelas::buscasDoControle()
{
    QFETCH(int, busca);
    QFETCH(QString, texto);
    QFETCH(QList<int>, ids);
    QFETCH(QString, mensagem);
    {
        TFrmControleAberturaOS f;
        // Without this the form opens the entry dialog by itself about a second after it is shown,
        // as timerAbreAEntradaUmaVez measures.
        f.setTimerHabilitado(false);
        f.show();
        // Before any search the list is in number order.
        QCOMPARE(idsListados(f), (QList<int> {5, 15, 20, 51}));
        f.edtLocalizar->setText(texto);
        f.buscar(TFrmControleAberturaOS::Busca(busca));
        // Rows with no expected ids skip the list check; the dialog check below still runs.
        if (!ids.isEmpty())
            QCOMPARE(idsListados(f), ids);
        // Exactly the one expected message, or no dialog at all.
        QCOMPARE(m_dialogs->texts(), mensagem.isEmpty() ? QStringList {} : QStringList {mensagem});
    }
    // the search stays the list's until the program ends
    TFrmControleAberturaOS outra;
    outra.setTimerHabilitado(false);
    // The second form is never shown, yet it already lists the same ids, so it reads the list with
    // the kept search when it is built.
    if (!ids.isEmpty())
        QCOMPARE(idsListados(outra), ids);
}

void TstAberturaTelas::placaNaoEditavelUsuarioEObsSim()
{
    TFrmControleAberturaOS f;
    f.setTimerHabilitado(false);
    f.show();
    WindowedListModel *m = f.dsControleAberturaOS;
    // Column 1 holds the plate and is read-only; column 9, the user, can be edited.
    QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable)); // Placa
    QVERIFY(m->flags(m->index(0, 9)) & Qt::ItemIsEditable); // Usuario
    // Edits the user of the first row, opening 5, which leaves the model editing until the
    // navigator moves on.
    QVERIFY(m->setData(m->index(0, 9), QStringLiteral("CAIXA")));
    // moving on saves the row
    f.DBNavigator1->click(DbNavigator::Next);
    QCOMPARE(m->currentRow(), 1);
    QVERIFY(!m->isEditing());
    // Opening 15, now current, has no notes yet.
    QCOMPARE(f.DBMemo1->toPlainText(), QString());
    f.DBMemo1->setPlainText(QStringLiteral("BARULHO NA SUSPENSAO"));
    // Typing in the memo alone starts an edit and enables Post.
    QVERIFY(m->isEditing());
    QVERIFY(f.DBNavigator1->button(DbNavigator::Post)->isEnabled());
    f.DBNavigator1->click(DbNavigator::Post);
    QVERIFY(!m->isEditing());
    // cancelling drops what was typed: the memo shows the saved notes
    f.DBMemo1->setPlainText(QStringLiteral("DESCARTAR"));
    f.DBNavigator1->click(DbNavigator::Cancel);
    QVERIFY(!m->isEditing());
    QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("BARULHO NA SUSPENSAO"));
    QVERIFY(m_dialogs->shown().isEmpty());
    // Row 5 must have the new user with its opening date and time unchanged; row 15 must have the
    // posted notes, not the cancelled text.
    QSqlQuery q = m_dm->MyConnection1->exec(QStringLiteral(
        "SELECT id, usuario, obs, dataabertura, horaabertura, placa FROM conteos WHERE id IN (5, 15) ORDER BY id"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("CAIXA"));
    QCOMPARE(q.value(3).toDate(), QDate(2026, 11, 1)); // the opening moment is kept
    QCOMPARE(q.value(4).toTime(), QTime(8, 0));
    QVERIFY(q.next());
    QCOMPARE(q.value(2).toString(), QStringLiteral("BARULHO NA SUSPENSAO"));
    QCOMPARE(q.value(3).toDate(), QDate(2026, 11, 2));
    QCOMPARE(q.value(5).toString(), QStringLiteral("BRA2E19"));
}

void TstAberturaTelas::listaGuardaSoUmaPagina()
{
    // seq_1_to_600 is a MariaDB sequence table: this adds ids 101 to 700 with plates PLA1 to
    // PLA600, all for client CLIENTE, making 604 openings.
    m_dm->MyConnection1->exec(QStringLiteral("INSERT INTO conteos (id, placa, nomecliente) "
                                             "SELECT 100 + seq, CONCAT('PLA', seq), 'CLIENTE' FROM seq_1_to_600"));
    TFrmControleAberturaOS f;
    f.setTimerHabilitado(false);
    f.show();
    WindowedListModel *m = f.dsControleAberturaOS;
    QCOMPARE(m->count(), 604);
    // The model counts all 604 rows but holds at most one page of them.
    QVERIFY(m->rowsHeld() <= m->pageSize());
    // an empty search matches every opening and still reads a page
    f.buscar(TFrmControleAberturaOS::Busca::Cliente);
    QVERIFY(m->rowsHeld() <= m->pageSize());
    m->last(); // the list read to its end
    QCOMPARE(m->count(), 604);
    QCOMPARE(m->currentKey().toInt(), 51); // by owner, plate and number: MARIA DA SILVA last
    QVERIFY(m->rowsHeld() <= 2 * m->pageSize());
}

void TstAberturaTelas::entradaAbreAOsDoVeiculoEscolhido()
{
    TFrmCadastroOs f;
    f.show();
    // Incluir puts the form in edit mode for a new opening.
    f.Incluir();
    QVERIFY(f.modoEdicao());
    // typing offers the vehicles whose plate starts with the text
    f.placas->setFocus();
    // A lower-case b still offers BRA2E19, the only plate starting with that letter.
    QTest::keyClicks(f.placas, QStringLiteral("b"));
    QCOMPARE(f.placas->oferecidos(), 1);
    QCOMPARE(f.placas->textoOferecido(0), QStringLiteral("BRA2E19"));
    QTest::keyClick(f.placas, Qt::Key_Backspace);
    QTest::keyClicks(f.placas, QStringLiteral("a"));
    QCOMPARE(f.placas->oferecidos(), 1);
    QCOMPARE(f.placas->textoOferecido(0), QStringLiteral("ABC1D23"));
    QTest::keyClick(f.placas, Qt::Key_Backspace);
    // With bra2 typed the first offer is BRA2E19, which escolheOferecido makes the chosen plate
    // and shows in the label.
    QTest::keyClicks(f.placas, QStringLiteral("bra2"));
    f.placas->escolheOferecido(0);
    QCOMPARE(f.placaEscolhida(), QStringLiteral("BRA2E19"));
    QCOMPARE(f.lblPlaca->text(), QStringLiteral("BRA2E19"));
    // Saving inserts an opening numbered above the seeded 51, makes it the vehicle's current order
    // and stores the current user, BALCAO.
    f.Salvar();
    QVERIFY(!f.modoEdicao());
    QVERIFY(m_dialogs->shown().isEmpty());
    const int numero = conta(QStringLiteral("SELECT MAX(id) FROM conteos"));
    QVERIFY(numero > 51);
    QCOMPARE(conta(QStringLiteral("SELECT numeroosatual FROM veiculo WHERE PLACA = 'BRA2E19'")), numero);
    QCOMPARE(
        m_dm->MyConnection1->scalar(QStringLiteral("SELECT usuario FROM conteos WHERE id = ") + QString::number(numero))
            .toString(),
        QStringLiteral("BALCAO"));
    // the control list shows it
    TFrmControleAberturaOS controle;
    controle.setTimerHabilitado(false);
    // A control form built afterwards lists the new number without being shown.
    QVERIFY(idsListados(controle).contains(numero));
}

void TstAberturaTelas::entradaRecusa_data()
{
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("mensagem");
    // Three refusals: nothing typed, a plate whose vehicle already has order 51 open, and a plate
    // with no registered vehicle.
    QTest::newRow("sem veículo") << QString() << AberturaOrdemServico::MsgSemVeiculo;
    QTest::newRow("OS 51 aberta") << QStringLiteral("ABC1D23")
                                  << QStringLiteral("Já existe a OS nº 51 em aberto para esta placa.");
    QTest::newRow("placa digitada sem veículo")
        << QStringLiteral("ZZZ9Z99") << AberturaOrdemServico::MsgVeiculoNaoCadastrado;
}

void TstAberturaTelas::entradaRecusa()
{
    QFETCH(QString, placa);
    QFETCH(QString, mensagem);
    // Marks vehicle 1, plate ABC1D23, as having order 51 open, which is what makes the second row
    // refuse.
    m_dm->MyConnection1->exec(
        QStringLiteral("UPDATE veiculo SET numeroosatual = 51, fechadoos = 'N' WHERE CONTROLE = 1"));
    TFrmCadastroOs f;
    f.show();
    f.Incluir();
    // typed without choosing: the plate is checked in the registry
    QTest::keyClicks(f.placas, placa);
    f.Salvar();
    // Each refusal shows only its message, leaves edit mode and adds no opening, so the count
    // stays at the seeded 4.
    QCOMPARE(m_dialogs->texts(), QStringList {mensagem});
    QVERIFY(!f.modoEdicao());
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conteos")), 4);
}

void TstAberturaTelas::exclusaoPeloControleLiberaOVeiculo()
{
    // Vehicle 1 holds order 51 open, so deleting 51 has a vehicle to release.
    m_dm->MyConnection1->exec(
        QStringLiteral("UPDATE veiculo SET numeroosatual = 51, fechadoos = 'N' WHERE CONTROLE = 1"));
    TFrmControleAberturaOS f;
    f.setTimerHabilitado(false);
    f.show();
    vaiPara(f, 51);
    // The next question is answered yes, confirming the deletion.
    m_dialogs->answerYes();
    f.ExcluirClick();
    // The deletion question for 51 is the only dialog.
    QCOMPARE(m_dialogs->texts(), QStringList {AberturaOrdemServico::perguntaExclusao(51)});
    QCOMPARE(idsListados(f), (QList<int> {5, 15, 20}));
    // Deleting the vehicle's open order sets its fechadoos back to S.
    QCOMPARE(m_dm->MyConnection1->scalar(QStringLiteral("SELECT fechadoos FROM veiculo WHERE CONTROLE = 1")).toString(),
        QStringLiteral("S"));
}

void TstAberturaTelas::timerAbreAEntradaUmaVez()
{
    // This form keeps its timer on. A watcher polling every 20 ms counts each entry form that
    // becomes the active modal, notes when the first appeared and rejects it so the test can go
    // on.
    int entradas = 0;
    qint64 aposMs = -1;
    QElapsedTimer relogio;
    QTimer vigia;
    vigia.setInterval(20);
    connect(&vigia, &QTimer::timeout, this, [&] {
        // qobject_cast gives null when no modal is open or when the modal is another kind of
        // window.
        if (auto *e = qobject_cast<TFrmCadastroOs *>(QApplication::activeModalWidget())) {
            ++entradas;
            if (aposMs < 0)
                aposMs = relogio.elapsed();
            e->reject();
        }
    });
    vigia.start();
    TFrmControleAberturaOS f;
    // Started just before show, so aposMs is measured from showing the form.
    relogio.start();
    f.show();
    // QTRY_COMPARE processes events while it waits, letting both timers fire; it allows up to 5 s
    // for the first entry.
    QTRY_COMPARE_WITH_TIMEOUT(entradas, 1, 5000);
    // The entry is not opened at once: at least 900 ms pass first.
    QVERIFY2(aposMs >= 900, qPrintable(QString::number(aposMs)));
    // Another 1.5 s with events running brings no second entry, so the timer opens it only once.
    QTest::qWait(1500);
    QCOMPARE(entradas, 1);
}

void TstAberturaTelas::imprimeAFichaDaAberturaAtual()
{
    TFrmControleAberturaOS f;
    f.setTimerHabilitado(false);
    f.show();
    vaiPara(f, 15);
    QStringList titulos;
    // The preview is modal and ImprimirClick returns only after it closes. This watcher fires
    // inside the preview's event loop, records the title and a 1 or 0 for whether the report text
    // holds opening 15's client, then rejects the preview.
    QTimer vigia;
    vigia.setInterval(10);
    connect(&vigia, &QTimer::timeout, this, [&] {
        if (auto *p = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
            titulos << p->document().title();
            QString texto;
            for (const ReportPage &pagina : p->document().pages())
                for (const ReportPlacedBand &banda : pagina.bands)
                    for (const ReportItem &item : banda.items)
                        texto += item.text + QLatin1Char('\n');
            titulos << QString::number(texto.contains(QStringLiteral("JOSE D'AVILA")));
            p->reject();
        }
    });
    vigia.start();
    f.ImprimirClick();
    // Two entries mean exactly one preview was seen; the second says the client's name was
    // printed.
    QCOMPARE(titulos.size(), 2);
    QCOMPARE(titulos.at(1), QStringLiteral("1"));
    QVERIFY(m_dialogs->shown().isEmpty());
}

// QTEST_MAIN creates the QApplication that the forms need.
QTEST_MAIN(TstAberturaTelas)
#include "tst_abertura_telas.moc"
