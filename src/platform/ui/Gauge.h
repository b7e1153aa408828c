#pragma once

#include <QWidget>

/// A flat bar of any colour, which fills from the left as its progress goes from 0 to its maximum.
class TGauge : public QWidget
{
    Q_OBJECT

public:
    explicit TGauge(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    int progress() const { return m_progress; }
    /// Progress over maximum; 0 while the maximum is.
    double ratio() const;
    QColor foreColor() const { return m_foreColor; }

    void setMaxValue(int maxValue);
    /// Kept between 0 and the maximum.
    void setProgress(int progress);
    void setForeColor(QColor color);

private:
    void paintEvent(QPaintEvent *event) override;
    int filledWidth() const;

    int m_maxValue = 0;
    int m_progress = 0;
    QColor m_foreColor = Qt::green;
};
