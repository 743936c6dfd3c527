// The benchmark of the screens on a shop-sized database.
//
//   ravero_bench [--scale S] [--runs N] [--db NAME] [--seed N] [--regenerate] [--buffer-pool MB]
//                [--screen TEXT]...
//
// Fills the database NAME on the server of RAVERO_DB_PORT with the shop of
// the scale (kept for the next run when it is already there), drives every
// registered screen offscreen through its actions and prints one table:
// median and worst end to end, the same statements alone through the
// driver, the ratio, statements and round trips sent, rows held; then the
// peak memory with every screen open and every list at its largest. Exits
// 1 when an action fails; speed never fails it. --screen measures only the
// screens whose title holds one of the texts given (the memory line then
// covers those alone).
#include "bench/benchscreen.h"
#include "bench/shopgenerator.h"
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>

using namespace ravero;
using namespace ravero::bench;

namespace {

// Each field keeps its default here unless its flag is given.
struct Options {
    double scale = 1.0;
    int runs = 11;
    QString db = QStringLiteral("bench");
    int seed = 1;
    bool regenerate = false;
    int bufferPoolMb = 0;
    QStringList screens; // titles to measure (any part, any case); empty: all
};

// Succeeds only when the whole text is one number. "12x" fails because the parse stops before the
// end, and an empty text fails because nothing parses.
bool parseNumber(const QString &text, double &out)
{
    const QByteArray b = text.toLatin1();
    const auto r = std::from_chars(b.constData(), b.constData() + b.size(), out);
    return r.ec == std::errc() && r.ptr == b.constData() + b.size();
}

// Every flag except --regenerate takes the following argument as its value and skips it (the ++i
// below). A number flag whose value does not parse falls to the error branch. That branch, like an
// unknown flag, exits with status 2 before any database work.
Options parse(const QStringList &args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        const QString v = i + 1 < args.size() ? args.at(i + 1) : QString();
        double n = 0;
        if (a == QLatin1String("--regenerate")) {
            o.regenerate = true;
            continue;
        }
        if (a == QLatin1String("--db")) {
            o.db = v;
        } else if (a == QLatin1String("--screen") && !v.isEmpty()) {
            o.screens << v;
        } else if (parseNumber(v, n) && a == QLatin1String("--scale")) {
            o.scale = n;
        } else if (parseNumber(v, n) && a == QLatin1String("--runs")) {
            // Clamped to at least one run, so "--runs 0" gives 1 and "--runs 2.7" gives 2.
            o.runs = std::max(1, int(n));
        } else if (parseNumber(v, n) && a == QLatin1String("--seed")) {
            o.seed = int(n);
        } else if (parseNumber(v, n) && a == QLatin1String("--buffer-pool")) {
            o.bufferPoolMb = int(n);
        } else {
            std::fprintf(stderr, "ravero_bench: argumento inválido: %s\n", qPrintable(a));
            std::exit(2);
        }
        ++i;
    }
    return o;
}

// The server's per-session statement counters, read before and after each timed run.
struct StatusCounters {
    qint64 prepare = 0, execute = 0, reset = 0, questions = 0;
};

// Runs directly on the QSqlQuery rather than through Connection::exec, so the onStatement hook
// does not see it. Any row not matching the first three names is taken as Questions.
StatusCounters readStatus(Connection &c)
{
    StatusCounters s;
    QSqlQuery q(c.database());
    q.exec(QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN "
                          "('Com_stmt_prepare', 'Com_stmt_execute', 'Com_stmt_reset', 'Questions')"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        const qint64 v = q.value(1).toLongLong();
        if (name == QLatin1String("Com_stmt_prepare"))
            s.prepare = v;
        else if (name == QLatin1String("Com_stmt_execute"))
            s.execute = v;
        else if (name == QLatin1String("Com_stmt_reset"))
            s.reset = v;
        else
            s.questions = v;
    }
    return s;
}

// Returns the first number after "Field:" in Linux's /proc/self/status; for example, "VmRSS:
// 123456 kB" gives 123456 (kB). Returns -1 when the file cannot be read or the field is missing.
qint64 procStatusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Takes a copy so the caller's order is kept. An even count averages the middle two: {3,1,4,2}
// sorts to {1,2,3,4} and gives 2.5. An empty list gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One decimal below 10 ms and none at or above it: 3.14 gives "3.1", 42.7 gives "43".
QString ms(double v)
{
    return QString::number(v, 'f', v < 10 ? 1 : 0);
}

// One statement reported by the connection's onStatement hook: its SQL with ? placeholders and the
// values bound to them, in order.
struct Logged {
    QString sql;
    QVariantList values;
};

} // namespace

// The offscreen platform's note on every window shown says nothing here.
void quietOffscreen(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    // Drops debug messages and any message containing "propagateSizeHints"; everything else goes
    // to stderr.
    if (type != QtDebugMsg && !msg.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(msg));
}

int main(int argc, char *argv[])
{
    // Installed before QApplication exists, so messages from platform startup are filtered as
    // well.
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    const Options opt = parse(app.arguments());
    ScriptedDialogs dialogs;

    ConnectionSettings settings = test::serverSettings();
    QElapsedTimer t;
    t.start();
    {
        // The admin connection lives only in this block and closes before the shop is probed or
        // generated. settings gains the database name only when that schema already exists.
        Connection admin(QStringLiteral("bench-admin"));
        admin.setSettings(settings);
        admin.open();
        // Converts MB to bytes with a shift of 20: 512 gives 536870912.
        if (opt.bufferPoolMb > 0) // a shop's server keeps its working set in memory
            admin.exec(QStringLiteral("SET GLOBAL innodb_buffer_pool_size = %1").arg(qint64(opt.bufferPoolMb) << 20));
        const bool exists = admin
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA "
                                                       "WHERE SCHEMA_NAME = :db"),
                                    {{QStringLiteral("db"), opt.db}})
                                .toInt()
            > 0;
        if (exists)
            settings.database = opt.db;
    }
    bool filled = false;
    // The probe runs only for an existing schema without --regenerate. A DbError while probing
    // counts as not filled, so the shop is generated again.
    if (!settings.database.isEmpty() && !opt.regenerate) {
        Connection probe(QStringLiteral("bench-probe"));
        probe.setSettings(settings);
        probe.open();
        try {
            filled = ShopGenerator(probe, opt.scale, opt.seed).isFilled();
        } catch (const DbError &) {
            filled = false;
        }
    }
    if (!filled) {
        // settings now points at the newly created database, and every later connection uses it.
        settings = test::createDatabase(opt.db);
        Connection gen(QStringLiteral("bench-generator"));
        gen.setSettings(settings);
        gen.open();
        test::loadReferenceData(gen);
        ShopGenerator g(gen, opt.scale, opt.seed);
        // The progress callback prints each step with the seconds elapsed since start. The flush
        // makes progress appear even when output is piped.
        g.fill([&](const QString &s) {
            std::printf("  %-28s %6s s\n", qPrintable(s), qPrintable(QString::number(t.elapsed() / 1000.0, 'f', 1)));
            std::fflush(stdout);
        });
        std::printf("shop generated in %s s\n", qPrintable(QString::number(t.elapsed() / 1000.0, 'f', 1)));
    } else {
        std::printf(
            "shop of scale %s already in database %s\n", qPrintable(QString::number(opt.scale)), qPrintable(opt.db));
    }
    // The counts come from the scale alone, so they are the same whether the shop was generated
    // now or reused. The screens use them to pick rows, such as the middle customer.
    const ShopGenerator::Counts counts = ShopGenerator::countsFor(opt.scale);

    TDM dm;
    dm.MyConnection1->setSettings(settings);
    dm.MyConnection1->open();
    Connection &conn = *dm.MyConnection1;
    std::vector<Logged> log;
    bool logging = false;
    // Records statements only while logging is true, that is, during the timed part of a run.
    conn.onStatement = [&](const QString &sql, const QVariantList &values) {
        if (logging)
            log.push_back({sql, values});
    };

    std::printf("\nscale %s, %d runs per action, times in ms\n", qPrintable(QString::number(opt.scale)), opt.runs);
    std::printf("%-22s %-34s %7s %7s %7s %6s %6s %6s %6s %9s\n", "screen", "action", "median", "worst", "driver",
        "ratio", "own", "stmts", "trips", "rows held");
    int failures = 0;
    std::vector<std::unique_ptr<Screen>> open;
    // Screens are taken in registration order. With --screen given, a screen is kept only when its
    // title contains one of the texts, ignoring case.
    for (const ScreenEntry &entry : registeredScreens()) {
        if (!opt.screens.isEmpty()
            && std::none_of(opt.screens.cbegin(), opt.screens.cend(),
                [&entry](const QString &t) { return entry.title.contains(t, Qt::CaseInsensitive); }))
            continue;
        std::unique_ptr<Screen> screen;
        try {
            // A screen that fails to build is counted as a failure and skipped; the remaining
            // screens still run.
            screen = entry.make(counts);
        } catch (const DbError &e) {
            std::printf("%-22s FALHOU ao abrir: %s\n", qPrintable(entry.title), qPrintable(e.message()));
            ++failures;
            continue;
        } catch (const std::exception &e) {
            std::printf("%-22s FALHOU ao abrir: %s\n", qPrintable(entry.title), e.what());
            ++failures;
            continue;
        }
        for (const Action &a : screen->actions()) {
            std::vector<double> times;
            StatusCounters delta;
            QString error;
            // The first error stops the runs of this action.
            for (int r = 0; r < opt.runs && error.isEmpty(); ++r) {
                try {
                    if (a.prepare)
                        a.prepare();
                    // Flushes the painting caused by prepare, so it does not land in the timed
                    // part.
                    QApplication::processEvents();
                    dialogs.clear();
                    // The log is cleared every run, so after the loop it holds only the last run's
                    // statements.
                    log.clear();
                    const StatusCounters before = readStatus(conn);
                    logging = true;
                    QElapsedTimer at;
                    at.start();
                    a.run();
                    QApplication::processEvents(); // the painting the action caused
                    // Nanoseconds are divided by 1e6, so fractions of a millisecond are kept.
                    times.push_back(double(at.nsecsElapsed()) / 1e6);
                    logging = false;
                    const StatusCounters after = readStatus(conn);
                    // The delta reflects the last run only. The 1 subtracted removes the status
                    // query counted between the two readings.
                    delta = {after.prepare - before.prepare, after.execute - before.execute, after.reset - before.reset,
                        after.questions - before.questions - 1};
                } catch (const DbError &e) {
                    error = e.message();
                } catch (const std::exception &e) {
                    error = QString::fromUtf8(e.what());
                }
                // Turned off again in case run threw while logging was on.
                logging = false;
            }
            // A failed action prints its message folded onto one line, counts as a failure, and
            // gets no driver replay.
            if (!error.isEmpty()) {
                std::printf("%-22s %-34s FALHOU: %s\n", qPrintable(entry.title), qPrintable(a.name),
                    qPrintable(error.simplified()));
                ++failures;
                continue;
            }
            // the statements of the last run, alone: sent again and every row read
            std::vector<double> driver;
            for (int r = 0; r < opt.runs; ++r) {
                QElapsedTimer dt;
                dt.start();
                // Each ? in the logged SQL becomes a named parameter :b0, :b1 and so on, bound to
                // the logged value at the same position. A ? beyond the number of values is left
                // as it is.
                for (const Logged &l : log) {
                    Params p;
                    QString sql;
                    int k = 0;
                    for (const QChar c : l.sql) {
                        if (c == QLatin1Char('?') && k < l.values.size()) {
                            const QString name = QStringLiteral("b%1").arg(k);
                            p.insert(name, l.values.at(k++));
                            sql += QLatin1Char(':') + name;
                        } else {
                            sql += c;
                        }
                    }
                    // Each logged statement is sent again and every row read (below), so the
                    // driver time includes fetching the rows.
                    QSqlQuery q = conn.exec(sql, p);
                    const int columns = q.record().count();
                    while (q.next())
                        for (int i = 0; i < columns; ++i)
                            q.value(i);
                }
                driver.push_back(double(dt.nsecsElapsed()) / 1e6);
            }
            const double med = median(times);
            // times is never empty here: runs is at least 1 and no error occurred.
            const double worst = *std::max_element(times.begin(), times.end());
            const double drv = median(driver);
            const qint64 stmts = qint64(log.size());
            // Each statement counts as one trip, plus one per prepare and per reset: 5 statements
            // with 5 prepares and 0 resets gives 10.
            const qint64 trips = stmts + delta.prepare + delta.reset;
            // ratio is "-" when nothing was sent or the driver time is 0. own is the median minus
            // the driver time, floored at 0: a median of 12 ms with a driver time of 4 ms prints
            // ratio 3.0 and own 8.0.
            std::printf("%-22s %-34s %7s %7s %7s %6s %6s %6lld %6lld %9lld\n", qPrintable(entry.title),
                qPrintable(a.name), qPrintable(ms(med)), qPrintable(ms(worst)), qPrintable(ms(drv)),
                qPrintable(stmts > 0 && drv > 0 ? QString::number(med / drv, 'f', 1) : QStringLiteral("-")),
                qPrintable(ms(std::max(0.0, med - drv))), stmts, trips, a.rowsHeld ? a.rowsHeld() : 0LL);
            std::fflush(stdout);
        }
        // The screen stays open for the memory reading at the end.
        open.push_back(std::move(screen));
    }
    // every screen open, every list at its largest
    for (auto &s : open) {
        try {
            // Only DbError is caught here.
            s->fillLargest();
        } catch (const DbError &e) {
            std::printf("FALHOU ao encher as listas: %s\n", qPrintable(e.message()));
            ++failures;
        }
    }
    QApplication::processEvents();
    // VmRSS is the current resident size and VmHWM its peak; integer division turns kB into MB, so
    // an unreadable value (-1) prints as 0.
    std::printf("\nmemory with every screen open: %lld MB now, peak %lld MB\n", procStatusKb("VmRSS") / 1024,
        procStatusKb("VmHWM") / 1024);
    // Screens are destroyed here, while QApplication still exists.
    open.clear();
    // Exits with 1 if any screen or action failed.
    return failures ? 1 : 0;
}
