#pragma once

#include "DataComponents.h"
#include "VMDBQbe.h"
#include "ui/Form.h"

#include <QFrame>
#include <QScrollArea>

// The session, as the host sets it.

extern QString gStCodiUsua; ///< The signed-on user's code.
extern QString gStDriver;   ///< The name of the database's driver.
extern qint32 gInSessionID;

// The session, as a module's load entry sets it.

extern QString gStParSrv;
extern QString gStParUsu;
extern QString gStParPas;
extern QString gStParEmp;
extern QString gStParHpv; ///< The "AND" phrase of the extra parameters. Outside text: not for statements.
extern QStringList gSlParams;
extern QString gStAliasCnx;
extern QString gStProtocolo;
extern QString gStServerGUID;
extern QString gStServerName;
extern QString gStServerGUIDNet;
extern QString gStServerNameNet;
extern QString gStPublicKeyToken;
extern QString gStVersionCliente;
extern QString gStFechaCliente;

/// The program code, which a module's main window sets.
extern QString gStNombProg;

/// A window's notes.
struct TVNotas
{
    QString TituloForma;
};

/// A window's help. It has no settings.
struct TVInfoAyuda
{};

/// The base of every process window: the suite's banner above, the process's own controls in `ScBFrm`, the
/// buttons and the session below.
class TFrmFormaProcesos : public TForm
{
public:
    TFrmFormaProcesos(QObject &owner, const QString &name);

    /// Opens the company's row, and shows the title and the session.
    void FormCreate();

    // The host calls these when its frame changes size.
    void CambiarTamano(int width, int height);
    void CambiarAltura(int height);

    SDCOMConnection DCOMCnction{this};
    SClientDataSet QryGnEmpre;
    TVNotas NotasVemlor;

    QFrame &PnlFrmPrncpal = makeControl<QFrame>(*this, "PnlFrmPrncpal");
    QLabel &ImgVemlor = makeLabel(PnlFrmPrncpal, "ImgVemlor", "Vemlor");
    QScrollArea &ScBFrm = makeControl<QScrollArea>(*this, "ScBFrm");
    QWidget &PnlOkCancel = makeControl<QWidget>(*this, "PnlOkCancel");
    TVMDBQbe &VMDBQbe1 = makeControl<TVMDBQbe>(PnlOkCancel, "VMDBQbe1");
    QPushButton &BitBtnAcepta = makeControl<QPushButton>(PnlOkCancel, "BitBtnAcepta", "&Aceptar");
    QPushButton &BitBtnCancela = makeControl<QPushButton>(PnlOkCancel, "BitBtnCancela", "&Cancelar");
    QLabel &PnlStatus = makeLabel(*this, "PnlStatus");

private:
    void layOutBanner();
    void layOutButtons();

    QLabel &m_title = makeLabel(PnlFrmPrncpal, "title");
};
