#include "UGnLibre.h"

#include "data/SqlText.h"

namespace {

/// A name cannot be bound as a parameter, so only what can be nothing but a name may enter a statement.
QString plainIdentifier(const Variant &value)
{
    const QString name = value.toString();
    if (!isPlainIdentifier(name))
        throw Exception("'" + name + "' no es un nombre válido de tabla o de columna.");
    return name;
}

} // namespace

qint32 TDtmGnLibre::GenerarRMT(const Variant &pDataIn)
{
    const VarArray &request = pDataIn.toArray();
    const qint32 company = narrow<qint16>(itemAt(request, 0).toInteger());
    const QString table = plainIdentifier(itemAt(request, 1));
    const QString column = plainIdentifier(itemAt(request, 2));
    const QString ofTheTable =
        " WHERE (COD_EMPR = :P_COD_EMPR) AND  (UPPER (NOM_TABL) = UPPER (:P_NOM_TABL)) ";

    SQuery query(nullptr, "GenerarRMT");
    query.setConnection(&DBGnLibre);
    qint32 number = 0;
    DBGnLibre.session().exclusively("GN_CORMT", [&] {
        query.setCommandText(" SELECT RMT_MAXI  FROM GN_CORMT " + ofTheTable);
        query.reopen({{"P_COD_EMPR", company}, {"P_NOM_TABL", table}});
        const bool hasCounterRow = !query.isEmpty();
        const Variant counter = query["RMT_MAXI"].value();

        // Rows may have been numbered without the counter, so the table has a say too.
        query.setCommandText(" SELECT MAX (" + column + ") AS SECUENCIAL  FROM " + table
                             + " WHERE (COD_EMPR = :P_COD_EMPR) ");
        query.reopen({{"P_COD_EMPR", company}});
        const qint64 highest = query["SECUENCIAL"].asInteger();
        number = narrow<qint32>((counter.isNull() ? highest : std::max(highest, counter.toInt64())) + 1);

        query.setCommandText(
            hasCounterRow ? " UPDATE GN_CORMT SET RMT_MAXI = :P_RMT_MAXI " + ofTheTable
                          : " INSERT INTO GN_CORMT  VALUES (:P_COD_EMPR, UPPER (:P_NOM_TABL), :P_RMT_MAXI) ");
        query.execute({{"P_COD_EMPR", company}, {"P_NOM_TABL", table}, {"P_RMT_MAXI", number}});
    });
    return number;
}
