/*
 * Defines the session's global values and builds the frame that process windows share. The
 * constructor stacks the banner, scroll area, buttons and status line, and fetches no data.
 * FormCreate() does that later, so the title note, user code and program code must be set before
 * it runs.
 */
#include "Ugnproce.h"

#include "runtime/Text.h"
#include "ui/Application.h"

#include <QBoxLayout>
#include <QStyle>

QString gStCodiUsua;
QString gStDriver;
qint32 gInSessionID = 0;

QString gStParSrv;
QString gStParUsu;
QString gStParPas;
QString gStParEmp;
QString gStParHpv;
QStringList gSlParams;
QString gStAliasCnx;
QString gStProtocolo;
QString gStServerGUID;
QString gStServerName;
QString gStServerGUIDNet;
QString gStServerNameNet;
QString gStPublicKeyToken;
QString gStVersionCliente;
QString gStFechaCliente;

QString gStNombProg;

namespace {

void enlarge(QLabel &label, int pixels)
{
    // font() gives a read-only reference, so a copy is changed and set back.
    QFont font = label.font();
    font.setPixelSize(pixels);
    font.setBold(true);
    label.setFont(font);
}

} // namespace

TFrmFormaProcesos::TFrmFormaProcesos(QObject &owner, const QString &name)
    : TForm(owner, name),
      QryGnEmpre(
          this, "QryGnEmpre",
          {.provider = "DtsPTemporal",
           .sql = {"SELECT NOM_EMPR, NIT_EMPR, PAI_EMPR, BMP_REPO FROM GN_EMPRE WHERE COD_EMPR = :COD_EMPR"}})
{
    // DCOMCnction is declared before QryGnEmpre, so it is built first and destroyed after it.
    QryGnEmpre.remoteServer = &DCOMCnction;

    layOutBanner();
    ScBFrm.setFrameShape(QFrame::NoFrame);
    ScBFrm.setFocusPolicy(Qt::NoFocus);
    ScBFrm.setWidgetResizable(true);
    // The scroll area takes ownership of this empty widget and, being resizable, stretches it to
    // fill the view.
    ScBFrm.setWidget(new QWidget);
    layOutButtons();
    PnlStatus.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    PnlStatus.setMargin(4);
    PnlStatus.setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(&PnlFrmPrncpal);
    // The only stretch factor in this layout, so the scroll area gets the height the other parts
    // leave.
    layout->addWidget(&ScBFrm, 1);
    layout->addWidget(&PnlOkCancel, 0, Qt::AlignHCenter);
    layout->addWidget(&PnlStatus);

    connect(&BitBtnCancela, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmFormaProcesos::FormCreate()
{
    // The row must be open before the status text below reads NOM_EMPR from it.
    QryGnEmpre.reopen({{"COD_EMPR", application().tag}});
    m_title.setText(NotasVemlor.TituloForma);
    // One arg() call with three texts fills the markers in a single pass, so a "%2" inside a
    // company name would stay as it is.
    PnlStatus.setText(QString("Empresa: %1   |   Usuario: %2   |   Programa: %3")
                          .arg(trim(QryGnEmpre["NOM_EMPR"].asString()), gStCodiUsua, gStNombProg));
}

void TFrmFormaProcesos::CambiarTamano(int width, int height)
{
    resize(width, height);
}

void TFrmFormaProcesos::CambiarAltura(int height)
{
    resize(width(), height);
}

void TFrmFormaProcesos::layOutBanner()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(0x1F, 0x3A, 0x5F));
    colors.setColor(QPalette::WindowText, Qt::white);
    PnlFrmPrncpal.setPalette(colors);
    // Without this the panel would not paint the palette's Window colour. The labels are its
    // children and inherit the white text.
    PnlFrmPrncpal.setAutoFillBackground(true);

    ImgVemlor.setFixedSize(181, 57);
    ImgVemlor.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    enlarge(ImgVemlor, 28);
    enlarge(m_title, 16);

    auto *layout = new QHBoxLayout(&PnlFrmPrncpal);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(&m_title, 1);
    layout->addWidget(&ImgVemlor);
}

void TFrmFormaProcesos::layOutButtons()
{
    BitBtnAcepta.setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtnCancela.setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    auto *layout = new QHBoxLayout(&PnlOkCancel);
    layout->addWidget(&VMDBQbe1);
    layout->addWidget(&BitBtnAcepta);
    layout->addWidget(&BitBtnCancela);
}
