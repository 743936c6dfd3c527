/*
 * Test helpers that write fixture rows straight into the database: a user in setup_i and the
 * company's configuration row.
 */
#include "shelldb.h"

#include "app/criptografa.h"
#include "app/sessao.h"
#include "data/tdm.h"

namespace ravero::test {

void criaUsuario(Connection &conn, const QString &usuario, const QString &senha, const QString &cli)
{
    // The column and parameter lists grow with ColunasPermissao, so every permission column of the
    // table gets a value.
    QStringList cols{QStringLiteral("USUARIO"), QStringLiteral("SENHA")};
    QStringList marks{QStringLiteral(":USUARIO"), QStringLiteral(":SENHA")};
    Params p{{QStringLiteral("USUARIO"), usuario}, {QStringLiteral("SENHA"), Criptografa(senha)}};
    for (const QString &c : ColunasPermissao()) {
        cols << c;
        marks << QLatin1Char(':') + c;
        // Only the CLI column takes the given string; every other permission gets eight S. Every
        // value, the password included, is stored through Criptografa.
        p.insert(c, Criptografa(c == QLatin1String("CLI") ? cli : QStringLiteral("SSSSSSSS")));
    }
    conn.exec(QStringLiteral("INSERT INTO setup_i (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), p);
}

void criaEmpresa(Connection &conn, const QString &nome, const QString &fantasia)
{
    conn.exec(QStringLiteral("INSERT INTO configuracao (Nome, NomeFantasia) VALUES (:Nome, :Fantasia)"),
              {{QStringLiteral("Nome"), nome}, {QStringLiteral("Fantasia"), fantasia}});
}

} // namespace ravero::test
