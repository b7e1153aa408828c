#pragma once

#include "ModuleEntries.h"
#include "ui/Form.h"

#include <QLibrary>

/// The arguments of a module's load entry.
struct ModuleSession
{
    QString protocol;
    QString alias;
    QString server;
    QString user;
    QString password;
    QString company;
    QString extraParameters;
    QString versionAndDate;
};

/// A module's file, mapped for as long as this lives, and driven through its exported entries.
class ModuleFile
{
public:
    explicit ModuleFile(const QString &path);
    ~ModuleFile();
    Q_DISABLE_COPY_MOVE(ModuleFile)

    /// The module's main window, which stays the module's own.
    TForm &load(const ModuleSession &session);
    void resize(QSize size) { m_resize(size.width(), size.height()); }

private:
    template <typename Entry>
    Entry *resolve(const char *name);

    QLibrary m_library;
    decltype(VUxLoadDllW) *m_load = resolve<decltype(VUxLoadDllW)>("VUxLoadDllW");
    decltype(VUxUnLoadDll) *m_unload = resolve<decltype(VUxUnLoadDll)>("VUxUnLoadDll");
    decltype(CambiarTamano) *m_resize = resolve<decltype(CambiarTamano)>("CambiarTamano");
};
