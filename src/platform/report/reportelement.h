#pragma once

#include "reportfont.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ravero {

class ReportContext;

using ReportValueFn = std::function<QVariant(const ReportContext &)>;

// Over which rows a sum or count runs: the rows on the page (restarting after
// each page footer), the rows of the group (restarting after its footer), or
// every row of the report.
enum class ReportScope { Page, Group, Report };

// One thing drawn in a band: a text cell, a field or computed value, a sum,
// the page number, a rule, a frame, a picture or an EAN-13 bar code.
// Positions are millimetres from the band's top-left corner (the left page
// margin). Built with the static makers and adjusted with the chained setters:
//   band.add(ReportElement::field("preco", {150, 0, 25, 4}).mask("#,##0.00").align(Qt::AlignRight));
class ReportElement
{
public:
    enum class Kind { Text, Field, Computed, Aggregate, PageNumber, Line, Frame, Image, Ean13 };
    enum class Aggregate { Sum, Count };

    static ReportElement text(const QString &text, const QRectF &rectMm);
    static ReportElement field(const QString &fieldName, const QRectF &rectMm);
    static ReportElement computed(ReportValueFn fn, const QRectF &rectMm);
    static ReportElement sum(const QString &fieldName, ReportScope scope, const QRectF &rectMm);
    static ReportElement sum(ReportValueFn fn, ReportScope scope, const QRectF &rectMm);
    // Number of detail rows printed in the scope.
    static ReportElement count(ReportScope scope, const QRectF &rectMm);
    // "%1" is the page number and "%2" the number of pages: "Pag.: %1/%2".
    static ReportElement pageNumber(const QString &format, const QRectF &rectMm);
    static ReportElement hLine(double xMm, double yMm, double widthMm, double thicknessMm = 0.25);
    static ReportElement vLine(double xMm, double yMm, double heightMm, double thicknessMm = 0.25);
    static ReportElement frame(const QRectF &rectMm, double thicknessMm = 0.25,
                               const QColor &fill = Qt::transparent);
    // A picture scaled into the rectangle, keeping its proportions.
    static ReportElement image(const QImage &image, const QRectF &rectMm);
    // EAN-13 of a whole number of up to 12 digits, digits printed below.
    static ReportElement ean13(const QString &fieldName, const QRectF &rectMm);
    static ReportElement ean13(ReportValueFn fn, const QRectF &rectMm);

    // Display mask for values: "#,##0.00", "dd/MM/yyyy" (see BrFormat).
    ReportElement &mask(const QString &mask);
    // Text printed before / after the value ("Sub-Total => " + sum).
    ReportElement &prefix(const QString &text);
    ReportElement &suffix(const QString &text);
    ReportElement &align(Qt::Alignment alignment);
    ReportElement &font(const ReportFont &font);
    ReportElement &bold(bool bold = true);
    ReportElement &fontSize(double pointSize);
    ReportElement &fontFamily(const QString &family);
    // Long text breaks into lines and the cell (and its band) grows.
    ReportElement &wordWrap(bool wrap = true);
    // Text wider than its cell is cut at the cell's edge (the default), so a
    // long description cannot run over the next column.
    ReportElement &clip(bool clip);
    // The element grows with its band (frames and rules beside wrapped text).
    ReportElement &stretch(bool stretch = true);
    ReportElement &color(const QColor &color);

    Kind kind() const { return m_kind; }
    Aggregate aggregate() const { return m_aggregate; }
    ReportScope scope() const { return m_scope; }
    QRectF rect() const { return m_rect; }
    QString text() const { return m_text; }
    QString fieldName() const { return m_field; }
    const ReportValueFn &valueFn() const { return m_fn; }
    QString maskText() const { return m_mask; }
    QString prefixText() const { return m_prefix; }
    QString suffixText() const { return m_suffix; }
    Qt::Alignment alignment() const { return m_align; }
    // The element's own font, when it has one; else the report's.
    const std::optional<ReportFont> &ownFont() const { return m_font; }
    bool isWordWrap() const { return m_wrap; }
    bool isClipped() const { return m_clip; }
    bool isStretched() const { return m_stretch; }
    double thickness() const { return m_thickness; }
    QColor fill() const { return m_fill; }
    QColor colorValue() const { return m_color; }
    const QImage &picture() const { return m_image; }

    // The font this element prints with, given the report's default font.
    ReportFont resolvedFont(const ReportFont &reportFont) const;

    // True for the kinds that show a value (text, field, computed, sum,
    // page number).
    bool isTextual() const;

private:
    ReportElement(Kind kind, const QRectF &rect);

    Kind m_kind;
    QRectF m_rect;
    Aggregate m_aggregate = Aggregate::Sum;
    ReportScope m_scope = ReportScope::Report;
    QString m_text;
    QString m_field;
    ReportValueFn m_fn;
    QString m_mask;
    QString m_prefix;
    QString m_suffix;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<ReportFont> m_font;
    // Font changes made before the report's font is known are kept as
    // overrides and applied on top of it.
    std::optional<bool> m_boldOverride;
    std::optional<double> m_sizeOverride;
    std::optional<QString> m_familyOverride;
    bool m_wrap = false;
    bool m_clip = true;
    bool m_stretch = false;
    double m_thickness = 0.25;
    QColor m_fill = Qt::transparent;
    QColor m_color = Qt::black;
    QImage m_image;
};

} // namespace ravero
