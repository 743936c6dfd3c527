/*
 * Builds the options form of the quote period report and the SQL behind it. Choosing a state in
 * the radio group checks both dates, reads the period's rows through AxSaida and previews
 * TRptOrcamentonoPeriodo over them. The form stays open for the next choice. sql() and AxSaida()
 * depend on each other's text: AxSaida cuts the statement from sql() apart at "WHERE ", kPeriodo
 * and kOrdem, so each state's statement must keep the shape "columns WHERE <state filter> kPeriodo
 * kOrdem".
 */
#include "quotes/toprelatorioorcamentoperiodo.h"

#include "data/tdm.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"
#include "platform/widgets/dateedit.h"
#include "quotes/consultasrelatorio.h"
#include "quotes/trptorcamentonoperiodo.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ravero {

// Shown when the period's statement returns no rows; TituloMensagem is the caption of both
// warnings this form raises.
const QString TOpRelatorioOrcamentoPeriodo::SemRegistros
    = QStringLiteral("Opa, Alguma coisa está errado, Não existe resgistros !!!");
const QString TOpRelatorioOrcamentoPeriodo::TituloMensagem = QStringLiteral("Zoviro Sistemas, Atenção !!!");

namespace {

// The columns every state lists, quote and plan row side by side.
const QString kColunas = QStringLiteral(
    "SELECT O.codigocliente, O.codigonota, OP.codigonota AS codigonota_1, OP.datavencimento, O.datapago, "
    "O.data AS DataNota, OP.dataemissao AS DataEmissaoParcela, O.datacencelado, O.nomecliente AS NomeCliente, "
    "OP.valororiginal, OP.entrada, OP.parcelas, OP.valorpg, OP.hora, OP.tipopagamento, OP.condicao, OP.vezes, "
    "OP.usuario FROM orc O JOIN orcamentoparcelas OP ON O.codigonota = OP.codigonota ");
// Both the quote's date and its plan row's emission date must fall in the inclusive range, so
// :datai and :dataf are each bound once by name and used twice.
const QString kPeriodo = QStringLiteral("((O.data>=:datai) AND (O.data<=:dataf)) and "
                                        "((OP.dataemissao>=:datai) AND (OP.dataemissao<=:dataf))");
// A quote's rows together, in the order of its plan.
const QString kOrdem = QStringLiteral(" ORDER BY O.codigonota, OP.id");

// Listed in the order of the enum Tipo values, so index i is both the radio's id and the Tipo it
// stands for.
const char *const kItens[] = {"Todas", "Aberto", "Cancelados", "Concluidos"};

} // namespace

// Each state puts its own filter ahead of "and " + kPeriodo. A quote with both datapago and
// datacencelado set appears under both Cancelados and Concluidos, and Aberto only takes quotes
// with neither.
QString TOpRelatorioOrcamentoPeriodo::sql(Tipo tipo)
{
    switch (tipo) {
    case Aberto:
        return kColunas + QStringLiteral("WHERE ((O.datapago is null) and (O.datacencelado is null)) and ") + kPeriodo
            + kOrdem;
    case Cancelados:
        return kColunas + QStringLiteral("WHERE (O.datacencelado is not null) and ") + kPeriodo + kOrdem;
    case Concluidos:
        return kColunas + QStringLiteral("WHERE (O.datapago is not null) and ") + kPeriodo + kOrdem;
    case Todas:
        break;
    }
    // Todas, and any value outside the enum, gets the period filter alone.
    return kColunas + QStringLiteral("WHERE ") + kPeriodo + kOrdem;
}

QString TOpRelatorioOrcamentoPeriodo::prefixoDoTitulo(Tipo tipo)
{
    switch (tipo) {
    case Aberto:
        return QStringLiteral("Relatorio de Orçamento Esperando Aprovação no Periodo: ");
    case Cancelados:
        return QStringLiteral("Relatorio de Orçamento Cancelados no Periodo: ");
    case Concluidos:
        return QStringLiteral("Relatorio de Orçamento Concluidos no Periodo: ");
    case Todas:
        break;
    }
    return QStringLiteral("Relatorio de Todos os Orçamento no Periodo: ");
}

QString TOpRelatorioOrcamentoPeriodo::titulo(Tipo tipo, const QDate &datai, const QDate &dataf)
{
    const QString mascara = QStringLiteral("dd/MM/yyyy");
    // Both dates use the mask dd/MM/yyyy, day and month with leading zeros, joined by " à ".
    return prefixoDoTitulo(tipo) + BrFormat::value(datai, mascara) + QStringLiteral(" à ")
        + BrFormat::value(dataf, mascara);
}

SqlChunkedRowSource TOpRelatorioOrcamentoPeriodo::AxSaida(
    Connection *connection, Tipo tipo, const QDate &datai, const QDate &dataf, int notasPorLeitura)
{
    // the quotes of the period in the state first, then their plan rows a
    // batch of quotes at a time as the report reaches them: a year's report
    // shows its first page without waiting for the year's rows
    QString condicao = sql(tipo);
    // For Aberto this leaves "WHERE ((O.datapago is null) and (O.datacencelado is null)) and "
    // followed by kPeriodo and kOrdem. The chop below removes kOrdem, which must stay the
    // statement's suffix.
    condicao = condicao.mid(condicao.indexOf(QStringLiteral("WHERE ")));
    condicao.chop(kOrdem.size());
    // The text before kPeriodo is the state filter alone. It is "WHERE " for Todas and ends in
    // "and " for the other states, so the quote date test can follow it directly.
    const QString estado = condicao.left(condicao.indexOf(kPeriodo));
    // The quote list filters only on O.data. The plan rows' emission date is applied by the row
    // statement, so a listed quote may bring no rows.
    const QString notas = QStringLiteral("SELECT O.codigonota FROM orc O ") + estado
        + QStringLiteral("(O.data>=:datai) AND (O.data<=:dataf) ORDER BY O.codigonota");
    QString linhas = sql(tipo);
    linhas.chop(kOrdem.size());
    // Rows are narrowed to a range of quote numbers through :wl_de and :wl_ate, and kOrdem is put
    // back after the range.
    linhas += QStringLiteral(" and (O.codigonota between :wl_de and :wl_ate)") + kOrdem;
    return SqlChunkedRowSource(connection, notas, linhas,
        {{QStringLiteral("datai"), datai}, {QStringLiteral("dataf"), dataf}}, notasPorLeitura);
}

TOpRelatorioOrcamentoPeriodo::TOpRelatorioOrcamentoPeriodo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OpRelatorioOrcamentoPeriodo"));
    // Qt::CustomizeWindowHint with only WindowTitleHint leaves the window without system buttons,
    // so Panel2 below is the form's close box.
    setWindowTitle(QStringLiteral("ZOVIRO Sistemas"));

    // title bar with its own close box
    auto *topo = new QWidget(this);
    topo->setAutoFillBackground(true);
    QPalette pal = topo->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 192));
    pal.setColor(QPalette::WindowText, Qt::white);
    topo->setPalette(pal);
    Panel1 = new QLabel(QStringLiteral("RELATORIO POR TIPO DE ORÇAMENTO"), topo);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont tf = Panel1->font();
    tf.setBold(true);
    tf.setPixelSize(16);
    Panel1->setFont(tf);
    Panel2 = new QPushButton(QStringLiteral("X"), topo);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedSize(32, 26);
    Panel2->setCursor(Qt::PointingHandCursor);
    Panel2->setFocusPolicy(Qt::NoFocus);
    Panel2->setAutoDefault(false);
    Panel2->setStyleSheet(QStringLiteral("QPushButton{background:#d00000;color:white;font-weight:bold;border:none;}"));
    auto *hTopo = new QHBoxLayout(topo);
    hTopo->setContentsMargins(10, 4, 4, 4);
    hTopo->addWidget(Panel1, 1);
    hTopo->addWidget(Panel2);

    DTI = new DateEdit(this);
    DTI->setObjectName(QStringLiteral("DTI"));
    // Both dates start at today, so an immediate choice reports the current day.
    DTI->setDate(QDate::currentDate());
    DTF = new DateEdit(this);
    DTF->setObjectName(QStringLiteral("DTF"));
    DTF->setDate(QDate::currentDate());
    auto *datas = new QGridLayout;
    datas->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 0);
    datas->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 1);
    datas->addWidget(DTI, 1, 0);
    datas->addWidget(DTF, 1, 1);

    RadioGroup1 = new QGroupBox(QStringLiteral("Tipo de Orçamento"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_tipos = new QButtonGroup(this);
    auto *grade = new QGridLayout(RadioGroup1);
    // Ids 0 to 3 are the Tipo values cast in the click handler. The grid puts i at row i/2 and
    // column i%2, so Todas and Aberto go on the first row, Cancelados and Concluidos on the
    // second.
    for (int i = 0; i < 4; ++i) {
        auto *item = new QRadioButton(QString::fromLatin1(kItens[i]), RadioGroup1);
        itens << item;
        m_tipos->addButton(item, i);
        grade->addWidget(item, i / 2, i % 2); // two columns
    }

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 8, 12, 12);
    corpo->addLayout(datas);
    corpo->addWidget(RadioGroup1);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(topo);
    v->addLayout(corpo);
    setFixedWidth(420);

    // Closing through the red X ends the dialog as rejected.
    connect(Panel2, &QPushButton::clicked, this, &QDialog::reject);
    // a click runs the report, also on the item already chosen
    connect(m_tipos, &QButtonGroup::idClicked, this,
        [this](int id) { guarded([this, id] { RadioGroup1Click(Tipo(id)); }); });
}

// DTI is checked before DTF; the first invalid one gets the warning and the focus, and nothing is
// queried.
void TOpRelatorioOrcamentoPeriodo::RadioGroup1Click(Tipo tipo)
{
    // a date typed that is not a day is named, not reported as no rows
    for (DateEdit *d : {DTI, DTF}) {
        if (d->isInvalid()) {
            Dialogs::instance().warning(DateEdit::invalidMessage(d->text()), TituloMensagem);
            d->setFocus();
            return;
        }
    }
    // The order of the dates is not checked. If the first date is after the last, kPeriodo matches
    // nothing and the no-rows warning is shown.
    const QDate datai = DTI->date();
    const QDate dataf = DTF->date();
    // Uses AxSaida's default batch of 200 quotes per read.
    const SqlChunkedRowSource linhas = AxSaida(DM->MyConnection1, tipo, datai, dataf);
    if (linhas.rowCount() == 0) {
        Dialogs::instance().warning(SemRegistros, TituloMensagem);
        return;
    }
    // linhas is declared before relatorio, so it is destroyed after it, which keeps the rows alive
    // for as long as the report needs them.
    TRptOrcamentonoPeriodo relatorio(DM->MyConnection1, &linhas, titulo(tipo, datai, dataf));
    relatorio.preview(this);
}

} // namespace ravero
