/*
 * Builds the shared data module: two named connections with lost-session callbacks, a set of
 * datasets on the main connection, and the global DM pointer. The constructor only configures
 * objects; nothing reaches the server until DataModuleCreate reads the LOCAL and LOJA sections,
 * replaces the settings and opens both connections. Each lost-connection callback keeps its own
 * counter, and lossCount reports that counter per connection. The service-order control dataset
 * gets lookups into the vehicle table, plus a before-post hook that stamps the opening time and
 * copies vehicle data from the server.
 */
#include "data/tdm.h"

#include "app/arredonda.h"
#include "platform/dialogs/dialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTime>

namespace ravero {

// Null until a TDM constructor finishes. The destructor clears it only when it still points at
// that same instance.
TDM *DM = nullptr;

const char *const TDM::StoredUser = "root";
const char *const TDM::StoredPassword = "kov7351";
const char *const TDM::StoredDatabase = "vadezu";

TDM::TDM(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    MyConnection1 = new Connection(QStringLiteral("MyConnection1"), this);
    MyLoja = new Connection(QStringLiteral("MyLoja"), this);
    // The connection calls these when it finds its session lost, and their answer decides whether
    // it reconnects and repeats the work.
    MyConnection1->onConnectionLost = [this] { return MyConnection1ConnectionLost(); };
    MyLoja->onConnectionLost = [this] { return MyLojaConnectionLost(); };

    // the stored settings, used until the configuration file re-points them
    ConnectionSettings stored;
    stored.user = QString::fromLatin1(StoredUser);
    stored.password = QString::fromLatin1(StoredPassword);
    stored.database = QString::fromLatin1(StoredDatabase);
    MyConnection1->setSettings(stored);
    // The store connection gets the same credentials but no database until DataModuleCreate sets
    // one from the LOJA section.
    stored.database.clear();
    MyLoja->setSettings(stored);

    // Every dataset is created on the main connection and owned by this object. tbsetup_i and
    // tbConfiguracao are given a table instead of SQL text.
    auto make = [this](const QString &name, const QString &sql) {
        auto *ds = new Dataset(MyConnection1, name, this);
        ds->setSql(sql);
        return ds;
    };
    tbsetup_i = make(QStringLiteral("tbsetup_i"), {});
    tbsetup_i->setTable(QStringLiteral("setup_i"));
    tbConfiguracao = make(QStringLiteral("tbConfiguracao"), {});
    tbConfiguracao->setTable(QStringLiteral("configuracao"));
    tbFilial = make(QStringLiteral("tbFilial"), QStringLiteral("Select * from filial"));
    tbAxFuncionario = make(QStringLiteral("tbAxFuncionario"),
                           QStringLiteral("select * from funcionario\nOrder by Nomefuncionario"));
    tbOrc = make(QStringLiteral("tbOrc"), QStringLiteral("Select * from orc\norder by Codigonota"));
    tbProduto = make(QStringLiteral("tbProduto"), QStringLiteral("Select * from produto\nOrder by CodigoProduto"));
    tbVeiculo = make(QStringLiteral("tbVeiculo"), QStringLiteral("select * from veiculo"));
    tbParcela = make(QStringLiteral("tbParcela"), QStringLiteral("select * from parcela\norder by Descparcela"));

    myControleAberturaOs = make(QStringLiteral("myControleAberturaOs"),
                                QStringLiteral("select * from conteos\norder by id"));
    myControleAberturaOs->setUpdateTable(QStringLiteral("conteos"), QStringLiteral("id"));
    myControleAberturaOs->setDeclaredFields({QStringLiteral("id"), QStringLiteral("placa"),
                                             QStringLiteral("dataabertura"), QStringLiteral("horaabertura"),
                                             QStringLiteral("datafechamento"), QStringLiteral("horafechamento"),
                                             QStringLiteral("fechado"), QStringLiteral("modeloveiculo"),
                                             QStringLiteral("cor"), QStringLiteral("codigocliente"),
                                             QStringLiteral("nomecliente"), QStringLiteral("obs"),
                                             QStringLiteral("usuario")});
    // Each entry adds a lookup field that matches this dataset's placa against tbVeiculo's PLACA
    // and shows the source column. A width of -1 leaves the field width unset, as for codcliente.
    const struct {
        const char *name;
        const char *source;
        int width;
    } lookups[] = {{"veiculo", "PLACA", 15},
                   {"descveiculo", "Veiculo", 50},
                   {"desccor", "CORPREDOMI", 30},
                   {"codcliente", "codigocliente", -1},
                   {"nomcliente", "nomecliente", 50}};
    for (const auto &l : lookups) {
        myControleAberturaOs->addLookup({QString::fromLatin1(l.name), QStringLiteral("placa"), tbVeiculo,
                                         QStringLiteral("PLACA"), QString::fromLatin1(l.source)});
        if (l.width > 0)
            myControleAberturaOs->setFieldWidth(QString::fromLatin1(l.name), l.width);
    }
    myControleAberturaOs->addBeforePost([this](Dataset &ds) { myControleAberturaOsBeforePost(ds); });

    // DM is set last, so it does not point at the module before the setup above has run.
    DM = this;
}

TDM::~TDM()
{
    // The guard stops the destruction of another instance from clearing a pointer that does not
    // belong to it.
    if (DM == this)
        DM = nullptr;
}

QString TDM::defaultIniPath()
{
    // The file name is joined to the executable's directory, not the working directory, so the
    // file is found wherever the program is launched from.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vadir.ini"));
}

ConnectionSettings TDM::readSection(const IniFile &ini, const QString &section)
{
    ConnectionSettings s;
    // A missing or non-numeric PORTA gives 0, which Connection::open turns into the driver's
    // default port. A missing SERVIDOR gives an empty host, which open treats as localhost.
    s.port = ini.readInteger(section, QStringLiteral("PORTA"), 0);
    s.host = ini.readString(section, QStringLiteral("SERVIDOR"));
    s.database = ini.readString(section, QStringLiteral("BANCO"));
    s.user = ini.readString(section, QStringLiteral("USUARIO"), QString::fromLatin1(StoredUser));
    s.password = ini.readString(section, QStringLiteral("SENHA"), QString::fromLatin1(StoredPassword));
    // The timeout is fixed at 120 seconds; the file has no say in it.
    s.connectTimeout = 120;
    return s;
}

void TDM::DataModuleCreate(const QString &iniPath)
{
    // A missing file yields empty sections. Both connections then fall back to localhost, the
    // default port and the stored credentials, with no database selected for either.
    const IniFile ini(iniPath);
    m_local = readSection(ini, QStringLiteral("LOCAL"));
    m_loja = readSection(ini, QStringLiteral("LOJA"));

    // The connection is closed first so that the new settings apply to a fresh session. An error
    // opening the main connection propagates to the caller.
    MyConnection1->close();
    MyConnection1->setSettings(m_local);
    MyConnection1->open();

    MyLoja->close();
    MyLoja->setSettings(m_loja);
    try {
        MyLoja->open();
    } catch (const DbError &e) {
        // nothing in this program reads the store connection: say so and go on
        Dialogs::instance().showError(e.message());
    }
}

RetryMode TDM::MyConnection1ConnectionLost()
{
    // Example: losses one to five return ReconnectExecute and raise the counter to 5. The sixth
    // finds 5, resets the counter to 0 and returns Raise, so the seventh loss is retried again.
    if (m_lost1 < 5) {
        ++m_lost1;
        return RetryMode::ReconnectExecute;
    }
    m_lost1 = 0;
    return RetryMode::Raise;
}

RetryMode TDM::MyLojaConnectionLost()
{
    if (m_lostLoja < 5) {
        ++m_lostLoja;
        return RetryMode::ReconnectExecute;
    }
    m_lostLoja = 0;
    return RetryMode::Raise;
}

int TDM::lossCount(const Connection *connection) const
{
    // Any connection other than MyLoja, including null, reports the main connection's count.
    return connection == MyLoja ? m_lostLoja : m_lost1;
}

void TDM::myControleAberturaOsBeforePost(Dataset &ds)
{
    // the opening moment belongs to the insert; later edits keep it
    if (ds.state() == Dataset::State::Insert) {
        ds.setValue(QStringLiteral("dataabertura"), QDate::currentDate());
        // HoraAtual's text is parsed with the pattern HH:mm:ss, so the stored time keeps whole
        // seconds only.
        ds.setValue(QStringLiteral("horaabertura"), QTime::fromString(HoraAtual(), QStringLiteral("HH:mm:ss")));
    }
    // vehicle and owner come from the registry, when the plate is there
    const QString placa = ds.text(QStringLiteral("placa"));
    if (placa.isEmpty())
        return;
    // The plate is bound as a parameter, so exec prepares this statement once per session. LIMIT 1
    // picks a single row if the plate occurs more than once.
    QSqlQuery q = ds.connection()->exec(
        QStringLiteral("SELECT Veiculo, CORPREDOMI, codigocliente, nomecliente FROM veiculo "
                       "WHERE PLACA = :placa LIMIT 1"),
        {{QStringLiteral("placa"), placa}});
    // An unknown plate leaves the four fields as the user left them.
    if (!q.next())
        return;
    // Columns are read by their position in the SELECT list: model, colour, client code, client
    // name.
    ds.setValue(QStringLiteral("modeloveiculo"), q.value(0));
    ds.setValue(QStringLiteral("cor"), q.value(1));
    ds.setValue(QStringLiteral("codigocliente"), q.value(2));
    ds.setValue(QStringLiteral("nomecliente"), q.value(3));
}

} // namespace ravero
