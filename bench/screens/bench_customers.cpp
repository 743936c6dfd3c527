// Customer registry: opening, the four searches, moving through the list.
#include "app/sessao.h"
#include "bench/benchscreen.h"
#include "customers/tfrmcliente01.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace ravero::bench {

namespace {

// Drives TfrmCliente01; every action works on the one form held in m_form, and the open action
// replaces it.
class CustomersScreen : public Screen {
public:
    explicit CustomersScreen(const ShopGenerator::Counts &c)
    {
        // The session's permission and user are set before any TfrmCliente01 is created.
        definePermissao(QStringLiteral("CLI"), QStringLiteral("SSSS"));
        defineUsuarioAtual(QStringLiteral("BENCH"));
        // one customer from the middle of the registry, found by each search
        const Params meio {{QStringLiteral("c"), qlonglong(std::max<qint64>(1, c.clientes / 2))}};
        Connection &conn = *DM->MyConnection1;
        m_codigo = QString::number(std::max<qint64>(1, c.clientes / 2));
        // Phone, CPF and name all come from that same row, so each of those searches has a known
        // match.
        m_tel = conn.scalar(QStringLiteral("SELECT Tel1 FROM cliente WHERE Contador = :c"), meio).toString();
        m_cpf = conn.scalar(QStringLiteral("SELECT Cpf FROM cliente WHERE Contador = :c"), meio).toString();
        m_nome = conn.scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Contador = :c"), meio).toString();
        m_form = std::make_unique<TfrmCliente01>();
        m_form->show();
    }

    QList<Action> actions() override
    {
        // Takes a pointer to the button member, so one helper serves the name, phone, code and CPF
        // buttons; it sets the search text, then clicks.
        auto busca = [this](QPushButton *TfrmCliente01::*botao, const QString &texto) {
            return [this, botao, texto] {
                m_form->edtLocalizar->setText(texto);
                (m_form.get()->*botao)->click();
            };
        };
        // Sums the rows held by the list dataset and by the form's other queries.
        auto held = [this] {
            return qint64(m_form->MyDsQry1->rowsHeld() + m_form->QRY1->rowCount() + m_form->MyReceber->rowCount()
                + m_form->MyVendas->rowCount() + m_form->MyCaixa->rowCount() + m_form->myqryMyMunicipios->rowCount()
                + m_form->myqryMyUf->rowCount());
        };
        // An empty name search followed by first(), so each move starts from the top of the full
        // list.
        auto todos = [this] {
            m_form->edtLocalizar->clear();
            m_form->btnNome->click();
            m_form->MyDsQry1->first();
        };
        return {
            {QStringLiteral("abrir a tela"), [this] { m_form.reset(); },
                [this] {
                    m_form = std::make_unique<TfrmCliente01>();
                    m_form->show();
                },
                held},
            {QStringLiteral("nome \"MARIA\""), {}, busca(&TfrmCliente01::btnNome, QStringLiteral("MARIA")), held},
            {QStringLiteral("nome contém \"SILVA\""), {}, busca(&TfrmCliente01::btnNome, QStringLiteral("SILVA")),
                held},
            // a whole name matches a few customers: the server reads the
            // whole name index before it can answer
            {QStringLiteral("nome completo (poucos)"), {}, busca(&TfrmCliente01::btnNome, m_nome), held},
            {QStringLiteral("\"SILVA\": último (fim)"), busca(&TfrmCliente01::btnNome, QStringLiteral("SILVA")),
                [this] { m_form->MyDsQry1->last(); }, held},
            {QStringLiteral("nome vazio (todos)"), {}, busca(&TfrmCliente01::btnNome, QString()), held},
            {QStringLiteral("telefone (um)"), {}, busca(&TfrmCliente01::btnTelefone, m_tel), held},
            {QStringLiteral("código (um)"), {}, busca(&TfrmCliente01::btnCodigo, m_codigo), held},
            {QStringLiteral("CPF (um)"), {}, busca(&TfrmCliente01::btnCpf, m_cpf), held},
            {QStringLiteral("mover 10 linhas (↓)"), todos,
                [this] {
                    m_form->DBGrid1->setFocus();
                    // Keys are sent one at a time with events processed after each, so every
                    // move's repaint is inside the timing.
                    for (int i = 0; i < 10; ++i) {
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                        QApplication::sendEvent(m_form->DBGrid1, &press);
                        QApplication::processEvents();
                    }
                },
                held},
            {QStringLiteral("último (fim da lista)"), todos, [this] { m_form->MyDsQry1->last(); }, held},
        };
    }

    // An empty name search followed by last(), so the whole list is loaded.
    void fillLargest() override
    {
        m_form->edtLocalizar->clear();
        m_form->btnNome->click();
        m_form->MyDsQry1->last();
    }

private:
    std::unique_ptr<TfrmCliente01> m_form;
    QString m_codigo, m_tel, m_cpf, m_nome;
};

const RegisterScreen registro(QStringLiteral("Cadastro de Cliente"),
    [](const ShopGenerator::Counts &c) { return std::make_unique<CustomersScreen>(c); });

} // namespace

} // namespace ravero::bench
