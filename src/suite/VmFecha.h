#pragma once

#include <QToolButton>

#include <functional>

/// The date button: it opens a calendar, and holds the picked date as text.
class TVmFecha : public QToolButton
{
public:
    explicit TVmFecha(QWidget *parent);

    /// Runs when the calendar has closed, with or without a pick.
    std::function<void()> OnClick;

    /// In the user's short date format, or "Unknown" when nothing was picked.
    const QString &pickedDate() const { return m_pickedDate; }

private:
    void pick();

    QString m_pickedDate = "Unknown";
};
