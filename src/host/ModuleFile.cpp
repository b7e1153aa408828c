/*
 * Maps a module's library and drives it through three exported entries, resolved during
 * construction, so a missing one raises before load can be called.
 */
#include "ModuleFile.h"

#include "runtime/Exception.h"

template <typename Entry>
Entry *ModuleFile::resolve(const char *name)
{
    if (const QFunctionPointer entry = m_library.resolve(name))
        return reinterpret_cast<Entry *>(entry);
    throw Exception("No se pudo cargar el módulo: " + m_library.errorString());
}

// The entries are resolved by member initialisers, so the library has to stay declared before
// them.
ModuleFile::ModuleFile(const QString &path) : m_library(path) {}

ModuleFile::~ModuleFile()
{
    // The module must end while its code is still mapped.
    m_unload();
    m_library.unload();
}

TForm &ModuleFile::load(const ModuleSession &session)
{
    // Points into the caller's strings without copying, so the session must outlive the call.
    const auto text = [](const QString &value) { return reinterpret_cast<const char16_t *>(value.utf16()); };
    WId handle = 0;
    try {
        handle = m_load(0, text(session.protocol), text(session.alias), text(session.server),
                        text(session.user), text(session.password), text(session.company),
                        text(session.extraParameters), text(session.versionAndDate));
    } catch (const std::exception &error) {
        // A new exception: the module's own would outlive the code that must destroy it.
        throw Exception("No se pudo iniciar el módulo: " + messageOf(error));
    }
    // The handle resolves only to a widget of this same process; anything else gives null.
    auto *window = qobject_cast<TForm *>(QWidget::find(handle));
    if (!window)
        throw Exception("El módulo no entregó su ventana.");
    return *window;
}
