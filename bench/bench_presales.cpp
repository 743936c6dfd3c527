// Pre-sale listing on a large table: how long the searches take and how
// many rows they bring. Usage: bench_presales [pre-sales] (default 200000).
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "presales/tfrml_notasreimpressao.h"
#include "platform/widgets/upperlineedit.h"
#include "support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace ravero;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0. The same n sizes both inserts and the first
    // search text.
    const int n = argc > 1 ? atoi(argv[1]) : 200000;
    const QString db = QStringLiteral("b_presales");
    const ConnectionSettings s = test::createDatabase(db);
    TDM dm;
    dm.MyConnection1->setSettings(s);
    dm.MyConnection1->open();
    ScriptedDialogs dialogs;

    QElapsedTimer t;
    t.start();
    // Each pre-sale takes its id from seq. Dates step back one day per id over a 1000-day cycle,
    // and customer codes repeat every 5000, so with n = 200000 each customer has 40 pre-sales.
    // Totals run from 100 to 999.
    dm.MyConnection1->exec(QStringLiteral(
                               "INSERT INTO prevenda (id, Data, Codigocliente, Cliente, Total, desconto, Valor, especie) "
                               "SELECT seq, '2026-12-01' - INTERVAL (seq MOD 1000) DAY, seq MOD 5000, "
                               "CONCAT('CLIENTE ', seq MOD 5000), 100 + seq MOD 900, 0, 100 + seq MOD 900, 'DINHEIRO' "
                               "FROM seq_1_to_%1").arg(n));
    // Joining each pre-sale with the three-row sequence gives it three lines, which is where the 3
    // * n in the printout comes from.
    dm.MyConnection1->exec(QStringLiteral(
                               "INSERT INTO itensprevenda (idPrevenda, Data, Codigoproduto, Produto, Qt, Preco) "
                               "SELECT p.seq, '2026-12-01', 1000 + l.seq, CONCAT('PRODUTO ', l.seq), l.seq, 9.9 "
                               "FROM seq_1_to_%1 p JOIN seq_1_to_3 l").arg(n));
    std::printf("fill: %d pre-sales, %d lines in %lld ms\n", n, 3 * n, t.elapsed());

    TFrmL_NotasReImpressao f;
    // With the default n, the first case searches "100000", which is one existing id.
    const struct {
        const char *label;
        QString text;
    } cases[] = {{"one number", QString::number(n / 2)},
                 {"two digits", QStringLiteral("12")},
                 {"one digit", QStringLiteral("7")},
                 {"empty (every pre-sale)", QString()}};
    for (const auto &c : cases) {
        f.edtLocalizar->setText(c.text);
        dialogs.clear();
        t.restart();
        // The search is timed alone. The move to the next row is timed separately, because it
        // loads that row's lines.
        f.BitBtn3Click();
        const qint64 search = t.elapsed();
        t.restart();
        f.axSaida->next();
        const qint64 move = t.elapsed();
        std::printf("%-24s %8d rows  search %6lld ms  next row (lines) %4lld ms\n", c.label, f.axSaida->rowCount(),
                    search, move);
    }
    // The database is dropped at the end, so the next run fills a new one.
    test::dropDatabase(db);
    return 0;
}
