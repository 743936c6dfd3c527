/*
 * Fills a combo from a source dataset's rows or from a fixed list. It keeps the wanted key in
 * m_key, apart from the entries. Every rebuild (reload on each row signal of the source, or
 * setEntries) reselects the entry whose key matches m_key through sameKey, so a key with no entry
 * shows nothing until one appears.
 */
#include "platform/widgets/lookupcombo.h"

#include "platform/db/dataset.h"
#include "platform/db/sqlutil.h"

namespace ravero {

bool LookupCombo::sameKey(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool okA = false, okB = false;
    // Texts that read as numbers compare numerically too: "07" and 7 both give 7.0 and are the
    // same key; a text that does not convert falls back to comparing text.
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    return (okA && okB) ? da == db : a.toString() == b.toString();
}

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    // activated comes only from the user, so setKey and reloads never emit keyChosen.
    connect(this, &QComboBox::activated, this, [this](int i) {
        m_key = itemData(i);
        emit keyChosen(m_key);
    });
}

void LookupCombo::setSource(Dataset *source, const QString &keyField, const QString &textField)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_keyField = keyField;
    m_textField = textField;
    if (source) {
        connect(source, &Dataset::rowsReset, this, &LookupCombo::reload);
        connect(source, &Dataset::rowInserted, this, &LookupCombo::reload);
        connect(source, &Dataset::rowRemoved, this, &LookupCombo::reload);
        connect(source, &Dataset::rowChanged, this, &LookupCombo::reload);
    }
    reload();
}

void LookupCombo::setEntries(const QList<std::pair<QString, QVariant>> &entries)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    // With the source dropped, reload returns at once and the fixed list stays.
    m_source = nullptr;
    const QSignalBlocker block(this);
    clear();
    for (const auto &[text, key] : entries)
        addItem(text, key);
    setCurrentIndex(indexOfKey(m_key));
}

void LookupCombo::reload()
{
    if (!m_source)
        return;
    // The blocker keeps clear() and the refill from reporting index changes; with the source
    // closed the list stays empty and nothing is selected.
    const QSignalBlocker block(this);
    clear();
    if (m_source->isOpen())
        for (int r = 0; r < m_source->rowCount(); ++r)
            addItem(asText(m_source->value(r, m_textField)), m_source->value(r, m_keyField));
    setCurrentIndex(indexOfKey(m_key));
}

int LookupCombo::indexOfKey(const QVariant &key) const
{
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), key))
            return i;
    return -1;
}

QVariant LookupCombo::key() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

void LookupCombo::setKey(const QVariant &key)
{
    // Kept even when no entry matches, so a later reload that brings that key selects it.
    m_key = key;
    setCurrentIndex(indexOfKey(key));
}

} // namespace ravero
