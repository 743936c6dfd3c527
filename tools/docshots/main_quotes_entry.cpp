// Screenshots of the quote entry form and the product search for the user
// guide. Needs the private server (RAVERO_DB_PORT) and a display:
//   xvfb-run -a -s '-screen 0 1366x768x24' docshots_quotes_entry docs/screens
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/caixacliente.h"
#include "quotes/inclusaoitemorcamento.h"
#include "quotes/tfrminclusaoorcamento.h"
#include "quotes/tfrml_produto01.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace ravero;

namespace {

// The screen's pixels over a window, so that drop-downs open on it show.
void fotografa(QWidget &w, const QString &arquivo)
{
    // The wait lets pending painting finish, including a popup that was just opened.
    QTest::qWait(150);
    const QRect r = w.frameGeometry();
    // grabWindow with window 0 reads the screen pixels inside the window's frame rectangle. An
    // open drop-down therefore appears in the picture, which QWidget::grab would leave out.
    QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(arquivo);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    // This is the same database name that main_quotehub uses, so the two tools must not run at the
    // same time.
    const QString db = QStringLiteral("t_telas_orcamento");
    TDM dm;
    DM->MyConnection1->setSettings(test::createDatabase(db));
    DM->MyConnection1->open();
    defineUsuarioAtual(QStringLiteral("JOSE VENDEDOR"));
    // Four of the five customers start with "MARI", so typing it offers them and leaves out MARCOS
    // PEREIRA. Four products start with "FILTRO" for the product search. Employee 3 is the current
    // user.
    test::runScript(*DM->MyConnection1, QStringLiteral(R"(
INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
INSERT INTO funcionario (codigofuncionario, nomefuncionario) VALUES (3, 'JOSE VENDEDOR');
INSERT INTO cliente (Contador, Codigocliente, Nome) VALUES (1, 15, 'MARIA DA SILVA'), (2, 16, 'MARIA APARECIDA SOUZA'),
 (3, 17, 'MARIANA COSTA'), (4, 18, 'MARIO LOPES'), (5, 19, 'MARCOS PEREIRA');
INSERT INTO produto (CodigoProduto, Descricao, quantidade, PrecoVenda, PrecoCusto, Referencia, un) VALUES
 (101, 'FILTRO DE OLEO', 24, 35.90, 18, 'FO-77', 'UN'),
 (102, 'FILTRO DE AR', 12, 42.00, 20, 'FA-12', 'UN'),
 (103, 'FILTRO DE COMBUSTIVEL', 8, 55.50, 27, 'FC-31', 'UN'),
 (104, 'FILTRO DE CABINE', 15, 48.00, 21, 'FCB-9', 'UN'),
 (205, 'OLEO 5W30 SINTETICO 1L', 60, 42.50, 25, 'OL-530', 'LT'),
 (310, 'PASTILHA DE FREIO DIANTEIRA', 6, 189.90, 95, 'PF-12', 'JG'),
 (311, 'DISCO DE FREIO VENTILADO', 4, 320.00, 160, 'DF-44', 'PC')
)"));

    TFrmInclusaoOrcamento form;
    form.resize(1100, 660);
    // A fixed position puts the frame where fotografa reads the screen.
    form.move(20, 20);
    form.show();
    QTest::qWait(100);
    form.DBLookupComboBox1->setFocus();
    // Typing into the lookup opens its list of offers, and the shot is taken with that list
    // showing.
    QTest::keyClicks(form.DBLookupComboBox1, QStringLiteral("MARI"));
    fotografa(form, out + QStringLiteral("/orcamento-cliente.png"));

    // Picks the first offer, which is the first of the customers matching "MARI".
    form.DBLookupComboBox1->escolheOferecido(0);
    // A total of 1000 in 3 installments, with a down payment of 100.
    form.CurrencyEdit1->setValue(1000);
    form.CurrencyEdit2->setValue(3);
    form.ComboBox2->setCurrentText(QStringLiteral("SIM"));
    form.CurrencyEdit3->setValue(100);
    form.Memo1->setPlainText(QStringLiteral("TROCA DE OLEO E FREIOS"));
    {
        ScriptedDialogs respostas;
        form.SpeedButton1Click();
        // the first item is above the down payment; the down payment stays as the later ones pass the total
        respostas.answerNo(2);
        const ContextoItem contexto {15, QStringLiteral("MARIA DA SILVA"), 3, QStringLiteral("JOSE VENDEDOR"),
            QDate::currentDate(), QDate::currentDate().addDays(3), QTime::currentTime()};
        // Each tuple holds a product code, a quantity and a discount percent. The quantity and the
        // discount answer the two input prompts of each inclusion.
        for (const auto &[codigo, qt, desconto] : {std::tuple {310.0, "1", "10"}, std::tuple {101.0, "1", "0"},
                 std::tuple {205.0, "4", "0"}}) {
            respostas.answerInput(QString::fromLatin1(qt));
            respostas.answerInput(QString::fromLatin1(desconto));
            // Items are added through InclusaoItemOrcamento directly, using a context of customer
            // 15, seller 3 and dates from today to three days ahead.
            InclusaoItemOrcamento(*DM->MyConnection1, InclusaoItemOrcamento::Host::Entrada)
                .inclui(form.nota(), codigo, contexto);
        }
        // Tells the form that items were added outside it, so it shows them.
        form.produtoIncluido();
    }
    fotografa(form, out + QStringLiteral("/orcamento-inclusao.png"));

    TFrmL_Produto01 busca(form, {});
    busca.move(120, 80);
    busca.show();
    QTest::qWait(100);
    // "FIL" matches the four filter products.
    QTest::keyClicks(busca.edtLocalizar, QStringLiteral("FIL"));
    fotografa(busca, out + QStringLiteral("/orcamento-localizar-produto.png"));
    busca.close();

    // Drops the database so nothing from this run stays on the server.
    test::dropDatabase(db);
    return 0;
}
