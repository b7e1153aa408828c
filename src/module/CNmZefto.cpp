/*
 * Holds the entry points through which the host loads, resizes and unloads the module's window.
 * Both load entries end in load(), which copies the host's texts into the global variables,
 * creates the data modules, window and report, and returns the window's id. The entries with and
 * without a final W differ in how texts cross the boundary: as plain UTF-16 pointers or as
 * allocated wide strings. Size calls reach the window through a guarded pointer, so they do
 * nothing while there is no window.
 */
#include "ModuleEntries.h"

#include "DNmZefto.h"
#include "ExtraParameters.h"
#include "Identity.h"
#include "RNmLerro.h"
#include "UGnLibre.h"
#include "UNmZefto.h"
#include "runtime/HostStrings.h"
#include "runtime/NumberFormat.h"
#include "runtime/Text.h"
#include "ui/Application.h"
#include "ui/Handlers.h"

namespace {

/// The application object outlives this library, and could not destroy an object whose code is unmapped.
/// Whatever the library made and is still alive when it goes is therefore destroyed here, newest first.
class CreatedObjects
{
public:
    CreatedObjects() = default;
    Q_DISABLE_COPY_MOVE(CreatedObjects)

    ~CreatedObjects()
    {
        // Objects already deleted elsewhere have left a null pointer here, and deleting null does
        // nothing. After one load the order is report, window, DtmNmZefto, DtmGnLibre, so the
        // window goes before the data modules it refers to.
        for (; !m_objects.empty(); m_objects.pop_back())
            delete m_objects.back();
    }

    template <typename Form>
    void create(QPointer<Form> &variable)
    {
        application().createForm(variable);
        // The entry is a copy of the pointer, so it keeps following this object when a later load
        // gives the variable a new one.
        m_objects.emplace_back(variable);
    }

private:
    std::vector<QPointer<QObject>> m_objects;
};

QPointer<TFrmNmZefto> resizeTarget;

void CrearFormas()
{
    // Made at the first load and shared by later ones. Being static, it is destroyed when the
    // library is unmapped or the process ends.
    static CreatedObjects objects;
    // The order matters: the window's constructor dereferences both data modules.
    objects.create(DtmGnLibre);
    objects.create(DtmNmZefto);
    objects.create(FrmNmZefto);
    objects.create(RptErrLiqViat);
    resizeTarget = FrmNmZefto;
}

/// Both load entries; `read` knows the form of their texts.
WId load(QString (*read)(const char16_t *), const char16_t *protocol, const char16_t *alias,
         const char16_t *server, const char16_t *user, const char16_t *password, const char16_t *company,
         const char16_t *extraParameters, const char16_t *versionAndDate)
{
    gStParSrv = read(server);
    gStParUsu = read(user);
    gStParPas = read(password);
    gStParEmp = read(company);
    gStParHpv = read(extraParameters);
    gStAliasCnx = read(alias);
    // Leaves only the first "AND" item in gStParHpv. From X "AND A=1" Y, the list gets X and Y,
    // and gStParHpv becomes AND A=1.
    if (!isBlank(gStParHpv))
        ProcesarParametros(gStParHpv);
    gStProtocolo = read(protocol);

    gStServerGUID = identity::serverGuid;
    gStServerName = identity::serverName;
    gStServerGUIDNet = fromUtf16Pointer(identity::netServerGuid);
    gStServerNameNet = fromUtf16Pointer(identity::netServerName);
    gStPublicKeyToken = fromUtf16Pointer(identity::netPublicKeyToken);

    // "A;B" gives version A and date B. With "A" alone, value(1) is an empty string instead of an
    // access out of range.
    const QStringList client = read(versionAndDate).split(u';');
    gStVersionCliente = client.value(0);
    gStFechaCliente = client.value(1);

    CrearFormas();
    return resizeTarget->winId();
}

void storeWideString(char16_t **variable, const char16_t *text)
{
    // The new string is allocated before the old one is freed. The variable must therefore hold
    // something that freeWideString accepts, not an uninitialised pointer.
    freeWideString(std::exchange(*variable, allocWideString(text)));
}

} // namespace

WId VUxLoadDll(qint32 /*ignored*/, const char16_t *protocol, const char16_t *alias, const char16_t *server,
               const char16_t *user, const char16_t *password, const char16_t *company,
               const char16_t *extraParameters, const char16_t *versionAndDate)
{
    return load(fromWideString, protocol, alias, server, user, password, company, extraParameters,
                versionAndDate);
}

WId VUxLoadDllW(qint32 /*ignored*/, const char16_t *protocol, const char16_t *alias, const char16_t *server,
                const char16_t *user, const char16_t *password, const char16_t *company,
                const char16_t *extraParameters, const char16_t *versionAndDate)
{
    return load(fromUtf16Pointer, protocol, alias, server, user, password, company, extraParameters,
                versionAndDate);
}

void VUxUnLoadDll()
{
    // The host is calling from inside a dialog or a run. The file then stays mapped, perhaps into the next
    // load, so what would have gone with the file goes with the window.
    if (FrmNmZefto && isBusy(*FrmNmZefto))
        return abandon(*FrmNmZefto, {DtmNmZefto.data(), RptErrLiqViat.data(), DtmGnLibre.data()});

    // The window goes before DtmNmZefto, to which it holds a reference. The report and DtmGnLibre
    // are left to CreatedObjects.
    if (FrmNmZefto)
        FrmNmZefto->close();
    delete FrmNmZefto;
    delete DtmNmZefto;
}

void CambiarTamano(qint32 width, qint32 height)
{
    if (resizeTarget)
        resizeTarget->CambiarTamano(width, height);
}

void CambiarTamanoW(char16_t *width, char16_t *height)
{
    const RuntimeStringReference widthText(width);
    const RuntimeStringReference heightText(height);
    // Converted in its own statement because the order in which arguments are evaluated is not
    // fixed; this way the width always comes first.
    const qint32 widthInPixels = strToInt(widthText.toString());
    CambiarTamano(widthInPixels, strToInt(heightText.toString()));
}

void CambiarAltura(qint32 height)
{
    if (resizeTarget)
        resizeTarget->CambiarAltura(height);
}

void getServerGuidNet(char16_t **result)
{
    storeWideString(result, identity::netServerGuid);
}

void getServerNameNet(char16_t **result)
{
    storeWideString(result, identity::netServerName);
}

void getServerPublicT(char16_t **result)
{
    storeWideString(result, identity::netPublicKeyToken);
}

const char16_t *getServerGuidNetW(const char16_t **result)
{
    // Hands out the address of a constant inside this library: the host must not free it, nor use
    // it once the library is unmapped.
    return *result = identity::netServerGuid;
}

const char16_t *getServerNameNetW(const char16_t **result)
{
    return *result = identity::netServerName;
}

const char16_t *getServerPublicTW(const char16_t **result)
{
    return *result = identity::netPublicKeyToken;
}
