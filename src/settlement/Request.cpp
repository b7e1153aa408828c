/*
 * Copies a dataset's current row into a request, so that the listed and the stored version can be
 * compared as values, and words the heading of its messages.
 */
#include "Request.h"

#include "runtime/NumberFormat.h"
#include "ui/Application.h"

Request Request::current(const TDataSet &rows)
{
    // Null stays distinct from 0 for the two ranges; only the scale turns it into 0.
    const auto code = [&rows](const char *name) {
        return rows[name].isNull() ? std::nullopt : std::optional(narrow<qint16>(rows[name].asInteger()));
    };
    return {.company = narrow<qint16>(application().tag),
            .employee = rows["COD_EMPL"].asFloat(),
            .contract = rows["NRO_CONT"].asString(),
            .sequence = rows["SEC_CONC"].asInteger(),
            .scale = code("COD_ESCA").value_or(0),
            .landRange = code("COD_RANG"),
            .kilometreRange = code("COD_RANK")};
}

QString Request::prefix() const
{
    return QString("Empleado %1, Contrato %2, Secuencia %3: ")
        .arg(floatToStr(employee), contract, QString::number(sequence));
}
