#include "service_orders/trptrecibonotas2.h"

#include "app/arredonda.h"
#include "platform/report/consultasrelatorio.h"
#include "platform/report/reportcontext.h"
#include "service_orders/espelhoordemservico.h"

namespace ravero {

// The customer's registration is joined as the suite's receipt always did;
// the name printed is the order's own. A code registered twice gives its
// first registration.
const QString TRptReciboNotas2::SqlVendas = QStringLiteral(
    "select os.obsorc,os.Nome,os.CodigoFuncionario,os.Descparcela,os.codigonota,os.total,os.Valor,os.desconto,"
    "os.codigocliente,os.data,os.especie,os.placa,\n"
    "cliente.codigocliente as cliente_codigocliente,cliente.endereco,cliente.cidade,cliente.bairro,"
    "cliente.nome as cliente_nome\n"
    "from os\n"
    "left join cliente on os.codigocliente =cliente.codigocliente\n"
    "where os.codigonota =:MNota\n"
    "order by os.codigonota,os.id,cliente.Contador\n"
    "limit 1");

const QString TRptReciboNotas2::SqlItensVenda
    = QStringLiteral("select Codigonota,codigoproduto,produto,qt,preco,Data,Codigocliente,placa from itensos\n"
                     "where Codigonota=:MNota\n"
                     "order by Codigonota,Contador");

TRptReciboNotas2::TRptReciboNotas2(Connection *connection, const QString &mnota)
    : RollReceipt(connection, SqlVendas, SqlItensVenda, {{QStringLiteral("MNota"), numeroDaNota(mnota)}})
    , m_nota(mnota.trimmed())
{
    pagina(QStringLiteral("Ordem de Serviço %1").arg(m_nota), 120);
    cabecalhoDaLoja(QStringLiteral("Nome"), 10, 6.5, false);
    cabecalhoDaNota(
        ReportElement::computed(codigo(QStringLiteral("codigonota")), {X, 1, 34, 4}).prefix(QStringLiteral("Orc.: ")),
        HoraAtual(), QStringLiteral("Nome"), QStringLiteral("placa"), true);
    blocoDeItens([](const ReportContext &c) { return QVariant(EspelhoOrdemServico::valorDaLinha(c)); }, true);
    // the order's control number as a bar code and its note close the
    // receipt; an amount the order leaves empty reads as 0
    fechamento(
        {QStringLiteral("Totla Produtos R$"), QStringLiteral("Desconto : "), QStringLiteral("T.Orçamento R$ ")}, true,
        QStringLiteral("Ordem de Serviço"), [this](const ReportContext &) { return numeroDoCodigo(); },
        QStringLiteral("obsorc"));
}

QVariant TRptReciboNotas2::numeroDoCodigo() const
{
    const QVariant codigo = nota(QStringLiteral("codigonota"));
    return codigo.isNull() || !codigo.isValid() ? QVariant(m_nota) : codigo;
}

} // namespace ravero
