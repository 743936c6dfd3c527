/*
 * Builds report elements. Each static maker passes the kind and rectangle to the private
 * constructor and sets only the fields that kind reads. Each chained setter changes one field and
 * returns the element, so calls can be strung together. Bold, size and family changes are kept as
 * optional overrides, and resolvedFont applies them on top of the element's own font or the
 * report's default. They therefore hold whichever font is chosen later.
 */
#include "reportelement.h"

namespace ravero {

ReportElement::ReportElement(Kind kind, const QRectF &rect)
    : m_kind(kind), m_rect(rect)
{
}

ReportElement ReportElement::text(const QString &text, const QRectF &rectMm)
{
    ReportElement e(Kind::Text, rectMm);
    e.m_text = text;
    return e;
}

ReportElement ReportElement::field(const QString &fieldName, const QRectF &rectMm)
{
    ReportElement e(Kind::Field, rectMm);
    e.m_field = fieldName;
    return e;
}

ReportElement ReportElement::computed(ReportValueFn fn, const QRectF &rectMm)
{
    ReportElement e(Kind::Computed, rectMm);
    e.m_fn = std::move(fn);
    return e;
}

// The aggregate keeps its default, Sum, and the summed value comes from the named field.
ReportElement ReportElement::sum(const QString &fieldName, ReportScope scope, const QRectF &rectMm)
{
    ReportElement e(Kind::Aggregate, rectMm);
    e.m_field = fieldName;
    e.m_scope = scope;
    return e;
}

ReportElement ReportElement::sum(ReportValueFn fn, ReportScope scope, const QRectF &rectMm)
{
    ReportElement e(Kind::Aggregate, rectMm);
    e.m_fn = std::move(fn);
    e.m_scope = scope;
    return e;
}

// Only the aggregate and the scope are set. No field or function is given, since rows are counted
// rather than summed.
ReportElement ReportElement::count(ReportScope scope, const QRectF &rectMm)
{
    ReportElement e(Kind::Aggregate, rectMm);
    e.m_aggregate = Aggregate::Count;
    e.m_scope = scope;
    return e;
}

// The format, with its "%1" and "%2", is stored as the element's text.
ReportElement ReportElement::pageNumber(const QString &format, const QRectF &rectMm)
{
    ReportElement e(Kind::PageNumber, rectMm);
    e.m_text = format;
    return e;
}

ReportElement ReportElement::hLine(double xMm, double yMm, double widthMm, double thicknessMm)
{
    // A horizontal rule is a zero-height rectangle, so adding it to a band only asks for the band
    // to reach y.
    ReportElement e(Kind::Line, QRectF(xMm, yMm, widthMm, 0));
    e.m_thickness = thicknessMm;
    return e;
}

ReportElement ReportElement::vLine(double xMm, double yMm, double heightMm, double thicknessMm)
{
    // A vertical rule has zero width, and its bottom is y plus its length, which is what a band
    // grows to.
    ReportElement e(Kind::Line, QRectF(xMm, yMm, 0, heightMm));
    e.m_thickness = thicknessMm;
    return e;
}

ReportElement ReportElement::frame(const QRectF &rectMm, double thicknessMm, const QColor &fill)
{
    ReportElement e(Kind::Frame, rectMm);
    e.m_thickness = thicknessMm;
    e.m_fill = fill;
    return e;
}

ReportElement ReportElement::image(const QImage &image, const QRectF &rectMm)
{
    ReportElement e(Kind::Image, rectMm);
    e.m_image = image;
    return e;
}

ReportElement ReportElement::ean13(const QString &fieldName, const QRectF &rectMm)
{
    ReportElement e(Kind::Ean13, rectMm);
    e.m_field = fieldName;
    return e;
}

ReportElement ReportElement::ean13(ReportValueFn fn, const QRectF &rectMm)
{
    ReportElement e(Kind::Ean13, rectMm);
    e.m_fn = std::move(fn);
    return e;
}

ReportElement &ReportElement::mask(const QString &mask)
{
    m_mask = mask;
    return *this;
}

ReportElement &ReportElement::prefix(const QString &text)
{
    m_prefix = text;
    return *this;
}

ReportElement &ReportElement::suffix(const QString &text)
{
    m_suffix = text;
    return *this;
}

ReportElement &ReportElement::align(Qt::Alignment alignment)
{
    // An alignment without a vertical flag gets AlignVCenter. So align(Qt::AlignRight) still
    // centres the text vertically, like the default.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_align = alignment;
    return *this;
}

ReportElement &ReportElement::font(const ReportFont &font)
{
    m_font = font;
    return *this;
}

ReportElement &ReportElement::bold(bool bold)
{
    // Kept as an override instead of being changed in m_font, because the element may not have its
    // own font yet.
    m_boldOverride = bold;
    return *this;
}

ReportElement &ReportElement::fontSize(double pointSize)
{
    m_sizeOverride = pointSize;
    return *this;
}

ReportElement &ReportElement::fontFamily(const QString &family)
{
    m_familyOverride = family;
    return *this;
}

ReportElement &ReportElement::wordWrap(bool wrap)
{
    m_wrap = wrap;
    return *this;
}

ReportElement &ReportElement::clip(bool clip)
{
    m_clip = clip;
    return *this;
}

ReportElement &ReportElement::stretch(bool stretch)
{
    m_stretch = stretch;
    return *this;
}

ReportElement &ReportElement::color(const QColor &color)
{
    m_color = color;
    return *this;
}

ReportFont ReportElement::resolvedFont(const ReportFont &reportFont) const
{
    // Starts from the element's own font, else the report's, and then each override replaces just
    // that one attribute. Example: a report font of Arial 8 with bold() and fontSize(10) gives
    // Arial 10 bold.
    ReportFont f = m_font.value_or(reportFont);
    if (m_boldOverride)
        f.setBold(*m_boldOverride);
    if (m_sizeOverride)
        f.setPointSize(*m_sizeOverride);
    if (m_familyOverride)
        f.setFamily(*m_familyOverride);
    return f;
}

// Line, Frame, Image and Ean13 fall to the default. Ean13 returns false even though it takes a
// field or a function.
bool ReportElement::isTextual() const
{
    switch (m_kind) {
    case Kind::Text:
    case Kind::Field:
    case Kind::Computed:
    case Kind::Aggregate:
    case Kind::PageNumber:
        return true;
    default:
        return false;
    }
}

} // namespace ravero
