#include "ui/LiveLabel.h"

#include "runtime/Text.h"

#include <QPainter>

LiveLabel::LiveLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setAutoFillBackground(true); // Opaque, so that painting it paints nothing behind it.
}

void LiveLabel::place(const QRect &rectangle)
{
    move(rectangle.topLeft());
    setFixedSize(rectangle.size());
}

void LiveLabel::display(const QString &newText)
{
    if (text() == newText)
        return;
    // Left to itself, QLabel would also queue a second painting, and wake the event loop for it.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(newText);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    repaint();
}

// QLabel looks for line breaks even in one line, which costs more than drawing it.
void LiveLabel::paintEvent(QPaintEvent *event)
{
    if (wordWrap())
        return QLabel::paintEvent(event);

    const QFontMetrics metrics = fontMetrics();
    const QString line = withoutTrailingBlanks(text());
    const int left = alignment() & Qt::AlignRight ? width() - metrics.horizontalAdvance(line) : 0;
    QPainter(this).drawText(left, (height() - metrics.height()) / 2 + metrics.ascent(), line);
}
