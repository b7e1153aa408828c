#pragma once

#include "DataComponents.h"
#include "ui/Component.h"
#include "ui/DBGrid.h"

/// What the run asks of the window that started it, each time at the moment that it needs to know.
struct SettlementWindow
{
    /// Whether settled requests are posted to payroll.
    std::function<bool()> accumulates;
    /// The date of that posting, as the clerk typed it.
    std::function<QString()> dateText;
    std::function<QString()> userCode;
    /// The window is waiting to close, so the run should not begin another request.
    std::function<bool()> isClosing;
};

/// The travel-allowance settlement and its datasets.
class TDtmNmZefto : public TDataModule
{
public:
    /// Declares every dataset (Catalogue.cpp). None can open before a window is attached.
    explicit TDtmNmZefto(QObject &owner);

    /// Gives the datasets the window's connection. The attachment ends when that goes.
    void attach(TCustomRemoteServer &connection, SettlementWindow window);
    const SettlementWindow &window() const { return m_window; }

    /// Settles the requests of `QryNmVicap`, and reopens it. It never raises: every problem goes to the error
    /// list, and `DtmGnLibre->gBoIndErro` tells whether there was one.
    void LiquidarViaticos();

    /// A municipality's name, or empty text. It uses `QryTemporal`.
    QString BuscarCiudad(qint32 cod_pais, qint32 cod_dpto, qint32 cod_mpio);

    /// The date with which the requests were selected.
    TDateTime gDtFecLiqu;

    // The request list and its names
    SClientDataSet QryNmVicap;
    TDataSource DsNmVicap{&QryNmVicap};
    SClientDataSet QryBiEmple;
    SClientDataSet QryBicargo;

    // The settlement base
    SClientDataSet QryNmContr;
    SClientDataSet QryNmNoved;
    SClientDataSet QryNmPdjef;

    // The legs and their prices
    SClientDataSet QryNmDvica;
    SClientDataSet QryTemporal;

    // The write-back
    SClientDataSet QryNmVicapUpt;
    SClientDataSet QryNmDvica2;
    SClientDataSet QryNmViesc2;
    SClientDataSet QryNmContr3;
    SClientDataSet QryNmDeran;
    SClientDataSet QryNmRanck;
    SClientDataSet QryPBpHiinc;

    // The accumulation row
    SClientDataSet QryNmViesc;
    SClientDataSet QryNmVicap2;
    SClientDataSet QryNmContr2;
    SClientDataSet QryNmPares;
    SClientDataSet QryNmAcumu;

private:
    void QryNmVicapCalcFields();

    SettlementWindow m_window;
};

extern QPointer<TDtmNmZefto> DtmNmZefto;
