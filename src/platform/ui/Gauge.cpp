#include "ui/Gauge.h"

#include <QPainter>

#include <algorithm>

double TGauge::ratio() const
{
    return m_maxValue == 0 ? 0 : static_cast<double>(m_progress) / m_maxValue;
}

void TGauge::setMaxValue(int maxValue)
{
    m_maxValue = std::max(maxValue, 0);
    m_progress = std::min(m_progress, m_maxValue);
    update();
}

// In a long process most steps move the bar by no pixel and change its colour by no shade.

void TGauge::setProgress(int progress)
{
    const int before = filledWidth();
    m_progress = std::clamp(progress, 0, m_maxValue);
    if (filledWidth() != before)
        update();
}

void TGauge::setForeColor(QColor color)
{
    if (std::exchange(m_foreColor, color) != color)
        update();
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(0, 0, filledWidth(), height(), m_foreColor);
}

int TGauge::filledWidth() const
{
    return qRound(width() * ratio());
}
