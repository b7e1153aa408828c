#pragma once

#include <QLabel>

/// A plain-text label of fixed size for a text that changes thousands of times a second, and must be seen
/// while the event loop is not running.
class LiveLabel : public QLabel
{
public:
    LiveLabel(const QString &text, QWidget *parent);

    /// Gives the label its place for good, so that no change of text asks its parent for a new layout.
    void place(const QRect &rectangle);

    /// Changes the text, and paints it before returning.
    void display(const QString &newText);

private:
    void paintEvent(QPaintEvent *event) override;
};
