// Service-order closing: the plate search, marking every order of the plate
// with "+", "&Recalcular" and "&OK" paying three orders.
#include "bench/benchscreen.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/tfrmfechamentoos.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

namespace ravero::bench {

namespace {

// Each action's prepare rebuilds the orders and replays the steps before it, so every run starts
// from the same data.
class FechamentoScreen : public Screen {
public:
    explicit FechamentoScreen(const ShopGenerator::Counts &c)
        // keys far above the generated orders, so they never meet
        : m_base(c.os + 1000000)
    {
        Connection &conn = *DM->MyConnection1;
        const Params meio {{QStringLiteral("c"), qlonglong(std::max<qint64>(1, c.veiculos / 2))}};
        // The plate of the vehicle whose CONTROLE is half the vehicle count, with a minimum of 1.
        m_placa = conn.scalar(QStringLiteral("SELECT PLACA FROM veiculo WHERE CONTROLE = :c"), meio).toString();
        // The form is built here but shown only in reabre.
        m_form = std::make_unique<TFrmFechamentoOS>();
    }

    QList<Action> actions() override
    {
        auto held = [this] { return qint64(m_form->MyReceber->rowCount() + m_form->tbItensos->rowCount()); };
        // Each helper runs the previous one, then its own step: OK's prepare resets the data,
        // searches, marks and recalculates.
        auto buscada = [this] {
            reabre();
            busca();
        };
        auto marcadas = [this, buscada] {
            buscada();
            tecla(Qt::Key_Plus);
        };
        auto recalculadas = [this, marcadas] {
            marcadas();
            m_form->btnRecalcularClick();
        };
        return {
            {QStringLiteral("busca placa (3 ordens)"), [this] { reabre(); }, [this] { busca(); }, held},
            {QStringLiteral("marcar todas (+)"), buscada, [this] { tecla(Qt::Key_Plus); }, held},
            {QStringLiteral("&Recalcular"), marcadas, [this] { m_form->btnRecalcularClick(); }, held},
            {QStringLiteral("&OK: pagar 3 ordens"), recalculadas,
                [this] {
                    // The timer is set before the click, so the preview opened inside btnOKClick
                    // is closed from its own event loop.
                    closeModalWhenShown(); // the receipts' preview
                    m_form->btnOKClick();
                },
                held},
        };
    }

    void fillLargest() override
    {
        reabre();
        busca();
    }

private:
    // Three orders of the plate waiting for payment, two items each, and the
    // plate's open control row, as they were before any payment.
    void reabre()
    {
        // Deleting first keeps repeated runs from stacking rows.
        apaga();
        Connection &conn = *DM->MyConnection1;
        const Params p {{QStringLiteral("b"), m_base}, {QStringLiteral("p"), m_placa}};
        // Three orders, base + 1 to base + 3, with values 100, 200 and 300 and Fechada set to 'F'.
        conn.exec(QStringLiteral("INSERT INTO os (id, codigonota, numeroos, placa, Nome, Data, Datavenc, valor, total, "
                                 "Fechada) SELECT :b + seq, :b + seq, 'BENCH', :p, 'CLIENTE BENCH', CURDATE(), "
                                 "CURDATE(), 100 * seq, 100 * seq, 'F' FROM seq_1_to_3"),
            p);
        // The 3 × 2 join gives six items, priced at 50 times their order's seq: 50, 50, 100, 100,
        // 150, 150.
        conn.exec(QStringLiteral("INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, "
                                 "total, Data) SELECT :b + o.seq, 'BENCH', :p, i.seq, 'ITEM BENCH', 1, 50 * o.seq, "
                                 "50 * o.seq, CURDATE() FROM seq_1_to_3 o JOIN seq_1_to_2 i"),
            p);
        // The control row is tagged by usuario so apaga can find it again.
        conn.exec(QStringLiteral(
                      "INSERT INTO conteos (placa, dataabertura, usuario) VALUES (:p, CURDATE(), 'FECHAMENTO BENCH')"),
            p);
        m_form->show();
    }

    void apaga()
    {
        Connection &conn = *DM->MyConnection1;
        const Params b {{QStringLiteral("b"), m_base}};
        // Items go before their orders; both are selected by keys above the base, so generated
        // rows are left alone.
        conn.exec(QStringLiteral("DELETE FROM itensos WHERE Codigonota > :b"), b);
        conn.exec(QStringLiteral("DELETE FROM os WHERE id > :b"), b);
        // Also removes caixa rows whose numeroos is 'BENCH', the value the bench orders use.
        conn.exec(QStringLiteral("DELETE FROM caixa WHERE numeroos = 'BENCH'"));
        conn.exec(QStringLiteral("DELETE FROM conteos WHERE usuario = 'FECHAMENTO BENCH'"));
    }

    void busca()
    {
        m_form->edtPlaca->setText(m_placa);
        m_form->btnPlacaClick();
    }

    void tecla(Qt::Key k)
    {
        // Sent with the keypad modifier, so the grid sees the key as a keypad key.
        QKeyEvent press(QEvent::KeyPress, k, Qt::KeypadModifier);
        QApplication::sendEvent(m_form->DBGrid1, &press);
        QApplication::processEvents();
    }

    qint64 m_base;
    QString m_placa;
    std::unique_ptr<TFrmFechamentoOS> m_form;
};

const RegisterScreen registro(QStringLiteral("Fechamento de OS"),
    [](const ShopGenerator::Counts &c) { return std::make_unique<FechamentoScreen>(c); });

} // namespace

} // namespace ravero::bench
