/*
 * Keeps the session state in file-level globals. The current user comes from the registered login
 * name field, or from a name set directly. The unscrambled permission strings are loaded into a
 * hash keyed by column. VerificaAcesso pairs TemAcesso with the access-denied dialog and a silent
 * abort.
 */
#include "app/sessao.h"

#include "app/criptografa.h"
#include "app/permissoes.h"
#include "app/tfrmacessonegado.h"
#include "data/tdm.h"
#include "platform/dialogs/abort.h"
#include "platform/text/windows1252.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace ravero {

namespace {
// The QPointer becomes null when the field is destroyed, so UsuarioAtual then falls back to
// g_usuario instead of reading a deleted widget.
QPointer<QLineEdit> g_nome;
QString g_usuario;
QHash<QString, QString> g_permissoes; // upper-case column -> plain text
} // namespace

QString UsuarioAtual()
{
    if (g_nome)
        return windows1252Upper(g_nome->text());
    return windows1252Upper(g_usuario);
}

void registraCampoUsuario(QLineEdit *edtNome)
{
    g_nome = edtNome;
}

void defineUsuarioAtual(const QString &usuario)
{
    // Clearing the field pointer lets the name set here win, since UsuarioAtual prefers a live
    // field.
    g_nome = nullptr;
    g_usuario = usuario;
}

const QStringList &ColunasPermissao()
{
    static const QStringList cols = {
        QStringLiteral("CLI"), QStringLiteral("FOR_"), QStringLiteral("FUN"), QStringLiteral("DEP"),
        QStringLiteral("FIL"), QStringLiteral("REC"), QStringLiteral("SUB"), QStringLiteral("GRU"),
        QStringLiteral("GRI"), QStringLiteral("ORC"), QStringLiteral("ENT"), QStringLiteral("PRO"),
        QStringLiteral("TRF"), QStringLiteral("CMO"), QStringLiteral("BAI"), QStringLiteral("CMOC"),
        QStringLiteral("TCO"), QStringLiteral("CAI"), QStringLiteral("CPG"), QStringLiteral("CHQ"),
        QStringLiteral("TSF"), QStringLiteral("TFS"), QStringLiteral("RFS"), QStringLiteral("UTI")};
    return cols;
}

void CarregaPermissoes()
{
    // Cleared first, so a reload keeps nothing from the previous user's columns.
    g_permissoes.clear();
    Dataset *ds = DM->tbsetup_i;
    for (const QString &col : ColunasPermissao()) {
        // With a closed table or no current row, each column is loaded from empty text.
        const QString stored = ds->isOpen() && ds->currentRow() >= 0 ? ds->text(col) : QString();
        g_permissoes.insert(col, Criptografa(stored, ChaveCriptografia));
    }
}

QString Permissao(const QString &coluna)
{
    // Upper-casing makes "cli" and "CLI" the same key, matching the upper-case names stored by
    // CarregaPermissoes.
    return g_permissoes.value(coluna.toUpper());
}

void definePermissao(const QString &coluna, const QString &texto)
{
    g_permissoes.insert(coluna.toUpper(), texto);
}

void VerificaAcesso(const QString &permissao, int posicao)
{
    if (TemAcesso(permissao, posicao))
        return;
    {
        // The dialog's parent is the open modal dialog when there is one, so the notice sits over
        // it; otherwise it is the active window.
        TfrmAcessoNegado dlg(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : QApplication::activeWindow());
        dlg.exec();
    }
    abortSilently();
}

} // namespace ravero
