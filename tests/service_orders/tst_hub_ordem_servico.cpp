/*
 * Drives the service-order reprint form against a database created once for the whole run. Each
 * test builds the form, fills the search box and runs buscar by control number or by plate. It
 * then checks the listed orders, the item grid and note memo that follow the current row, the row
 * colours, and the buttons that print or open the closing form. Before every test, init empties
 * the tables, reseeds four orders and their items, and replaces the scripted dialogs, so each test
 * starts with the same data and no recorded dialog.
 */
#include "data/tdm.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/tfrml_notasreimpressaoos.h"
#include "support/testdb.h"

#include <QApplication>
#include <QBrush>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ravero;

class TstHubOrdemServico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void buscas_data();
    void buscas();
    void itensSeguemAOsAtual();
    void coresDasLinhas();
    void fechamentoAbreOFormulario();
    void imprimeIndivMostraOEspelhoEFecha();
    void abertoRespondidoNaoNaoImprime();

private:
    QList<int> notasListadas(TFrmL_NotasReImpressaoOS &f);

    // Created in initTestCase and reset in cleanupTestCase before dropDatabase runs, so the data
    // module is gone before its database is dropped.
    std::unique_ptr<TDM> m_dm;
    // Replaced in init for every test; tests queue its answers to the form's confirmations and
    // read back the texts it recorded.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TstHubOrdemServico::initTestCase()
{
    m_dm = test::dataModuleOn(test::createDatabase(QStringLiteral("t_hub_os")));
}

void TstHubOrdemServico::cleanupTestCase()
{
    m_dm.reset();
    test::dropDatabase(QStringLiteral("t_hub_os"));
}

void TstHubOrdemServico::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Emptying first keeps rows from one test out of the next; the seed has Fechada values F, F, S
    // and NULL, items only for orders 12 and 1205, and one plate holding a single quote.
    test::clearTables(*m_dm->MyConnection1);
    test::runScript(*m_dm->MyConnection1, QStringLiteral(R"(
        INSERT INTO os (codigonota, numeroos, placa, Nome, Fechada, obs)
            VALUES (305, '1', 'XYZ9A99', 'ANA', 'F', 'SEM NOTAS'),
                   (1205, '2', 'ABC1D23', 'BIA', 'F', 'TROCAR PASTILHAS'),
                   (12, '3', 'ABC1D23', 'CAIO', 'S', 'PAGA'),
                   (112, '4', 'D''A1234', 'DINO', NULL, NULL);
        INSERT INTO itensos (Codigonota, numeroos, Codigoproduto, Produto, Qt, Preco, total)
            VALUES (12, '3', 11, 'FILTRO', 2, 10.00, 999),
                   (1205, '2', 14, 'MANGUEIRA', 1.5, 10.25, 0),
                   (1205, '2', 0, 'MAO DE OBRA', 1, 80.00, 80);
    )"));
}

// Reads codigonota from every row of the result grid in display order, so the comparisons also
// check the order of the rows.
QList<int> TstHubOrdemServico::notasListadas(TFrmL_NotasReImpressaoOS &f)
{
    QList<int> notas;
    for (int r = 0; r < f.axSaida->rowCount(); ++r)
        notas << f.axSaida->value(r, QStringLiteral("codigonota")).toInt();
    return notas;
}

void TstHubOrdemServico::buscas_data()
{
    QTest::addColumn<bool>("porControle");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("notas");
    QTest::addColumn<QString>("mensagem");
    // Number search matches any order whose number contains the text: 12 is inside 112 and 1205
    // but not inside 305, and the rows come in the order listed here.
    QTest::newRow("12 acha 12, 112 e 1205, não 305")
        << true << QStringLiteral("12") << QList<int> {12, 112, 1205} << QString();
    QTest::newRow("número inexistente") << true << QStringLiteral("77") << QList<int> {}
                                        << QStringLiteral("Nº de Ordem de Serviço não Encontrado!!!");
    QTest::newRow("letras no número") << true << QStringLiteral("A%") << QList<int> {}
                                      << QStringLiteral("Nº de Ordem de Serviço não Encontrado!!!");
    // An empty box still lists every order, but it also shows the blank-number warning.
    QTest::newRow("vazio lista todas") << true << QString() << QList<int> {12, 112, 305, 1205}
                                       << QStringLiteral("Nº de Ordem de Serviço em Branco !!!");
    // Plate search matches anywhere in the plate: 1D2 is inside ABC1D23, which orders 1205 and 12
    // share.
    QTest::newRow("placa em qualquer parte") << false << QStringLiteral("1D2") << QList<int> {1205, 12} << QString();
    // The single quote must reach the query as data and find only order 112.
    QTest::newRow("placa com aspas") << false << QStringLiteral("D'A") << QList<int> {112} << QString();
    // A lone backslash matches no plate and gives the plate-not-found message.
    QTest::newRow("placa inexistente") << false << QStringLiteral("\\") << QList<int> {}
                                       << QStringLiteral("Placa do veiculo não Encontrado!!!");
}

void TstHubOrdemServico::buscas()
{
    QFETCH(bool, porControle);
    QFETCH(QString, texto);
    QFETCH(QList<int>, notas);
    QFETCH(QString, mensagem);
    TFrmL_NotasReImpressaoOS f;
    f.show();
    f.edtLocalizar->setText(texto);
    f.buscar(porControle ? TFrmL_NotasReImpressaoOS::Busca::Controle : TFrmL_NotasReImpressaoOS::Busca::Placa);
    QCOMPARE(notasListadas(f), notas);
    // Each row expects either no dialog at all or exactly that one message.
    QCOMPARE(m_dialogs->texts(), mensagem.isEmpty() ? QStringList {} : QStringList {mensagem});
}

void TstHubOrdemServico::itensSeguemAOsAtual()
{
    TFrmL_NotasReImpressaoOS f;
    f.show();
    f.edtLocalizar->setText(QStringLiteral("12"));
    f.buscar(TFrmL_NotasReImpressaoOS::Busca::Controle);
    DatasetModel *itens = f.dsItensSaida;
    // After searching 12, the first listed order, 12, drives the items: one line of 2 x 10,00.
    QCOMPARE(itens->rowCount(), 1);
    // Qt x Preco, never the stored total
    QCOMPARE(itens->data(itens->index(0, 7), Qt::DisplayRole).toString(), QStringLiteral("20,00"));
    QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("PAGA"));
    f.axSaida->setCurrentRow(2); // 1205
    QCOMPARE(itens->rowCount(), 2);
    QStringList totais;
    for (int r = 0; r < 2; ++r)
        totais << itens->data(itens->index(r, 7), Qt::DisplayRole).toString();
    // Sorted because the grid's item order is not under test; 1,5 x 10,25 = 15,375 shows as 15,38,
    // ignoring the stored 0, and the labour line gives 1 x 80,00.
    totais.sort();
    QCOMPARE(totais, (QStringList {QStringLiteral("15,38"), QStringLiteral("80,00")}));
    QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("TROCAR PASTILHAS"));
    f.axSaida->setCurrentRow(1); // 112, no items
    QCOMPARE(itens->rowCount(), 0);
    // Order 112 has a NULL obs, shown as an empty memo.
    QCOMPARE(f.DBMemo1->toPlainText(), QString());
}

void TstHubOrdemServico::coresDasLinhas()
{
    TFrmL_NotasReImpressaoOS f;
    f.show();
    // The search box is left empty, so all four orders are listed as 12, 112, 305, 1205, the order
    // that verdes follows.
    f.buscar(TFrmL_NotasReImpressaoOS::Busca::Controle);
    const QColor verde(0xC0, 0xDC, 0xC0);
    // 12 paid ("S"), 112 without a state: green; 305 and 1205 ("F"): default
    const QList<bool> verdes {true, true, false, false};
    for (int r = 0; r < 4; ++r) {
        const QVariant fundo = f.axSaida->data(f.axSaida->index(r, 0), Qt::BackgroundRole);
        // A row with no background role counts as not green.
        QCOMPARE(fundo.isValid() && fundo.value<QBrush>().color() == verde, verdes.at(r));
    }
}

void TstHubOrdemServico::fechamentoAbreOFormulario()
{
    TFrmL_NotasReImpressaoOS f;
    f.show();
    QString aberto;
    // The click runs the closing form's modal loop, so this zero-delay timer fires only once that
    // form is active; closing it lets click return.
    QTimer::singleShot(0, [&aberto] {
        QWidget *w = QApplication::activeModalWidget();
        // A failed QVERIFY returns only from the lambda; aberto then stays empty and the QCOMPARE
        // below fails.
        QVERIFY(w);
        aberto = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    f.btnFechamento->click();
    QCOMPARE(aberto, QStringLiteral("ravero::TFrmFechamentoOS"));
    QVERIFY(m_dialogs->texts().isEmpty());
}

namespace {

// Closes every print preview as it shows and counts them.
int previasDurante(const std::function<void()> &acao)
{
    int previas = 0;
    // Polls because the preview is modal: the action returns only after the preview closes, and
    // the timer fires inside the preview's event loop.
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *p = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
            ++previas;
            // Rejecting closes the preview as a user would, so acao can go on.
            p->reject();
        }
    });
    vigia.start();
    acao();
    // The timer stops when vigia goes out of scope, so a later preview is not counted.
    return previas;
}

} // namespace

void TstHubOrdemServico::imprimeIndivMostraOEspelhoEFecha()
{
    TFrmL_NotasReImpressaoOS f;
    f.show();
    f.edtLocalizar->setText(QStringLiteral("1205"));
    f.buscar(TFrmL_NotasReImpressaoOS::Busca::Controle);
    // Queued before the click, because the question is asked from inside ImprimeIndivClick.
    m_dialogs->answerNo(); // not the receipt: the order mirror
    QCOMPARE(previasDurante([&] { f.ImprimeIndivClick(); }), 1);
    QCOMPARE(m_dialogs->texts(), QStringList {QStringLiteral("Deseja imprimir o Cupom não Fiscal ?")});
    // After printing, the form closes with Accepted.
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TstHubOrdemServico::abertoRespondidoNaoNaoImprime()
{
    TFrmL_NotasReImpressaoOS f;
    f.show();
    // ABC matches the plate ABC1D23, so orders 1205 and 12 are listed before printing.
    f.edtLocalizar->setText(QStringLiteral("ABC"));
    f.buscar(TFrmL_NotasReImpressaoOS::Busca::Placa);
    m_dialogs->answerNo();
    QCOMPARE(previasDurante([&] { f.AbertoClick(); }), 0);
    QCOMPARE(m_dialogs->texts(), QStringList {QStringLiteral("Deseja imprimir o Cupom não Fiscal ?")});
    // Declining prints nothing and leaves the form open.
    QVERIFY(f.isVisible());
}

QTEST_MAIN(TstHubOrdemServico)
#include "tst_hub_ordem_servico.moc"
