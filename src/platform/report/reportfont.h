#pragma once

#include <QFont>
#include <QString>

namespace ravero {

// The type of a report text. Reports are laid out and painted in dots of
// 1/1200 inch, so a font is made at a pixel size in those dots: measuring and
// painting then use the same metrics on screen, on paper and in a PDF.
class ReportFont
{
public:
    static constexpr double dotsPerInch = 1200.0;
    static constexpr double dotsPerMm = dotsPerInch / 25.4;

    ReportFont() = default;
    ReportFont(const QString &family, double pointSize, bool bold = false, bool italic = false);

    QString family() const { return m_family; }
    double pointSize() const { return m_pointSize; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }

    void setFamily(const QString &family) { m_family = family; }
    void setPointSize(double pointSize) { m_pointSize = pointSize; }
    void setBold(bool bold) { m_bold = bold; }
    void setItalic(bool italic) { m_italic = italic; }

    // The font at report resolution (pixel size in dots, no hinting).
    QFont qfont() const;
    // Height of one line of this font, in millimetres.
    double lineHeightMm() const;

    bool operator==(const ReportFont &other) const = default;

private:
    // Arial is the shops' habit; fontconfig gives Liberation Sans, which has
    // the same metrics.
    QString m_family = QStringLiteral("Arial");
    double m_pointSize = 8.0;
    bool m_bold = false;
    bool m_italic = false;
};

} // namespace ravero
