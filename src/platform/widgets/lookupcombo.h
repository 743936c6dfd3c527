#pragma once

#include <QComboBox>
#include <QPointer>

namespace ravero {

class Dataset;

// A drop-down that shows one field of another dataset's rows (or of a
// fixed list) and stands for the row's key: the branch of a vehicle shows
// Nomefilial and holds Codigofilial. The entries follow the source dataset
// as it opens, closes or is read again. A key with no entry shows nothing.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    // Rows of source: textField shown, keyField stored.
    void setSource(Dataset *source, const QString &keyField, const QString &textField);
    // A fixed list of (text, key) entries.
    void setEntries(const QList<std::pair<QString, QVariant>> &entries);

    // The key of the entry shown; null when none.
    QVariant key() const;
    // Shows the entry whose key equals key (numbers compare as numbers);
    // none when there is no such entry.
    void setKey(const QVariant &key);
    // The text shown for the current key; empty when there is none.
    QString keyText() const { return currentIndex() < 0 ? QString() : currentText(); }

    // Two keys are the same when both are numbers of equal value (a DOUBLE
    // code 7 and an INT 7) or texts that are equal; NULL matches nothing.
    static bool sameKey(const QVariant &a, const QVariant &b);

signals:
    // The user chose an entry.
    void keyChosen(const QVariant &key);

private:
    void reload();
    int indexOfKey(const QVariant &key) const;

    QPointer<Dataset> m_source;
    QString m_keyField;
    QString m_textField;
    QVariant m_key; // kept across reloads of the entries
};

} // namespace ravero
