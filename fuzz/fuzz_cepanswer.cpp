// The postal-code service's answer. Any body gives either addresses or a
// message, never both; addresses written back as the service's JSON read the
// same again.
#include "fuzzcheck.h"
#include "platform/postalcode/cepanswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using ravero::CepAddress;
using ravero::CepAnswer;

// Compares the seven fields that the round trip writes back, so a parse that drops or changes any
// one of them fails the check below.
static bool same(const CepAddress &a, const CepAddress &b)
{
    return a.cep == b.cep && a.logradouro == b.logradouro && a.complemento == b.complemento && a.bairro == b.bairro
        && a.municipio == b.municipio && a.uf == b.uf && a.ibge == b.ibge;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CepAnswer r = CepAnswer::parse(fuzzBytes(data, size));
    // A parse that fails must carry a message, and one that succeeds must not; on failure no
    // address may come with it.
    FUZZ_CHECK(r.ok == r.error.isEmpty(), "a message exactly when not ok");
    if (!r.ok) {
        FUZZ_CHECK(r.addresses.isEmpty(), "no addresses with a message");
        return 0;
    }
    QJsonArray items;
    for (const CepAddress &a : r.addresses) {
        FUZZ_CHECK(!a.cep.isEmpty() || !a.municipio.isEmpty(), "an address has a code or a town");
        FUZZ_CHECK(a.uf == a.uf.toUpper(), "state in upper case");
        // The town goes back under the key "localidade" and the IBGE number goes back as text, the
        // same shape the first parse read, so the second parse takes the same path.
        items.append(QJsonObject {{"cep", a.cep}, {"logradouro", a.logradouro}, {"complemento", a.complemento},
            {"bairro", a.bairro}, {"localidade", a.municipio}, {"uf", a.uf}, {"ibge", QString::number(a.ibge)}});
    }
    const CepAnswer back = CepAnswer::parse(QJsonDocument(items).toJson(QJsonDocument::Compact));
    // The count must match here, and the loop below checks order and content pair by pair.
    FUZZ_CHECK(back.ok && back.addresses.size() == r.addresses.size(), "written back reads back");
    for (qsizetype i = 0; i < r.addresses.size(); ++i)
        FUZZ_CHECK(same(back.addresses[i], r.addresses[i]), "same address after the round trip");
    return 0;
}
