/*
 * Shows its own copies of the document and printer in a dialog. One TextPageView shows the current
 * page, and the page buttons move through pages by setPage. The editable queue box writes straight
 * into the dialog's TextPrinter, which printDocument and saveTo then use. Print and save failures
 * are also shown to the user through Dialogs, not only returned.
 */
#include "textpreview.h"

#include "textpageview.h"

#include "platform/dialogs/dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace ravero {

namespace {
const QString textFilter = QStringLiteral("Texto (*.txt)");
const QString rawFilter = QStringLiteral("Impressão direta ESC/P (*.prn)");
} // namespace

TextPreview::TextPreview(const TextDocument &document, const TextPrinter &printer, QWidget *parent)
    : QDialog(parent), m_document(document), m_printer(printer)
{
    setWindowTitle(QStringLiteral("Visualização da Impressão"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_previous = new QPushButton(QStringLiteral("&Anterior"), this);
    m_next = new QPushButton(QStringLiteral("&Próxima"), this);
    m_pageLabel = new QLabel(this);
    m_queueBox = new QComboBox(this);
    m_queueBox->setEditable(true);
    m_queueBox->setMinimumWidth(180);
    m_queueBox->addItems(TextPrinter::queues());
    // A queue set on the printer but unknown to the print service is still added, so the box can
    // show it as current.
    if (m_queueBox->findText(m_printer.queue()) < 0 && !m_printer.queue().isEmpty())
        m_queueBox->addItem(m_printer.queue());
    // This runs before the connect below, so setting the current text here does not write back to
    // the printer's queue.
    m_queueBox->setCurrentText(m_printer.queue());
    auto *queueLabel = new QLabel(QStringLiteral("&Impressora:"), this);
    queueLabel->setBuddy(m_queueBox);
    auto *print = new QPushButton(QStringLiteral("Imprimir"), this);
    auto *save = new QPushButton(QStringLiteral("&Salvar..."), this);
    auto *close = new QPushButton(QStringLiteral("&Fechar"), this);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_previous);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addStretch(1);
    bar->addWidget(queueLabel);
    bar->addWidget(m_queueBox);
    bar->addWidget(print);
    bar->addWidget(save);
    bar->addWidget(close);

    m_view = new TextPageView(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_view);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);

    connect(m_previous, &QPushButton::clicked, this, &TextPreview::previousPage);
    connect(m_next, &QPushButton::clicked, this, &TextPreview::nextPage);
    connect(m_queueBox, &QComboBox::currentTextChanged, this, &TextPreview::setQueue);
    connect(print, &QPushButton::clicked, this, &TextPreview::printDocument);
    connect(save, &QPushButton::clicked, this, &TextPreview::saveAs);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    print->setDefault(true);
    resize(std::min(1000, m_view->sizeHint().width() + 80), 700);
    // Shows the first page and sets the label and buttons. The document has at least one page,
    // since TextDocument starts with one and only adds more.
    setPage(1);
}

void TextPreview::setPage(int page)
{
    // Clamps the 1-based page to the document. With 3 pages, setPage(5) gives index 2 and shows
    // page 3, and setPage(0) gives index 0.
    m_page = std::clamp(page - 1, 0, std::max(0, pageCount() - 1));
    m_view->setPage(&m_document.page(m_page));
    updateControls();
}

void TextPreview::previousPage()
{
    setPage(currentPage() - 1);
}

void TextPreview::nextPage()
{
    setPage(currentPage() + 1);
}

void TextPreview::setQueue(const QString &queue)
{
    // Blanks around a typed queue are dropped. A queue left empty makes print fail with a message
    // instead of calling lp.
    m_printer.setQueue(queue.trimmed());
}

void TextPreview::updateControls()
{
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(currentPage()).arg(pageCount()));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < pageCount() - 1);
}

bool TextPreview::printDocument()
{
    QString error;
    if (m_printer.print(m_document, &error))
        return true;
    showError(error);
    return false;
}

void TextPreview::saveAs()
{
    QString selected = textFilter;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), folder,
                                                textFilter + QStringLiteral(";;") + rawFilter, &selected);
    if (path.isEmpty())
        return;
    // The chosen filter decides the format, not the typed extension. The matching suffix is added
    // when missing: "relatorio" saved raw becomes "relatorio.prn", while "NOTA.TXT" saved as text
    // stays as is.
    const bool raw = selected == rawFilter;
    const QString suffix = raw ? QStringLiteral(".prn") : QStringLiteral(".txt");
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    saveTo(path, raw);
}

bool TextPreview::saveTo(const QString &path, bool raw)
{
    QString error;
    // Raw saving uses the printer's encoding. Plain text is UTF-8 and does not depend on the
    // printer.
    const bool ok = raw ? m_printer.saveRaw(m_document, path, &error)
                        : TextPrinter::saveText(m_document, path, &error);
    if (!ok)
        showError(error);
    return ok;
}

void TextPreview::showError(const QString &text)
{
    Dialogs::instance().message(text, QStringLiteral("Atenção"), Dialogs::Icon::Error);
}

} // namespace ravero
