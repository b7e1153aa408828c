/*
 * Turns the command line into Options, or raises with the first problem found. The checks run from
 * form to meaning: first unknown, missing and repeated options, then options that need one
 * another, then the values themselves. A request for help returns between the first two, so it
 * needs no database.
 */
#include "Options.h"

#include "runtime/NumberFormat.h"
#include "runtime/Text.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <array>
#include <filesystem>

namespace {

// Returns the exception instead of throwing it, so that the throw stays visible at each check.
Exception badUsage(const QString &problem)
{
    return Exception(problem + "\nUse --help para ver las opciones.");
}

// Qt's own error texts would be in English: the options are read before its translation is loaded.
void parse(QCommandLineParser &parser, const QStringList &arguments)
{
    const QStringList withValue{"database", "odbc", "driver", "db-user",
                                "company",  "user", "settle", "report"};
    // The third argument is what makes the parser expect a value after the option.
    for (const QString &name : withValue)
        parser.addOption({name, {}, "value"});
    parser.addOptions({QCommandLineOption("accumulate"), QCommandLineOption(QStringList{"help", "h"})});

    // The result is kept for the end, so that the checks below can name the exact problem first.
    const bool parsed = parser.parse(arguments);
    if (!parser.unknownOptionNames().isEmpty())
        throw badUsage("La opción '" + parser.unknownOptionNames().constFirst() + "' no existe.");
    if (!parser.positionalArguments().isEmpty())
        throw badUsage("Sobra el argumento '" + parser.positionalArguments().constFirst() + "'.");
    for (const QString &name : withValue) {
        // An empty date is the window's to refuse.
        const bool missing = name == u"settle" ? parser.values(name).isEmpty() : isBlank(parser.value(name));
        // An option left without its value at the end of the line counts as set but has no values.
        // An empty text given to --settle is one value and passes; given to --company it is
        // refused.
        if (parser.isSet(name) && missing)
            throw badUsage("Falta el valor de la opción --" + name + ".");
        // The parser collects one value per occurrence, so two values mean the option was written
        // twice.
        if (parser.values(name).size() > 1)
            throw badUsage("La opción --" + name + " está repetida.");
    }
    // What is left by now is a value attached to a flag, as in --help=x.
    if (!parsed)
        throw badUsage("Las opciones --accumulate y --help no llevan valor.");
}

ConnectionSettings databaseOf(const QCommandLineParser &parser)
{
    // Equal answers mean both options or neither, and exactly one is required.
    if (parser.isSet("database") == parser.isSet("odbc"))
        throw badUsage("Indique la base de datos con una de las opciones --database y --odbc.");
    if (parser.isSet("database"))
        return {.driverName = "SQLITE", .database = parser.value("database")};
    // Upper case lets the driver be typed either way: mssql becomes MSSQL.
    return {.driverName = asciiUpper(parser.value("driver")),
            .server = parser.value("odbc"),
            .userName = parser.value("db-user")};
}

// Accepts 0 to 32767, the non-negative range of a 16-bit integer. 32768, -1 and text that is not a
// number all raise the same message.
int companyOf(const QString &text)
{
    const std::optional<qint32> company = tryStrToInt(text);
    if (!company || *company < 0 || !std::in_range<qint16>(*company))
        throw badUsage("La opción --company necesita un código de empresa, y '" + text + "' no lo es.");
    return *company;
}

QString userOf(const QString &code)
{
    constexpr int auditColumnWidth = 8;
    // Eight characters pass and nine raise. The code is put into the message last, so a percent
    // sign in it is not read as a placeholder.
    if (code.size() > auditColumnWidth)
        throw badUsage(QString("La opción --user admite a lo sumo %1 caracteres, y '%2' tiene más.")
                           .arg(auditColumnWidth)
                           .arg(code));
    return code;
}

/// By any name or link. The journals that SQLite keeps beside the file count too, though they may not exist
/// yet.
bool isPartOfDatabase(const QString &file, const QString &database)
{
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem calls from throwing over files that do not exist,
    // which is an ordinary case here. Its value is not read.
    std::error_code missing;
    // A link whose target does not exist yet is followed by hand, because canonicalising would
    // leave the link's own name in the path. Going through the absolute path makes relative and
    // full names comparable.
    const auto resolved = [&missing](const QString &name) {
        const QFileInfo named(name);
        const QString path = named.isSymLink() && !named.exists() ? named.symLinkTarget() : name;
        return fs::weakly_canonical(fs::absolute(path.toStdString(), missing), missing);
    };
    // The suffix is added after the links are resolved, so the journals are looked for beside the
    // real file. For datos.db the second name tried is datos.db-wal.
    return std::ranges::any_of(std::array{"", "-wal", "-shm", "-journal"}, [&](const char *suffix) {
        const fs::path part = resolved(database) += suffix;
        // Comparing paths also works for files yet to be created; equivalent adds hard links,
        // where two different names lead to one existing file.
        return part == resolved(file) || fs::equivalent(part, resolved(file), missing);
    });
}

} // namespace

Options parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parse(parser, arguments);
    if (parser.isSet("help"))
        return {.help = true};

    // Each pair reads as an option and the one it needs. The first two make --odbc and --driver
    // require each other.
    constexpr std::pair<const char *, const char *> needs[] = {{"odbc", "driver"},
                                                               {"driver", "odbc"},
                                                               {"db-user", "odbc"},
                                                               {"accumulate", "settle"},
                                                               {"report", "settle"}};
    for (const auto &[option, needed] : needs) {
        if (parser.isSet(option) && !parser.isSet(needed))
            throw badUsage(QString("La opción --%1 necesita la opción --%2.").arg(option, needed));
    }

    Options options{.database = databaseOf(parser)};
    // When an option is absent, the default in Options stays as it is.
    if (parser.isSet("company"))
        options.company = companyOf(parser.value("company"));
    if (parser.isSet("user"))
        options.user = userOf(parser.value("user"));
    // Applies to a database in a file; an ODBC source gives no path to compare.
    if (parser.isSet("report") && parser.isSet("database")
        && isPartOfDatabase(parser.value("report"), parser.value("database")))
        throw badUsage("La opción --report sobrescribiría la base de datos.");
    // The presence of this value is what selects the unattended run. Without --report its last
    // field is an empty text.
    if (parser.isSet("settle"))
        options.unattended =
            UnattendedRun{parser.value("settle"), parser.isSet("accumulate"), parser.value("report")};
    return options;
}

// Written by hand, so the defaults, the 8-character limit and the exit codes have to be changed
// here along with the code that sets them.
QString usage()
{
    return R"(Uso: vemlor-host [opciones]
Carga el módulo de liquidación de viáticos y muestra su ventana.

  --database ARCHIVO   Base de datos SQLite. Debe existir.
  --odbc DSN           Origen de datos ODBC. La contraseña se toma de VEMLOR_PASSWORD.
  --driver NOMBRE      Con --odbc: MSSQL, ORA, u otro nombre para cualquier otro motor.
  --db-user NOMBRE     Con --odbc: usuario de la base de datos.
  --company N          Código de la empresa (1 si se omite).
  --user CÓDIGO        Código del usuario, de hasta 8 caracteres (VEMLOR si se omite).
  --settle FECHA       Liquida sin pantalla los viáticos que empiezan desde FECHA,
                       escrita siempre como dd/MM/yyyy, sea cual sea la configuración regional.
  --accumulate         Con --settle: hace la inserción en acumulados.
  --report ARCHIVO     Con --settle: guarda en PDF el reporte de errores, si los hay.
  --help               Muestra esta ayuda.

Estado de salida: 0 si terminó bien, 1 si terminó con errores, 2 si fue rechazado o no pudo empezar,
3 si fue interrumpido.)";
}
