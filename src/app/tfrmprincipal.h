#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QTimer;

namespace ravero {

class TfrmLogin;

// The main menu: a column of entries opening the system's screens, the
// shop's picture and the status bar. A one-second timer keeps the status
// bar current and closes the program after an hour without input.
class TFrmPrincipal : public QWidget {
    Q_OBJECT
public:
    // Creates the screen of a menu entry; the menu shows it modally and
    // frees it when it closes.
    using FabricaTela = std::function<QDialog *()>;

    // Hooks a screen to a menu entry by the entry's panel name
    // ("ButonCliente", "ButonVeiculo", "Panel4", "BitonOrcamento",
    // "BotonPreVenda"). The entry is enabled while a factory is registered;
    // an empty factory disables it again. May be called before or after
    // the main window exists.
    static void registraTela(const QString &painel, FabricaTela fabrica);
    static bool telaRegistrada(const QString &painel);

    // The shop for which the menu is reduced (exact, case-sensitive match).
    static const QString NomeClienteEspecial;
    static bool ehClienteEspecial(const QString &nomeEmpresa);

    // Idle seconds after which the program closes itself.
    static constexpr quint32 LimiteOcioso = 3600;
    // Widths of the four status-bar panels.
    static constexpr int LargurasStatus[4] = {200, 600, 550, 200};

    explicit TFrmPrincipal(QWidget *parent = nullptr);
    ~TFrmPrincipal() override;

    // Shows the window over the screen's work area.
    void exibe();

    // Runs the login; after a correct one loads the permissions, the user's
    // status text and the special-customer rule. Otherwise asks the
    // application to quit and does nothing more.
    void FormShow();
    // One tick of tmr1.
    void tmr1Timer();
    // Opens the screen hooked to a menu entry (no effect without one).
    void abreTela(const QString &painel);
    // Closes every open modal window from the top, then this window.
    void fechaPorOciosidade();
    // A second start of the program: restore and raise this window.
    void trazParaFrente();
    void aplicaClienteEspecial();

    QString usuario() const { return m_usuario; }
    bool loginConcluido() const { return m_loginConcluido; }
    bool encerramentoSolicitado() const { return m_encerrar; }
    QString textoStatus(int painel) const;

    // Where sibling programs are looked for (the program's folder when empty).
    QString pastaProgramas;
    // Whether the first show runs the login (tests drive FormShow by hand).
    bool loginAoExibir = true;

    QLabel *panel2;
    QPushButton *panel3;
    QWidget *Panel1;
    QPushButton *ButonCliente;
    QPushButton *ButonVeiculo;
    QPushButton *Panel4;
    QPushButton *BitonOrcamento;
    QPushButton *BotonPreVenda;
    QPushButton *ButonProduto;
    QPushButton *Panel5;
    QPushButton *ButonOperacao;
    QWidget *Panel6;
    QLabel *img1;
    QWidget *stat1;
    QLabel *pnlStatus[4];
    QWidget *pnlVenda1;
    QLabel *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8, *lbl9;
    QTimer *tmr1;
    TfrmLogin *login;

signals:
    // The login ended without OK, or the window closed: the program ends.
    void encerrando();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *criaEntrada(const QString &nome, const QString &texto);
    void atualizaEntradas();
    void ButonProdutoClick();
    void leConfiguracao();
    // Runs one database step of the tick; false when it failed (the error
    // has been told, once).
    bool passoDeBanco(const std::function<void()> &passo);
    void ajustaImagem();
    void retomaFoco();

    static QHash<QString, FabricaTela> &telas();
    static QList<TFrmPrincipal *> &instancias();

    QString m_usuario;
    QString m_nomeEmpresa;
    QString m_nomeFantasia;
    QImage m_arte;
    bool m_jaExibido = false;
    bool m_loginConcluido = false;
    bool m_encerrar = false;
    bool m_erroMostrado = false;
    bool m_fechando = false;
};

// The main window of the run.
extern TFrmPrincipal *FrmPrincipal;

} // namespace ravero
