// Screenshots of the vehicle registry, the opening control and entry and
// the service-order hub for the user guide. Needs the private server
// (RAVERO_DB_PORT) and a display:
//   xvfb-run -a -s '-screen 0 1366x768x24' docshots_service_order_screens docs/screens
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/widgets/lookupcombo.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/tfrmcadastroos.h"
#include "service_orders/tfrmcontroleaberturaos.h"
#include "service_orders/tfrml_notasreimpressaoos.h"
#include "service_orders/tfrmveiculo.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

using namespace ravero;

namespace {

// Pending events are processed and 150 ms are waited before grab(), so that show(), resize and tab
// switches are painted; the image format follows the file's extension.
void salva(QWidget &w, const QString &out, const char *arquivo)
{
    QApplication::processEvents();
    QTest::qWait(150);
    w.grab().save(QDir(out).filePath(QString::fromLatin1(arquivo)));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Without an argument the pictures go to the current directory; mkpath creates the folder when
    // it is missing.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    // t_telas_os is created with the test helper and dropped after the last picture, so each run
    // starts from the seeded rows alone.
    const QString db = QStringLiteral("t_telas_os");
    TDM dm;
    DM->MyConnection1->setSettings(test::createDatabase(db));
    DM->MyConnection1->open();
    // The current user is set before any form is built.
    defineUsuarioAtual(QStringLiteral("BALCAO"));
    // The seed gives three vehicles. BRA2E19 has an open opening (3) and orders 101 and 112 with
    // Fechada 'F'. ABC1D23 has a closed opening and a paid order, 1205. RIO4F56 has no opening or
    // order and is used for the new entry.
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
INSERT INTO filial (Codigofilial, Nomefilial) VALUES (1, 'MATRIZ CAMPINAS');
INSERT INTO cliente (Contador, Codigocliente, Nome, Negativado) VALUES
 (1, 4, 'CARLOS EDUARDO SANTOS', 'N'), (2, 5, 'ANA PAULA SILVA', NULL), (3, 6, 'MARCOS VINICIUS ROCHA', 'N');
INSERT INTO veiculo (CONTROLE, PLACA, MARCAMODEL, Veiculo, CORPREDOMI, codigocliente, nomecliente, CODFIL, ANO, KILOMETRA,
                     COMBUSTIVE, CHASSIS, ANOFABRICA, ANOMODELO, DATACOMPRA, VALORCOMPR, numeroosatual, fechadoos) VALUES
 (1, 'BRA2E19', 'CHEV ONIX 1.0', 'CHEV ONIX 1.0', 'PRETO', 4, 'CARLOS EDUARDO SANTOS', 1, '2021', 45200, 'FLEX',
  '9BGKS48U0MG123456', '2021', '2022', '2021-03-10', 68900, 3, 'N'),
 (2, 'ABC1D23', 'VW GOL 1.6', 'VW GOL 1.6', 'BRANCO', 5, 'ANA PAULA SILVA', 1, '2018', 98000, 'FLEX',
  '9BWAB45U0JT654321', '2018', '2018', '2018-06-01', 41500, 2, 'S'),
 (3, 'RIO4F56', 'FIAT STRADA', 'FIAT STRADA', 'VERMELHO', 6, 'MARCOS VINICIUS ROCHA', 1, '2023', 12000, 'FLEX',
  NULL, '2023', '2023', NULL, NULL, NULL, NULL);
INSERT INTO conteos (id, placa, dataabertura, horaabertura, datafechamento, horafechamento, fechado, modeloveiculo, cor,
                     codigocliente, nomecliente, obs, usuario) VALUES
 (2, 'ABC1D23', '2026-11-20', '09:10:00', '2026-11-21', '16:30:00', 'S', 'VW GOL 1.6', 'BRANCO', 5,
  'ANA PAULA SILVA', 'REVISAO DOS 90 MIL', 'ADMIN'),
 (3, 'BRA2E19', '2026-12-07', '08:40:55', NULL, NULL, NULL, 'CHEV ONIX 1.0', 'PRETO', 4,
  'CARLOS EDUARDO SANTOS', 'FREIO RANGENDO\nPEDAL BAIXO', 'BALCAO');
INSERT INTO os (codigonota, numeroos, placa, CodigoCliente, Nome, Data, Hora, valor, total, Desconto, DataPago, pago,
                Fechada, especie, obs) VALUES
 (101, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', '2026-12-07', '11:05:18', 28.50, 28.50, 0, NULL, NULL, 'F',
  'DINHEIRO', 'TROCA DE PASTILHAS E FLUIDO'),
 (1205, '2', 'ABC1D23', 5, 'ANA PAULA SILVA', '2026-11-21', '16:00:00', 364.50, 364.50, 0, '2026-11-21', 'S', 'S',
  'CARTAO', 'REVISAO DOS 90 MIL'),
 (112, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', '2026-12-08', '09:00:00', 105.38, 105.38, 0, NULL, NULL, 'F',
  'DINHEIRO', NULL);
INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, total, Data) VALUES
 (101, '3', 'BRA2E19', 11, 'PASTILHA DE FREIO DIANT.', 1, 20.00, 20.00, '2026-12-07'),
 (101, '3', 'BRA2E19', 12, 'FLUIDO DE FREIO DOT4', 1, 5.50, 5.50, '2026-12-07'),
 (101, '3', 'BRA2E19', 13, 'ABRACADEIRA', 3, 1.00, 3.00, '2026-12-07');
)"));

    {
        // Each form lives in its own block, so it is destroyed before the connection is closed.
        TfrmVeiculo veiculo;
        veiculo.resize(1000, 660);
        veiculo.show();
        salva(veiculo, out, "veiculo-listagem.png");
        // The second picture shows the same form after switching to the tsDados tab.
        veiculo.PageControl1->setCurrentWidget(veiculo.tsDados);
        salva(veiculo, out, "veiculo-dados.png");
    }
    {
        TFrmControleAberturaOS controle;
        // The form's timer is switched off before show() and before the capture.
        controle.setTimerHabilitado(false);
        controle.show();
        salva(controle, out, "os-controle-aberturas.png");
        TFrmCadastroOs entrada;
        entrada.show();
        // The form goes into inclusion first, and only then is RIO4F56, the plate with no opening,
        // chosen.
        entrada.Incluir();
        entrada.escolhePlaca(QStringLiteral("RIO4F56"));
        salva(entrada, out, "os-abertura.png");
    }
    {
        TFrmL_NotasReImpressaoOS hub;
        hub.show();
        // The text "1" is searched with the Controle mode, and the first result row is selected,
        // so the picture shows a highlighted match.
        hub.edtLocalizar->setText(QStringLiteral("1"));
        hub.buscar(TFrmL_NotasReImpressaoOS::Busca::Controle);
        hub.axSaida->setCurrentRow(0);
        salva(hub, out, "os-localizar.png");
    }
    // The connection is closed before the database it uses is dropped.
    DM->MyConnection1->close();
    test::dropDatabase(db);
    return 0;
}
