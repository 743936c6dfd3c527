/*
 * Writes a laid-out document as an HTML page with one white sheet per report page, sized in
 * millimetres and filled with absolutely placed divs and images. html starts from a fixed
 * stylesheet and then writes each page's decorations and its bands' items, with writeItem turning
 * each item into markup. write refuses a document that carries an error. It saves through
 * QSaveFile, so a failed write does not replace an existing file.
 */
#include "reporthtmlwriter.h"

#include "ean13.h"
#include "reportdocument.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace ravero {

namespace {

QString mm(double value)
{
    // Two decimals: 12.5 becomes "12.50mm".
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString position(const QRectF &r)
{
    // Negative sizes are clamped to 0. Rules keep one side at zero.
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(r.x()), mm(r.y()), mm(std::max(0.0, r.width())), mm(std::max(0.0, r.height())));
}

QString pngData(const QImage &image)
{
    // The image is encoded as PNG in memory and embedded as a base64 data URL, so the page needs
    // no separate files.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QImage barcodeImage(const ReportItem &item)
{
    // The bar code is rendered at 300 dpi. A cell 30 mm wide gives lround(30 / 25.4 * 300) = 354
    // pixels, and each side is at least 1.
    constexpr double dpi = 300;
    const QSize size(std::max(1, int(std::lround(item.rect.width() / 25.4 * dpi))),
                     std::max(1, int(std::lround(item.rect.height() / 25.4 * dpi))));
    QImage image(size, QImage::Format_ARGB32);
    // Gives a white background under the bars, since a new QImage's pixels are not initialised.
    image.fill(Qt::white);
    QPainter painter(&image);
    Ean13::paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), item.text, item.font.family());
    return image;
}

QString textStyle(const ReportItem &item)
{
    QString css = position(item.rect);
    // The item's family comes first, with Arial, Liberation Sans and sans-serif as fallbacks.
    css += QStringLiteral("font-family:'%1',Arial,'Liberation Sans',sans-serif;font-size:%2pt;")
               .arg(item.font.family(), QString::number(item.font.pointSize()));
    if (item.font.bold())
        css += QStringLiteral("font-weight:bold;");
    if (item.font.italic())
        css += QStringLiteral("font-style:italic;");
    if (item.color != Qt::black)
        css += QStringLiteral("color:%1;").arg(item.color.name());
    // Class .t is a flex box: justify-content places the span horizontally and align-items
    // vertically. Left alignment and vertical centring are the stylesheet defaults, so they add
    // nothing here.
    const Qt::Alignment h = item.alignment & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignRight)
        css += QStringLiteral("justify-content:flex-end;text-align:right;");
    else if (h & Qt::AlignHCenter)
        css += QStringLiteral("justify-content:center;text-align:center;");
    const Qt::Alignment v = item.alignment & Qt::AlignVertical_Mask;
    if (v & Qt::AlignTop)
        css += QStringLiteral("align-items:flex-start;");
    else if (v & Qt::AlignBottom)
        css += QStringLiteral("align-items:flex-end;");
    // pre-wrap keeps the text's line breaks and lets long lines wrap. Otherwise .t uses pre, which
    // never wraps.
    if (item.wordWrap)
        css += QStringLiteral("white-space:pre-wrap;");
    // Cells clip by default through overflow:hidden in .t.
    if (!item.clip)
        css += QStringLiteral("overflow:visible;");
    return css;
}

void writeItem(QString &out, const ReportDocument &document, int pageIndex, const ReportItem &item)
{
    switch (item.kind) {
    case ReportItem::Kind::Text: {
        const QString text = document.itemText(item, pageIndex);
        if (text.isEmpty())
            return;
        out += QStringLiteral("<div class=\"t\" style=\"%1\"><span>%2</span></div>\n")
                   .arg(textStyle(item), text.toHtmlEscaped());
        break;
    }
    case ReportItem::Kind::Line: {
        // A zero width marks a vertical rule, drawn as a left border. Any other rule is a top
        // border, both using the rule's thickness and colour.
        const bool vertical = item.rect.width() == 0;
        QRectF r = item.rect;
        const QString border = QStringLiteral("%1 solid %2").arg(mm(item.thickness), item.color.name());
        out += QStringLiteral("<div class=\"r\" style=\"%1%2:%3\"></div>\n")
                   .arg(position(r), vertical ? QStringLiteral("border-left") : QStringLiteral("border-top"),
                        border);
        break;
    }
    case ReportItem::Kind::Frame: {
        QString css = position(item.rect);
        if (item.thickness > 0)
            css += QStringLiteral("border:%1 solid %2;").arg(mm(item.thickness), item.color.name());
        // A fully transparent fill, the frame default, writes no background.
        if (item.fill.alpha() > 0)
            css += QStringLiteral("background:%1;").arg(item.fill.name());
        out += QStringLiteral("<div class=\"r\" style=\"%1\"></div>\n").arg(css);
        break;
    }
    case ReportItem::Kind::Image:
        if (!item.image.isNull())
            out += QStringLiteral("<img class=\"i\" style=\"%1\" src=\"%2\" alt=\"\">\n")
                       .arg(position(item.rect), pngData(item.image));
        break;
    case ReportItem::Kind::Ean13:
        // The bar code digits go in alt and title, so they show as a tooltip and in place of a
        // missing image.
        out += QStringLiteral("<img class=\"i\" style=\"%1\" src=\"%2\" alt=\"%3\" title=\"%3\">\n")
                   .arg(position(item.rect), pngData(barcodeImage(item)), item.text);
        break;
    }
}

} // namespace

QString ReportHtmlWriter::html(const ReportDocument &document)
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<title>%1</title>\n").arg(document.title().toHtmlEscaped());
    // The print rule drops the grey background and the shadows and breaks after each sheet, so
    // printing from a browser gives one sheet per page.
    out += QStringLiteral(
        "<style>\n"
        "body{background:#8c8c8c;margin:0;padding:6mm 0;}\n"
        ".page{position:relative;background:#fff;margin:0 auto 6mm auto;overflow:hidden;"
        "box-shadow:0 0 2mm rgba(0,0,0,.5);}\n"
        ".t{position:absolute;display:flex;align-items:center;white-space:pre;overflow:hidden;"
        "line-height:1.15;box-sizing:border-box;}\n"
        ".r{position:absolute;box-sizing:border-box;}\n"
        ".i{position:absolute;object-fit:contain;}\n"
        "@media print{body{background:none;padding:0;}.page{margin:0;box-shadow:none;"
        "page-break-after:always;}}\n"
        "</style>\n</head>\n<body>\n");
    for (int p = 0; p < document.pageCount(); ++p) {
        const ReportPage &page = document.pages()[p];
        out += QStringLiteral("<div class=\"page\" id=\"pagina%1\" style=\"width:%2;height:%3;\">\n")
                   .arg(QString::number(p + 1), mm(page.size.width()), mm(page.size.height()));
        // Decorations are written before the bands, so band items paint on top of them.
        for (const ReportItem &item : page.decorations)
            writeItem(out, document, p, item);
        for (const ReportPlacedBand &band : page.bands)
            for (const ReportItem &item : band.items)
                writeItem(out, document, p, item);
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

bool ReportHtmlWriter::write(const ReportDocument &document, const QString &path, QString *error)
{
    if (document.hasError()) {
        if (error)
            *error = document.error();
        return false;
    }
    QSaveFile file(path);
    // A failure in open, write or commit gives the same message, with the file's error string.
    if (!file.open(QIODevice::WriteOnly) || file.write(html(document).toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace ravero
