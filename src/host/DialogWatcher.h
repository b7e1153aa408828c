#pragma once

#include <QDialog>

#include <functional>

/// For as long as it lives, hands each dialog that opens to `answer`, once the dialog is waiting for a user.
class DialogWatcher : public QObject
{
public:
    explicit DialogWatcher(std::function<void(QDialog &)> answer);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::function<void(QDialog &)> m_answer;
};
