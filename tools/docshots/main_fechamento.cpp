// Screenshots of the service-order closing form for the user guide: a
// plate's orders, two of them marked, recalculated with a discount; and the
// preview of the payment receipt the form prints after "&OK". Needs
// the private server (RAVERO_DB_PORT) and a display:
//   xvfb-run -a -s '-screen 0 1366x768x24' docshots_fechamento docs/screens
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "platform/textprint/textpreview.h"
#include "service_orders/recibopagamentoos.h"
#include "service_orders/tfrmfechamentoos.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace ravero;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    // A database name of its own, separate from the other screenshot tools.
    const QString db = QStringLiteral("t_telas_fechamento");
    TDM dm;
    DM->MyConnection1->setSettings(test::createDatabase(db));
    DM->MyConnection1->open();
    // Seeds the shop name, one branch, the plate's opening record and three orders for plate
    // BRA2E19. Only order 501 gets items: 71.8 + 42.5 + 35.7 = 150, which matches its total of
    // 150.
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
INSERT INTO filial (Codigofilial, Nomefilial) VALUES (1, 'MATRIZ');
INSERT INTO conteos (placa, dataabertura, horaabertura) VALUES ('BRA2E19', CURDATE() - INTERVAL 20 DAY, '08:40:55');
INSERT INTO os (codigonota, numeroos, placa, CodigoCliente, Nome, Data, Datavenc, valor, total, Fechada) VALUES
 (501, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 5 DAY, 150, 150, 'F'),
 (502, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', CURDATE() - INTERVAL 10 DAY, CURDATE() + INTERVAL 20 DAY, 385.9, 385.9, 'F'),
 (503, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL 28 DAY, 80, 80, 'F');
INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, total, Data) VALUES
 (501, '3', 'BRA2E19', 11, 'FILTRO DE OLEO', 2, 35.9, 71.8, CURDATE() - INTERVAL 20 DAY),
 (501, '3', 'BRA2E19', 12, 'OLEO 5W30 SINTETICO 1L', 1, 42.5, 42.5, CURDATE() - INTERVAL 20 DAY),
 (501, '3', 'BRA2E19', 0, 'MAO DE OBRA', 1, 35.7, 35.7, CURDATE() - INTERVAL 20 DAY)
)"));

    TFrmFechamentoOS f;
    f.resize(1180, 700);
    f.show();
    QTest::qWait(100);
    f.edtPlaca->setText(QStringLiteral("BRA2E19"));
    // Calls the button handler directly to load the orders of the typed plate.
    f.btnPlacaClick();
    f.MyReceber->first();
    // marcaDesmarca toggles the current row. Rows 0 and 1 are toggled, which gives the two marked
    // orders in the shot, and the cursor then goes back to the first row.
    f.marcaDesmarca();
    f.MyReceber->setCurrentRow(1);
    f.marcaDesmarca();
    f.MyReceber->first();
    f.edtDesconto->setValue(15.9);
    // A discount of 15.9 is entered before recalculating, so the shot shows the discounted totals.
    f.btnRecalcularClick();
    f.cbTipoPagamento->setCurrentText(QStringLiteral("PIX"));
    f.DBGrid1->setFocus();
    QTest::qWait(150);
    f.grab().save(out + QStringLiteral("/fechamento-os.png"));
    // The form is hidden rather than destroyed, because it stays in scope until main returns.
    f.hide();

    // The receipt data is filled in by hand, not taken from the form: a value of 150 minus a
    // discount of 4.43 gives the 145.57 paid.
    ReciboPagamentoOS::Dados recibo;
    recibo.loja = QStringLiteral("AUTO CENTER RAVERO LTDA");
    recibo.controle = QStringLiteral("501");
    recibo.data = QDate::currentDate().addDays(-20);
    recibo.hora = QStringLiteral("16:42:07");
    recibo.codigoCliente = QStringLiteral("4");
    recibo.nomeCliente = QStringLiteral("CARLOS EDUARDO SANTOS");
    recibo.valor = 150;
    recibo.desconto = 4.43;
    recibo.valorPago = 145.57;
    recibo.tipoPagamento = QStringLiteral("PIX");
    // Previews the receipt document as text for a printer named "MATRICIAL" with ASCII encoding.
    TextPreview previa(ReciboPagamentoOS::documento(recibo), TextPrinter(QStringLiteral("MATRICIAL"), TextCharset::Encoding::Ascii));
    previa.resize(900, 640);
    previa.show();
    QTest::qWait(150);
    previa.grab().save(out + QStringLiteral("/recibo-pagamento-os.png"));
    previa.hide();
    // Drops the database so the server is left as before.
    test::dropDatabase(db);
    return 0;
}
