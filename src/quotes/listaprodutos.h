#pragma once

#include "platform/db/windowedlistmodel.h"

namespace ravero {

class Connection;

// The products a quote item may take, in description order, and the search
// over them: the rows shown are those whose description starts with the
// text typed, whose reference contains it, or, for a text of digits, whose
// code is that number; letters are compared in upper case, "%" and "_" in
// the text stand for any run of characters and any one character. Blanks,
// "%" or "*" alone show every product. The server finds the rows; only the
// pages the grid shows are held.
class ListaProdutos : public WindowedListModel {
    Q_OBJECT
public:
    explicit ListaProdutos(Connection &connection, QObject *parent = nullptr);

    // Lists every product with a description. Throws DbError.
    void carrega();
    // Shows the products the text finds (see above). Throws DbError.
    void filtra(const QString &texto);
    QString filtro() const { return m_filtro; }

    // Products with a description, counted when the list was loaded.
    int total() const { return m_total; }

    // The product shown in row `row`; code 0 and empty texts outside the list.
    double codigo(int row) const;
    QString descricao(int row) const;
    QString referencia(int row) const;

    // The column widths of the grid, in pixels.
    static int largura(int coluna);

private:
    int m_total = 0;
    QString m_filtro;
};

} // namespace ravero
