/*
 * The login dialog: a frameless rounded panel whose name and password fields are watched by an
 * event filter. Enter moves from the name to the password, then clicks Entrar. Leaving the
 * password field checks that the name exists. BitBtn1Click compares the scrambled password with
 * the stored one; on a match it emits usuarioAutenticado and accepts, otherwise it warns, clears
 * both fields and aborts. Closing is gated by m_podeFechar: done and closeEvent refuse until a
 * closing path sets it.
 */
#include "app/tfrmlogin.h"

#include "app/artes.h"
#include "app/criptografa.h"
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/upperlineedit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ravero {

// Points to the live login form. It is set at the end of the constructor and cleared by the
// destructor only while it still points at that form.
TfrmLogin *frmLogin = nullptr;

namespace {
const QColor kFundo(0, 64, 128);
const QColor kAzul(0, 128, 192);

bool ehEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus that moves inside the form; losing it to another window (a message
// box, the form hiding) is not leaving the field.
bool saidaDoCampo(const QFocusEvent *e)
{
    // Without this test, focus taken by another window or popup, such as the "not registered"
    // message box, would run the exit check again and repeat the message.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}
} // namespace

TfrmLogin::TfrmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Ravero"));
    setModal(true);
    // Even at a fixed size, resizeEvent still builds the rounded mask from whatever rect the form
    // has.
    setFixedSize(480, 300);

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(21);
    QFont arialNegrito = arial;
    arialNegrito.setBold(true);

    BitBtn2 = new QToolButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    {
        QPixmap x(28, 28);
        x.fill(Qt::transparent);
        QPainter p(&x);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 20, 20);
        p.drawLine(20, 8, 8, 20);
        BitBtn2->setIcon(QIcon(x));
    }
    BitBtn2->setIconSize(QSize(14, 14));
    BitBtn2->setFixedSize(24, 24);
    BitBtn2->setAutoRaise(true);
    // NoFocus keeps the close button out of the tab order, so focus moves only among the fields
    // and Entrar.
    BitBtn2->setFocusPolicy(Qt::NoFocus);
    BitBtn2->setCursor(Qt::PointingHandCursor);
    BitBtn2->setToolTip(QStringLiteral("Cancelar"));
    BitBtn2->setStyleSheet(QStringLiteral("QToolButton{background:rgba(255,255,255,40);border:none;border-radius:4px}"
                                          "QToolButton:hover{background:rgb(200,40,40)}"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(17);
    titulo.setBold(true);
    Label1->setFont(titulo);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(ArteLogin(QSize(120, 120))));
    Image1->setFixedSize(120, 120);

    auto *lblNome = new QLabel(QStringLiteral("Usuário"), this);
    auto *lblSenha = new QLabel(QStringLiteral("Senha"), this);
    edtNome = new UpperLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setFont(arial);
    edtNome->setMaxLength(15);
    edtsenha = new UpperLineEdit(this);
    edtsenha->setObjectName(QStringLiteral("edtsenha"));
    edtsenha->setFont(arialNegrito);
    edtsenha->setMaxLength(15);
    edtsenha->setEchoMode(QLineEdit::Password);
    // each typed character shows as a middle dot
    edtsenha->setStyleSheet(QStringLiteral("lineedit-password-character: 183;"));

    BitBtn1 = new QPushButton(QStringLiteral("&Entrar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Auto-default is off so that the dialog's default button does not take Enter pressed in a
    // field; the event filter decides what Enter does.
    BitBtn1->setAutoDefault(false);
    BitBtn1->setCursor(Qt::PointingHandCursor);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setMinimumHeight(32);

    // The footer's year comes from today's date through avisoDireitos.
    Label3 = new QLabel(avisoDireitos(QDate::currentDate()), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    QFont rodape(QStringLiteral("Arial"));
    rodape.setPixelSize(11);
    Label3->setFont(rodape);

    // only the form's own widgets (">": direct children): a message box
    // shown over the form keeps its readable colours
    setStyleSheet(QStringLiteral("#frmLogin > QLabel{color:white}"
                                 "#frmLogin > QLineEdit{background:white;color:black;border:1px solid rgb(0,40,90);"
                                 "border-radius:3px;padding:2px 4px}"
                                 "QPushButton#BitBtn1{background:rgb(0,128,192);color:white;font:bold 15px Arial;"
                                 "border:1px solid rgb(0,40,90);border-radius:4px;padding:4px 18px}"
                                 "QPushButton#BitBtn1:hover{background:rgb(0,150,220)}"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(BitBtn2, 0, Qt::AlignTop);
    topo->addWidget(Label1, 1);
    topo->addSpacing(24);

    auto *campos = new QGridLayout;
    campos->setVerticalSpacing(6);
    campos->addWidget(lblNome, 0, 0);
    campos->addWidget(edtNome, 1, 0);
    campos->addWidget(lblSenha, 2, 0);
    campos->addWidget(edtsenha, 3, 0);
    campos->addWidget(BitBtn1, 4, 0, Qt::AlignRight);

    auto *meio = new QHBoxLayout;
    meio->addWidget(Image1, 0, Qt::AlignVCenter);
    meio->addSpacing(16);
    meio->addLayout(campos, 1);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 20, 8);
    v->addLayout(topo);
    v->addStretch(1);
    v->addLayout(meio);
    v->addStretch(1);
    v->addWidget(Label3);

    edtNome->installEventFilter(this);
    edtsenha->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });

    // form creation: the user table and the company's row
    DM->tbsetup_i->open();
    if (!DM->tbConfiguracao->isOpen())
        DM->tbConfiguracao->open();
    // The title shows the Nome column of tbConfiguracao.
    Label1->setText(DM->tbConfiguracao->text(QStringLiteral("Nome")));

    // From here on, UsuarioAtual reads this field's text.
    registraCampoUsuario(edtNome);
    frmLogin = this;
}

TfrmLogin::~TfrmLogin()
{
    if (frmLogin == this)
        frmLogin = nullptr;
}

QString TfrmLogin::avisoDireitos(const QDate &hoje)
{
    // Example: an invalid date or the year 1999 gives 2001, and a date in 2030 gives 2030.
    const int ano = qMax(2001, hoje.isValid() ? hoje.year() : 2001);
    return QStringLiteral("Copyright © %1 Zoviro Sistemas - Todos os direitos reservados").arg(ano);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    edtNome->setFocus(Qt::OtherFocusReason);
}

void TfrmLogin::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, kAzul);
    g.setColorAt(1, kFundo);
    QPainterPath forma;
    // This radius of 14 matches the mask in resizeEvent, so the painted corners line up with the
    // window's cut-out shape.
    forma.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(forma, g);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(16, height() - 30), QPointF(width() - 16, height() - 30));
}

void TfrmLogin::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // the corners outside the rounded panel are not part of the window
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), 14, 14);
    // The path becomes a polygon and then an integer region, because QRegion holds no curves.
    setMask(QRegion(forma.toFillPolygon().toPolygon()));
}

bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtNome) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter in the name field moves to the password and is consumed, so the dialog never
            // sees it.
            if (ehEnter(key)) {
                edtsenha->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Escape in either field ends the whole program, not only the form.
                terminaAplicacao();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            // a changed name makes the typed password meaningless
            if (!ehEnter(static_cast<QKeyEvent *>(event)->key()) && edtNome->text() != m_nomeAnterior)
                edtsenha->clear();
            break;
        case QEvent::FocusOut:
            if (saidaDoCampo(static_cast<QFocusEvent *>(event)))
                m_nomeAnterior = edtNome->text();
            break;
        default:
            break;
        }
    } else if (watched == edtsenha) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (ehEnter(key)) {
                // A disabled Entrar button ignores Enter, but the key is still consumed.
                if (BitBtn1->isEnabled())
                    BitBtn1->click();
                return true;
            }
            if (key == Qt::Key_Escape) {
                terminaAplicacao();
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            // The check is skipped while the form is hidden and while BitBtn1Click moves focus
            // back itself, so an emptied name never shows "not registered".
            if (saidaDoCampo(static_cast<QFocusEvent *>(event)) && isVisible() && !m_focoPeloPrograma)
                guarded([this] { edtSenhaExit(); });
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmLogin::localizaUsuario()
{
    // exact: case and length; names are typed in upper case, so a user
    // stored in lower case never matches
    return DM->tbsetup_i->isOpen() && DM->tbsetup_i->locate(QStringLiteral("USUARIO"), edtNome->text());
}

void TfrmLogin::edtSenhaExit()
{
    if (!localizaUsuario())
        // a plain message: the application's title, no icon
        Dialogs::instance().message(QStringLiteral("Usuário não Cadastrado"), applicationTitle(), Dialogs::Icon::None);
}

void TfrmLogin::BitBtn1Click()
{
    // An unknown name returns without a message here; edtSenhaExit shows the message when the
    // password field is left.
    if (!localizaUsuario())
        return;
    // Scrambling is the same operation in both directions, so the typed password is compared in
    // scrambled form with the SENHA column.
    const QString senha = Criptografa(edtsenha->text(), ChaveCriptografia);
    if (senha != DM->tbsetup_i->text(QStringLiteral("SENHA"))) {
        // Closing is blocked while the warning is on screen.
        m_podeFechar = false;
        Dialogs::instance().message(QStringLiteral("Ops, Alguma Coisa Errada, Usuario ou Senha, não confere !!!"),
                                    QStringLiteral("Zoviro Sistemas, Atenção !!!"), Dialogs::Icon::Warning);
        edtNome->clear();
        edtsenha->clear();
        // the program moves the focus back: not the user leaving the password
        // field, so no "not registered" message for the emptied name
        m_focoPeloPrograma = true;
        edtNome->setFocus(Qt::OtherFocusReason);
        m_focoPeloPrograma = false;
        // The lines after the if sit outside it, so abortSilently is what keeps a wrong password
        // from reaching accept.
        abortSilently();
    }
    // The flag is raised before accept, since done refuses to close while it is false.
    m_podeFechar = true;
    if (!DM->tbConfiguracao->isOpen())
        DM->tbConfiguracao->open();
    // Emitted before accept, so receivers get the name while the dialog is still open.
    emit usuarioAutenticado(edtNome->text());
    accept();
}

void TfrmLogin::BitBtn2Click()
{
    m_podeFechar = true;
    reject();
}

void TfrmLogin::terminaAplicacao()
{
    m_terminar = true;
    m_podeFechar = true;
    reject();
    // quit ends the event loop after the form is rejected. m_terminar records that the whole
    // program, not only the form, is ending.
    QCoreApplication::quit();
}

void TfrmLogin::encerra()
{
    m_podeFechar = true;
    reject();
}

void TfrmLogin::done(int result)
{
    // A refusal drops the result. Accept, reject and QDialog's own Escape handling all pass
    // through here and close nothing until m_podeFechar is set.
    if (!m_podeFechar)
        return;
    QDialog::done(result);
}

void TfrmLogin::closeEvent(QCloseEvent *event)
{
    if (!m_podeFechar) {
        // Blocks a close from the window system, for example Alt+F4, in the same way that done
        // blocks accept and reject.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace ravero
