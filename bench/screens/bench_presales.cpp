// Pre-sale listing: searches, moving through the list and the receipt preview.
#include "bench/benchscreen.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"
#include "presales/tfrml_notasreimpressao.h"

#include <QApplication>
#include <QKeyEvent>

namespace ravero::bench {

namespace {

class PresalesScreen : public Screen {
public:
    // m_form is built with the screen itself and shown once here.
    explicit PresalesScreen(const ShopGenerator::Counts &c)
        : m_counts(c)
    {
        m_form.show();
    }

    QList<Action> actions() override
    {
        auto busca = [this](const QString &texto) {
            return [this, texto] {
                m_form.edtLocalizar->setText(texto);
                m_form.BitBtn3Click();
            };
        };
        // Rows held by the pre-sale list plus the lines of the current pre-sale.
        auto held = [this] { return qint64(m_form.axSaida->rowsHeld() + m_form.axItensSaida->rowCount()); };
        // Shows the form again, then lists every pre-sale with an empty search.
        auto todas = [this] {
            m_form.show();
            m_form.edtLocalizar->clear();
            m_form.BitBtn3Click();
        };
        // Half the pre-sale count plus 7: 200000 gives "100007".
        const QString exato = QString::number(std::max<qint64>(1, m_counts.prevendas / 2 + 7));
        return {
            {QStringLiteral("abrir a tela"), {},
                [this] {
                    // Builds a second form, so m_form keeps its state; each run replaces the
                    // previous one. Its rows are not counted.
                    m_other = std::make_unique<TFrmL_NotasReImpressao>();
                    m_other->show();
                },
                [] { return qint64(0); }},
            {QStringLiteral("busca \"12\""), {}, busca(QStringLiteral("12")), held},
            {QStringLiteral("busca número exato"), {}, busca(exato), held},
            {QStringLiteral("busca vazia (todas)"), {}, busca(QString()), held},
            {QStringLiteral("mover 10 linhas (↓)"), todas,
                [this] {
                    // Each key goes through key(), which processes events after sending it.
                    for (int i = 0; i < 10; ++i)
                        key(Qt::Key_Down);
                },
                held},
            {QStringLiteral("página abaixo"), todas, [this] { key(Qt::Key_PageDown); }, held},
            {QStringLiteral("último (fim da lista)"), todas, [this] { m_form.axSaida->last(); }, held},
            {QStringLiteral("visualizar recibo"), todas,
                [this] {
                    // The receipt preview is closed once it shows.
                    closeModalWhenShown();
                    m_form.BitBtn1Click();
                },
                held},
        };
    }

    void fillLargest() override
    {
        // Frees the extra form, then loads every pre-sale and moves to the last one.
        m_other.reset();
        m_form.show();
        m_form.edtLocalizar->clear();
        m_form.BitBtn3Click();
        m_form.axSaida->last();
    }

private:
    void key(Qt::Key k)
    {
        // The grid gets focus before the key is sent.
        m_form.CRDBGrid1->setFocus();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(m_form.CRDBGrid1, &press);
        QApplication::processEvents();
    }

    ShopGenerator::Counts m_counts;
    TFrmL_NotasReImpressao m_form;
    std::unique_ptr<TFrmL_NotasReImpressao> m_other;
};

const RegisterScreen registro(
    QStringLiteral("Pré Venda"), [](const ShopGenerator::Counts &c) { return std::make_unique<PresalesScreen>(c); });

} // namespace

} // namespace ravero::bench
