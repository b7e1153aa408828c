/*
 * Draws a small calendar icon, opens a modal calendar on a click, and keeps the chosen day as
 * text. pick() clears the earlier choice first and calls OnClick last, so the handler finds the
 * final text in pickedDate().
 */
#include "VmFecha.h"

#include "runtime/DateFormat.h"
#include "ui/Handlers.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QIcon calendarGlyph()
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::darkGray);
    QPainter painter(&glyph);
    painter.fillRect(1, 1, 14, 14, Qt::white);
    painter.fillRect(0, 0, 16, 5, Qt::darkRed);
    // Six dots in two rows of three: day 4 lands at x = 3 + 1 * 4 = 7, y = 7 + 1 * 4 = 11.
    for (int day = 0; day < 6; ++day)
        painter.fillRect(3 + day % 3 * 4, 7 + day / 3 * 4, 2, 2, Qt::black);
    // Painting must end before the pixmap is handed on.
    painter.end();
    return glyph;
}

} // namespace

TVmFecha::TVmFecha(QWidget *parent) : QToolButton(parent)
{
    setIcon(calendarGlyph());
    onClick(*this, this, &TVmFecha::pick);
}

void TVmFecha::pick()
{
    QDialog dialog(this);
    dialog.setWindowTitle("Fecha");
    auto *calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    (new QVBoxLayout(&dialog))->addWidget(calendar);
    connect(calendar, &QCalendarWidget::clicked, &dialog, &QDialog::accept);
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    calendar->setFocus();

    m_pickedDate = "Unknown";
    if (dialog.exec() == QDialog::Accepted) {
        const QDate date = calendar->selectedDate();
        m_pickedDate = dateToStr(encodeDate({date.year(), date.month(), date.day()}));
    }
    if (OnClick)
        OnClick();
}
