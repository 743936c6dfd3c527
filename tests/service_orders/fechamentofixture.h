#pragma once

#include "data/tdm.h"
#include "platform/db/connection.h"
#include "support/testdb.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

// A data module on a database of the test's own with the orders the
// closing form charges:
//   plate BRA2E19, opening 3 open, vehicle with fechadoos "N"
//     order id 1: Nº OS 3, control 501, 150,00, employee 7; items:
//       product 11 2 x 50,00 and product 12 1 x 50,00 (both os "S")
//   plate ABC1D23, opening 5 open, vehicle with fechadoos "N"
//     order id 2: Nº OS 5, control 601, 100,00, due 2026-12-01; item product 13
//     order id 3: Nº OS 5, control 602, 200,00, due 2027-01-10; labour (code 0)
//   plate ZZZ0Z00: order id 4, already paid
// Product 14 (os "S") belongs to no order. No order is marked (Valorpg
// empty); branch 1 is "MATRIZ".
struct FechamentoFixture {
    ravero::ConnectionSettings settings;
    std::unique_ptr<ravero::TDM> dm;

    void create(const QString &database)
    {
        settings = ravero::test::createDatabase(database);
        dm = ravero::test::dataModuleOn(settings);
    }

    ravero::Connection &conn() { return *dm->MyConnection1; }

    void seed()
    {
        ravero::test::clearTables(conn());
        ravero::test::runScript(conn(), QStringLiteral(R"(
            INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
            INSERT INTO filial (Codigofilial, Nomefilial) VALUES (1, 'MATRIZ');
            INSERT INTO funcionario (codigofuncionario, nomefuncionario)
                VALUES (7, 'JOAO BATISTA DOS SANTOS MECANICO CHEFE');
            INSERT INTO produto (CodigoProduto, Descricao, os)
                VALUES (11, 'FILTRO DE OLEO', 'S'), (12, 'OLEO 5W30', 'S'), (13, 'PASTILHA', 'S'),
                       (14, 'LAMPADA H4', 'S');
            INSERT INTO veiculo (PLACA, MARCAMODEL, numeroosatual, fechadoos)
                VALUES ('BRA2E19', 'CHEV ONIX', 3, 'N'), ('ABC1D23', 'VW GOL', 5, 'N');
            INSERT INTO conteos (id, placa, dataabertura, horaabertura)
                VALUES (3, 'BRA2E19', '2026-12-07', '08:40:55'), (5, 'ABC1D23', '2026-12-01', '09:00:00');
            INSERT INTO os (id, codigonota, numeroos, placa, CodigoCliente, Nome, Data, Datavenc, valor, total,
                            Fechada, codigofuncionario)
                VALUES (1, 501, '3', 'BRA2E19', 4, 'CARLOS EDUARDO SANTOS', '2026-12-07', '2026-12-20', 150, 150,
                        'F', 7),
                       (2, 601, '5', 'ABC1D23', 9, 'MARIA DA SILVA', '2026-12-01', '2026-12-01', 100, 100, 'F',
                        NULL),
                       (3, 602, '5', 'ABC1D23', 9, 'MARIA DA SILVA', '2026-12-02', '2027-01-10', 200, 200, 'F',
                        NULL);
            INSERT INTO os (id, codigonota, numeroos, placa, Nome, Data, valor, Valorpg, DataPago, pago, Fechada)
                VALUES (4, 701, '8', 'ZZZ0Z00', 'JA PAGO', '2026-11-01', 80, 80, '2026-11-02', 'S', 'S');
            INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, total, Data)
                VALUES (501, '3', 'BRA2E19', 11, 'FILTRO DE OLEO', 2, 50, 100, '2026-12-07'),
                       (501, '3', 'BRA2E19', 12, 'OLEO 5W30', 1, 50, 50, '2026-12-07'),
                       (601, '5', 'ABC1D23', 13, 'PASTILHA', 1, 100, 100, '2026-12-01'),
                       (602, '5', 'ABC1D23', 0, 'MAO DE OBRA', 1, 200, 200, '2026-12-02');
        )"));
    }

    QSqlQuery query(const QString &sql) { return conn().exec(sql); }
    QVariant scalar(const QString &sql) { return conn().scalar(sql); }
    int count(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    QSqlRecord row(const QString &sql)
    {
        QSqlQuery q = query(sql);
        return q.next() ? q.record() : QSqlRecord();
    }
    void marca(int id, double valor)
    {
        conn().exec(QStringLiteral("UPDATE os SET Valorpg = :v WHERE id = :id"),
            {{QStringLiteral("v"), valor}, {QStringLiteral("id"), id}});
    }

    // What every table a payment writes holds, to tell "nothing changed".
    QMap<QString, QString> snapshot()
    {
        QMap<QString, QString> out;
        for (const char *t : {"os", "caixa", "itensos", "produto", "conteos", "veiculo"}) {
            const QString table = QString::fromLatin1(t);
            QSqlQuery q = query(QStringLiteral("CHECKSUM TABLE ") + table + QStringLiteral(" EXTENDED"));
            q.next();
            out.insert(table, QString::number(count(table)) + QLatin1Char('/') + q.value(1).toString());
        }
        return out;
    }

    void raiseOn(const QString &trigger, const QString &when)
    {
        conn().exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger);
        conn().exec(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                   "SET MESSAGE_TEXT = 'recusado pelo servidor'")
                        .arg(trigger, when));
    }
    void dropTrigger(const QString &trigger) { conn().exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger); }
};
