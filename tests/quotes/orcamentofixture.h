#pragma once

#include "data/tdm.h"
#include "support/testdb.h"

#include <memory>

// A data module on a database of the test's own, with a shop and these
// quotes:
//   7  MARIA DA SILVA (a person: CPF and RG, no CNPJ or IE), three items whose
//      amounts are 4 x 49,41 = 197,64 and twice a line of exactly x,xx5
//      (1,5 x 10,25 and 0,5 x 30,75 = 15,375 each, printed 15,38), so the
//      lines add to 228,40 where the unrounded products would give 228,39;
//      a plan of a down payment and three instalments
//   8  a customer code nobody has (999), one item, no plan
//   9  a company (CNPJ, IE and an RG), one item
//  10  forty items, more than one page holds
//  11  no items and no plan
struct OrcamentoFixture {
    ravero::ConnectionSettings settings;
    std::unique_ptr<ravero::TDM> dm;

    static constexpr int ItensDaNota10 = 40;

    void create(const QString &database)
    {
        settings = ravero::test::createDatabase(database);
        dm = ravero::test::dataModuleOn(settings);
    }

    void seed()
    {
        using ravero::test::runScript;
        ravero::test::clearTables(*dm->MyConnection1);
        runScript(*dm->MyConnection1, QStringLiteral(R"(
            INSERT INTO configuracao (Controle, Nome, NomeFantasia, Endereco, Numero, Bairro, Cidade, Estado, Cep,
                                      Tel1, Tel2, Email, Cnpj, Insc)
                VALUES (1, 'AUTO CENTER RAVERO LTDA', 'AUTO CENTER RAVERO', 'AVENIDA BRASIL', '3900', 'JARDIM IPAUSSURAMA',
                        'CAMPINAS', 'SP', '13060803', '(19) 3226-4410', '(19) 99812-3344', 'contato@ravero.com.br',
                        '27481563000103', '244198765113');
            INSERT INTO cliente (Contador, Codigocliente, Nome, Endereco, Bairro, Cidade, Cep, Cpf, Rg, Cgc, ie)
                VALUES (1, 15, 'MARIA DA SILVA', 'RUA DAS FLORES', 'CENTRO', 'SUMARE', '13170-032', '529.982.247-25',
                        '28.456.789-1', NULL, NULL),
                       (2, 20, 'TRANSPORTADORA SOUZA LTDA', 'RUA DOM PEDRO II', 'VILA NOVA', 'CAMPINAS', '13015-002',
                        NULL, '11.111.111-1', '18.473.625/0001-36', '671234567110');
            INSERT INTO orc (CodigoNota, Data, DataVenc, CodigoCliente, NomeCliente, CodigoFuncionario, funcionario,
                             Total, valor, Desconto, Especie, obsorc)
                VALUES (7, '2026-12-09', '2026-12-12', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 228.40, 228.40, 0,
                        'BOLETO', 'VALIDO POR 10 DIAS'),
                       (8, '2026-12-10', '2026-12-13', 999, 'CLIENTE DE BALCAO', 2, 'ANA', 35, 35, 0, 'DINHEIRO', NULL),
                       (9, '2026-12-10', '2026-12-13', 20, 'TRANSPORTADORA SOUZA LTDA', 2, 'ANA', 10, 10, 0, 'BOLETO', NULL),
                       (10, '2026-12-11', '2026-12-14', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 0, 0, 0, 'BOLETO', NULL),
                       (11, '2026-12-11', '2026-12-14', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 0, 0, 0, 'BOLETO', NULL);
            INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, Preco, un, CodigoCliente, nomecliente,
                                  funcionario, Data, datavenc, formapag)
                VALUES (7, 1001, 'OLEO MOTOR 5W30', 4, 49.41, 'LT', 15, 'MARIA DA SILVA', 'JOSE VENDEDOR',
                        '2026-12-09', '2026-12-12', 'BOLETO'),
                       (7, 1002, 'MANGUEIRA DO RADIADOR', 1.5, 10.25, 'M', 15, 'MARIA DA SILVA', 'JOSE VENDEDOR',
                        '2026-12-09', '2026-12-12', 'BOLETO'),
                       (7, 1003, 'FLUIDO DE FREIO DOT4', 0.5, 30.75, 'LT', 15, 'MARIA DA SILVA', 'JOSE VENDEDOR',
                        '2026-12-09', '2026-12-12', 'BOLETO'),
                       (8, 1004, 'PALHETA', 1, 35, 'UN', 999, 'CLIENTE DE BALCAO', 'ANA', '2026-12-10', '2026-12-13',
                        'DINHEIRO'),
                       (9, 1005, 'LAMPADA H4', 1, 10, 'UN', 20, 'TRANSPORTADORA SOUZA LTDA', 'ANA', '2026-12-10',
                        '2026-12-13', 'BOLETO');
            INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, Preco, un, CodigoCliente, nomecliente,
                                  funcionario, Data, datavenc, formapag)
                SELECT 10, 2000 + seq, CONCAT('PECA ', LPAD(seq, 3, '0')), seq % 3 + 1, seq + 0.25, 'UN', 15,
                       'MARIA DA SILVA', 'JOSE VENDEDOR', '2026-12-11', '2026-12-14', 'BOLETO'
                FROM seq_1_to_40;
            INSERT INTO orcamentoparcelas (codigonota, controle, condicao, valororiginal, entrada, parcelas,
                                           dataemissao, datavencimento, dataquitacao)
                VALUES (7, '7/0', 'ENTRADA', 228.40, 28.40, 28.40, '2026-12-09', '2026-12-09', '2026-12-09'),
                       (7, '7/1', '1º PARCELA', 228.40, NULL, 66.67, '2026-12-09', '2027-01-08', NULL),
                       (7, '7/2', '2º PARCELA', 228.40, NULL, 66.67, '2026-12-09', '2027-02-07', NULL),
                       (7, '7/3', '3º PARCELA', 228.40, NULL, 66.66, '2026-12-09', '2027-03-09', NULL);
        )"));
    }
};
