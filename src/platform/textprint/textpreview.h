#pragma once

#include "textdocument.h"
#include "textprinter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace ravero {

class TextPageView;

// Preview of a dot-matrix printout: the pages as they will print, a choice
// of printer queue, printing (raw, to the queue) and saving to a file as
// plain text or as the printer's raw bytes.
class TextPreview : public QDialog
{
    Q_OBJECT

public:
    TextPreview(const TextDocument &document, const TextPrinter &printer, QWidget *parent = nullptr);

    int currentPage() const { return m_page + 1; }
    int pageCount() const { return m_document.pageCount(); }
    const TextPrinter &printer() const { return m_printer; }
    TextPageView *pageView() const { return m_view; }

    // Prints to the chosen queue; a failure is shown and gives false.
    bool printDocument();
    // Saves plain text, or the raw printer bytes; a failure is shown.
    bool saveTo(const QString &path, bool raw);

public slots:
    void setPage(int page); // 1-based
    void previousPage();
    void nextPage();
    void setQueue(const QString &queue);
    void saveAs();

private:
    void updateControls();
    void showError(const QString &text);

    TextDocument m_document;
    TextPrinter m_printer;
    int m_page = 0;
    TextPageView *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QComboBox *m_queueBox = nullptr;
};

} // namespace ravero
