#pragma once

#include "data/inifile.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"

#include <QObject>

namespace ravero {

// The data module: the two server connections and the datasets several
// screens share. One instance, DM, created first at start-up and alive
// until the program ends.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // Vadir.ini beside the program.
    static QString defaultIniPath();

    // Reads the configuration file and opens both connections. A failure of
    // the main connection throws DbError (the program cannot work without
    // it); a failure of the store connection is shown and start-up goes on.
    void DataModuleCreate(const QString &iniPath = defaultIniPath());

    // The lost-connection rule: five losses (counted over the whole run,
    // never reset by success) are retried silently, the sixth is reported
    // and counting starts again.
    RetryMode MyConnection1ConnectionLost();
    RetryMode MyLojaConnectionLost();
    int lossCount(const Connection *connection) const;

    // Before every post of the service-order control list.
    void myControleAberturaOsBeforePost(Dataset &ds);

    // Settings as read from the file (port, server, database, user).
    const ConnectionSettings &localSettings() const { return m_local; }
    const ConnectionSettings &lojaSettings() const { return m_loja; }

    Connection *MyConnection1;
    Connection *MyLoja;

    Dataset *tbsetup_i;
    Dataset *tbConfiguracao;
    Dataset *tbFilial;
    Dataset *tbAxFuncionario;
    Dataset *tbOrc;
    Dataset *tbProduto;
    Dataset *myControleAberturaOs;
    Dataset *tbVeiculo;
    Dataset *tbParcela;

    // The opening control's list as its last search left it (no select:
    // every opening); it stays the list's until the program ends.
    WindowedListModel::Query buscaControleAberturaOs;

    // The stored credentials of both connections, unless Vadir.ini gives
    // USUARIO and SENHA in the section.
    static const char *const StoredUser;
    static const char *const StoredPassword;
    static const char *const StoredDatabase;

private:
    static ConnectionSettings readSection(const IniFile &ini, const QString &section);
    int m_lost1 = 0;
    int m_lostLoja = 0;
    ConnectionSettings m_local;
    ConnectionSettings m_loja;
};

// The single data module; set while a TDM exists.
extern TDM *DM;

} // namespace ravero
