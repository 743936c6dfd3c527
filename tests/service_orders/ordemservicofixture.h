/*
 * Gives each service order test a database of its own, filled with orders for the receipt and
 * report code to read. create must run first, because seed reaches the database only through the
 * data module that create opens. seed then empties every table and writes the whole data set
 * again, so each test can call it to start from the same rows whatever an earlier test changed.
 * The rows are chosen so the totals agree, or disagree on purpose, with the items they list.
 */
#pragma once

#include "data/tdm.h"
#include "support/testdb.h"

#include <memory>

// A data module on a database of the test's own, with a shop and these
// service orders:
//   plate BRA2E19 (an opening, number 3, with two lines of notes)
//     101  unpaid: 2 x 10,00 + 1 x 5,50 + 3 x 1,00 = 28,50
//     102  unpaid: product 11 again (1 x 10,00), labour without a product
//          (code 0, 80,00) and 1,5 x 10,25 = 15,375, printed 15,38
//     103  paid, its items paid: 5 x 10,00 and 2 x 7,25
//   plate XYZ9A99
//     104  unpaid: product 11, 1 x 10,00
// and, for product 11, a second registration of customer 4 (the receipt
// takes the first).
struct OrdemServicoFixture {
    // Kept after create so a test can open more connections to the same database.
    ravero::ConnectionSettings settings;
    // Owns the data module; seed works through its MyConnection1, so it must stay alive while seed
    // runs.
    std::unique_ptr<ravero::TDM> dm;

    // Creates the database named by the test, then opens a data module on it; call once before
    // seed.
    void create(const QString &database)
    {
        settings = ravero::test::createDatabase(database);
        dm = ravero::test::dataModuleOn(settings);
    }

    // For order 101 the items sum to 20,00 + 5,50 + 3,00 = 28,50, stored as total, and valor is
    // that minus the discount of 1, so 27,50. For 102, valor 105,38 is 10,00 + 80,00 + 15,38,
    // where 15,38 is the rounded item total. For 103, 50,00 + 14,50 = 64,50, with the order and
    // its items both carrying a payment date.
    void seed()
    {
        using ravero::test::runScript;
        // Clearing first lets seed be called again on a database that already holds rows, without
        // duplicate keys.
        ravero::test::clearTables(*dm->MyConnection1);
        // The raw literal sends the backslash-n in the notes to the server unchanged, and the
        // server's string escaping turns it into the line break between the two lines of notes.
        runScript(*dm->MyConnection1, QStringLiteral(R"(
            INSERT INTO configuracao (Controle, Nome, NomeFantasia, Endereco, Numero, Bairro, Cidade, Estado, Cep,
                                      Tel1, Tel2, Email)
                VALUES (1, 'AUTO CENTER RAVERO LTDA', 'RAVERO AUTO CENTER', 'AVENIDA BRASIL', '3900',
                        'JARDIM IPAUSSURAMA', 'CAMPINAS', 'SP', '13060803', '(19) 3226-4410', NULL,
                        'contato@ravero.com.br');
            INSERT INTO cliente (Contador, Codigocliente, Nome, Endereco, Bairro, Cidade)
                VALUES (1, 4, 'CARLOS EDUARDO SANTOS', 'RUA JOSE PAULINO', 'CENTRO', 'PAULINIA'),
                       (2, 4, 'CARLOS E. SANTOS (DUPLICADO)', 'RUA OUTRA', 'OUTRO', 'OUTRA');
            INSERT INTO conteos (id, placa, dataabertura, horaabertura, modeloveiculo, cor, codigocliente,
                                 nomecliente, obs, usuario)
                VALUES (3, 'BRA2E19', '2026-12-07', '08:40:55', 'CHEV ONIX 1.0', 'PRETO', 4,
                        'CARLOS EDUARDO SANTOS', 'FREIO RANGENDO\nPEDAL BAIXO', 'BALCAO');
            INSERT INTO os (codigonota, numeroos, placa, CodigoCliente, Nome, Data, Hora, valor, total, Desconto,
                            DataPago, pago, Fechada, especie, codigofuncionario, obsorc)
                VALUES (101, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', '2026-12-07', '11:05:18', 27.50, 28.50, 1,
                        NULL, NULL, 'F', 'DINHEIRO', 7, 'RETORNO EM 30 DIAS'),
                       (102, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', '2026-12-08', '09:00:00', 105.38, 105.38,
                        NULL, NULL, NULL, 'F', 'DINHEIRO', 7, NULL),
                       (103, '2', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', '2026-11-20', '10:00:00', 64.50, 64.50, 0,
                        '2026-11-21', 'S', 'S', 'CARTAO', 7, NULL),
                       (104, '9', 'XYZ9A99', 99, 'CLIENTE DE BALCAO', '2026-12-09', '16:00:00', 10, 10, NULL,
                        NULL, NULL, 'F', 'DINHEIRO', 7, NULL);
            INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, total, Data, datapago)
                VALUES (101, '3', 'BRA2E19', 11, 'FILTRO DE OLEO', 2, 10.00, 20.00, '2026-12-07', NULL),
                       (101, '3', 'BRA2E19', 12, 'ARRUELA DO CARTER', 1, 5.50, 5.50, '2026-12-07', NULL),
                       (101, '3', 'BRA2E19', 13, 'ABRACADEIRA', 3, 1.00, 3.00, '2026-12-07', NULL),
                       (102, '3', 'BRA2E19', 11, 'FILTRO DE OLEO', 1, 10.00, 10.00, '2026-12-08', NULL),
                       (102, '3', 'BRA2E19', 0, 'MAO DE OBRA', 1, 80.00, 80.00, '2026-12-08', NULL),
                       (102, '3', 'BRA2E19', 14, 'MANGUEIRA', 1.5, 10.25, 15.38, '2026-12-08', NULL),
                       (103, '2', 'BRA2E19', 11, 'FILTRO DE OLEO', 5, 10.00, 50.00, '2026-11-20', '2026-11-21'),
                       (103, '2', 'BRA2E19', 15, 'LAMPADA H4', 2, 7.25, 14.50, '2026-11-20', '2026-11-21'),
                       (104, '9', 'XYZ9A99', 11, 'FILTRO DE OLEO', 1, 10.00, 10.00, '2026-12-09', NULL);
        )"));
    }
};
