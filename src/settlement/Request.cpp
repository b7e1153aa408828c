#include "Request.h"

#include "runtime/NumberFormat.h"
#include "ui/Application.h"

Request Request::current(const TDataSet &list)
{
    const auto code = [&list](const char *name) {
        return list[name].isNull() ? std::nullopt : std::optional(narrow<qint16>(list[name].asInteger()));
    };
    return {.company = narrow<qint16>(application().tag),
            .employee = list["COD_EMPL"].asFloat(),
            .contract = list["NRO_CONT"].asString(),
            .sequence = list["SEC_CONC"].asInteger(),
            .scale = code("COD_ESCA").value_or(0),
            .landRange = code("COD_RANG"),
            .kilometreRange = code("COD_RANK")};
}

QString Request::prefix() const
{
    return QString("Empleado %1, Contrato %2, Secuencia %3: ")
        .arg(floatToStr(employee), contract, QString::number(sequence));
}
