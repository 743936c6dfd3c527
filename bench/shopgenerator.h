#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <functional>

namespace ravero::bench {

// Fills a database created from db/schema.sql with a shop of the given size:
// at scale 1.0 200,000 customers, 200,000 pre-sales with 1,000,000 lines,
// 500,000 receivables, 200,000 quotes with 1,000,000 items and 800,000 plan
// rows, 100,000 service orders with 500,000 items, 50,000 vehicles and
// 20,000 products. The rows are computed on the server from a seed
// (INSERT ... SELECT over MariaDB's sequence tables), so the same seed and
// scale always give the same shop, byte for byte.
class ShopGenerator {
public:
    struct Counts {
        qint64 clientes, produtos, veiculos, prevendas, linhasPorPrevenda, receber, orcamentos, itensPorOrcamento,
            parcelasPorOrcamento, os, itensPorOs;
    };

    ShopGenerator(Connection &connection, double scale, int seed = 1);

    static Counts countsFor(double scale);
    const Counts &counts() const { return m_counts; }

    // True when the database already holds this shop (same seed and size).
    bool isFilled();
    // Empties the shop's tables and fills them; progress gets one line per table.
    void fill(const std::function<void(const QString &)> &progress = {});

private:
    QString h(const QString &salt, const QString &seqExpr = QStringLiteral("seq")) const;
    QString pick(const QString &salt, const QStringList &items, const QString &seqExpr = QStringLiteral("seq")) const;
    QString nomeCliente(const QString &codigoExpr) const;
    QString descricaoProduto(const QString &codigoExpr) const;
    QString data(const QString &salt, int dias, const QString &seqExpr = QStringLiteral("seq")) const;
    void exec(const QString &sql);

    Connection &m_conn;
    Counts m_counts;
    int m_seed;
};

} // namespace ravero::bench
