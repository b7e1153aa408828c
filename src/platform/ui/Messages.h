#pragma once

#include <QString>

// Modal boxes with one button. The text is shown as it stands, never as markup. The result is false if the
// box was taken away unanswered.
bool showInformation(const QString &text);
bool showError(const QString &text);
