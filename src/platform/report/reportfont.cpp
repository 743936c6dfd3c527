/*
 * Makes a QFont sized in 1/1200-inch dots and gives its line height converted back to millimetres.
 */
#include "reportfont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace ravero {

ReportFont::ReportFont(const QString &family, double pointSize, bool bold, bool italic)
    : m_family(family), m_pointSize(pointSize), m_bold(bold), m_italic(italic)
{
}

QFont ReportFont::qfont() const
{
    QFont font(m_family);
    // 8 pt gives lround(8 * 1200 / 72) = 133 dots, and the size is never below 1.
    font.setPixelSize(std::max(1, int(std::lround(m_pointSize * dotsPerInch / 72.0))));
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double ReportFont::lineHeightMm() const
{
    return QFontMetricsF(qfont()).height() / dotsPerMm;
}

} // namespace ravero
