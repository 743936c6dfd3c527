// Screenshots of the quote hub for the user guide: the list coloured by state,
// the "Dados" page of a quote with its plan and the period report's preview. Needs the private server
// (RAVERO_DB_PORT) and a display:
//   xvfb-run -a -s '-screen 0 1366x768x24' docshots_quotehub docs/screens
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/dateedit.h"
#include "quotes/tfrml_notasreimpressaoorcamento.h"
#include "quotes/toprelatorioorcamentoperiodo.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace ravero;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With the Brazilian Portuguese locale, amounts and dates in the shots use that format.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    // This is the same database name that main_quotes_entry uses, so the two tools must not run at
    // the same time: each drops the other's data.
    const QString db = QStringLiteral("t_telas_orcamento");
    TDM dm;
    DM->MyConnection1->setSettings(test::createDatabase(db));
    DM->MyConnection1->open();
    // The current user is set before the forms open.
    defineUsuarioAtual(QStringLiteral("JOSE VENDEDOR"));
    // Four quotes in different states: 101 paid, 102 cancelled, 103 open, and 104 issued today.
    // Quote 103's items total 72 + 180 + 248.4 + 499.6 = 1000, and its plan is a down payment of
    // 100 plus 3 × 300 = 1000, both matching its Total.
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
INSERT INTO orc (CodigoNota, Data, DataVenc, DataPago, datacencelado, CodigoCliente, NomeCliente, Total, Desconto, valor, Especie) VALUES
 (101, CURDATE() - INTERVAL 9 DAY, CURDATE() - INTERVAL 6 DAY, CURDATE() - INTERVAL 7 DAY, NULL, 1, 'ANA PAULA SILVA', 480, 0, 160, 'BOLETO'),
 (102, CURDATE() - INTERVAL 6 DAY, CURDATE() - INTERVAL 3 DAY, NULL, CURDATE() - INTERVAL 2 DAY, 2, 'JOSE CARLOS SILVA', 1250.5, 0, 1250.5, 'DINHEIRO'),
 (103, CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL 1 DAY, NULL, NULL, 3, 'TRANSPORTADORA SOUZA LTDA', 1000, 36, 300, 'BOLETO'),
 (104, CURDATE(), CURDATE() + INTERVAL 3 DAY, NULL, NULL, 1, 'ANA PAULA SILVA', 89.9, 0, 89.9, 'BOLETO');
INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, precocheio, Desconto, Preco, Descvalor, total) VALUES
 (103, 101, 'FILTRO DE OLEO', 2, 40, 10, 36, 8, 72),
 (103, 205, 'OLEO 5W30 SINTETICO 1L', 4, 45, 0, 45, 0, 180),
 (103, 310, 'PASTILHA DE FREIO DIANTEIRA', 1, 276, 10, 248.4, 27.6, 248.4),
 (103, 411, 'DISCO DE FREIO VENTILADO', 2, 249.8, 0, 249.8, 0, 499.6),
 (104, 101, 'FILTRO DE OLEO', 1, 89.9, 0, 89.9, 0, 89.9);
INSERT INTO orcamentoparcelas (codigonota, controle, condicao, tipopagamento, vezes, valororiginal, entrada, parcelas, valor, valorpg, dataemissao, datavencimento, dataquitacao, codigocliente, nome, usuario) VALUES
 (103, '103/1', 'ENTRADA', 'BOLETO', '3', 1000, 100, 100, 100, 100, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, 3, 'TRANSPORTADORA SOUZA LTDA', 'JOSE VENDEDOR'),
 (103, '103/1', '1º PARCELA', 'BOLETO', '3', 1000, 0, 300, 300, NULL, CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL 28 DAY, NULL, 3, 'TRANSPORTADORA SOUZA LTDA', 'JOSE VENDEDOR'),
 (103, '103/2', '2º PARCELA', 'BOLETO', '3', 1000, 0, 300, 300, NULL, CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL 58 DAY, NULL, 3, 'TRANSPORTADORA SOUZA LTDA', 'JOSE VENDEDOR'),
 (103, '103/3', '3º PARCELA', 'BOLETO', '3', 1000, 0, 300, 300, NULL, CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL 88 DAY, NULL, 3, 'TRANSPORTADORA SOUZA LTDA', 'JOSE VENDEDOR')
)"));

    TFrmL_NotasReImpressaoOrcamento f;
    // Clearing the window state lets resize set the size whatever state the form opened in.
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 720);
    f.show();
    QTest::qWait(150);
    f.grab().save(out + QStringLiteral("/orcamento-listagem.png"));
    f.axSaida->setCurrentRow(1); // quote 103
    // The Dados page is shown with quote 103 selected, so it shows its items and plan.
    f.PageControl1->setCurrentWidget(f.TabDados);
    QTest::qWait(150);
    f.grab().save(out + QStringLiteral("/orcamento-dados.png"));
    f.hide();

    TOpRelatorioOrcamentoPeriodo op;
    // The period runs from 10 days ago to today, which covers all four quotes, dated 9, 6, 2 and 0
    // days back.
    op.DTI->setDate(QDate::currentDate().addDays(-10));
    op.DTF->setDate(QDate::currentDate());
    op.show();
    // Armed before the report is opened, because the preview blocks. The timer grabs the modal
    // window only if it is a ReportPreview, sets page-width zoom, waits for painting and closes
    // it.
    QTimer::singleShot(300, [&out] {
        if (auto *p = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
            p->setWindowState(Qt::WindowNoState);
            p->resize(1280, 720);
            p->setZoomMode(ReportPreview::ZoomMode::PageWidth);
            QTest::qWait(150);
            p->grab().save(out + QStringLiteral("/orcamento-periodo-preview.png"));
            p->close();
        }
    });
    // Opens the preview for all quotes. The call is expected to block until the timer closes the
    // preview.
    op.RadioGroup1Click(TOpRelatorioOrcamentoPeriodo::Todas);
    // The main connection is closed before the database is dropped.
    DM->MyConnection1->close();
    test::dropDatabase(db);
    return 0;
}
