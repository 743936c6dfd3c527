/*
 * Keeps a band's elements, raising the band's height on each add so it reaches the lowest
 * element's bottom.
 */
#include "reportband.h"

#include <algorithm>

namespace ravero {

ReportBand::ReportBand(double heightMm)
    : m_height(heightMm)
{
}

void ReportBand::add(const ReportElement &element)
{
    m_elements << element;
    m_height = std::max(m_height, element.rect().bottom());
}

} // namespace ravero
