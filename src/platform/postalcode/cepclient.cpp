/*
 * Runs a blocking postal-code lookup. lookup() checks for 8 digits, sends a GET to
 * <base>/<cep>/json/ and waits in a local event loop bounded by a single-shot timer. Timeouts and
 * HTTP failures become user messages; otherwise the body is parsed with CepAnswer::parse. When a
 * Connection is set, missing IBGE codes are filled from municipios_ibge.
 */
#include "platform/postalcode/cepclient.h"

#include "data/inifile.h"
#include "platform/db/connection.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

namespace ravero {

CepClient::CepClient(QObject *parent)
    : QObject(parent)
    , m_nam(new QNetworkAccessManager(this))
    , m_base(defaultBaseUrl())
{
    // the lookup goes straight to the service, never through a proxy
    m_nam->setProxy(QNetworkProxy::NoProxy);
}

QString CepClient::defaultBaseUrl()
{
    return QStringLiteral("https://viacep.com.br/ws");
}

QString CepClient::configuredBaseUrl(const QString &iniPath)
{
    // The environment wins over the ini, and blank values count as unset.
    const QString env = qEnvironmentVariable("RAVERO_CEP_URL").trimmed();
    if (!env.isEmpty())
        return env;
    const QString ini = IniFile(iniPath).readString(QStringLiteral("CEP"), QStringLiteral("URL")).trimmed();
    return ini.isEmpty() ? defaultBaseUrl() : ini;
}

QString CepClient::digitsOf(const QString &typed)
{
    QString d;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

CepClient::Result CepClient::parse(const QByteArray &body)
{
    return CepAnswer::parse(body);
}

CepClient::Result CepClient::lookup(const QString &cep)
{
    Result r;
    // A text equal to its own digits has no other character. "01001-000" fails on size, and
    // "0100100a" fails on the comparison.
    if (cep.size() != 8 || digitsOf(cep) != cep) {
        r.error = tr("Preencher com Cep Valido !!!");
        return r;
    }
    QString base = m_base;
    // Trailing slashes are dropped so the URL has exactly one slash before the code.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest req(QUrl(base + QLatin1Char('/') + cep + QStringLiteral("/json/")));
    req.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Ravero"));
    QNetworkReply *reply = m_nam->get(req);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    const QNetworkReply::NetworkError netError = reply->error();
    const QString netText = reply->errorString();
    // Everything is read from the reply first, because deleteLater frees it once control returns
    // to an event loop.
    reply->deleteLater();

    if (timedOut) {
        r.error = tr("O serviço de CEP não respondeu em %1 segundos; tente novamente mais tarde.")
                      .arg(qMax(1, (m_timeoutMs + 999) / 1000));
        return r;
    }
    if (status == 400) {
        r.error = tr("O serviço de CEP recusou a consulta do CEP %1 (CEP inválido).").arg(cep);
        return r;
    }
    // Status 0 with a network error means no HTTP answer arrived. Status 0 with no error is parsed
    // like a success.
    if (status >= 300 || (status == 0 && netError != QNetworkReply::NoError)) {
        r.error = status > 0 ? tr("O serviço de CEP respondeu com erro (HTTP %1).").arg(status)
                             : tr("Não foi possível falar com o serviço de CEP: %1").arg(netText);
        return r;
    }
    r = parse(body);
    if (r.ok)
        completeIbge(r.addresses);
    return r;
}

void CepClient::completeIbge(QList<CepAddress> &addresses)
{
    if (!m_conn)
        return;
    for (CepAddress &a : addresses) {
        // Only addresses with no code but with both a state and a town are looked up.
        if (a.ibge != 0 || a.uf.isEmpty() || a.municipio.isEmpty())
            continue;
        // the table's collation compares without regard to case and accents
        const QVariant code = m_conn->scalar(
            QStringLiteral("SELECT codigo FROM municipios_ibge WHERE uf = :uf AND nome = :nome LIMIT 1"),
            {{QStringLiteral("uf"), a.uf}, {QStringLiteral("nome"), a.municipio}});
        // When no row matches, ibge stays at 0.
        if (code.isValid() && !code.isNull())
            a.ibge = code.toLongLong();
    }
}

} // namespace ravero
