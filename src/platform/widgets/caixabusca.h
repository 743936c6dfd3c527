#pragma once

#include "platform/widgets/upperlineedit.h"

#include <QStringList>
#include <QVariant>
#include <optional>

class QCompleter;
class QStandardItemModel;

namespace ravero {

class Connection;

// A choice found as it is typed: each change of the text reads the first
// rows whose text column starts with it (by that column's index, never the
// whole table) and offers them in a drop-down; choosing one makes its key
// the chosen one. Typing again drops the choice until another row is
// chosen.
class CaixaBusca : public UpperLineEdit {
    Q_OBJECT
public:
    // How many rows the drop-down offers at most.
    static constexpr int Limite = 50;

    // SELECT <chave>, <texto> FROM <from> WHERE <texto> LIKE typed%
    // [AND (<where>)] ORDER BY <orderBy> (default: texto, chave).
    struct Consulta {
        QString chave;
        QString texto;
        QString from;
        QString where = {};
        QStringList orderBy = {};
        // a second column shown beside the text in the drop-down (optional)
        QString detalhe = {};
    };

    CaixaBusca(Connection &connection, const Consulta &consulta, QWidget *parent = nullptr);

    // The chosen row's key; none while nothing is chosen.
    const std::optional<QVariant> &chave() const { return m_chave; }
    // Makes a row the chosen one (shows its text).
    void escolhe(const QVariant &chave, const QString &texto);
    // Shows a row as the chosen one without telling (a record shown again).
    void mostra(const QVariant &chave, const QString &texto);
    // Nothing chosen, the box empty.
    void limpa();

    // Reads the rows offered for a text (the typing does it).
    void procura(const QString &texto);
    // The rows offered now.
    int oferecidos() const;
    QString textoOferecido(int row) const;
    QVariant chaveOferecida(int row) const;
    // Chooses the row offered in row `row`.
    void escolheOferecido(int row);

    QCompleter *lista() const { return m_completer; }

signals:
    void escolhido();

private:
    Connection &m_conn;
    Consulta m_consulta;
    QCompleter *m_completer;
    QStandardItemModel *m_ofertas;
    std::optional<QVariant> m_chave;
};

} // namespace ravero
