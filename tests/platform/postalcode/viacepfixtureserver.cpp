/*
 * Serves canned HTTP answers on a loopback port so postal-code client tests run without the
 * network. Tests register fixtures by request path with serve or hang. Each accepted socket calls
 * answer on readyRead; answer waits for the whole header block, logs the path in m_requests, then
 * replies from the table, with 404 for unknown paths, or stays silent for hung ones. Replies only
 * go out while the owning thread runs its event loop.
 */
#include "platform/postalcode/viacepfixtureserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace ravero::test {

ViaCepFixtureServer::ViaCepFixtureServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which baseUrl reads back; failing to listen aborts
    // the whole test run.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("fixture server: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection, since one newConnection signal can stand for several.
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
            // Sockets free themselves on disconnect; answer closes each one after replying, while
            // hung ones stay open until the client drops them.
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString ViaCepFixtureServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/ws").arg(m_server->serverPort());
}

QString ViaCepFixtureServer::refusedBaseUrl()
{
    // Binds a throwaway server only to learn a free port, then closes it so nothing listens there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/ws").arg(port);
}

void ViaCepFixtureServer::serve(const QString &cep, int status, const QByteArray &body)
{
    // The key must equal the request path exactly; a second call for the same cep replaces the
    // first fixture.
    m_fixtures.insert(QStringLiteral("/ws/%1/json/").arg(cep), Fixture{status, body, false});
}

void ViaCepFixtureServer::hang(const QString &cep)
{
    m_fixtures.insert(QStringLiteral("/ws/%1/json/").arg(cep), Fixture{200, {}, true});
}

void ViaCepFixtureServer::answer(QTcpSocket *socket)
{
    // Data may arrive in pieces, so the bytes so far are kept in a socket property until the blank
    // line ending the headers appears; any body is ignored.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // The path is the second token of the request line, e.g. "GET /ws/12345678/json/ HTTP/1.1"
    // gives /ws/12345678/json/; a malformed line gives an empty path, which misses the table.
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromLatin1(first.at(1)) : QString();
    m_requests << path;
    const auto it = m_fixtures.constFind(path);
    if (it != m_fixtures.constEnd() && it->hang)
        return; // keep the connection open without a word
    const int status = it == m_fixtures.constEnd() ? 404 : it->status;
    const QByteArray body = it == m_fixtures.constEnd() ? QByteArray("not found") : it->body;
    const QByteArray reason = status == 200 ? "OK" : status == 400 ? "Bad Request" : "Error";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    out += "Content-Type: application/json; charset=utf-8\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Connection: close, followed by disconnectFromHost, tells the client that the body ends here.
    out += "Connection: close\r\n\r\n";
    out += body;
    socket->write(out);
    socket->disconnectFromHost();
}

QByteArray ViaCepFixtureServer::addressJson(const QString &cep, const QString &logradouro,
                                            const QString &complemento, const QString &bairro,
                                            const QString &localidade, const QString &uf, const QString &ibge)
{
    QJsonObject o{{QStringLiteral("cep"), cep},         {QStringLiteral("logradouro"), logradouro},
                  {QStringLiteral("complemento"), complemento}, {QStringLiteral("unidade"), QString()},
                  {QStringLiteral("bairro"), bairro},   {QStringLiteral("localidade"), localidade},
                  {QStringLiteral("uf"), uf},           {QStringLiteral("ibge"), ibge},
                  {QStringLiteral("gia"), QString()},   {QStringLiteral("ddd"), QStringLiteral("11")},
                  {QStringLiteral("siafi"), QStringLiteral("7107")}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace ravero::test
