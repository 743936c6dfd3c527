/*
 * Builds and previews payment receipts of paid service orders for the dot-matrix printer.
 * daOrdemPaga reads one os row and the shop name into a Dados. documento writes each Dados on its
 * own fixed-size page through escrevePagina. imprime shows the result in a text preview bound to a
 * printer, by default the one from the default ini.
 */
#include "service_orders/recibopagamentoos.h"

#include "app/arredonda.h"
#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"
#include "platform/text/brformat.h"
#include "platform/textprint/textpreview.h"
#include "service_orders/impressoramatricial.h"

#include <QSqlQuery>

namespace ravero {

const QString ReciboPagamentoOS::Titulo = QStringLiteral("CONTROLE DE PAGAMENTO");

namespace {

const QString kMascaraValor = QStringLiteral("###,###,##0.00");
// Wider than the page on purpose: the page cuts it at its right edge.
const QString kTraco(60, u'-');

constexpr TextPage::Style kPadrao = TextPage::Normal; // 20 cpi, one column a character
constexpr TextPage::Style kDez = TextPage::Expanded; // 10 cpi, two columns a character

} // namespace

ReciboPagamentoOS::Dados ReciboPagamentoOS::daOrdemPaga(
    Connection *connection, qint64 idOs, const QString &tipoPagamento)
{
    // The column positions read below (0 to 6) must follow the order of this select list.
    QSqlQuery os = connection->exec(
        QStringLiteral("select codigonota,Data,CodigoCliente,Nome,valor,Desconto,Valorpg from os where id = :id"),
        {{QStringLiteral("id"), idOs}});
    if (!os.next())
        throw UserError(QStringLiteral("A ordem de serviço %1 não foi encontrada para o recibo.").arg(idOs));
    Dados d;
    d.loja = asText(connection->scalar(QStringLiteral("select Nome from configuracao order by Controle limit 1")));
    d.controle = codeText(os.value(0));
    d.data = os.value(1).toDate();
    // The time is the moment the receipt data is built, not anything stored with the order.
    d.hora = HoraAtual();
    d.codigoCliente = codeText(os.value(2));
    d.nomeCliente = asText(os.value(3));
    d.valor = asNumber(os.value(4));
    d.desconto = asNumber(os.value(5));
    d.valorPago = asNumber(os.value(6));
    d.tipoPagamento = tipoPagamento;
    return d;
}

void ReciboPagamentoOS::escrevePagina(TextDocument &doc, const Dados &r)
{
    // Expanded text takes two columns a character, so at most 24 characters of the shop's name fit
    // across the 48 columns.
    doc.writeCentered(1, 25, r.loja, kDez);
    doc.writeCentered(2, 5, Titulo, kDez);
    doc.write(3, 1, kTraco);
    doc.writeCentered(4, 1, QStringLiteral("Nº..: ") + r.controle, kPadrao);
    doc.writeCentered(4, 22, QStringLiteral("Data: ") + BrFormat::value(r.data, QStringLiteral("dd/MM/yyyy")), kPadrao);
    doc.writeCentered(4, 40, QStringLiteral("Hora: ") + r.hora, kPadrao);
    doc.write(5, 1, kTraco);
    doc.writeCentered(6, 1, QStringLiteral("Cliente : ") + r.codigoCliente, kPadrao);
    doc.writeCentered(6, 31, QStringLiteral(" - : ") + r.nomeCliente, kPadrao);
    doc.write(7, 1, kTraco);
    doc.write(8, 1, QStringLiteral("Valor Total R$     "), kPadrao);
    // Columns 20 to 48 hold 14 expanded characters, the longest value the mask prints, e.g.
    // 999.999.999,99.
    doc.writeValue(8, 20, r.valor, kMascaraValor, kDez);
    doc.write(9, 1, QStringLiteral("Desconto    R$     "), kPadrao);
    doc.writeValue(9, 20, r.desconto, kMascaraValor, kDez);
    doc.write(10, 1, QStringLiteral("Valor Pago  R$     "), kPadrao);
    doc.writeValue(10, 20, r.valorPago, kMascaraValor, kDez);
    doc.write(11, 1, kTraco);
    doc.writeCentered(12, 1, QStringLiteral("Forma de Pagamento.:") + r.tipoPagamento, kPadrao);
    doc.write(13, 1, kTraco);
    doc.writeCentered(14, 25, QStringLiteral("Obrigado pela preferência"), kPadrao);
    doc.writeCentered(15, 25, QStringLiteral("VOLTE SEMPRE"), kPadrao);
    doc.write(16, 1, kTraco);
    // The blank on the last line makes the printer feed the whole page.
    doc.write(Linhas, 1, QStringLiteral(" "), kPadrao);
}

TextDocument ReciboPagamentoOS::documento(const Dados &recibo)
{
    return documento(QList<Dados> {recibo});
}

TextDocument ReciboPagamentoOS::documento(const QList<Dados> &recibos)
{
    // The page has its full length before anything is written: a shorter
    // page would drop every line below its end.
    TextDocument doc(Linhas, Colunas, TextDocument::Pitch::Cpi20);
    doc.setTitle(Titulo);
    // The first receipt goes on the first page, and a new page comes before each later one, so n
    // receipts give n pages.
    for (qsizetype i = 0; i < recibos.size(); ++i) {
        if (i > 0)
            doc.newPage();
        escrevePagina(doc, recibos[i]);
    }
    return doc;
}

void ReciboPagamentoOS::imprime(const QList<Dados> &recibos, QWidget *parent)
{
    // The printer is read from the ini on every call, so an ini change takes effect on the next
    // print.
    imprime(recibos, ImpressoraMatricial::impressora(), parent);
}

void ReciboPagamentoOS::imprime(const QList<Dados> &recibos, const TextPrinter &impressora, QWidget *parent)
{
    // An empty list opens no preview at all.
    if (recibos.isEmpty())
        return;
    TextPreview preview(documento(recibos), impressora, parent);
    // exec blocks until the user closes the preview.
    preview.exec();
}

} // namespace ravero
