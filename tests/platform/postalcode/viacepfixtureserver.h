#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace ravero::test {

// A small HTTP server on 127.0.0.1 answering ViaCEP-shaped requests from a
// table of fixtures; unknown paths get 404. Runs on the test's own thread,
// so it answers while the client waits in its local event loop.
class ViaCepFixtureServer : public QObject {
    Q_OBJECT
public:
    explicit ViaCepFixtureServer(QObject *parent = nullptr);

    // Base address to configure in the client: http://127.0.0.1:<port>/ws
    QString baseUrl() const;
    // A base address where nothing listens (connection refused).
    static QString refusedBaseUrl();

    // GET /ws/<cep>/json/ answers status with body.
    void serve(const QString &cep, int status, const QByteArray &body);
    // GET /ws/<cep>/json/ is read but never answered.
    void hang(const QString &cep);

    const QStringList &requests() const { return m_requests; }

    // One found address, as the service sends it.
    static QByteArray addressJson(const QString &cep, const QString &logradouro, const QString &complemento,
                                  const QString &bairro, const QString &localidade, const QString &uf,
                                  const QString &ibge);

private:
    void answer(QTcpSocket *socket);

    struct Fixture {
        int status = 200;
        QByteArray body;
        bool hang = false;
    };
    QTcpServer *m_server;
    QHash<QString, Fixture> m_fixtures;
    QStringList m_requests;
};

} // namespace ravero::test
