#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace ravero {

class UpperLineEdit;

// The login: a user name and password checked against setup_i. It lives
// for the whole run, because its name field is the current user. It closes
// only after a correct login (Accepted) or a cancel (Rejected; the program
// then ends).
class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    // Opens DM->tbsetup_i and DM->tbConfiguracao (throws DbError).
    explicit TfrmLogin(QWidget *parent = nullptr);
    ~TfrmLogin() override;

    // The rights notice of the footer; the year never earlier than 2001.
    static QString avisoDireitos(const QDate &hoje);

    bool podeFechar() const { return m_podeFechar; }
    // Esc or the cancel button asked the application to end.
    bool terminacaoSolicitada() const { return m_terminar; }
    // Ends the login without the OK result (the program is closing).
    void encerra();

    QLabel *Label1;
    QLabel *Image1;
    UpperLineEdit *edtNome;
    UpperLineEdit *edtsenha;
    QPushButton *BitBtn1;
    QToolButton *BitBtn2;
    QLabel *Label3;

signals:
    // A correct login: the name typed, for the main window's status bar.
    void usuarioAutenticado(const QString &nome);

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void edtSenhaExit();
    void terminaAplicacao();
    bool localizaUsuario();

    bool m_podeFechar = false;
    bool m_terminar = false;
    bool m_focoPeloPrograma = false;
    QString m_nomeAnterior; // edtNome's text when it was last left
};

// The login form of the run.
extern TfrmLogin *frmLogin;

} // namespace ravero
