#include "quotes/telasorcamento.h"

#include "quotes/ganchosorcamento.h"
#include "quotes/hostproduto.h"
#include "quotes/tfrminclusaoorcamento.h"
#include "quotes/tfrml_produto.h"
#include "quotes/toprelatorioorcamentoperiodo.h"

namespace ravero {

namespace {

// The hub reads the quote again when the search returns, so the search's
// host only names the quote.
class QuoteDoHub : public HostProduto {
public:
    explicit QuoteDoHub(double nota)
        : m_nota(nota)
    {
    }
    double notaDoOrcamento() const override { return m_nota; }
    void produtoIncluido() override {}

private:
    double m_nota;
};

} // namespace

void ligaTelasOrcamento()
{
    GanchosOrcamento::inclusaoOrcamento = [](QWidget *parent) {
        TFrmInclusaoOrcamento form(parent);
        form.exec();
    };
    GanchosOrcamento::buscaProduto = [](QWidget *parent, double nota, const ContextoItem &contexto) {
        QuoteDoHub host(nota);
        TFrmL_Produto busca(host, contexto, parent);
        busca.exec();
    };
    GanchosOrcamento::relatorioPeriodo = [](QWidget *parent) {
        TOpRelatorioOrcamentoPeriodo opcoes(parent);
        opcoes.exec();
    };
}

} // namespace ravero
