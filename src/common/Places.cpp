/*
 * Looks up the names of country, department, municipality and locality, either in local data sets
 * or by asking the application server. The local way opens four data sets and searches each by as
 * many codes as its level needs; the other sends the codes and copies the answer into fields.
 */
#include "UGnLibre.h"

namespace {

/// The name in the row whose codes, from the country down, are these.
QString nameOf(TDataSet &places, const VarArray &codes, const Identifier &nameField)
{
    std::vector<Identifier> key{"cod_pais", "cod_dpto", "cod_mpio", "cod_loca"};
    // Two codes keep only `cod_pais` and `cod_dpto`, as `locate` needs one field for each value.
    key.erase(key.begin() + std::ssize(codes), key.end());
    return places.locate(key, codes) ? places[nameField].asString() : "NO EXISTE";
}

} // namespace

void TDtmGnLibre::LocalQuerys(TCustomRemoteServer &DComConnection, const Variant &Pais, const Variant &Dpto,
                              const Variant &Mpio, const Variant &Loca, QString &NomPais, QString &NomDpto,
                              QString &NomMpio, QString &NomLoca)
{
    for (SClientDataSet *places : {&QryPais, &QryDpto, &QryMpio, &QryLoca}) {
        // Opened at the first call and left open, so later calls search the same rows, whichever
        // connection they pass.
        if (!places->active()) {
            places->remoteServer = &DComConnection;
            places->providerName = "DtsPTemporal";
            places->open();
        }
    }
    NomPais = nameOf(QryPais, VarArray(1, Pais), "nom_pais");
    NomDpto = nameOf(QryDpto, {Pais, Dpto}, "nom_mpio");
    NomMpio = nameOf(QryMpio, {Pais, Dpto, Mpio}, "nom_mpio");
    // A locality is optional: null or 0 gives an empty name, not "NO EXISTE".
    NomLoca =
        !Loca.hasValue() || Loca == 0 ? QString() : nameOf(QryLoca, {Pais, Dpto, Mpio, Loca}, "nom_mpio");
}

void TDtmGnLibre::DiviPol(TCustomRemoteServer &connection, TDataSet &dataSet, const VarArray &codes,
                          const QStringList &fieldNames) const
{
    VarArray sent;
    // Null codes travel as 0.
    for (const Variant &code : codes)
        sent.push_back(code.isNull() ? 0 : code);

    Variant request = sent;
    Variant answer = VarArray();
    QString errorText;
    // Here anything but 0 is a failure.
    if (connection.appServer().invoke("DiviPol", request, answer, errorText) != 0)
        throw Exception(errorText);
    // Answers are matched to fields by position, so `fieldNames` must follow the server's order.
    for (qsizetype i = 0; i < fieldNames.size(); ++i)
        dataSet[fieldNames[i]].set(itemAt(answer.toArray(), i).toString());
}
