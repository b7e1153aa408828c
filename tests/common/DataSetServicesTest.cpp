/*
 * Checks the module's dataset helpers against a test server and database. Place names are fetched
 * by two routes, LocalQuerys and DiviPol, which must agree. The reopening test counts server calls
 * through a hook, so a needless trip fails even when the rows are right. The others cover cutting
 * and replacing parts of a statement, and finding datasets and grid columns by name.
 */
#include "Database.h"
#include "UGnLibre.h"
#include "ui/Application.h"
#include "ui/DBGrid.h"

using namespace fields;

struct DataSetServices : WithServer
{
    QObject owner;
    TDtmGnLibre common{owner};
};

TEST_F(DataSetServices, NamePlacesAlikeInMemoryAndOnTheServer)
{
    db.loadDemo();
    const QString none = "NO EXISTE";
    // A fourth code of 0 or Null gives an empty name, while 0 as the third gives NO EXISTE. A code
    // that is not found also spoils those below it: 76 is missing under 51, so 1 and 9 are not
    // found either.
    const std::pair<VarArray, QStringList> cases[] = {
        {{57, 11, 1, 2}, {"COLOMBIA", "BOGOTÁ D.C.", "BOGOTÁ", "CHAPINERO"}},
        {{57, 15, 516, Null}, {"COLOMBIA", "BOYACÁ", "PAIPA", ""}},
        {{57, 15, 0, 0}, {"COLOMBIA", "BOYACÁ", none, ""}},
        {{51, 76, 1, 9}, {"PERÚ", none, none, none}},
        {{0, Null, 1, 0}, {none, none, none, ""}},
    };
    const QStringList fieldNames{"A", "B", "C", "D"};
    TClientDataSet row(nullptr, "row");
    row.addFields({text("A"), text("B"), text("C"), text("D")});
    row.createDataSet();
    row.append();
    // With this row in the table, the last case shows that country 0 counts as missing even where
    // the server holds it.
    db.sql("INSERT INTO GN_PAISE (COD_PAIS, NOM_PAIS) VALUES (0, 'SIN PAÍS')");

    for (const auto &[codes, names] : cases) {
        // The "?" would show up if a call left one of its names unset.
        QStringList local(4, "?");
        common.LocalQuerys(remote, codes[0], codes[1], codes[2], codes[3], local[0], local[1], local[2],
                           local[3]);
        EXPECT_EQ(local, names);
        common.DiviPol(remote, row, codes, fieldNames);
        EXPECT_EQ(
            QStringList({row["A"].asString(), row["B"].asString(), row["C"].asString(), row["D"].asString()}),
            names);
    }
    EXPECT_THROW(common.DiviPol(remote, row, {57, 11}, fieldNames), EListError);
    // The last case left NO EXISTE here, so the two codes supplied were written before the missing
    // third raised the error.
    EXPECT_EQ(row["B"].asString(), "BOGOTÁ D.C.");

    // Without the table DiviPol fails, as it asks the server, but LocalQuerys still answers from
    // the places it has read.
    db.sql("DROP TABLE GN_PAISE");
    EXPECT_EQ(errorOf([&] { common.DiviPol(remote, row, {57, 11}, {"A"}); }), "no such table: GN_PAISE");
    QString country;
    QString rest;
    common.LocalQuerys(remote, 57, 0, 0, 0, country, rest, rest, rest);
    EXPECT_EQ(country, "COLOMBIA") << "the places were read once";
}

TEST_F(DataSetServices, ReopenOnlyWhenNeeded)
{
    int openings = 0;
    server.beforeCall = [&](const QString &) { ++openings; };
    // Only A has a declared type; B takes whatever it is given. The second row gives next()
    // somewhere to go.
    SClientDataSet rows(nullptr, "QryX",
                        {"DtsPTemporal", {"SELECT :A AS A, :B AS B UNION ALL SELECT 0, 0"}, {smallint("A")}});
    rows.remoteServer = &remote;

    // Null means "keep the earlier value", and on this first call B has none.
    EXPECT_EQ(errorOf([&] {
                  common.ReConsultar(rows, {5, Null});
              }),
              "No se ha asignado el parámetro 2 de la consulta QryX");
    // 5.0 equals 5, so the second step makes no trip. Null keeps the earlier 7 but still reopens,
    // as does an empty list. A is a smallint, so 70000 wraps to 70000 - 65536 = 4464.
    const std::tuple<VarArray, bool, bool, const char *> steps[] = {
        // values, forced, reopens, first row
        {{5, 7}, false, true, "5 7"}, {{5.0, 7}, false, false, "5 7"},
        {{5, 7}, true, true, "5 7"},  {{5, Null}, false, true, "5 7"},
        {{}, false, true, "5 7"},     {{70000, "x"}, false, true, "4464 x"},
    };
    for (const auto &[values, forced, reopens, first] : steps) {
        openings = 0;
        common.ReConsultar(rows, values, forced);
        EXPECT_EQ(openings, reopens ? 1 : 0) << first;
        EXPECT_EQ(rows["A"].asString() + u' ' + rows["B"].asString(), first);
        // Leaves the first row, so the next step shows that ReConsultar returns to it even without
        // reopening.
        rows.next();
    }
    EXPECT_THROW(common.ReConsultar(rows, {1, 2, 3}), EListError);
    EXPECT_THROW(common.ReConsultar(rows, {"cinco", 2}), EConvertError);
    EXPECT_FALSE(rows.active());

    SQuery query(nullptr, "query", {.sql = {"SELECT :T AS T, :U, :OUT"}, .params = {text("T")}});
    query.setConnection(&common.DBGnLibre);
    // An output parameter expects no value, so the two values below are enough for three markers.
    query.params().at(2).paramType = ParamType::Output;
    common.ReConsultar(query, {12, quint64{3}});
    // T was declared as text, so the number 12 is converted; the undeclared U becomes an integer.
    EXPECT_EQ(query["T"].value().kind(), Variant::Kind::Text);
    EXPECT_EQ(query.params().at(1).value.kind(), Variant::Kind::Integer);
}

TEST_F(DataSetServices, CutOutTheWhereClause)
{
    // The clause ends before ORDER BY, or before GROUP BY if there is no ordering. An ORDER BY
    // that stands ahead of WHERE, as in the subquery, gives an empty result. The 'ß' becomes two
    // letters in upper case, which would shift positions found in an upper-cased copy.
    const std::pair<const char *, const char *> cases[] = {
        {"select 'ß' from t where a = 1", "where a = 1"},
        {"SELECT a FROM t WHERE a = 1 GROUP BY a", "WHERE a = 1 "},
        {"SELECT a FROM t WHERE a = 1 GROUP BY a order by a", "WHERE a = 1 GROUP BY a "},
        {"SELECT a FROM (SELECT a FROM t ORDER BY a) WHERE a = 1", ""},
        {"SELECT a FROM t", ""},
    };
    SClientDataSet rows(nullptr, "rows");
    for (const auto &[sql, clause] : cases) {
        rows.setCommandText(sql);
        EXPECT_EQ(common.SentenciaWhere(rows), clause);
    }
}

TEST_F(DataSetServices, ReplaceTheOrdering)
{
    db.loadDemo();
    SQuery query(nullptr, "query", {.sql = {"SELECT * FROM GN_PAISE WHERE COD_PAIS > :P order by 1"}});
    query.setConnection(&common.DBGnLibre);
    query.params().set("P", 0);

    // The existing ordering is replaced although it is in lower case, and the query is opened
    // again.
    common.VerOrden(query, "COD_PAIS DESC ");
    EXPECT_EQ(query.commandText(),
              "SELECT * FROM GN_PAISE WHERE COD_PAIS > :P \r\n ORDER BY COD_PAIS DESC \r\n");
    EXPECT_EQ(query["COD_PAIS"].asInteger(), 57);
    // A blank ordering removes the clause altogether.
    common.VerOrden(query, " ");
    EXPECT_THAT(query.commandText(), Not(Has("ORDER")));
    EXPECT_TRUE(query.active());

    query.setSql({});
    EXPECT_THROW(common.VerOrden(query, ""), EDatabaseError);
    // The failed call must not leave a lone ORDER BY behind as the statement.
    EXPECT_EQ(query.commandText(), "");
}

TEST_F(DataSetServices, FindDataSetsAndColumns)
{
    // Only this module belongs to the application. The twin shares its name except for case, and
    // the stray has no namesake there.
    TDataModule registered(&application(), "Dtm_1");
    TDataModule twin(nullptr, "DTM_1");
    TDataModule stray(nullptr, "Dtm_2");
    TClientDataSet rows(&registered, "Rows");
    const TDataModule notRows(&registered, "Other");
    const auto find = [&](QObject *parent, const char *name) {
        TClientDataSet given(parent, name);
        const TDataSet *found = common.BuscarDataset(given);
        return QString(found == &given ? "itself" : found == &rows ? "registered" : "none");
    };
    EXPECT_EQ(find(nullptr, "Rows"), "itself");
    EXPECT_EQ(find(&common, "Rows"), "itself");
    // The twin's dataset leads to the one in the registered module, with case ignored in both
    // names.
    EXPECT_EQ(find(&twin, "rows"), "registered");
    EXPECT_EQ(find(&twin, "Missing"), "none");
    EXPECT_EQ(find(&stray, "Rows"), "none");
    // The name is found, but it belongs to an object that is not a dataset.
    EXPECT_THROW(find(&twin, "Other"), EInvalidCast);

    rows.addFields({text("A"), text("B")});
    // B appears twice, and the first match counts, numbered from 0. Unlike the dataset search,
    // this one heeds case.
    const TDBGrid grid({&rows}, {{"A"}, {"B"}, {"B"}}, nullptr);
    EXPECT_EQ(common.NumeroColumna(grid, "B"), 1);
    EXPECT_THROW(common.NumeroColumna(grid, "b"), EListError);
}
