#pragma once

namespace ravero {

// Hooks the screens of the subsystems to the main menu's entries
// (TFrmPrincipal::registraTela), once, before the main window is shown.
void registraTelasDoMenu();

} // namespace ravero
