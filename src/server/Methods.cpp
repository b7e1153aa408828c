/*
 * Implements the server methods that a client calls by name: one executes a statement with
 * positional values, the other turns place codes into names. Both bind what was sent as
 * parameters, and both raise before touching the database when the number of values does not fit.
 */
#include "Methods.h"

#include <array>

void EjecutarSQL(Connection &connection, const VarArray &request)
{
    const QString sql = itemAt(request, 0).toString();
    TParams params;
    params.takeMarkersOf(sql);
    // Element 0 is the statement itself, so a request of three elements needs exactly two markers.
    if (params.count() != std::ssize(request) - 1) {
        throw EDatabaseError(QString("La sentencia tiene %1 parámetros y recibió %2 valores.")
                                 .arg(params.count())
                                 .arg(request.size() - 1));
    }
    for (qsizetype place = 0; place < params.count(); ++place)
        params.at(place).value = request[place + 1];
    connection.execute(sql, params);
}

VarArray DiviPol(Connection &connection, const VarArray &codes)
{
    struct Level
    {
        const char *code;
        const char *statement;
    };
    // GN_DIVIP holds three levels in one table: the codes below a row's own level are zero.
    constexpr std::array<Level, 4> levels{{
        {"PAIS", "SELECT NOM_PAIS FROM GN_PAISE WHERE COD_PAIS = :PAIS AND COD_PAIS > 0"},
        {"DPTO", "SELECT NOM_MPIO FROM GN_DIVIP WHERE COD_PAIS = :PAIS AND COD_DPTO = :DPTO AND COD_DPTO > 0"
                 " AND COD_MPIO = 0"},
        {"MPIO",
         "SELECT NOM_MPIO FROM GN_DIVIP WHERE COD_PAIS = :PAIS AND COD_DPTO = :DPTO AND COD_MPIO = :MPIO"
         " AND COD_MPIO > 0 AND COD_LOCA = 0"},
        {"LOCA",
         "SELECT NOM_MPIO FROM GN_DIVIP WHERE COD_PAIS = :PAIS AND COD_DPTO = :DPTO AND COD_MPIO = :MPIO"
         " AND COD_LOCA = :LOCA AND COD_LOCA > 0"},
    }};
    if (codes.size() > levels.size())
        throw EDatabaseError("Un lugar tiene a lo sumo cuatro códigos.");

    VarArray names;
    // Grows by one code each round, so its size picks the level, and each statement gets its own
    // code and those above it: the third code runs MPIO with PAIS, DPTO and MPIO bound.
    std::vector<TParam> place;
    for (const Variant &sent : codes) {
        const Level &level = levels[place.size()];
        // Null becomes 0, which no statement matches, since each demands a code above zero.
        const qint32 code = sent.isNull() ? 0 : sent.toInteger();
        place.push_back({level.code, code});
        const RowSet found = connection.select(level.statement, TParams(place));
        if (!found.rows.empty())
            names.emplace_back(found.rows[0][0].toString());
        else
            names.emplace_back(&level == &levels.back() && code == 0 ? "" : "NO EXISTE");
    }
    return names;
}
