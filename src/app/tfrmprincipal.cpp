/*
 * The main menu window builds its title bar, menu column, picture panel and status bar in code,
 * and runs the login once, on the first show. Screens are hooked to menu entries through a static
 * registry of factories keyed by the entry's object name, and each registration re-enables the
 * entries of every live window. A one-second timer refreshes the status texts from the database
 * and, when idle time reaches LimiteOcioso, closes any modal windows and then the window. Every
 * close goes through closeEvent, which stops the timer, emits encerrando and quits the
 * application.
 */
#include "app/tfrmprincipal.h"

#include "app/arredonda.h"
#include "app/artes.h"
#include "app/dataporextenso.h"
#include "app/sessao.h"
#include "app/tfrmlogin.h"
#include "data/tdm.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/executaprograma.h"
#include "platform/system/idletracker.h"
#include "platform/system/liberamemoria.h"
#include "platform/system/nomecomputador.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace ravero {

// Set by each constructor and cleared by the destructor only while it still points at that
// instance, so it follows the latest window built.
TFrmPrincipal *FrmPrincipal = nullptr;

// ehClienteEspecial compares this text exactly against the company name of the configuration row;
// a match hides two entries and changes the title bar's text.
const QString TFrmPrincipal::NomeClienteEspecial =
    QStringLiteral("VADEZU MANUTENCAO E SERVICOS EM ELEVADORES LTDA");

namespace {
const QColor kAzul(0, 128, 192);
const QString kTitulo = QStringLiteral(" ORDEM SERVIÇO -  ORÇAMENTO  -  PRÉ VENDA ");
const QString kTituloEspecial = QStringLiteral("MENU PRINCIPAL ORÇAMENTO");
const QString kVersao = QStringLiteral(" - VERSÃO 07-08-2026 / 19:30");
// Entries that open registered screens: registraTela refuses any other name and atualizaEntradas
// only touches these. ButonProduto, Panel5 and ButonOperacao are left out, so their enabled state
// is never changed by the registry.
const char *const kPaineisDeTela[] = {"ButonCliente", "ButonVeiculo", "Panel4", "BitonOrcamento", "BotonPreVenda"};
} // namespace

// A function-local static is built on first use, so registrations made before any main window
// exists are kept and applied when one is constructed.
QHash<QString, TFrmPrincipal::FabricaTela> &TFrmPrincipal::telas()
{
    static QHash<QString, FabricaTela> registro;
    return registro;
}

// Every live menu window, kept so that a registration updates each one's entries; the constructor
// adds to it and the destructor removes from it.
QList<TFrmPrincipal *> &TFrmPrincipal::instancias()
{
    static QList<TFrmPrincipal *> lista;
    return lista;
}

// An unknown name only logs a warning; nothing is stored and no entry changes.
void TFrmPrincipal::registraTela(const QString &painel, FabricaTela fabrica)
{
    bool conhecido = false;
    for (const char *p : kPaineisDeTela)
        conhecido = conhecido || painel == QLatin1String(p);
    if (!conhecido) {
        qWarning("registraTela: menu entry %s does not open a screen", qPrintable(painel));
        return;
    }
    // An empty std::function removes the entry, and the loop below then disables its button.
    if (fabrica)
        telas().insert(painel, std::move(fabrica));
    else
        telas().remove(painel);
    for (TFrmPrincipal *f : instancias())
        f->atualizaEntradas();
}

bool TFrmPrincipal::telaRegistrada(const QString &painel)
{
    return telas().contains(painel);
}

bool TFrmPrincipal::ehClienteEspecial(const QString &nomeEmpresa)
{
    return nomeEmpresa == NomeClienteEspecial;
}

// The window keeps a title but customises its hints, so the window can be closed from its own X
// button (panel3) or from Sair (Panel5).
TFrmPrincipal::TFrmPrincipal(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Zoviro Sistemas"));
    QFont arial(QStringLiteral("Arial"));
    arial.setBold(true);
    setFont(arial);
    resize(1072, 675);
    IdleTracker::instance();

    // title bar with the close box at its right end
    panel2 = new QLabel(kTitulo, this);
    panel2->setObjectName(QStringLiteral("panel2"));
    panel2->setFixedHeight(41);
    panel2->setStyleSheet(QStringLiteral("QLabel#panel2{background:rgb(0,128,192);color:white;"
                                         "font-family:'Segoe UI';font-weight:bold;font-size:27px}"));
    // A child of the title label: the stretch before it in the layout pushes it to the right end.
    panel3 = new QPushButton(QStringLiteral("X"), panel2);
    panel3->setObjectName(QStringLiteral("panel3"));
    panel3->setFixedWidth(47);
    panel3->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    panel3->setCursor(Qt::PointingHandCursor);
    panel3->setFocusPolicy(Qt::NoFocus);
    panel3->setStyleSheet(QStringLiteral("QPushButton{background:red;color:white;border:none;"
                                         "font:bold 27px 'Segoe UI'}QPushButton:hover{background:rgb(230,30,30)}"));
    auto *barra = new QHBoxLayout(panel2);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->addStretch(1);
    barra->addWidget(panel3);
    // Closing ends the whole program, because closeEvent always quits the application.
    connect(panel3, &QPushButton::clicked, this, &QWidget::close);

    // the menu column
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(185);
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(QStringLiteral(
        "QWidget#Panel1{background:rgb(0,128,192)}"
        "QPushButton{background:rgb(0,128,192);color:white;border:none;border-bottom:1px solid rgb(0,110,170);"
        "font-family:'Segoe UI';font-size:13px;font-weight:bold;text-align:left;padding-left:8px}"
        "QPushButton:hover{background:rgb(0,150,220)}"
        "QPushButton:pressed{background:rgb(0,96,150)}"
        "QPushButton:disabled{color:rgb(150,200,228)}"));
    ButonCliente = criaEntrada(QStringLiteral("ButonCliente"), QStringLiteral("&Cadastro de Cliente"));
    ButonVeiculo = criaEntrada(QStringLiteral("ButonVeiculo"), QStringLiteral("&Veiculo"));
    Panel4 = criaEntrada(QStringLiteral("Panel4"), QStringLiteral("Ordem &Serviço"));
    BitonOrcamento = criaEntrada(QStringLiteral("BitonOrcamento"), QStringLiteral("&Manutenção Orçamento"));
    BotonPreVenda = criaEntrada(QStringLiteral("BotonPreVenda"), QStringLiteral("Pré Venda"));
    ButonProduto = criaEntrada(QStringLiteral("ButonProduto"), QStringLiteral("Cadastro de &Produto"));
    Panel5 = criaEntrada(QStringLiteral("Panel5"), QStringLiteral("Sa&ir"));
    ButonOperacao = criaEntrada(QStringLiteral("ButonOperacao"), QStringLiteral("&Operações"));
    auto *coluna = new QVBoxLayout(Panel1);
    coluna->setContentsMargins(1, 0, 1, 0);
    coluna->setSpacing(0);
    // This sets the menu's top-to-bottom order. ButonOperacao is placed below the stretch, at the
    // bottom, and starts hidden.
    for (QPushButton *b : {ButonCliente, ButonVeiculo, Panel4, BitonOrcamento, BotonPreVenda, ButonProduto, Panel5})
        coluna->addWidget(b);
    coluna->addStretch(1);
    coluna->addWidget(ButonOperacao);
    ButonOperacao->hide();

    for (QPushButton *b : {ButonCliente, ButonVeiculo, Panel4, BitonOrcamento, BotonPreVenda}) {
        const QString nome = b->objectName();
        // The object name is captured by value and is the key that abreTela looks up, so renaming
        // an entry's object name also changes its registry key.
        connect(b, &QPushButton::clicked, this, [this, nome] { abreTela(nome); });
    }
    // Product runs a separate program instead of a registered screen.
    connect(ButonProduto, &QPushButton::clicked, this, [this] { guarded([this] { ButonProdutoClick(); }); });
    connect(Panel5, &QPushButton::clicked, this, &QWidget::close);

    // the shop's picture
    Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setAutoFillBackground(true);
    QPalette branco = Panel6->palette();
    branco.setColor(QPalette::Window, Qt::white);
    Panel6->setPalette(branco);
    img1 = new QLabel(Panel6);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setAlignment(Qt::AlignCenter);
    img1->setMinimumSize(1, 1);
    auto *quadro = new QVBoxLayout(Panel6);
    quadro->setContentsMargins(12, 12, 12, 12);
    quadro->addWidget(img1);
    // The picture is drawn once at 1200x820; ajustaImagem scales this copy to the label on every
    // show and resize.
    m_arte = ArteOficina(QSize(1200, 820));

    // status bar: four centred panels 200, 600, 550 and 200 px wide; on a
    // screen narrower than that they share the width in the same proportions,
    // the user and the date never narrower than their texts
    stat1 = new QWidget(this);
    stat1->setObjectName(QStringLiteral("stat1"));
    auto *status = new QHBoxLayout(stat1);
    status->setContentsMargins(2, 2, 2, 2);
    status->setSpacing(2);
    const QString iniciais[4] = {QStringLiteral("Usuario :"), QStringLiteral("Empresa : "),
                                 QStringLiteral("Versão :"), QStringLiteral("Data/Hota : ")};
    QFont fonteStatus(QStringLiteral("Arial"));
    fonteStatus.setPixelSize(12);
    for (int i = 0; i < 4; ++i) {
        pnlStatus[i] = new QLabel(iniciais[i], stat1);
        pnlStatus[i]->setObjectName(QStringLiteral("stat1_%1").arg(i));
        pnlStatus[i]->setAlignment(Qt::AlignCenter);
        pnlStatus[i]->setFrameShape(QFrame::Panel);
        pnlStatus[i]->setFrameShadow(QFrame::Sunken);
        pnlStatus[i]->setFont(fonteStatus);
        // The stretch factors are the widths, so the panels share space 200:600:550:200. Each
        // panel is capped at its width, which makes 1550 px the point where all four reach full
        // size. Panels 0 and 3 use Minimum, so they never shrink below their text, while 1 and 2
        // use Ignored and can shrink to nothing.
        pnlStatus[i]->setMaximumWidth(LargurasStatus[i]);
        pnlStatus[i]->setSizePolicy(i == 1 || i == 2 ? QSizePolicy::Ignored : QSizePolicy::Minimum,
                                    QSizePolicy::Preferred);
        status->addWidget(pnlStatus[i], LargurasStatus[i]);
    }
    // A trailing stretch that takes the width left over once every panel has reached its maximum.
    status->addStretch(0);

    // the information texts, kept in a collapsed panel
    pnlVenda1 = new QWidget(this);
    pnlVenda1->setObjectName(QStringLiteral("pnlVenda1"));
    // These labels are never shown: the timer keeps their texts current, and pnlStatus[2] copies
    // lbl4's text.
    pnlVenda1->setGeometry(0, 0, 0, 1);
    pnlVenda1->hide();
    QLabel **labels[] = {&lbl2, &lbl3, &lbl4, &lbl5, &lbl6, &lbl7, &lbl8, &lbl9};
    for (int i = 0; i < 8; ++i) {
        *labels[i] = new QLabel(pnlVenda1);
        (*labels[i])->setObjectName(QStringLiteral("lbl%1").arg(i + 2));
    }

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    meio->setSpacing(0);
    meio->addWidget(Panel1);
    meio->addWidget(Panel6, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(panel2);
    raiz->addLayout(meio, 1);
    raiz->addWidget(stat1);

    // the login form lives for the whole run (its name field is the user)
    login = new TfrmLogin(this);
    // Connected before any exec, so m_usuario already holds the name when FormShow writes it into
    // status panel 0.
    connect(login, &TfrmLogin::usuarioAutenticado, this, [this](const QString &nome) { m_usuario = nome; });

    // The window joins the list before atualizaEntradas runs, so screens registered earlier enable
    // their entries now.
    instancias().append(this);
    FrmPrincipal = this;
    atualizaEntradas();

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &TFrmPrincipal::tmr1Timer);
    // The timer runs from construction on, and it keeps ticking while the login and other modal
    // screens run their own loops.
    tmr1->start();

    LiberaMemoria();
}

TFrmPrincipal::~TFrmPrincipal()
{
    instancias().removeAll(this);
    if (FrmPrincipal == this)
        FrmPrincipal = nullptr;
}

QPushButton *TFrmPrincipal::criaEntrada(const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, Panel1);
    b->setObjectName(nome);
    b->setFixedSize(183, 35);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

void TFrmPrincipal::atualizaEntradas()
{
    for (const char *p : kPaineisDeTela) {
        // The button is found by object name; a name with no button is skipped.
        if (auto *b = findChild<QPushButton *>(QLatin1String(p)))
            b->setEnabled(telaRegistrada(QLatin1String(p)));
    }
}

void TFrmPrincipal::exibe()
{
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
}

void TFrmPrincipal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ajustaImagem();
    // m_jaExibido limits the login to the first show, so a later show such as a restore does not
    // run it again. The single shot lets the window paint before exec blocks.
    if (!m_jaExibido && loginAoExibir) {
        m_jaExibido = true;
        // after the window is on screen, from the event loop
        QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }); });
    }
}

void TFrmPrincipal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ajustaImagem();
}

void TFrmPrincipal::ajustaImagem()
{
    const QSize area = img1->contentsRect().size();
    // A label with no real area yet (before layout) is skipped instead of being given an empty
    // scaled image.
    if (area.width() < 2 || area.height() < 2)
        return;
    img1->setPixmap(QPixmap::fromImage(m_arte.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFrmPrincipal::FormShow()
{
    // This blocks in the dialog's own event loop until the login is accepted or rejected.
    const int resultado = login->exec();
    LiberaMemoria();
    if (resultado != QDialog::Accepted) {
        // the program ends here: nothing of the start-up runs after a cancel
        m_encerrar = true;
        emit encerrando();
        QCoreApplication::quit();
        return;
    }
    m_loginConcluido = true;
    // Runs only after an accepted login; aplicaClienteEspecial reads the configuration, which it
    // needs for the company name.
    CarregaPermissoes();
    pnlStatus[0]->setText(QStringLiteral("Usuario : ") + m_usuario);
    aplicaClienteEspecial();
    retomaFoco();
}

void TFrmPrincipal::aplicaClienteEspecial()
{
    leConfiguracao();
    if (!ehClienteEspecial(m_nomeEmpresa))
        return;
    ButonVeiculo->hide();
    BotonPreVenda->hide();
    panel2->setText(kTituloEspecial);
}

void TFrmPrincipal::leConfiguracao()
{
    // the company's row; kept from the last reading so the status bar does
    // not go blank when another screen has closed the shared datasets
    Dataset *cfg = DM ? DM->tbConfiguracao : nullptr;
    if (!cfg)
        return;
    // An open that throws is passed on to the caller; the timer catches it through passoDeBanco,
    // but FormShow does not catch it.
    if (!cfg->isOpen())
        cfg->open();
    // With no current row (an empty table), the names from the last good reading are kept.
    if (cfg->currentRow() >= 0) {
        m_nomeEmpresa = cfg->text(QStringLiteral("Nome"));
        m_nomeFantasia = cfg->text(QStringLiteral("NomeFantasia"));
    }
}

QString TFrmPrincipal::textoStatus(int painel) const
{
    // An index outside 0 to 3 gives an empty string instead of reaching past the array.
    return painel >= 0 && painel < 4 ? pnlStatus[painel]->text() : QString();
}

bool TFrmPrincipal::passoDeBanco(const std::function<void()> &passo)
{
    try {
        passo();
        return true;
    } catch (const std::exception &e) {
        // told once, not at every tick, until the database answers again
        if (!m_erroMostrado) {
            m_erroMostrado = true;
            // A UserError's own message is preferred; any other exception shows its what() text,
            // decoded as local 8-bit.
            const auto *ue = dynamic_cast<const UserError *>(&e);
            Dialogs::instance().showError(ue ? ue->message() : QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
}

void TFrmPrincipal::tmr1Timer()
{
    // Once closing has begun (idle close or closeEvent), any further tick does nothing.
    if (m_fechando)
        return;
    lbl5->setText(QStringLiteral("Máquina inativa por %1 segundos").arg(SegundosOcioso()));
    // read again: this value decides the rest of the tick
    const quint32 ocioso = SegundosOcioso();

    // the company's row, kept from the last good reading when it fails
    const bool configuracaoLida = passoDeBanco([this] { leConfiguracao(); });

    const QString usuarioCadastro =
        DM && DM->tbsetup_i->isOpen() ? DM->tbsetup_i->text(QStringLiteral("USUARIO")) : QString();
    const QString hoje = DataPorExtenso(1, QDate::currentDate());
    lbl4->setText(QStringLiteral("SISTEMA DE OPERAÇÕES - ") + m_nomeFantasia + kVersao);
    lbl2->setText(QStringLiteral("Usúario: ") + usuarioCadastro);
    lbl3->setText(QStringLiteral("Data/Hora ") + hoje + QStringLiteral(" - ") + HoraAtual());
    lbl6->setText(QStringLiteral("Nome do Compurador - ") + NomeComputador());
    lbl7->setText(QStringLiteral("Tempo Estimado 1 horas minutos para Fechar o Sistema"));
    // Worked example: at 3500 idle seconds this shows 100. The qint64 conversion keeps a late tick
    // at 3605 showing -5 instead of wrapping the unsigned difference.
    lbl8->setText(QStringLiteral("Tempo Restante %1").arg(qint64(LimiteOcioso) - qint64(ocioso)));
    // reached or passed: a tick delayed past the limit must still close
    if (ocioso >= LimiteOcioso) {
        fechaPorOciosidade();
        return;
    }
    lbl9->setText(QStringLiteral("Usuario ") + usuarioCadastro);

    // the branch table failing ends the tick: the status bar keeps the
    // texts of the last good tick
    if (!passoDeBanco([] {
            if (DM && !DM->tbFilial->isOpen())
                DM->tbFilial->open();
        }))
        return;
    // The error flag is cleared only after the configuration and the branch table both succeed, so
    // the next failure is shown again.
    if (configuracaoLida)
        m_erroMostrado = false;

    const QString servidor = DM ? DM->MyConnection1->settings().host : QString();
    const QString banco = DM ? DM->MyConnection1->settings().database : QString();
    pnlStatus[1]->setText(QStringLiteral("Empresa : ") + m_nomeEmpresa + QStringLiteral(" - Servidor : ") + banco
                          + QStringLiteral(" - Local : ") + servidor);
    // Status panel 2 mirrors lbl4, the system text with the trade name and version set above.
    pnlStatus[2]->setText(lbl4->text());
    pnlStatus[3]->setText(hoje);
}

void TFrmPrincipal::fechaPorOciosidade()
{
    m_fechando = true;
    // from the top of the modal chain down; each closed window's own loop
    // returns once control gets back to it
    for (int guarda = 0; guarda < 64; ++guarda) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto *l = qobject_cast<TfrmLogin *>(modal))
            l->encerra();
        else if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide(); // refused to close: hiding still ends its loop
    }
    // This reaches closeEvent, which stops the timer and quits.
    close();
}

void TFrmPrincipal::closeEvent(QCloseEvent *event)
{
    m_fechando = true;
    // Whatever starts the close, the event is accepted; stopping the timer first keeps a tick from
    // running while the program ends.
    tmr1->stop();
    m_encerrar = true;
    event->accept();
    emit encerrando();
    QCoreApplication::quit();
}

void TFrmPrincipal::abreTela(const QString &painel)
{
    guarded([&] {
        // An unregistered name gives an empty function, and nothing opens.
        const FabricaTela fabrica = telas().value(painel);
        if (!fabrica)
            return;
        // created for the occasion and freed afterwards, also after an error
        std::unique_ptr<QDialog> tela(fabrica());
        if (!tela)
            return;
        // The unique_ptr alone owns the screen; deleting it on close as well would free it twice.
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->exec();
        LiberaMemoria();
        // Runs after every screen closes normally; an exception thrown by exec skips it.
        retomaFoco();
    });
}

void TFrmPrincipal::retomaFoco()
{
    // the keys of the menu (Alt+C and the others) reach this window only
    // while it is the active one; not every desktop gives it back when the
    // modal window over it closes
    if (isVisible() && !QApplication::activeModalWidget()) {
        raise();
        activateWindow();
    }
}

void TFrmPrincipal::ButonProdutoClick()
{
    // The external program receives the current user and a title, and is looked for in
    // pastaProgramas.
    ExecutaPrograma(QStringLiteral("Vevuvede.exe"), UsuarioAtual(), QStringLiteral("Cadastro e Manutenção de Produto"),
                    pastaProgramas);
}

void TFrmPrincipal::trazParaFrente()
{
    // a restore gives back the state it had before (maximised, as a rule)
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    // The modal window is raised after this window, so it stays on top and keeps the input.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace ravero
