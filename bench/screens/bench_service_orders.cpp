// Vehicles and service orders: the vehicle registry, the opening control
// and entry, and the service-order hub.
#include "bench/benchscreen.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/widgets/caixabusca.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/tfrmcadastroos.h"
#include "service_orders/tfrmcontroleaberturaos.h"
#include "service_orders/tfrml_notasreimpressaoos.h"
#include "service_orders/tfrmveiculo.h"

#include <QApplication>
#include <QKeyEvent>

namespace ravero::bench {

namespace {

// What typing a text does in a type-ahead box: one search per keystroke.
void digita(CaixaBusca *caixa, const QString &texto)
{
    // One procura per prefix, as each key would trigger: MAR searches M, MA, then MAR.
    for (qsizetype n = 1; n <= texto.size(); ++n)
        caixa->procura(texto.left(n));
}

// Sends only the press, then processes events so the grid has moved before the next key comes.
void tecla(QWidget *grid, Qt::Key k)
{
    grid->setFocus();
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QApplication::processEvents();
}

class VeiculoScreen : public Screen {
public:
    explicit VeiculoScreen(const ShopGenerator::Counts &c)
    {
        // prefixes of the vehicle in the middle of the registry: a plate's
        // first two letters and a make, so both searches match at any scale
        const Params meio {{QStringLiteral("c"), qlonglong(std::max<qint64>(1, c.veiculos / 2))}};
        Connection &conn = *DM->MyConnection1;
        // Vehicle number is half the count, at least 1: with 50000 vehicles, vehicle 25000. A
        // model such as VW GOL gives the make VW.
        m_placa = conn.scalar(QStringLiteral("SELECT PLACA FROM veiculo WHERE CONTROLE = :c"), meio).toString().left(2);
        m_marca = conn.scalar(QStringLiteral("SELECT MARCAMODEL FROM veiculo WHERE CONTROLE = :c"), meio)
                      .toString()
                      .section(QLatin1Char(' '), 0, 0);
        // The form under test is a member, shown once; only the opening action builds other
        // instances.
        m_form.show();
    }

    QList<Action> actions() override
    {
        // Each search sets the locate text, then runs buscar with the given kind.
        auto busca = [this](CadastroVeiculo::Busca b, const QString &texto) {
            return [this, b, texto] {
                m_form.edtLocalizar->setText(texto);
                m_form.buscar(b);
            };
        };
        // The vehicle dataset's rows plus what the owner box offers.
        auto held = [this] { return qint64(m_form.MyDsVeiculo->rowsHeld() + m_form.dblkcbbCliente->oferecidos()); };
        // blanks only: every vehicle, by plate
        auto todas = busca(CadastroVeiculo::Busca::Placa, QStringLiteral(" "));
        return {
            {QStringLiteral("abrir a tela"), {},
                [this] {
                    // Each run builds a new form; the assignment destroys the previous one only
                    // after the new one exists. The opening counts no rows.
                    m_other = std::make_unique<TfrmVeiculo>();
                    m_other->show();
                },
                [] { return qint64(0); }},
            {QStringLiteral("busca placa (2 letras)"), {}, busca(CadastroVeiculo::Busca::Placa, m_placa), held},
            {QStringLiteral("busca placa só brancos (todas)"), {},
                busca(CadastroVeiculo::Busca::Placa, QStringLiteral(" ")), held},
            {QStringLiteral("busca modelo (a marca)"), {}, busca(CadastroVeiculo::Busca::Modelo, m_marca), held},
            {QStringLiteral("mover 10 linhas (↓)"), todas,
                [this] {
                    // Ten Down presses on the grid, after the setup's all-plates search.
                    for (int i = 0; i < 10; ++i)
                        tecla(m_form.DBGrid1, Qt::Key_Down);
                },
                held},
            {QStringLiteral("último (fim da lista)"), todas, [this] { m_form.MyDsVeiculo->last(); }, held},
            {QStringLiteral("proprietário: digitar \"MAR\""), {},
                [this] { digita(m_form.dblkcbbCliente, QStringLiteral("MAR")); }, held},
        };
    }

    void fillLargest() override
    {
        // The extra form goes first, then every list is loaded as far as it goes: the owner box
        // for A, every plate, and the cursor on the last row.
        m_other.reset();
        digita(m_form.dblkcbbCliente, QStringLiteral("A"));
        m_form.edtLocalizar->setText(QStringLiteral(" "));
        m_form.buscar(CadastroVeiculo::Busca::Placa);
        m_form.MyDsVeiculo->last();
    }

private:
    QString m_placa, m_marca;
    TfrmVeiculo m_form;
    // Built only by the opening action.
    std::unique_ptr<TfrmVeiculo> m_other;
};

class ControleScreen : public Screen {
public:
    // Only the counts are kept; the form is built by the opening action or by fillLargest.
    explicit ControleScreen(const ShopGenerator::Counts &c)
        : m_counts(c)
    { }

    QList<Action> actions() override
    {
        auto busca = [this](TFrmControleAberturaOS::Busca b, const QString &texto) {
            return [this, b, texto] {
                m_form->edtLocalizar->setText(texto);
                m_form->buscar(b);
            };
        };
        // Zero until a form exists.
        auto held = [this] { return qint64(m_form ? m_form->dsControleAberturaOS->rowsHeld() : 0); };
        auto abre = [this] {
            // Order kept: the old form is destroyed, DM->buscaControleAberturaOs is reset, then
            // the new form is built and its timer switched off before it is shown.
            m_form.reset();
            DM->buscaControleAberturaOs = {};
            m_form = std::make_unique<TFrmControleAberturaOS>();
            m_form->setTimerHabilitado(false);
            m_form->show();
        };
        // Near the middle: os / 2 + 7, e.g. 50007 for 100000 orders, 7 for a single order.
        const QString numero = QString::number(std::max<qint64>(1, m_counts.os / 2 + 7));
        // Every search below dereferences m_form, so the opening action, first in this list, or
        // fillLargest must have built it.
        return {
            {QStringLiteral("abrir a tela (todas as aberturas)"), {}, abre, held},
            {QStringLiteral("busca nº controle exato"), {}, busca(TFrmControleAberturaOS::Busca::Controle, numero),
                held},
            {QStringLiteral("busca placa \"AB\""), {},
                busca(TFrmControleAberturaOS::Busca::Placa, QStringLiteral("AB")), held},
            {QStringLiteral("busca modelo \"REV\""), {},
                busca(TFrmControleAberturaOS::Busca::Modelo, QStringLiteral("REV")), held},
            {QStringLiteral("busca cliente \"SILVA\""), {},
                busca(TFrmControleAberturaOS::Busca::Cliente, QStringLiteral("SILVA")), held},
            {QStringLiteral("busca vazia (todas)"), {}, busca(TFrmControleAberturaOS::Busca::Placa, QString()), held},
            {QStringLiteral("entrada: digitar a placa \"AB\""),
                [this] {
                    // Setup builds a fresh entry form and puts it in insert mode; the run only
                    // types the plate.
                    m_entrada = std::make_unique<TFrmCadastroOs>();
                    m_entrada->show();
                    m_entrada->Incluir();
                },
                [this] { digita(m_entrada->placas, QStringLiteral("AB")); },
                [this] {
                    // Zero before the entry form exists.
                    return qint64(m_entrada ? m_entrada->Myconteos->rowsHeld() + m_entrada->placas->oferecidos() : 0);
                }},
        };
    }

    void fillLargest() override
    {
        // Entry form gone, a new control form built with DM's search state reset, then an empty
        // client search scrolled to its last row.
        m_entrada.reset();
        m_form.reset();
        DM->buscaControleAberturaOs = {};
        m_form = std::make_unique<TFrmControleAberturaOS>();
        m_form->setTimerHabilitado(false);
        m_form->edtLocalizar->clear();
        m_form->buscar(TFrmControleAberturaOS::Busca::Cliente);
        m_form->dsControleAberturaOS->last();
    }

private:
    ShopGenerator::Counts m_counts;
    std::unique_ptr<TFrmControleAberturaOS> m_form;
    std::unique_ptr<TFrmCadastroOs> m_entrada;
};

class HubScreen : public Screen {
public:
    explicit HubScreen(const ShopGenerator::Counts &c)
        : m_counts(c)
    {
        // The hub form is a member, shown once with the screen.
        m_form.show();
    }

    QList<Action> actions() override
    {
        auto busca = [this](TFrmL_NotasReImpressaoOS::Busca b, const QString &texto) {
            return [this, b, texto] {
                m_form.edtLocalizar->setText(texto);
                m_form.buscar(b);
            };
        };
        // The orders dataset's rows plus the item grid's rows.
        auto held = [this] { return qint64(m_form.axSaida->rowsHeld() + m_form.axItensSaida->rowCount()); };
        // Setup for the move and last actions: an empty number search.
        auto todas = [this] {
            m_form.edtLocalizar->clear();
            m_form.buscar(TFrmL_NotasReImpressaoOS::Busca::Controle);
        };
        // Same order number as the control screen, e.g. 50007 for 100000 orders.
        const QString exato = QString::number(std::max<qint64>(1, m_counts.os / 2 + 7));
        return {
            {QStringLiteral("abrir a tela"), {},
                [this] {
                    m_other = std::make_unique<TFrmL_NotasReImpressaoOS>();
                    m_other->show();
                },
                [] { return qint64(0); }},
            {QStringLiteral("busca nº \"12\""), {},
                busca(TFrmL_NotasReImpressaoOS::Busca::Controle, QStringLiteral("12")), held},
            {QStringLiteral("busca nº exato"), {}, busca(TFrmL_NotasReImpressaoOS::Busca::Controle, exato), held},
            {QStringLiteral("busca vazia (todas)"), {}, busca(TFrmL_NotasReImpressaoOS::Busca::Controle, QString()),
                held},
            {QStringLiteral("busca placa \"AB\""), {},
                busca(TFrmL_NotasReImpressaoOS::Busca::Placa, QStringLiteral("AB")), held},
            {QStringLiteral("mover 10 linhas com itens (↓)"), todas,
                [this] {
                    // Ten Down presses on the orders grid; held also counts the item grid's rows.
                    for (int i = 0; i < 10; ++i)
                        tecla(m_form.CRDBGrid1, Qt::Key_Down);
                },
                held},
            {QStringLiteral("último (fim da lista)"), todas, [this] { m_form.axSaida->last(); }, held},
        };
    }

    void fillLargest() override
    {
        // Extra form gone, then every order listed and the cursor on the last one.
        m_other.reset();
        m_form.edtLocalizar->clear();
        m_form.buscar(TFrmL_NotasReImpressaoOS::Busca::Controle);
        m_form.axSaida->last();
    }

private:
    ShopGenerator::Counts m_counts;
    TFrmL_NotasReImpressaoOS m_form;
    std::unique_ptr<TFrmL_NotasReImpressaoOS> m_other;
};

// Three screens, each registered under its title and built from the generated counts.
const RegisterScreen registroVeiculo(QStringLiteral("Cadastro de Veiculo"),
    [](const ShopGenerator::Counts &c) { return std::make_unique<VeiculoScreen>(c); });
const RegisterScreen registroControle(QStringLiteral("Controle e Abertura de OS"),
    [](const ShopGenerator::Counts &c) { return std::make_unique<ControleScreen>(c); });
const RegisterScreen registroHub(
    QStringLiteral("Ordem de Serviço"), [](const ShopGenerator::Counts &c) { return std::make_unique<HubScreen>(c); });

} // namespace

} // namespace ravero::bench
