/*
 * Creates the shared application object on first use, sets up language and font with it, and
 * provides the event pump and the wait cursor.
 */
#include "ui/Application.h"

#include "runtime/Exception.h"
#include "runtime/FormatSettings.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

std::unique_ptr<TApplication> instance;

} // namespace

TApplication::TApplication()
{
    // The clerk sees Spanish everywhere, in Qt's own dialogs too.
    QLocale::setDefault(formatSettings().locale);
    auto *spanish = new QTranslator(this);
    if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(spanish);

    QFont font("Arial");
    font.setPixelSize(12);
    QApplication::setFont(font);
}

void TApplication::processMessages()
{
    QCoreApplication::processEvents();
}

TApplication &application()
{
    if (!instance) {
        // The cast also gives null for a QCoreApplication without widgets, which the constructor's
        // font setting needs.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            throw Exception("El programa anfitrión no ha iniciado su aplicación.");
        instance.reset(new TApplication);
        // Runs while Qt's application object is being destroyed; static destruction could come too
        // late for the windows still owned.
        qAddPostRoutine([] { instance.reset(); });
    }
    return *instance;
}

WaitCursor::WaitCursor()
{
    // Qt stacks override cursors, so nested instances each undo their own.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
