/*
 * Drives the loaded module as a clerk would, by filling in the form's fields and clicking its
 * buttons. The constructor loads the module and shows its form, and the destructor unloads it
 * again.
 */
#include "LoadedModule.h"

#include "ModuleEntries.h"
#include "RNmLerro.h"

QStringList errorLines(TDtmGnLibre &common)
{
    QStringList lines;
    TDataSet &list = common.CdsRptErrores;
    // Walks the data set itself, so its cursor is left at the end.
    for (list.first(); !list.eof(); list.next())
        lines << list["TXT_ERRO"].asString();
    return lines;
}

LoadedModule::LoadedModule()
{
    gStCodiUsua = "ANA";
    VUxLoadDllW(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    FrmNmZefto->show();
}

LoadedModule::~LoadedModule()
{
    unloadWholly();
}

void LoadedModule::select(const QString &date)
{
    FrmNmZefto->EdtFecLiqu.setText(date);
    FrmNmZefto->VMDBQbe1.click();
}

QStringList LoadedModule::accept(bool accumulate)
{
    FrmNmZefto->ChkInsAcum.setChecked(accumulate);
    FrmNmZefto->BitBtnAcepta.click();
    return clerk.takeMessages();
}

void unloadWholly()
{
    VUxUnLoadDll();
    delete RptErrLiqViat;
    delete DtmGnLibre;
}
