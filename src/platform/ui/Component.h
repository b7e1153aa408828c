#pragma once

#include <QObject>

class QWidget;

/// A home for components that have no window.
class TDataModule : public QObject
{
public:
    TDataModule(QObject *owner, const QString &name) : QObject(owner) { setObjectName(name); }
};

/// Frees the window when its owner goes, wherever it is embedded by then. Qt lets only a widget be the
/// parent of a widget, and here the application and the data modules own windows too.
void ownWindow(QObject &owner, QWidget &window);

/// The component of that name, in any letter case, that `owner` owns directly; or none.
QObject *findComponent(const QObject &owner, const QString &name);
