/*
 * Checks how the server writes changes back and how it refuses what it cannot do. The fixture
 * reads one request into a dataset first; each test then alters the database behind it and sends a
 * change, so that stale copies and refusals come to light.
 */
#include "Database.h"

struct Server : WithServer
{
    Server()
    {
        db.loadDemo();
        request.remoteServer = &remote;
        request.open();
    }

    // Goes the whole way from edit to server; a refusal by the server comes out of applyUpdates()
    // as an exception.
    void changeTotal(double total)
    {
        request.edit();
        request["TOT_VIAT"].set(total);
        request.post();
        request.applyUpdates();
    }

    SClientDataSet request{
        nullptr, "request", {"DtsPNmVicapUpt", {"SELECT * FROM NM_VICAP WHERE COD_EMPL = 43987210"}}};
};

TEST_F(Server, UpdatesOnlyTheChangedColumnsOfTheKeysRow)
{
    // The dataset was read before this and holds the old number of days. Writing every column
    // would undo the 9, and searching by old values would miss the row.
    db.sql("UPDATE NM_VICAP SET NUM_DIAS = 9 WHERE COD_EMPL = 43987210");
    changeTotal(5);
    EXPECT_EQ(db.value("SELECT COD_EMPL, NUM_DIAS FROM NM_VICAP WHERE TOT_VIAT = 5"), "43987210.0|9.0");
    EXPECT_EQ(request.changeCount(), 0);
}

TEST_F(Server, ARefusalNamesTheKeyAndTheReason)
{
    const auto namesTheKey = Has("NM_VICAP (COD_EMPR=1, COD_EMPL=43987210, NRO_CONT=2019-014, SEC_CONC=1)");
    db.sql("CREATE TRIGGER closed BEFORE UPDATE ON NM_VICAP BEGIN SELECT RAISE(ABORT, 'mes cerrado'); END");
    EXPECT_THAT(errorOf([&] { changeTotal(5); }), AllOf(namesTheKey, Has("mes cerrado")));

    // Drops the refused change, which would otherwise still be pending.
    request.reopen();
    db.sql("DELETE FROM NM_VICAP");
    for (const double total : {0, 5}) // The first changes nothing, and is refused all the same.
        EXPECT_THAT(errorOf([&] { changeTotal(total); }), AllOf(namesTheKey, Has("ya no existe")));
}

TEST_F(Server, SaysWhatItDoesNotHave)
{
    Variant none;
    QString errorText;
    EXPECT_THAT(errorOf([&] { server.getRecords("DtsPOtro", "SELECT 1", {}); }), Has("DtsPOtro"));
    EXPECT_THAT(errorOf([&] { server.applyUpdates("DtsPTemporal", {}); }), Has("DtsPTemporal"));
    EXPECT_THAT(errorOf([&] { server.invoke("Otro", none, none, errorText); }), Has("Otro"));

    // The first element is the SQL and the rest are its values, here one for two markers. A
    // failing statement is reported by the result 1 and the error text, while an unknown method
    // raises.
    Variant tooFewValues = VarArray{"DELETE FROM NM_VICAP WHERE COD_EMPR = :A OR COD_EMPR = :B", 1};
    EXPECT_EQ(server.invoke("EjecutarSQL", tooFewValues, none, errorText), 1);
    EXPECT_THAT(errorText, Has("2 parámetros"));
}
