// Quote hub: the first listing, the state filters, the searches, moving
// through the list (each move loads the quote's plan and items), the "Dados"
// page of a quote with 20 items and 12 instalments, and billing such a quote.
#include "app/sessao.h"
#include "bench/benchscreen.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/db/sqlutil.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/tfrml_notasreimpressaoorcamento.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

namespace ravero::bench {

namespace {

// An open quote of today with 20 items of 10,00 (one unit each) and a plan of
// 12 instalments adding up to its total of 200,00; returns its number.
double novoOrcamento()
{
    // Everything runs in one transaction on one connection, so LAST_INSERT_ID reads back this
    // quote's key.
    Connection &c = *DM->MyConnection1;
    double nota = 0;
    c.transaction([&] {
        c.exec(QStringLiteral(
            "INSERT INTO orc (Data, DataVenc, CodigoCliente, NomeCliente, CodigoFuncionario, funcionario, Total, valor, "
            "Parcela, Especie, Aplicacao) VALUES (CURDATE(), CURDATE() + INTERVAL 3 DAY, 1, 'CLIENTE BENCH', 1, "
            "'BENCH', 200, 200, 16.67, 'BOLETO', 'BOLETO')"));
        nota = c.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toDouble();
        const Params n {{QStringLiteral("n"), nota}};
        // Takes the 20 products with the lowest codes, one unit at 10 each; a shop with fewer
        // products gives fewer items.
        c.exec(QStringLiteral("INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, precocheio, Preco, total, "
                              "Descvalor, CodigoCliente, Data) "
                              "SELECT :n, p.CodigoProduto, LEFT(p.Descricao, 50), 1, 10, 10, 10, 0, 1, CURDATE() "
                              "FROM (SELECT CodigoProduto, Descricao FROM produto ORDER BY CodigoProduto LIMIT 20) p"),
            n);
        // Eleven instalments of 16.67 plus a last one of 16.63 make 200.00. Due dates fall every
        // 30 days, out to 360, and controle reads "number/seq".
        c.exec(QStringLiteral("INSERT INTO orcamentoparcelas (codigonota, controle, condicao, tipopagamento, vezes, "
                              "valororiginal, entrada, parcelas, valor, dataemissao, datavencimento, codigocliente, nome) "
                              "SELECT :n, CONCAT(:n, '/', seq), CONCAT(seq, 'º PARCELA'), 'BOLETO', '12', 200, 0, "
                              "IF(seq = 12, 16.63, 16.67), IF(seq = 12, 16.63, 16.67), CURDATE(), "
                              "CURDATE() + INTERVAL 30 * seq DAY, 1, 'CLIENTE BENCH' FROM seq_1_to_12"),
            n);
    });
    return nota;
}

// Drives the quote form. The Dados action reuses the quote created at construction, while billing
// creates a new quote in every prepare, so each run bills a different quote.
class QuotesScreen : public Screen {
public:
    explicit QuotesScreen(const ShopGenerator::Counts &c)
        : m_counts(c)
    {
        defineUsuarioAtual(QStringLiteral("BENCH"));
        m_dados = novoOrcamento();
        m_form = std::make_unique<TFrmL_NotasReImpressaoOrcamento>();
        m_form->show();
    }

    QList<Action> actions() override
    {
        auto held = [this] {
            return qint64(m_form->axSaida->rowsHeld() + m_form->tbFaturamento->rowCount()
                + m_form->tbItensOrcamento->rowCount());
        };
        // Item 0 to 3 of the state filter, in the order of the labels below: Todas, Aberto,
        // Cancelados, Concluidos.
        auto filtro = [this](int item) { return [this, item] { m_form->RadioGroup1Click(item); }; };
        // The flag picks the button: BitBtn4Click for a name search, BitBtn3Click for a number
        // search.
        auto busca = [this](bool nome, const QString &texto) {
            return [this, nome, texto] {
                m_form->edtLocalizar->setText(texto);
                nome ? m_form->BitBtn4Click() : m_form->BitBtn3Click();
            };
        };
        auto listagem = [this] {
            m_form->PageControl1->setCurrentWidget(m_form->TabListagem);
            m_form->RadioGroup1Click(0);
        };
        // Finds one quote through the number search on the listing page, using wholeNumber of its
        // number as the search text.
        auto selecionaDados = [this](double nota) {
            m_form->PageControl1->setCurrentWidget(m_form->TabListagem);
            m_form->edtLocalizar->setText(wholeNumber(nota));
            m_form->BitBtn3Click();
        };
        // Half the quote count plus 7: 30000 gives 15007. The full-name search uses that quote's
        // customer name.
        const QString exato = QString::number(std::max<qint64>(1, m_counts.orcamentos / 2 + 7));
        const QString nomeCompleto = DM->MyConnection1
                                         ->scalar(QStringLiteral("SELECT NomeCliente FROM orc WHERE CodigoNota = :n"),
                                             {{QStringLiteral("n"), exato.toLongLong()}})
                                         .toString();
        return {
            {QStringLiteral("abrir a tela (últimos 3 anos)"), [this] { m_form.reset(); },
                [this] {
                    m_form = std::make_unique<TFrmL_NotasReImpressaoOrcamento>();
                    m_form->show();
                },
                held},
            {QStringLiteral("Todas"), {}, filtro(0), held},
            {QStringLiteral("Aberto"), {}, filtro(1), held},
            {QStringLiteral("Cancelados"), {}, filtro(2), held},
            {QStringLiteral("Concluidos"), {}, filtro(3), held},
            {QStringLiteral("número \"12\""), {}, busca(false, QStringLiteral("12")), held},
            {QStringLiteral("número exato"), {}, busca(false, exato), held},
            {QStringLiteral("nome contém \"SILVA\""), {}, busca(true, QStringLiteral("SILVA")), held},
            {QStringLiteral("nome completo (poucos)"), {}, busca(true, nomeCompleto), held},
            {QStringLiteral("mover 10 linhas (↓, plano e itens)"), listagem,
                [this] {
                    m_form->CRDBGrid1->setFocus();
                    for (int i = 0; i < 10; ++i) {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                        QApplication::sendEvent(m_form->CRDBGrid1, &press);
                        QApplication::processEvents();
                    }
                },
                held},
            {QStringLiteral("Dados: 20 itens e 12 parcelas"), [this, selecionaDados] { selecionaDados(m_dados); },
                [this] { m_form->PageControl1->setCurrentWidget(m_form->TabDados); }, held},
            {QStringLiteral("faturar: 20 itens e 12 parcelas"),
                [this, selecionaDados] {
                    // A new quote is listed and the date is set to today before billing.
                    selecionaDados(novoOrcamento());
                    m_form->DBDateEdit1->setDate(QDate::currentDate());
                },
                [this] { m_form->BitBtn6Click(); }, held},
        };
    }

    // All states are listed, then the list moves to its last row.
    void fillLargest() override
    {
        m_form->PageControl1->setCurrentWidget(m_form->TabListagem);
        m_form->RadioGroup1Click(0);
        m_form->axSaida->last();
    }

private:
    ShopGenerator::Counts m_counts;
    double m_dados = 0;
    std::unique_ptr<TFrmL_NotasReImpressaoOrcamento> m_form;
};

const RegisterScreen registro(QStringLiteral("Manutenção de Orçamento"),
    [](const ShopGenerator::Counts &c) { return std::make_unique<QuotesScreen>(c); });

} // namespace

} // namespace ravero::bench
