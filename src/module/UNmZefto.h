#pragma once

#include "Ugnproce.h"
#include "VmFecha.h"
#include "ui/DBGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

class TDtmGnLibre;
class TDtmNmZefto;

/// The window that the host embeds: the settlement date, the selected requests, and the buttons that settle
/// them and show the errors. Both data modules must exist before it.
class TFrmNmZefto : public TFrmFormaProcesos
{
public:
    explicit TFrmNmZefto(QObject &owner);

    void FormCreate();

    QString CodUsua() const { return gStCodiUsua; }
    QString Driver() const { return gStDriver; }

    QGroupBox &GroupBox1 = makeControl<QGroupBox>(*ScBFrm.widget(), "GroupBox1");
    QLabel &Label1 = makeLabel(GroupBox1, "Label1", "Fecha de Liquidación");
    QLineEdit &EdtFecLiqu = makeControl<QLineEdit>(GroupBox1, "EdtFecLiqu");
    TVmFecha &VmFecha1 = makeControl<TVmFecha>(GroupBox1, "VmFecha1");
    QCheckBox &ChkInsAcum = makeControl<QCheckBox>(GroupBox1, "ChkInsAcum", "Inserción en Acumulados");
    TDBGrid &DBGrid2;
    QPushButton &BitBtnErrores = makeControl<QPushButton>(PnlOkCancel, "BitBtnErrores", "Errores");
    TDataSource DataSource1;
    TVInfoAyuda VInfoAyudaViat;

    QString ArchivoError;

private:
    enum class State { Idle, Running, WaitingToClose };

    void layOutControls();

    void VmFecha1Click();
    void VMDBQbe1Click();
    void VMDBQbe1SetupParametros();
    void BitBtnAceptaClick();
    void BitBtnErroresClick();

    TDate typedDate() const;
    /// False if the window was asked to close meanwhile.
    bool runWithoutInput();
    bool mayClose();

    // Those of its own load: a window that was unloaded in mid-run may see the variables pass to the next.
    TDtmGnLibre &m_common;
    TDtmNmZefto &m_settlement;
    State m_state = State::Idle;
};

extern QPointer<TFrmNmZefto> FrmNmZefto;
