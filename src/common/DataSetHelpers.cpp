/*
 * Finds a data set's counterpart among the application's components, locates grid columns, and
 * cuts or rewrites clauses in a query's text by searching for keywords.
 */
#include "UGnLibre.h"

#include "runtime/Text.h"
#include "ui/Application.h"
#include "ui/DBGrid.h"

namespace {

// The keyword must be in capitals. The position is used on the original text, so upper-casing must
// not change its length. Gives -1 when absent.
qsizetype findKeyword(const QString &sql, QStringView keyword)
{
    return asciiUpper(sql).indexOf(keyword);
}

} // namespace

// A data set whose parent has no underscore in its name is its own answer. Otherwise the component
// of the parent's name is searched for one of the same name; none gives null, and one of another
// type throws.
TDataSet *TDtmGnLibre::BuscarDataset(TDataSet &pDataset) const
{
    if (!pDataset.parent() || !pDataset.parent()->objectName().contains(u'_'))
        return &pDataset;

    const QObject *owner = findComponent(application(), pDataset.parent()->objectName());
    QObject *component = owner ? findComponent(*owner, pDataset.objectName()) : nullptr;
    auto *dataSet = qobject_cast<TDataSet *>(component);
    if (component && !dataSet)
        throw EInvalidCast("El componente " + component->objectName() + " no es un conjunto de datos.");
    return dataSet;
}

int TDtmGnLibre::NumeroColumna(const TDBGrid &Grilla, const QString &NomCampo) const
{
    int position = 0;
    while (itemAt(Grilla.columns(), position).fieldName != NomCampo)
        ++position;
    return position;
}

QString TDtmGnLibre::SentenciaWhere(const SClientDataSet &pQry) const
{
    const QString &sql = pQry.commandText();
    const qsizetype start = findKeyword(sql, u"WHERE");
    // An ordering ends the clause even where a grouping comes first.
    qsizetype end = findKeyword(sql, u"ORDER BY");
    if (end < 0)
        end = findKeyword(sql, u"GROUP BY");
    // With neither ordering nor grouping, `end` is -1 and `left` returns the whole text. The tail
    // is cut first, as `start` would no longer fit a text shortened at the front.
    return start < 0 ? QString() : sql.left(end).mid(start);
}

void TDtmGnLibre::VerOrden(SQuery &pQuery, const QString &pStFiltro) const
{
    const QString lineBreak = "\r\n";
    pQuery.close();
    QString sql = pQuery.commandText();
    // Everything from the old ordering on is dropped, so repeated calls replace it instead of
    // piling up. A blank filter leaves the query unordered.
    if (const qsizetype ordering = findKeyword(sql, u"ORDER BY"); ordering >= 0)
        sql = sql.first(ordering) + lineBreak;
    else if (!sql.isEmpty() && !sql.endsWith(lineBreak))
        sql += lineBreak;
    if (!isBlank(pStFiltro))
        sql += " ORDER BY " + pStFiltro + lineBreak;
    pQuery.setCommandText(sql);
    pQuery.open();
}
