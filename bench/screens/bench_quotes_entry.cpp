// Quote entry form: opening, the customer box as a name is typed, and the
// product search (opening it over every product, one keystroke's search).
#include "app/sessao.h"
#include "bench/benchscreen.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/caixacliente.h"
#include "quotes/listaprodutos.h"
#include "quotes/tfrminclusaoorcamento.h"
#include "quotes/tfrml_produto01.h"

#include <QApplication>
#include <QKeyEvent>

namespace ravero::bench {

namespace {

// One key typed into an edit, as the user types it.
void tecla(QWidget *edit, QChar c)
{
    // Key code 0, so only the event text carries the character; the release follows so the widget
    // gets a whole keystroke.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &release);
}

class QuoteEntryScreen : public Screen {
public:
    explicit QuoteEntryScreen(const ShopGenerator::Counts &c)
    {
        // Set before any form is built.
        defineUsuarioAtual(QStringLiteral("BENCH"));
        // The middle product's description: with 20000 products, controle 10000; max keeps it at 1
        // for tiny tables.
        const QString descricao = DM->MyConnection1
                                      ->scalar(QStringLiteral("SELECT Descricao FROM produto WHERE controle = :c"),
                                          {{QStringLiteral("c"), qlonglong(std::max<qint64>(1, c.produtos / 2))}})
                                      .toString();
        // First word only, e.g. FILTRO from FILTRO DE AR BOSCH 10000.
        m_palavra = descricao.section(QLatin1Char(' '), 0, 0);
        // The generator's Referencia form, REF plus the product number: 20000 products give
        // REF6666.
        m_referencia = QStringLiteral("REF%1").arg(std::max<qint64>(1, c.produtos / 3));
        m_form = std::make_unique<TFrmInclusaoOrcamento>();
        m_form->show();
    }

    QList<Action> actions() override
    {
        auto held = [this] {
            // Both grids' rows plus what the customer box offers, and the search form's rows when
            // it is open; zero before the quote form exists.
            qint64 n = m_form ? m_form->tbItensOrcamento->rowCount() + m_form->tbFaturamento->rowCount()
                    + m_form->DBLookupComboBox1->oferecidos()
                              : 0;
            if (m_busca)
                n += m_busca->tbProduto->rowsHeld();
            return n;
        };
        // the text typed so far, without its last character; the run types it
        auto antesDaTecla = [this](UpperLineEdit *edit, const QString &texto) {
            // For MARIA the box holds MARI when the run types A; focus first so the keystroke
            // reaches it.
            edit->setFocus();
            edit->setText(texto.chopped(1));
        };
        auto abreBusca = [this] {
            // The search form is built on the quote form, so it is reset before that form whenever
            // both go.
            m_busca = std::make_unique<TFrmL_Produto01>(*m_form, ContextoItem {});
            m_busca->show();
        };
        auto digitaNaBusca = [this, abreBusca, antesDaTecla](const QString &texto) {
            // Setup opens the search form if needed and fills all but the last character; the run
            // types that character. Rows held is left empty here and set by the loop below.
            return Action {QStringLiteral("produto: tecla \"%1\"").arg(texto.right(1)),
                [this, abreBusca, antesDaTecla, texto] {
                    if (!m_busca)
                        abreBusca();
                    antesDaTecla(m_busca->edtLocalizar, texto);
                },
                [this, texto] { tecla(m_busca->edtLocalizar, texto.back()); }, {}};
        };
        QList<Action> out {
            {QStringLiteral("abrir a tela"),
                [this] {
                    // The search form goes first, as it was built on the quote form.
                    m_busca.reset();
                    m_form.reset();
                },
                [this] {
                    m_form = std::make_unique<TFrmInclusaoOrcamento>();
                    m_form->show();
                },
                held},
            {QStringLiteral("cliente: tecla \"A\" (MARIA)"),
                [this, antesDaTecla] { antesDaTecla(m_form->DBLookupComboBox1, QStringLiteral("MARIA")); },
                [this] { tecla(m_form->DBLookupComboBox1, u'A'); }, held},
            {QStringLiteral("cliente: tecla \"S\" (MARIA S)"),
                [this, antesDaTecla] { antesDaTecla(m_form->DBLookupComboBox1, QStringLiteral("MARIA S")); },
                [this] { tecla(m_form->DBLookupComboBox1, u'S'); }, held},
            {QStringLiteral("Localizar Produto: abrir"), [this] { m_busca.reset(); }, abreBusca, held},
        };
        // Three searches: the first letter of the word, the whole word and the reference, e.g. F,
        // FILTRO, REF6666.
        for (const QString &texto : {m_palavra.left(1), m_palavra, m_referencia}) {
            Action a = digitaNaBusca(texto);
            a.name += QStringLiteral(" (%1)").arg(texto);
            a.rowsHeld = held;
            out << a;
        }
        return out;
    }

    void fillLargest() override
    {
        if (!m_busca) {
            // Opens the search form if no action has, then empties its locate box so it lists
            // every product.
            m_busca = std::make_unique<TFrmL_Produto01>(*m_form, ContextoItem {});
            m_busca->show();
        }
        m_busca->edtLocalizar->clear();
    }

private:
    // The quote form; the opening action rebuilds it.
    std::unique_ptr<TFrmInclusaoOrcamento> m_form;
    // The product search form; null until opened.
    std::unique_ptr<TFrmL_Produto01> m_busca;
    // Both read in the constructor from the generated products.
    QString m_palavra, m_referencia;
};

// Registers the screen under this title with a factory building it from the generated counts.
const RegisterScreen registro(QStringLiteral("Inclusão de Orçamento e Localizar Produto"),
    [](const ShopGenerator::Counts &c) { return std::make_unique<QuoteEntryScreen>(c); });

} // namespace

} // namespace ravero::bench
