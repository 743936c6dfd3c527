#pragma once

#include "platform/postalcode/cepanswer.h"

#include <QList>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace ravero {

class Connection;

// Looks up the addresses of a postal code in a ViaCEP-style JSON service:
// GET <base>/<8 digits>/json/. The call waits for the answer in a local
// event loop that leaves user input aside, so the window keeps painting but
// cannot start a second action meanwhile.
class CepClient : public QObject {
    Q_OBJECT
public:
    using Result = CepAnswer;

    explicit CepClient(QObject *parent = nullptr);

    // The public service, used when nothing else is configured.
    static QString defaultBaseUrl();
    // RAVERO_CEP_URL, else key URL of section [CEP] in the ini file, else
    // the public service.
    static QString configuredBaseUrl(const QString &iniPath);

    void setBaseUrl(const QString &url) { m_base = url; }
    QString baseUrl() const { return m_base; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }
    // When set, addresses without an IBGE code get the one of municipios_ibge
    // with the same state and name.
    void setConnection(Connection *connection) { m_conn = connection; }

    // The digits of a typed postal code ("01001-000" -> "01001000").
    static QString digitsOf(const QString &typed);

    // Looks up exactly 8 digits; anything else is refused without a request.
    Result lookup(const QString &cep);

    // Reads the service's answer body (CepAnswer::parse).
    static Result parse(const QByteArray &body);

private:
    void completeIbge(QList<CepAddress> &addresses);

    QNetworkAccessManager *m_nam;
    QString m_base;
    int m_timeoutMs = 8000;
    Connection *m_conn = nullptr;
};

} // namespace ravero
