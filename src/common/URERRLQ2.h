#pragma once

#include "DataComponents.h"
#include "report/Report.h"
#include "runtime/TextFile.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

/// Prints a text error file, line by line, under the company's header. The window is never shown: it only
/// carries the report and its datasets.
class TFrmRptErr : public TForm
{
public:
    explicit TFrmRptErr(QObject &owner, const QString &name = "FrmRptErr");

    /// Makes the report of `FrmRep` from the file `pStArch`. A `Tipo` of "R" or "B" prints it; any other
    /// previews it. The result is always true, since every failure raises.
    bool EvaAudi(SDCOMConnection &DComConnection, TFrmRptErr &FrmRep, const QString &pStArch,
                 const QString &CodiUsua, const QString &Nombprog, bool Audi, const QString &Tipo) const;

    SClientDataSet QryEmpresa;
    TDataSource DtsEmpresa{&QryEmpresa};
    SClientDataSet qryTemp{this, "qryTemp"};
    ReportLink companyLink{"QryEmpresa", &QryEmpresa};
    Report QCKReporte;

private:
    void FormCreate();
    void FormClose();
    void QCKReporteBeforePrint();
    void QCKReporteNeedData(bool &MoreData);

    void openCompany(SDCOMConnection &connection);
    qint32 defaultCompany();
    Pages pagesOf(const QString &fileName);
    void setCaption(const QString &label, const QString &text);

    QString m_fileName;
    TextFile m_file;
};
