#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace ravero {

class Connection;

// The products a quote item may take, read once and held in description
// order, and the search over them: the rows shown are those whose
// description starts with the text typed, whose reference contains it, or,
// for a text of digits, whose code is that number. Blanks, "%" or "*" alone
// show every product. The search runs on the rows held; it sends nothing to
// the server.
class ListaProdutos : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListaProdutos(QObject *parent = nullptr);

    // Reads every product with a description.
    void carrega(Connection &connection);
    // Shows the products the text finds (see above).
    void filtra(const QString &texto);
    QString filtro() const { return m_filtro; }

    // Rows held and rows shown.
    int total() const { return int(m_produtos.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The product shown in row `row`; code 0 and empty texts outside the list.
    double codigo(int row) const;
    QString descricao(int row) const;
    QString referencia(int row) const;

    // The column widths of the grid, in pixels.
    static int largura(int coluna);

private:
    struct Produto {
        double codigo = 0;
        QString descricao;
        double quantidade = 0;
        double preco = 0;
        QString referencia;
        QString descricaoMaiuscula;
        QString referenciaMaiuscula;
    };
    const Produto *produto(int row) const;
    bool encontra(const Produto &p, const QString &texto, bool soDigitos, double codigo) const;

    std::vector<Produto> m_produtos;
    std::vector<int> m_visiveis; // rows of m_produtos shown, in order
    bool m_todos = true;
    QString m_filtro;
};

} // namespace ravero
