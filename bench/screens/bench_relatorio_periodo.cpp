// The quote period report: choosing "Todas" on the options form for the
// last month and for the last year of quotes, up to the preview showing
// its first page; and the year's last page, for which the whole year is
// laid out.
#include "bench/benchscreen.h"
#include "data/tdm.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/dateedit.h"
#include "quotes/toprelatorioorcamentoperiodo.h"

#include <QApplication>
#include <QTimer>
#include <memory>

namespace ravero::bench {

namespace {

class RelatorioPeriodoScreen : public Screen {
public:
    explicit RelatorioPeriodoScreen(const ShopGenerator::Counts &)
    {
        const QDate ultima = DM->MyConnection1->scalar(QStringLiteral("SELECT MAX(Data) FROM orc")).toDate();
        m_fim = ultima.isValid() ? ultima : QDate::currentDate();
        m_form = std::make_unique<TOpRelatorioOrcamentoPeriodo>();
        m_form->show();
    }

    QList<Action> actions() override
    {
        auto periodo = [this](int dias) {
            return [this, dias] {
                m_form->DTI->setDate(m_fim.addDays(-dias));
                m_form->DTF->setDate(m_fim);
                closeModalWhenShown(); // the preview, once its first page shows
                m_form->RadioGroup1Click(TOpRelatorioOrcamentoPeriodo::Todas);
            };
        };
        auto nada = [] { return qint64(0); };
        // the preview's last page: the whole year laid out
        auto ultimaPagina = [this] {
            m_form->DTI->setDate(m_fim.addDays(-365));
            m_form->DTF->setDate(m_fim);
            QTimer::singleShot(0, [] {
                if (auto *p = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
                    p->lastPage();
                    p->close();
                }
            });
            m_form->RadioGroup1Click(TOpRelatorioOrcamentoPeriodo::Todas);
        };
        return {
            {QStringLiteral("Todas, um mês: primeira página"), {}, periodo(30), nada},
            {QStringLiteral("Todas, um ano: primeira página"), {}, periodo(365), nada},
            {QStringLiteral("Todas, um ano: última página"), {}, ultimaPagina, nada},
        };
    }

    void fillLargest() override {}

private:
    QDate m_fim;
    std::unique_ptr<TOpRelatorioOrcamentoPeriodo> m_form;
};

const RegisterScreen registro(QStringLiteral("Orçamentos no Período"),
    [](const ShopGenerator::Counts &c) { return std::make_unique<RelatorioPeriodoScreen>(c); });

} // namespace

} // namespace ravero::bench
