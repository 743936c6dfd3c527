// Screenshots of the customer registry for the user guide. Needs the
// private server (RAVERO_DB_PORT) and a display:
//   xvfb-run -a -s '-screen 0 1366x768x24' docshots_customers docs/screens
#include "app/sessao.h"
#include "customers/tfrmcliente01.h"
#include "customers/tfrmenderecosencontrados.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/widgets/upperlineedit.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ravero;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With the Brazilian Portuguese locale, numbers and dates in the shots use that format.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The output folder comes from the first argument, or the current folder when there is none.
    // mkpath creates it if needed.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    // A fixed database name. createDatabase drops and recreates it on every run.
    const QString db = QStringLiteral("t_telas_cliente");
    TDM dm;
    // The settings returned by createDatabase point the main connection at the fresh database.
    DM->MyConnection1->setSettings(test::createDatabase(db));
    DM->MyConnection1->open();
    // Fills uf and municipios_ibge before any form uses them.
    test::loadReferenceData(*DM->MyConnection1);
    // Permission and current user are set before the form is built.
    definePermissao(QStringLiteral("CLI"), QStringLiteral("SSSS"));
    defineUsuarioAtual(QStringLiteral("BALCAO"));
    // Three customers share the surname SILVA so the name search lists all of them. Customer 1
    // gets four receivable rows: one paid, one open, one with dInativotLan set, and one due in the
    // future. It also gets the cash entry matching the paid row and two items under quote 15.
    // Dates are relative to CURDATE, so the shots look current whatever day they are taken.
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
INSERT INTO cliente (Codigocliente, Nome, Endereco, Numero, Bairro, Cidade, Estado, codigocidade, Cep, Tel1, Cpf, Sexo, Estcivil, Negativado, Email, Datanasc, Obs) VALUES
 (1, 'ANA PAULA SILVA', 'RUA DAS FLORES', '120', 'CENTRO', 'CAMPINAS', 'SP', 3509502, '13010-000', '19 3232-1010', '123.456.789-09', 'F', 'C', 'A', 'ana@exemplo.com.br', '1985-04-12', 'CLIENTE DESDE 2010'),
 (2, 'JOSE CARLOS SILVA', 'AVENIDA BRASIL', '45', 'JARDIM AMERICA', 'SAO PAULO', 'SP', 3550308, '01430-000', '11 98888-7777', '987.654.321-00', 'M', 'S', 'A', NULL, NULL, NULL),
 (3, 'MARIA DE LOURDES SILVA', 'RUA DIREITA', '7', 'SE', 'SAO PAULO', 'SP', 3550308, '01002-000', '11 3105-2020', NULL, 'F', 'O', 'N', NULL, NULL, NULL);
INSERT INTO receber (CodigoNota, CodigoCliente, DataEmissao, DataVenc, DataQuitacao, dInativotLan, Total, Valor, TotalPg, Condicao, Condicaovenda) VALUES
 ('1001', 1, CURDATE() - INTERVAL 70 DAY, CURDATE() - INTERVAL 40 DAY, CURDATE() - INTERVAL 41 DAY, NULL, 900, 300, 300, '1º PARCELA', 'BOLETO'),
 ('1001', 1, CURDATE() - INTERVAL 70 DAY, CURDATE() - INTERVAL 10 DAY, NULL, NULL, 900, 300, NULL, '2º PARCELA', 'BOLETO'),
 ('1001', 1, CURDATE() - INTERVAL 70 DAY, CURDATE() - INTERVAL 5 DAY, NULL, CURDATE(), 900, 300, NULL, '3º PARCELA', 'BOLETO'),
 ('1002', 1, CURDATE(), CURDATE() + INTERVAL 30 DAY, NULL, NULL, 1250.5, 1250.5, NULL, '1º PARCELA', 'CARTAO');
INSERT INTO caixa (CodigoNota, CodigoCliente, Data, Descricao, Condicao, Credito) VALUES
 ('1001', 1, CURDATE() - INTERVAL 41 DAY, 'ANA PAULA SILVA', 'DINHEIRO', 300);
INSERT INTO itensorc (Codigonota, CodigoCliente, Data, Codigoproduto, Produto, Qt, Preco, obsorc) VALUES
 (15, 1, CURDATE() - INTERVAL 70 DAY, 101, 'FILTRO DE OLEO', 1, 35.9, 'TROCA A CADA 5000 KM'),
 (15, 1, CURDATE() - INTERVAL 70 DAY, 205, 'OLEO 5W30 SINTETICO 1L', 4, 42.5, NULL)
)"));

    TfrmCliente01 f;
    f.resize(1100, 640);
    f.show();
    // The short wait lets events run so the form lays out and loads its data before it is grabbed.
    QTest::qWait(100);
    f.edtLocalizar->setText(QStringLiteral("SILVA"));
    // Searching SILVA by name lists all three seeded customers.
    f.btnNome->click();
    QTest::qWait(100);
    // grab paints the form into a pixmap, and that pixmap is saved as the PNG.
    f.grab().save(out + QStringLiteral("/cliente-listagem.png"));
    f.PageControl1->setCurrentWidget(f.tsDados);
    QTest::qWait(100);
    f.grab().save(out + QStringLiteral("/cliente-dados.png"));
    f.PageControl1->setCurrentWidget(f.tsHistorico);
    // The receivables set moves to its first row before the history page is shot.
    f.MyReceber->first();
    QTest::qWait(100);
    f.grab().save(out + QStringLiteral("/cliente-historico.png"));
    f.PageControl1->setCurrentWidget(f.tsProdutos);
    QTest::qWait(100);
    f.grab().save(out + QStringLiteral("/cliente-produtos.png"));

    // The addresses are given straight to the dialog, with no CEP lookup. b is a copy of a with
    // another street and a complement, so the two rows differ only there.
    TfrmEnderecosEncontrados dlg(&f);
    CepAddress a;
    a.logradouro = QStringLiteral("Avenida Rio Branco");
    a.bairro = QStringLiteral("Centro");
    a.municipio = QStringLiteral("Rio de Janeiro");
    a.uf = QStringLiteral("RJ");
    a.ibge = 3304557;
    CepAddress b = a;
    b.logradouro = QStringLiteral("Rua do Ouvidor");
    b.complemento = QStringLiteral("até 100");
    dlg.setEnderecos({a, b});
    dlg.show();
    QTest::qWait(100);
    dlg.grab().save(out + QStringLiteral("/cliente-enderecos-encontrados.png"));
    dlg.close();
    f.close();
    // The database is dropped at the end, so nothing from this run stays on the server.
    test::dropDatabase(db);
    return 0;
}
