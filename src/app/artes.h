#pragma once

#include <QImage>
#include <QSize>

namespace ravero {

// The shop's picture of the main menu: a workshop front with a car at the
// service door, drawn by the program itself so it is crisp at any size.
QImage ArteOficina(const QSize &tamanho);

// The emblem of the login form: a key over a gear.
QImage ArteLogin(const QSize &tamanho);

} // namespace ravero
