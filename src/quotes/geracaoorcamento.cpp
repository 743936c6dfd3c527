/*
 * Validates what the quote entry form typed and writes a new quote header plus its payment plan in
 * one transaction. recusa is the check MoneyAction runs before the write, so refused inputs show a
 * message and write nothing. The write works in integer cents: it inserts the orc header first to
 * get the quote number. It then inserts an optional ENTRADA row controlled "nota/0" and one row
 * per instalment controlled "nota/1" to "nota/n", each built from a shared set of columns. gera
 * returns the number the header insert produced.
 */
#include "quotes/geracaoorcamento.h"

#include "app/arredonda.h"
#include "app/centavos.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "quotes/orcamentosql.h"

#include <QDateTime>
#include <cmath>

namespace ravero {

const QString GeracaoOrcamento::Titulo = QStringLiteral("Zoviro Sistemas, Atenção !!!");

GeracaoOrcamento::GeracaoOrcamento(Connection &connection, const QString &usuario)
    : m_conn(connection)
    , m_usuario(usuario)
{ }

QString GeracaoOrcamento::recusa(const DadosOrcamentoNovo &d)
{
    // The text is trimmed and upper-cased so that " sim" counts as SIM here and in the write.
    const QString entrada = d.entrada.trimmed().toUpper();
    if (!d.cliente)
        return QStringLiteral("Ops, alguma coisa errada. Selecione o cliente do orçamento !!!");
    // A total that is not finite, or that is zero or negative once in cents, is refused.
    if (!std::isfinite(d.total) || EmCentavos(d.total) <= 0)
        return QStringLiteral("Ops, alguma coisa errada. Informe o total do orçamento !!!");
    if (entrada.isEmpty())
        return QStringLiteral("Ops, alguma coisa errada. Selecione se vai haver entrada !!!");
    if (entrada != QStringLiteral("SIM") && entrada != QStringLiteral("NAO"))
        return QStringLiteral("Ops, alguma coisa errada. Em \"Vai ter entrada\" informe SIM ou NAO !!!");
    // Written as a negation so that NaN is refused too, since every comparison with NaN is false.
    if (!(d.parcelas > 0))
        return QStringLiteral("Ops, alguma coisa errada. Selecione a quantidade de parcela(s) !!!");
    // Fractions are refused (2.5 differs from its floor 2), and so is anything above 99, including
    // infinity.
    if (d.parcelas != std::floor(d.parcelas) || d.parcelas > 99)
        return QStringLiteral("Ops, alguma coisa errada. A quantidade de parcela(s) deve ser um número inteiro de 1 "
                              "a 99 !!!");
    if (entrada == QStringLiteral("SIM")) {
        if (!std::isfinite(d.valorEntrada) || EmCentavos(d.valorEntrada) <= 0)
            return QStringLiteral("Ops, alguma coisa errada. Valor da entrada está vazio !!!");
        // The down payment must leave something for the instalments: 100.00 down on a 100.00 total
        // is refused.
        if (EmCentavos(d.valorEntrada) >= EmCentavos(d.total))
            return QStringLiteral("Ops, alguma coisa errada. O valor da entrada deve ser menor que o total do "
                                  "orçamento !!!");
    }
    return {};
}

double GeracaoOrcamento::gera(const DadosOrcamentoNovo &d)
{
    // Stays 0 when the check refuses, because the write lambda then never runs.
    double nota = 0;
    MoneyAction(m_conn)
        .refusalCaption(Titulo)
        .check([&] { return recusa(d); })
        .write([&](Connection &c) {
            const QDate hoje = QDate::currentDate();
            const QTime agora = QTime::currentTime();
            const QString hora = HoraAtual();
            const bool comEntrada = d.entrada.trimmed().toUpper() == QStringLiteral("SIM");
            // recusa already guaranteed a whole number from 1 to 99, so the cast loses nothing.
            const int n = int(d.parcelas);
            const qint64 total = EmCentavos(d.total);
            const qint64 entrada = comEntrada ? EmCentavos(d.valorEntrada) : 0;
            // resto is always positive here, since recusa demanded that the down payment be below
            // the total.
            const qint64 resto = total - entrada;
            // the header's instalment value is the rounded share; the plan's
            // last instalment takes what the rounding left over
            const qint64 valor = EmCentavos(ArredondaValor(2, DeCentavos(resto) / n));
            const std::vector<qint64> partes = ParcelasComResto(resto, n, valor);
            const Funcionario func = funcionarioDoUsuario(c, m_usuario);
            const Filial filial = filialConfigurada(c);
            const QString vezes = wholeNumber(d.parcelas);

            // The header's key, returned by the insert, becomes the quote number carried by every
            // plan row; the header is due three days from today.
            nota = insereLinha(c, QStringLiteral("orc"),
                {{QStringLiteral("CodigoParcela"), 1}, {QStringLiteral("DescParcela"), QStringLiteral("ORCAMENTO")},
                    {QStringLiteral("Aplicacao"), QStringLiteral("BOLETO")},
                    {QStringLiteral("Especie"), QStringLiteral("BOLETO")},
                    {QStringLiteral("CONDICAO"), QStringLiteral("ORCAMENTO")},
                    {QStringLiteral("Fechada"), QStringLiteral("F")},
                    {QStringLiteral("CodigoFuncionario"), func.codigo}, {QStringLiteral("funcionario"), func.nome},
                    {QStringLiteral("HORA"), hora}, {QStringLiteral("Horafim"), hora},
                    {QStringLiteral("Tipo"), QStringLiteral("1")}, {QStringLiteral("CodigoCliente"), *d.cliente},
                    {QStringLiteral("NomeCliente"), d.nomeCliente}, {QStringLiteral("Desconto"), 0.0},
                    {QStringLiteral("Total"), DeCentavos(total)}, {QStringLiteral("valor"), DeCentavos(total)},
                    {QStringLiteral("Parcela"), DeCentavos(valor)}, {QStringLiteral("Data"), hoje},
                    {QStringLiteral("DataVenc"), hoje.addDays(3)}, {QStringLiteral("Usuario"), m_usuario},
                    {QStringLiteral("codigofilial"), filial.codigo}, {QStringLiteral("filial"), filial.nome}})
                       .toDouble();
            // numero is the text form of the quote number used to build each row's control code.
            const QString numero = wholeNumber(nota);
            const Colunas comuns {{QStringLiteral("codigonota"), nota}, {QStringLiteral("codigocliente"), *d.cliente},
                {QStringLiteral("nome"), d.nomeCliente}, {QStringLiteral("codigofuncionario"), func.codigo},
                {QStringLiteral("nomefuncionario"), func.nome},
                {QStringLiteral("tipopagamento"), QStringLiteral("BOLETO")},
                {QStringLiteral("valororiginal"), DeCentavos(total)}, {QStringLiteral("dataemissao"), hoje},
                {QStringLiteral("vezes"), vezes}, {QStringLiteral("usuario"), m_usuario},
                {QStringLiteral("hora"), agora}, {QStringLiteral("obs"), d.obs}};
            // The down-payment row is settled on the day it is made: its due date and its
            // settlement date are both today, and it is paid in full.
            if (comEntrada) {
                insereLinha(c, QStringLiteral("orcamentoparcelas"),
                    comuns
                        + Colunas {{QStringLiteral("condicao"), QStringLiteral("ENTRADA")},
                            {QStringLiteral("controle"), numero + QStringLiteral("/0")},
                            {QStringLiteral("datavencimento"), hoje}, {QStringLiteral("dataquitacao"), hoje},
                            {QStringLiteral("valorpg"), DeCentavos(entrada)},
                            {QStringLiteral("entrada"), DeCentavos(entrada)},
                            {QStringLiteral("parcelas"), DeCentavos(entrada)}});
            }
            // Instalment i is due today + 30 × i days, so the first is due in 30 days and the
            // third in 90. Its amount is partes[i - 1], the last element carrying the remainder.
            for (int i = 1; i <= n; ++i) {
                insereLinha(c, QStringLiteral("orcamentoparcelas"),
                    comuns
                        + Colunas {{QStringLiteral("condicao"), QStringLiteral("%1º PARCELA").arg(i)},
                            {QStringLiteral("controle"), numero + QStringLiteral("/%1").arg(i)},
                            {QStringLiteral("datavencimento"), hoje.addDays(30 * i)},
                            {QStringLiteral("parcelas"), DeCentavos(partes[size_t(i - 1)])}});
            }
        })
        .success(QStringLiteral("Gerado com Sucesso !!!"), Titulo)
        .run();
    return nota;
}

} // namespace ravero
