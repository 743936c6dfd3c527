/*
 * Opens a Connection of its own on a freshly created database for tests of the quote actions. seed
 * clears the tables and writes the shop, the employee, the customer and three products. create
 * must run once before seed, and tests call seed before each case. The remaining helpers run SQL,
 * count rows, fingerprint the tables the actions write so that a "nothing changed" check is one
 * comparison, read a quote's instalment plan, and install triggers that make the server refuse a
 * statement.
 */
#pragma once

#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "support/testdb.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <memory>

// A connection on a database of the test's own for the quote actions, with a
// shop, a customer, an employee named as the login and a few products:
//   codigo 501 "FILTRO DE OLEO"    19,90  stock 10
//   codigo 502 "PASTILHA DE FREIO" 80,00  stock 2
//   codigo 503 "SERVICO AVULSO"    no price
struct AcoesFixture {
    ravero::ConnectionSettings settings;
    std::unique_ptr<ravero::Connection> conn;
    // Equals the seeded employee's name.
    static inline const QString Usuario = QStringLiteral("JOSE VENDEDOR");

    void create(const QString &database)
    {
        settings = ravero::test::createDatabase(database);
        conn = std::make_unique<ravero::Connection>(database);
        conn->setSettings(settings);
        // The settings are applied before open, so the connection goes to the test's own database.
        conn->open();
    }

    // Tables are cleared first, so every case starts from the same rows whatever the previous case
    // wrote.
    void seed()
    {
        ravero::test::clearTables(*conn);
        ravero::test::runScript(*conn, QStringLiteral(R"(
            INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
            INSERT INTO funcionario (codigofuncionario, nomefuncionario) VALUES (3, 'JOSE VENDEDOR');
            INSERT INTO cliente (Contador, Codigocliente, Nome) VALUES (1, 15, 'MARIA DA SILVA');
            INSERT INTO produto (CodigoProduto, Descricao, quantidade, PrecoVenda, PrecoCusto, Preco, Referencia, un,
                                 ncm, cest, cst, cson, cfop, OrigemMercadoria, CodigoGrupo, Descricaogrupo,
                                 CodigoSubGrupo, SubGrupo, CodigoGrife, DescricaoGrife, custoatual, custonovo,
                                 CodigoFornecedor, codbarra, codbarratrib, codbarrainterno)
                VALUES (501, 'FILTRO DE OLEO', 10, 19.90, 11.5, 18.5, 'FO-77', 'UN', '84212300', '0100100', '060',
                        '500', '5405', '0', 4, 'FILTROS', 41, 'OLEO', 7, 'TECFIL', 11.2, 11.8, 90, '7891234567895',
                        '7891234567800', '2000000000015'),
                       (502, 'PASTILHA DE FREIO', 2, 80, 45, 78, 'PF-12', 'JG', '87083090', '0100200', '060',
                        '500', '5405', '0', 5, 'FREIOS', 51, 'PASTILHAS', 8, 'COBREQ', 44, 46, 91, '7890000000012',
                        NULL, NULL),
                       (503, 'SERVICO AVULSO', 0, NULL, NULL, NULL, NULL, 'UN', NULL, NULL, NULL, NULL, NULL, NULL,
                        NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
        )"));
    }

    QSqlQuery query(const QString &sql) { return conn->exec(sql); }
    QVariant scalar(const QString &sql) { return conn->scalar(sql); }
    // The table name is appended to the SQL text, so this helper is only for fixed table names.
    int count(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    // What every table an action writes holds, to tell "nothing changed".
    QMap<QString, QString> snapshot()
    {
        // Each table maps to "row count/checksum". CHECKSUM TABLE returns the table name and then
        // the checksum, hence value(1). Two snapshots differ when rows are added or removed, or
        // when any stored value changes.
        QMap<QString, QString> out;
        for (const char *t :
            {"orc", "itensorc", "orcamentoparcelas", "saida", "itenssaida", "receber", "caixa", "produto"}) {
            const QString table = QString::fromLatin1(t);
            QSqlQuery q = conn->exec(QStringLiteral("CHECKSUM TABLE ") + table + QStringLiteral(" EXTENDED"));
            q.next();
            out.insert(table, QString::number(count(table)) + QLatin1Char('/') + q.value(1).toString());
        }
        return out;
    }

    // The amounts of a quote's plan in id order.
    QList<double> parcelas(double nota, const QString &coluna = QStringLiteral("parcelas"))
    {
        // The column name is put into the SQL text, while the quote number is bound as a
        // parameter. Rows come back in id order, so the list follows the plan's sequence.
        QList<double> out;
        QSqlQuery q = conn->exec(
            QStringLiteral("SELECT %1 FROM orcamentoparcelas WHERE codigonota = :n ORDER BY id").arg(coluna),
            {{QStringLiteral("n"), ravero::wholeNumber(nota)}});
        while (q.next())
            out << q.value(0).toDouble();
        return out;
    }

    // Any earlier trigger of the same name is dropped first, so a case can install it again. Every
    // row matching when, e.g. "BEFORE DELETE ON orc", then fails with SQLSTATE 45000 and the
    // message 'recusado pelo servidor'. Tests remove the trigger with dropTrigger.
    void raiseOn(const QString &trigger, const QString &when)
    {
        conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger);
        conn->exec(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                  "SET MESSAGE_TEXT = 'recusado pelo servidor'")
                       .arg(trigger, when));
    }
    void dropTrigger(const QString &trigger) { conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger); }
};
