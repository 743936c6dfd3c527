/*
 * Tests CepClient against a local fixture HTTP server, which is told what status and body to
 * return for a CEP, or to never answer; the client's base URL points at it. lookup returns a
 * Result: ok with no addresses means the service found nothing, and ok false carries an error
 * text. When a connection is set, the client fills in a missing ibge code from the reference data
 * loaded in initTestCase. configuredBaseUrl picks the base URL from an environment variable, then
 * an ini file, then the default.
 */
#include "platform/postalcode/cepclient.h"
#include "platform/postalcode/viacepfixtureserver.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

namespace {
const QString kDb = QStringLiteral("t_cepclient");
}

class TstCepClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void digitosDoCep_data();
    void digitosDoCep();
    void respostasDoServico_data();
    void respostasDoServico();
    void cepIncompletoNaoFazPedido();
    void semRedeETempoEsgotado_data();
    void semRedeETempoEsgotado();
    void codigoIbgeCompletadoPelaTabela();
    void enderecoBaseConfiguravel();

private:
    std::unique_ptr<Connection> m_conn;
    test::ViaCepFixtureServer *m_server = nullptr;
};

void TstCepClient::initTestCase()
{
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_cepclient"));
    m_conn->setSettings(test::createDatabase(kDb));
    m_conn->open();
    test::loadReferenceData(*m_conn);
    // Parented to the test object, so it is freed with it.
    m_server = new test::ViaCepFixtureServer(this);
}

void TstCepClient::cleanupTestCase()
{
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstCepClient::digitosDoCep_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("digits");
    QTest::newRow("hyphen") << "01001-000" << "01001000";
    QTest::newRow("dots and blanks") << " 01.001-000 " << "01001000";
    // digitsOf only drops non-digits and checks no length, so seven digits stay seven.
    QTest::newRow("seven") << "0100100" << "0100100";
    QTest::newRow("letters") << "CEP 1234" << "1234";
}

void TstCepClient::digitosDoCep()
{
    QFETCH(QString, typed);
    QFETCH(QString, digits);
    QCOMPARE(CepClient::digitsOf(typed), digits);
}

void TstCepClient::respostasDoServico_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstStreet");
    QTest::addColumn<QString>("errorPart");

    const QByteArray se = test::ViaCepFixtureServer::addressJson(
        "01001-000", "Praça da Sé", "lado ímpar", "Sé", "São Paulo", "SP", "3550308");
    const QByteArray other = test::ViaCepFixtureServer::addressJson(
        "01001-000", "Rua Dois", "", "Centro", "São Paulo", "SP", "3550308");
    QTest::newRow("found") << 200 << se << true << 1 << "Praça da Sé" << "";
    QTest::newRow("two addresses") << 200 << QByteArray("[" + se + "," + other + "]") << true << 2
                                   << "Praça da Sé" << "";
    // erro given as a boolean or as text both mean "not found": ok, no addresses, no error text.
    QTest::newRow("erro true") << 200 << QByteArray(R"({"erro": true})") << true << 0 << "" << "";
    QTest::newRow("erro text") << 200 << QByteArray(R"({"erro": "true"})") << true << 0 << "" << "";
    // A 400 answer becomes the invalid-CEP message, not the HTML body.
    QTest::newRow("http 400") << 400 << QByteArray("<html>Bad Request</html>") << false << 0 << ""
                              << "CEP inválido";
    QTest::newRow("http 500") << 500 << QByteArray("oops") << false << 0 << "" << "HTTP 500";
    QTest::newRow("not json") << 200 << QByteArray("<html>manutenção</html>") << false << 0 << ""
                              << "resposta inválida";
    // One malformed entry fails the whole answer, even after a good one, so no partial list comes
    // back.
    QTest::newRow("bad entry after a good one") << 200 << QByteArray("[" + se + R"(,{"uf":"SP"}])") << false << 0
                                                << "" << "resposta inválida";
    QTest::newRow("truncated json") << 200 << QByteArray(R"({"cep": "01001-000", "logra)") << false << 0
                                    << "" << "resposta inválida";
}

void TstCepClient::respostasDoServico()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(int, count);
    QFETCH(QString, firstStreet);
    QFETCH(QString, errorPart);

    // From now on the server answers this CEP with the given status and body.
    m_server->serve(QStringLiteral("01001000"), status, body);
    CepClient client;
    client.setBaseUrl(m_server->baseUrl());
    const CepClient::Result r = client.lookup(QStringLiteral("01001000"));
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.addresses.size(), count);
    if (count > 0) {
        const CepAddress &a = r.addresses.first();
        QCOMPARE(a.logradouro, firstStreet);
        QCOMPARE(a.municipio, QStringLiteral("São Paulo"));
        QCOMPARE(a.uf, QStringLiteral("SP"));
        QCOMPARE(a.ibge, 3550308);
        // tipoLogradouro stays empty; the street is not split into type and name.
        QVERIFY(a.tipoLogradouro.isEmpty());
    }
    if (!errorPart.isEmpty())
        QVERIFY2(r.error.contains(errorPart), qPrintable(r.error));
    else
        QVERIFY(r.error.isEmpty());
}

void TstCepClient::cepIncompletoNaoFazPedido()
{
    const int before = int(m_server->requests().size());
    CepClient client;
    client.setBaseUrl(m_server->baseUrl());
    // Seven digits, nine digits and a hyphenated seven are refused before any request; the request
    // count below proves no call was made.
    for (const QString &cep : {QStringLiteral("0100100"), QStringLiteral("010010000"), QStringLiteral("01001-00")}) {
        const CepClient::Result r = client.lookup(cep);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("Preencher com Cep Valido !!!"));
    }
    QCOMPARE(m_server->requests().size(), before);
}

void TstCepClient::semRedeETempoEsgotado_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("connection refused") << true << "Não foi possível falar com o serviço de CEP";
    // With the 400 ms timeout set below, the message reports 1 second.
    QTest::newRow("no answer") << false << "não respondeu em 1 segundos";
}

void TstCepClient::semRedeETempoEsgotado()
{
    QFETCH(bool, refused);
    QFETCH(QString, errorPart);
    // The server takes the request for this CEP and never answers it, so only the timeout ends the
    // wait.
    m_server->hang(QStringLiteral("99999999"));
    CepClient client;
    client.setTimeout(400);
    client.setBaseUrl(refused ? test::ViaCepFixtureServer::refusedBaseUrl() : m_server->baseUrl());
    const CepClient::Result r = client.lookup(QStringLiteral("99999999"));
    QVERIFY(!r.ok);
    QVERIFY(r.addresses.isEmpty());
    QVERIFY2(r.error.contains(errorPart), qPrintable(r.error));
}

void TstCepClient::codigoIbgeCompletadoPelaTabela()
{
    // an older answer without the code: the municipality table gives it,
    // whatever the case and accents of the name
    m_server->serve(QStringLiteral("13010000"), 200,
                    R"({"cep":"13010-000","logradouro":"Rua X","complemento":"","bairro":"Centro",)"
                    R"("localidade":"CAMPINAS","uf":"sp","ibge":"","gia":"","ddd":"19","siafi":""})");
    CepClient client;
    client.setBaseUrl(m_server->baseUrl());
    // Without a connection the missing code stays 0.
    QCOMPARE(client.lookup(QStringLiteral("13010000")).addresses.value(0).ibge, 0);
    client.setConnection(m_conn.get());
    const CepClient::Result r = client.lookup(QStringLiteral("13010000"));
    QVERIFY(r.ok);
    // The uf comes back in upper case even though the answer gave it in lower case.
    QCOMPARE(r.addresses.value(0).uf, QStringLiteral("SP"));
    QCOMPARE(r.addresses.value(0).ibge, 3509502);
}

void TstCepClient::enderecoBaseConfiguravel()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Vadir.ini"));
    // No environment variable and no file yet: the default URL.
    qunsetenv("RAVERO_CEP_URL");
    QCOMPARE(CepClient::configuredBaseUrl(ini), CepClient::defaultBaseUrl());
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The URL comes from the url key of the [cep] section; other sections are ignored.
    f.write("[LOCAL]\r\nPORTA=3306\r\n[cep]\r\nurl=http://cep.loja.lan/ws\r\n");
    f.close();
    QCOMPARE(CepClient::configuredBaseUrl(ini), QStringLiteral("http://cep.loja.lan/ws"));
    // The environment variable takes precedence over the ini file.
    qputenv("RAVERO_CEP_URL", "http://127.0.0.1:1/ws");
    QCOMPARE(CepClient::configuredBaseUrl(ini), QStringLiteral("http://127.0.0.1:1/ws"));
    // Cleared so later tests do not pick it up.
    qunsetenv("RAVERO_CEP_URL");
}

QTEST_GUILESS_MAIN(TstCepClient)
#include "tst_cepclient.moc"
