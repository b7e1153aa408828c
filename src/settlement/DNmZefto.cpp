/*
 * Connects the settlement's datasets to the window's server and turns codes into names, both for
 * the calculated fields of the request list and for the cities in pricing messages.
 */
#include "DNmZefto.h"

#include "Lookup.h"
#include "ui/Application.h"

QPointer<TDtmNmZefto> DtmNmZefto;

void TDtmNmZefto::attach(TCustomRemoteServer &connection, SettlementWindow window)
{
    // `children()` holds direct children only, so a dataset must be parented to this module to get
    // the connection.
    for (QObject *component : children()) {
        if (auto *dataSet = dynamic_cast<SClientDataSet *>(component))
            dataSet->remoteServer = &connection;
    }
    m_window = std::move(window);
    // Naming `this` as the context drops the handler if the module goes before the connection.
    connect(&connection, &QObject::destroyed, this, [this] { m_window = {}; });
}

QString TDtmNmZefto::BuscarCiudad(qint32 cod_pais, qint32 cod_dpto, qint32 cod_mpio)
{
    const Lookup city(QryTemporal,
                      {"SELECT NOM_MPIO FROM GN_DIVIP", "WHERE COD_PAIS=:COD_PAIS", "AND COD_DPTO=:COD_DPTO",
                       "AND COD_MPIO=:COD_MPIO"},
                      {{"COD_PAIS", cod_pais}, {"COD_DPTO", cod_dpto}, {"COD_MPIO", cod_mpio}});
    return city["NOM_MPIO"].asString();
}

// A lookup without a row gives null, which leaves the name empty.
void TDtmNmZefto::QryNmVicapCalcFields()
{
    const int company = application().tag;
    // A null code skips its query, so no name is set for it.
    if (const Variant employee = QryNmVicap["COD_EMPL"].value(); !employee.isNull()) {
        QryBiEmple.reopen({{"PCODEMPR", company}, {"PCODEMPL", employee}});
        QryNmVicap["DtfNomEmpl"].set(QryBiEmple["NOM_EMPL"].value());
        QryNmVicap["DtfApeEmpl"].set(QryBiEmple["APE_EMPL"].value());
    }
    if (const Variant job = QryNmVicap["COD_CARG"].value(); !job.isNull()) {
        QryBicargo.reopen({{"PCODEMPR", company}, {"PCODCARG", job}});
        QryNmVicap["DtfNomCarg"].set(QryBicargo["NOM_CARG"].value());
    }
}
