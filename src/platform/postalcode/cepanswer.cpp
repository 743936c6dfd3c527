/*
 * Turns a ViaCEP-style JSON body into a CepAnswer. parse() accepts one object or an array, skips
 * entries marked as not found, and maps the rest to CepAddress through addressOf() and textOf().
 * Malformed JSON or any malformed entry gives an answer that carries only the shared
 * invalid-answer text.
 */
#include "platform/postalcode/cepanswer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ravero {

namespace {

QString invalidAnswer()
{
    return QCoreApplication::translate("ravero::CepClient", "O serviço de CEP devolveu uma resposta inválida.");
}

QString textOf(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString().trimmed();
    // Numbers become whole-number text, so an ibge of 1234 reads as "1234" just like its string
    // form. Any other JSON type gives empty text.
    if (v.isDouble())
        return QString::number(v.toInteger());
    return {};
}

// The service marks an unknown code with "erro": true, and older answers
// with the text "true".
bool isNotFound(const QJsonObject &o)
{
    const QJsonValue e = o.value(QLatin1String("erro"));
    return (e.isBool() && e.toBool())
        || (e.isString() && e.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

CepAddress addressOf(const QJsonObject &o)
{
    CepAddress a;
    a.cep = textOf(o, "cep");
    a.logradouro = textOf(o, "logradouro");
    a.complemento = textOf(o, "complemento");
    a.bairro = textOf(o, "bairro");
    a.municipio = textOf(o, "localidade");
    a.uf = textOf(o, "uf").toUpper();
    // Empty or non-numeric text converts to 0, the unknown marker.
    a.ibge = textOf(o, "ibge").toLongLong();
    return a;
}

} // namespace

CepAnswer CepAnswer::parse(const QByteArray &body)
{
    // one bad entry makes the whole answer invalid: nothing read before it is
    // offered
    CepAnswer invalid;
    invalid.error = invalidAnswer();
    CepAnswer r;
    QJsonParseError err {};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError || doc.isNull())
        return invalid;
    QJsonArray items;
    if (doc.isArray())
        items = doc.array();
    else
        items.append(doc.object());
    for (const QJsonValue &v : std::as_const(items)) {
        if (!v.isObject())
            return invalid;
        const QJsonObject o = v.toObject();
        // Not-found entries are dropped, so a lone {"erro": true} gives ok with no addresses.
        if (isNotFound(o))
            continue;
        const CepAddress a = addressOf(o);
        // An entry with neither a code nor a town is not an address. For example, {} fails here.
        if (a.cep.isEmpty() && a.municipio.isEmpty())
            return invalid;
        r.addresses << a;
    }
    r.ok = true;
    return r;
}

} // namespace ravero
