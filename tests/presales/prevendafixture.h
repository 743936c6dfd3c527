#pragma once

#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "support/testdb.h"

#include <memory>

// A data module on a database of the test's own, with a shop and a few
// pre-sales: 1 with two lines (2 x 3,50 and 1 x 10,00) for a known
// customer, 2 without lines, 3 for a customer code nobody has.
struct PrevendaFixture {
    ravero::ConnectionSettings settings;
    std::unique_ptr<ravero::TDM> dm;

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
            INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
            INSERT INTO cliente (Contador, Codigocliente, Nome, Endereco, Cidade, Bairro)
                VALUES (1, 15, 'MARIA DA SILVA', 'RUA A', 'CAMPINAS', 'CENTRO');
            INSERT INTO prevenda (id, Data, Codigocliente, Cliente, Total, desconto, Valor, especie, CodigoFuncionario)
                VALUES (1, '2026-12-09', 15, 'MARIA DA SILVA', 17, 2, 15, 'DINHEIRO', 3),
                       (2, '2026-12-10', 15, 'MARIA DA SILVA', 0, 0, 0, 'PIX', 3),
                       (3, '2026-12-11', 999, 'CLIENTE DE BALCAO', 5, 0, 5, 'CARTAO', 2);
            INSERT INTO itensprevenda (id, idPrevenda, Data, Codigoproduto, Produto, Qt, Preco, Codigocliente)
                VALUES (1, 1, '2026-12-09', 1001, 'OLEO MOTOR 5W30', 2, 3.5, 15),
                       (2, 1, '2026-12-09', 1002, 'FILTRO DE OLEO', 1, 10, 15),
                       (3, 3, '2026-12-11', 1003, 'PALHETA', 1, 5, 999);
        )"));
    }
};
