#pragma once

#include <QHash>
#include <QString>

class QLineEdit;

namespace ravero {

// The current user is the text of the login form's name field, which lives
// for the whole run; every screen asks here.
QString UsuarioAtual();
// The login form registers its name field once it exists.
void registraCampoUsuario(QLineEdit *edtNome);
// For code running without a login form (tests, tools).
void defineUsuarioAtual(const QString &usuario);

// The 24 permission columns of setup_i, in their order.
const QStringList &ColunasPermissao();

// Reads the permission strings of the current row of DM->tbsetup_i (the
// logged-in user), unscrambled, and keeps them until the program ends.
void CarregaPermissoes();
// The plain permission string of a column ("CLI"), empty before loading.
QString Permissao(const QString &coluna);
// For tests: sets one plain permission string.
void definePermissao(const QString &coluna, const QString &texto);

// The test of TemAcesso; when it fails, shows the access-denied dialog and
// abandons the caller's action silently (nothing after the call runs).
void VerificaAcesso(const QString &permissao, int posicao);

} // namespace ravero
