/*
 * Runs the settlement window. The query button first checks and stores the typed date, then puts
 * it into the statement that fetches the requests; the accept button settles the fetched rows.
 * During the run the window is disabled but still receives messages, so m_state records a request
 * to close, which is carried out once the run is over. The settlement module reads the window's
 * choices through callbacks attached in the constructor.
 */
#include "UNmZefto.h"

#include "DNmZefto.h"
#include "Identity.h"
#include "ReemplazarCampo.h"
#include "UGnLibre.h"
#include "runtime/DateFormat.h"
#include "ui/Application.h"
#include "ui/Handlers.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QScopeGuard>
#include <QStyle>

QPointer<TFrmNmZefto> FrmNmZefto;

namespace {

std::vector<GridColumn> requestColumns()
{
    return {{"COD_EMPL", 70}, {"DtfNomEmpl", 150}, {"DtfApeEmpl", 150}, {"NRO_CONT"},     {"SEC_CONC", 55},
            {"COD_CARG", 64}, {"DtfNomCarg", 200}, {"FEC_INIC", 100},   {"FEC_FINA", 100}};
}

} // namespace

// Members are initialised in the order of their declaration, and DBGrid2 comes before
// m_settlement. That is why the grid is built from the global DtmNmZefto and not from the
// reference.
TFrmNmZefto::TFrmNmZefto(QObject &owner)
    : TFrmFormaProcesos(owner, "FrmNmZefto"),
      DBGrid2(makeControl<TDBGrid>(*ScBFrm.widget(), "DBGrid2", DtmNmZefto->DsNmVicap, requestColumns())),
      m_common(*DtmGnLibre), m_settlement(*DtmNmZefto)
{
    setWindowTitle("Torvena - Nómina -  Liquidación de Viaticos SUREL");
    setGeometry(401, 186, 632, 447);
    NotasVemlor.TituloForma = "Liquidación viáticos Surel";
    DCOMCnction.ServerGUID = identity::serverGuid;
    DCOMCnction.ServerName = identity::serverName;
    layOutControls();

    VmFecha1.OnClick = [this] { VmFecha1Click(); };
    VMDBQbe1.OnClick = [this] { VMDBQbe1Click(); };
    VMDBQbe1.OnSetupParametros = [this] { VMDBQbe1SetupParametros(); };
    onClick(BitBtnAcepta, this, &TFrmNmZefto::BitBtnAceptaClick);
    onClick(BitBtnErrores, this, &TFrmNmZefto::BitBtnErroresClick);
    onCloseQuery = [this] { return mayClose(); };

    // The callbacks read the controls when they are called, not now. They capture the window, so
    // they must not be called after it is destroyed.
    m_settlement.attach(DCOMCnction, {.accumulates = [this] { return ChkInsAcum.isChecked(); },
                                      .dateText = [this] { return EdtFecLiqu.text(); },
                                      .userCode = [this] { return CodUsua(); },
                                      .isClosing = [this] { return m_state == State::WaitingToClose; }});
}

void TFrmNmZefto::layOutControls()
{
    EdtFecLiqu.setFixedWidth(EdtFecLiqu.fontMetrics().horizontalAdvance("00/00/0000") + 20);
    VmFecha1.setAutoRaise(true);
    VmFecha1.setToolTip("Fecha");
    auto *choices = new QGridLayout(&GroupBox1);
    choices->setVerticalSpacing(2);
    choices->addWidget(&Label1, 0, 0, 1, 3);
    choices->addWidget(&EdtFecLiqu, 1, 0);
    choices->addWidget(&VmFecha1, 1, 1);
    // Column 2 holds no widget; it is a gap of 16 pixels before the check box, whose column takes
    // the spare width.
    choices->setColumnMinimumWidth(2, 16);
    choices->addWidget(&ChkInsAcum, 1, 3);
    choices->setColumnStretch(3, 1);

    auto *content = new QVBoxLayout(ScBFrm.widget());
    content->setContentsMargins(12, 8, 12, 0);
    content->addWidget(&GroupBox1);
    content->addWidget(&DBGrid2, 1);

    BitBtnErrores.setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    // Enabled only after a run with errors. The unattended run reads this state to tell whether
    // there were any.
    BitBtnErrores.setEnabled(false);
    PnlOkCancel.layout()->addWidget(&BitBtnErrores);

    const std::array<QWidget *, 8> tabOrder{&EdtFecLiqu, &VmFecha1,     &ChkInsAcum,    &DBGrid2,
                                            &VMDBQbe1,   &BitBtnAcepta, &BitBtnCancela, &BitBtnErrores};
    for (std::size_t next = 1; next < tabOrder.size(); ++next)
        setTabOrder(tabOrder[next - 1], tabOrder[next]);
    setFocusProxy(&EdtFecLiqu);
}

void TFrmNmZefto::FormCreate()
{
    gStNombProg = identity::programCode;
    VMDBQbe1.SetDataset(m_settlement.QryNmVicap);
    TFrmFormaProcesos::FormCreate();
    ArchivoError = R"(C:\Vemlor\Pemt\nm\wrk\VNmZefto.err)";
    EdtFecLiqu.setText(dateToStr(now()));

    // The catalogue declares these codes as floats, but they are small integers on every database.
    ReemplazarCampo(m_settlement.QryNmVicapUpt, "COD_RANG", FieldType::SmallInt, /*replace=*/true, 0);
    // ReemplazarCampo works on closed datasets, so this must be done before either of them is
    // opened.
    for (const char *code : {"COD_EMPR", "COD_RANG", "NRO_REGI"})
        ReemplazarCampo(m_settlement.QryNmDeran, code, FieldType::SmallInt, /*replace=*/true, 0);
}

void TFrmNmZefto::VmFecha1Click()
{
    // "Unknown" means that no date was picked, and the typed text is then kept.
    if (VmFecha1.pickedDate() != u"Unknown")
        EdtFecLiqu.setText(VmFecha1.pickedDate());
}

void TFrmNmZefto::VMDBQbe1Click()
{
    // A missing or malformed date raises here, and gDtFecLiqu keeps its previous value.
    m_settlement.gDtFecLiqu = typedDate();
}

void TFrmNmZefto::VMDBQbe1SetupParametros()
{
    // Fetches the company's requests that start on the settlement date or later: for 15/03, one
    // starting on 15/03 is in and one starting on 14/03 is out. The test for NULL is needed
    // because in SQL a comparison of NULL with 'S' is not true, which would drop those rows.
    SClientDataSet &requests = m_settlement.QryNmVicap;
    requests.setCommandText(
        "SELECT COD_EMPL,NRO_CONT,SEC_CONC,COD_CARG,COD_CCOS,FEC_INIC,FEC_FINA,NUM_DIAS,COD_ESCA,COD_RANG,COD_RANK"
        " FROM NM_VICAP WHERE COD_EMPR = :PCODEMPR "
        "  AND FEC_INIC >= :PFECLIQU "
        "  AND (IND_LEGA<>'S' OR IND_LEGA IS NULL)");
    requests.params().set("PCODEMPR", application().tag);
    requests.params().set("PFECLIQU", m_settlement.gDtFecLiqu);
}

void TFrmNmZefto::BitBtnAceptaClick()
{
    // The run lets messages through, so a second click could arrive in the middle of it and start
    // another.
    if (m_state != State::Idle)
        return;
    if (m_settlement.QryNmVicap.isEmpty())
        throw Exception("No ha seleccionado registros para Procesar.");
    // Found out later, a bad date would leave every request marked as accumulated and none posted.
    if (ChkInsAcum.isChecked())
        typedDate();

    const WaitCursor hourglass;
    const bool staysOpen = runWithoutInput();
    const bool hadErrors = m_common.gBoIndErro;
    BitBtnErrores.setEnabled(hadErrors);
    if (hadErrors) {
        const bool answered = showError("Proceso terminado con errores. Por favor verifique.");
        // The error list goes with the window, so a clerk who is leaving is shown it first.
        if (answered && !staysOpen)
            BitBtnErroresClick();
    } else if (staysOpen) {
        showInformation("Proceso terminado exitosamente.");
    }
    // Repeats the close that mayClose() turned down during the run. The state is Idle again by
    // now, so this time it is allowed.
    if (!staysOpen)
        close();
}

void TFrmNmZefto::BitBtnErroresClick()
{
    m_common.gStCodUsua = CodUsua();
    m_common.gStCodProg = identity::programCode;
    m_common.GenerarRptError(gInSessionID, QryGnEmpre, /*pBoCliente=*/false);
}

TDate TFrmNmZefto::typedDate() const
{
    if (EdtFecLiqu.text().isEmpty())
        throw Exception("Debe seleccionar una Fecha de Liquidación.");
    if (const auto date = tryStrToDate(EdtFecLiqu.text()))
        return *date;
    throw Exception("Formato de Fecha de Liquidación no válido.");
}

// The run lets messages through for its stop button, and none of them may reach the list that it walks.
bool TFrmNmZefto::runWithoutInput()
{
    // The guard also restores the window when the settlement raises. The focused widget is noted
    // before the window is disabled, since disabling takes its focus away, and it is held by a
    // guarded pointer in case it is destroyed meanwhile.
    const auto restore = qScopeGuard([this, focused = QPointer(focusWidget())] {
        m_state = State::Idle;
        setEnabled(true);
        if (focused)
            focused->setFocus();
    });
    m_state = State::Running;
    setEnabled(false);
    m_settlement.LiquidarViaticos();
    // Evaluated before the guard sets the state back to Idle, so a close request made during the
    // run is still seen: WaitingToClose gives false.
    return m_state == State::Running;
}

bool TFrmNmZefto::mayClose()
{
    // A close during the run is only noted and answered with false. Asking again changes nothing,
    // as the state is already WaitingToClose.
    if (m_state != State::Idle)
        m_state = State::WaitingToClose;
    return m_state == State::Idle;
}
