// Every expected amount here was worked out by hand, from the prices in the fixture.

#include "LoadedModule.h"

/// One request (employee 100, contract C1, sequence 1) of 3 days on a salary of 1000, and no legs yet.
struct Settlement : LoadedModule
{
    Settlement()
    {
        db.loadDemo();
        // The four NM_DERAN bands cover a value beside a percentage, a percentage alone, a value
        // alone, and a band that pays nothing. VIA_DOLA and TOT_DOLA start at 8 and 9, so that a
        // settlement in local currency can be seen to leave them alone. Rates of 4000 or less
        // become 99, which makes the choice of a wrong rate show in the total.
        db.sql(R"(
            DELETE FROM NM_VICAP WHERE COD_EMPL <> 43987210;
            DELETE FROM NM_DVICA; DELETE FROM NM_DERAN; DELETE FROM NM_DRACK; DELETE FROM NM_DRAXK;
            UPDATE NM_CONTR SET COD_EMPL = 100, NRO_CONT = 'C1', SUE_BASI = 1000, COD_GPRO = 1 WHERE COD_EMPL = 43987210;
            UPDATE NM_VICAP SET COD_EMPL = 100, NRO_CONT = 'C1', VIA_DOLA = 8, TOT_DOLA = 9,
                FEC_INIC = '2026-07-20 00:00:00.000', FEC_FINA = '2026-07-22 00:00:00.000';
            UPDATE BP_HIINC SET VAL_INCR = iif(VAL_INCR > 4000, 3.25, 99);
            INSERT INTO NM_DERAN SELECT 1, 1, *, 'X', '2026-01-01', 'A' FROM (VALUES
                (1, 500, 1000, 45.5, 50), (2, 1001, 2000, 0, 10), (3, 2001, 3000, 80, NULL), (4, 3001, 4000, NULL, 0));
            INSERT INTO NM_DRACK VALUES (1, 20, 57, 11, 1, 57, 15, 1, 35.4), (1, 10, 57, 11, 1, 57, 15, 1, NULL);
            INSERT INTO NM_DRAXK VALUES (1, 20, 0, 250, 7), (1, 20, 251, 300, 11);)");
    }

    /// Each letter is a leg from Bogotá to Tunja, of 250.5 kilometres.
    void setLegs(const QString &types)
    {
        db.sql("DELETE FROM NM_DVICA");
        for (int number = 1; const QChar type : types) {
            // The sequence is read from NM_VICAP, so the request must still exist: without its row
            // no leg is inserted, and with two rows each leg would come twice.
            db.sql(
                QString(
                    "INSERT INTO NM_DVICA SELECT NULL, NULL, NULL, 1, 100, 'C1', SEC_CONC, %1, 57, 11, 1, 57, 15, 1,"
                    " NULL, NULL, '%2', 250.5 FROM NM_VICAP")
                    .arg(number++)
                    .arg(type));
        }
    }

    QStringList settle(bool accumulate = true)
    {
        // The day is fixed, because the cases place rates and end dates just before it or on it.
        select("15/07/2026");
        return accept(accumulate);
    }

    QString results()
    {
        // SQLite writes a whole real as 137.0, which the replacement turns into 137. It reaches
        // each amount because IND_LEGA comes last, so a bar follows every one of them.
        return db
            .value(
                "SELECT VIA_DIAR, TOT_VIAT, VAL_ANTI, SAL_LEGA, VAL_VITR, VAL_VIAE, VIA_DOLA, TOT_DOLA, IND_LEGA FROM NM_VICAP")
            .replace(".0|", "|");
    }

    /// Runs a case on the fixture as it was at first.
    void withChanges(const QString &changes, const std::function<void()> &check)
    {
        SCOPED_TRACE(changes.toStdString());
        // VACUUM INTO refuses a file that already has content, so the copy must be deleted at the
        // end of each case.
        db.sql("VACUUM INTO '" + db.beside("before.db") + "'; ATTACH '" + db.beside("before.db")
               + "' AS before");
        db.sql(changes);
        check();
        // Only rows are put back. A trigger that the changes created stays in the main database
        // and acts on the cases after it.
        for (const QString &table : db.sql("SELECT name FROM before.sqlite_master WHERE type = 'table'"))
            db.sql(QString("DELETE FROM main.%1; INSERT INTO main.%1 SELECT * FROM before.%1").arg(table));
        db.sql("DETACH before");
        QFile::remove(db.beside("before.db"));
    }

    // The contract number is padded with blanks to twelve characters.
    const QString prefix = "Empleado 100, Contrato C1          , Secuencia 1: ";
};

TEST_F(Settlement, WritesTheRightAmounts)
{
    const QString land = "UPDATE NM_VICAP SET COD_RANK = 20, NUM_DIAS = 2;";
    const auto salary = [](int amount) { return QString("UPDATE NM_CONTR SET SUE_BASI = %1;").arg(amount); };
    // With these rows the base is 1000 + 100 + 50 + 10 + 20 + 40 = 1220, whose band pays 10
    // percent, so 122. Each 999 is a decoy that must not count: another concept, another contract,
    // type X, and a standing-in that ended one second before the settlement day.
    const QString extras = R"(
        INSERT INTO NM_NOVED VALUES (1, 100, 'C1', 1004, 100), (1, 100, 'C1', 1004, 50), (1, 100, 'C1', 1005, 999), (1, 100, 'C2', 1004, 999);
        INSERT INTO NM_PDJEF VALUES (1, 100, 'C1', 'P', NULL, 10), (1, 100, 'C1', 'V', NULL, 20), (1, 100, 'C1', 'X', NULL, 999),
            (1, 100, 'C1', 'C', '2026-07-15 00:00:00.000', 40), (1, 100, 'C1', 'C', '2026-07-14 23:59:59.000', 999);)";

    // Totals are rounded up. One A leg gives 45.5 x 3 days = 136.5, so 137; TK gives 45.5 x 2 days
    // + 35.4 for the route + 7 for the kilometres = 133.4, so 134. Scale legs add up, so AAM has 3
    // x 45.5 = 136.5 a day. A salary of 1001 falls in the second band, whose 10 percent is 100.1.
    const std::tuple<const char *, QString, const char *> cases[] = {
        // legs, changes, daily|total|advance|balance|land|scale|foreign advance|foreign total|legalised
        {"A", "",
         "45.5|137|137|-137|0|45.5|8|9|S"}, // The band's upper end; its value wins over its percentage.
        {"AAM", "", "136.5|410|410|-410|0|136.5|8|9|S"},
        {"A", salary(1001), "100.1|301|301|-301|0|100.1|8|9|S"},
        {"A", extras, "122|366|366|-366|0|122|8|9|S"},
        {"A", "UPDATE NM_VICAP SET NUM_DIAS = 2", "45.5|91|91|-91|0|45.5|8|9|S"},
        {"A", "UPDATE NM_VICAP SET NUM_DIAS = 2.1; UPDATE NM_DERAN SET VAL_RANG = 10",
         "10|22|22|-22|0|10|8|9|S"},
        {"A", "UPDATE NM_DERAN SET VAL_RANG = 1000000000.5",
         "1000000000.5|3000000002|3000000002|-3000000002|0|1000000000.5|8|9|S"},
        {"A", "DELETE FROM NM_CONTR; UPDATE NM_DERAN SET VAL_INIC = 0 WHERE NRO_REGI = 1",
         "45.5|137|137|-137|0|45.5|8|9|S"},

        // Kilometres round to even, and reach the total only beside a route leg.
        {"AK", land, "45.5|91|91|-91|7|45.5|8|9|S"},
        {"K", land + "UPDATE NM_DVICA SET KIL_METR = 250.6", "0|0|0|0|11|0|8|9|S"},
        {"TK", land, "45.5|134|134|-134|42.4|0|8|9|S"},

        // A land route takes the fixed value of the basic salary's band, whatever the scale legs came to.
        {"T", land + salary(2500), "80|196|196|-196|35.4|0|8|9|S"},
        {"AT", land + extras, "45.5|127|127|-127|35.4|122|8|9|S"},
        {"T", land + salary(1500), "0|36|36|-36|35.4|0|8|9|S"},
        {"T", land + "DELETE FROM NM_VIESC", "0|36|36|-36|35.4|0|8|9|S"},

        // Range 10 is of type R, and its route has no price.
        {"T", "UPDATE NM_VICAP SET COD_RANK = 10, COD_RANG = 20", "45.5|137|137|-137|0|0|8|9|N"},
        {"A", "", "45.5|137|137|-137|0|45.5|8|9|S"}, // No range at all, right after one of type R.
        {"A", "UPDATE NM_VICAP SET COD_RANG = 10", "45.5|137|137|-137|0|45.5|8|9|N"},
        {"A", "UPDATE NM_VICAP SET COD_RANG = 10, COD_RANK = 99", "45.5|137|137|-137|0|45.5|8|9|S"},

        {"A", "UPDATE NM_VICAP SET TIP_ESCA = 'E'", "45.5|445.25|445.25|-445.25|0|45.5|137|137|S"},
    };
    // COD_RANK decides about legalising when it is filled, and COD_RANG otherwise: range 10 alone
    // gives N, but S with a COD_RANK of 99 beside it. On a foreign scale the rounded total goes to
    // TOT_DOLA, and its conversion is not rounded again: 137 x 3.25 = 445.25.
    for (const auto &[legs, changes, expected] : cases) {
        setLegs(legs);
        withChanges(changes, [&, expected = expected] {
            EXPECT_EQ(settle(), succeeded) << PrintToString(errors());
            EXPECT_EQ(results(), expected);
            EXPECT_EQ(db.value("SELECT VAL_ACUM FROM NM_ACUMU"), db.value("SELECT TOT_VIAT FROM NM_VICAP"));
        });
    }
}

TEST_F(Settlement, ReportsEveryProblemAndWritesNothing)
{
    // Problems met on writing the request back, among them a missing or zero conversion rate,
    // carry this heading. Those found while pricing start with the prefix alone.
    const QString writeBack = "Error al actualizar NM_VICAP\" " + prefix;
    // Pricing goes on after a problem, so AaM reports one line for each leg, in their order. A
    // salary of 1234566.5 lies above the last band and is shown rounded, while the kilometres are
    // shown with their decimals. The case with the trigger has to stay last, because withChanges
    // would leave the trigger in place to refuse the updates of later cases.
    const std::tuple<const char *, QString, QStringList> cases[] = {
        {"", "", {prefix + "El viático no tiene Orígenes y Destinos definidos."}},
        {"AaM",
         "UPDATE NM_VICAP SET COD_ESCA = 9",
         {prefix + "La Escala 9 no existe.", prefix + "El Tipo de Transporte a no es válido.",
          prefix + "La Escala 9 no existe."}},
        {"A",
         "UPDATE NM_CONTR SET SUE_BASI = 1234566.5",
         {prefix
          + "El Rango 1 asociado a la Escala 1 no existe o no tiene un valor definido para la base 1.234.567"}},
        {"A",
         "UPDATE NM_CONTR SET SUE_BASI = 3500",
         {prefix + "El Rango 1 asociado a la Escala 1 tiene el Valor y el Porcentaje definido en cero."}},
        {"TA",
         "UPDATE NM_VICAP SET COD_RANG = 20; UPDATE NM_DVICA SET COD_MPID = 999",
         {prefix
          + "El Rango Terrestre(Ruta) 0 no existe o no tiene un valor definido entre la Ciudad BOGOTÁ y la Ciudad"}},
        {"AK",
         "UPDATE NM_VICAP SET COD_RANK = 10",
         {prefix
          + "El Rango Terrestre(Kilometraje) 10 no existe o no tiene un valor definido para el Kilometraje 250,5"}},
        {"A",
         "UPDATE NM_VICAP SET TIP_ESCA = 'E'; DELETE FROM BP_HIINC",
         {writeBack + "El viático es en moneda extranjera y la empresa no tiene un factor de conversión."}},
        {"A",
         "UPDATE NM_VICAP SET TIP_ESCA = 'E'; UPDATE BP_HIINC SET VAL_INCR = 0 WHERE VAL_INCR < 99",
         {writeBack + "El viático es en moneda extranjera y la empresa no tiene un factor de conversión."}},
        {"A",
         "CREATE TRIGGER closed BEFORE UPDATE ON NM_VICAP BEGIN SELECT RAISE(ABORT, 'mes cerrado'); END",
         {writeBack
          + "Cambio rechazado en NM_VICAP (COD_EMPR=1, COD_EMPL=100, NRO_CONT=C1, SEC_CONC=1): mes cerrado"}},
    };
    for (const auto &[legs, changes, messages] : cases) {
        setLegs(legs);
        withChanges(changes, [&, messages = messages] {
            const QString before = db.value("SELECT * FROM NM_VICAP");
            EXPECT_EQ(settle(), failed);
            EXPECT_EQ(errors(), ("<b>1:</b>  " + messages.join("\n<b>1:</b>  ")).split(u'\n'));
            // The rows of both queries come as one text, so it equals the earlier one only if the
            // request is unchanged and NM_ACUMU is empty.
            EXPECT_EQ(db.value("SELECT * FROM NM_VICAP; SELECT * FROM NM_ACUMU"), before);
        });
    }
}

TEST_F(Settlement, ARequestThatIsGoneIsReportedAndNotPosted)
{
    setLegs("A");
    select("15/07/2026");
    // The row goes after the selection, so accept still tries to settle it. The legs had to be
    // made earlier, as setLegs reads the sequence from this row.
    db.sql("DELETE FROM NM_VICAP");
    EXPECT_EQ(accept(true), failed);
    EXPECT_THAT(errors(), ElementsAre("<b>1:</b>  Error al actualizar NM_VICAP\" " + prefix
                                      + "El viático ya no existe."));
    EXPECT_THAT(db.sql("SELECT * FROM NM_ACUMU"), IsEmpty());
}

TEST_F(Settlement, ARequestThatAnotherClerkLegalisedIsNotPostedAgain)
{
    setLegs("A");
    // Before its turn, between its pricing and its write-back, and in the last instant before the update.
    for (const char *moment : {"DtsPNmVicapUpt", "DtsPNmDvica", "apply DtsPNmVicapUpt"}) {
        db.sql("UPDATE NM_VICAP SET IND_LEGA = NULL");
        select("15/07/2026");
        // The other clerk's change is made through the test's own session, just before the named
        // call reaches the real server. The hook stays installed after the round, so it keeps its
        // own copy of the moment.
        server.beforeCall = [this, moment](const QString &call) {
            if (call == moment)
                db.sql("UPDATE NM_VICAP SET IND_LEGA = 'S'");
        };
        EXPECT_EQ(accept(true), failed) << moment;
        EXPECT_THAT(errors(), ElementsAre(AllOf(Has(prefix), Has("El viático ya fue liquidado."))));
        // The second query gives no row when nothing was posted, which leaves just the untouched
        // total.
        EXPECT_EQ(db.value("SELECT TOT_VIAT FROM NM_VICAP; SELECT 1 FROM NM_ACUMU"), "0.0");
    }
}

TEST_F(Settlement, ReadsDatesInEveryIsoFormAndEmptyTextAsNull)
{
    // The trip and the standing-in fall on the settlement day. Of the newest two rates the last entered
    // counts.
    const QString changes = R"(
        UPDATE NM_VICAP SET FEC_INIC = '%1', FEC_FINA = '%1', ACT_HORA = '%1', TIP_ESCA = 'E',
                            FEC_RESO = '', COD_RANG = '', COD_RANK = 20, SAL_LEGA = '';
        UPDATE NM_CONTR SET COD_GPRO = '';
        INSERT INTO NM_PDJEF VALUES (1, 100, 'C1', 'C', '%1', 200), (1, 100, 'C1', 'C', '', 999), (1, '', 'C1', 'V', '', '');
        UPDATE NM_DRAXK SET VAL_FINA = '' WHERE VAL_INIC = 0;
        INSERT INTO NM_DRAXK VALUES (1, 20, 0, 250, 8);
        DELETE FROM BP_HIINC;
        INSERT INTO BP_HIINC SELECT 'X', '%1', 'A', 1, 'TRM', *, '', '', '' FROM (VALUES
            ('2026-07-15T00:00:00.000', 99), ('%1', 2), ('2026-07-14T23:59:59.9999', 99)))";
    setLegs("AK");
    // A zone suffix must not move the day: for every form the posting is expected to hold midnight
    // of 15 July.
    for (const char *form :
         {"2026-07-15 00:00:00.000", "2026-07-15", "2026-07-15 00:00", "2026-07-15 00:00:00",
          "2026-07-15T00:00:00", "2026-07-15 00:00:00.000000", "2026-07-15T00:00:00.0Z",
          "2026-07-15T00:00:00-05:00", "20260715", "20260715T000000"}) {
        withChanges(changes.arg(form), [&] {
            EXPECT_EQ(settle(), succeeded) << PrintToString(errors());
            EXPECT_EQ(results(), "120|720|720|-720|8|120|360|360|S");
            EXPECT_EQ(db.value("SELECT VAL_ACUM, FEC_INIC, FEC_RES1, COD_GPRO FROM NM_ACUMU"),
                      "720.0|2026-07-15 00:00:00.000|~|~");
        });
    }
}

TEST_F(Settlement, NeverPaysOnAValueThatCannotBeRead)
{
    setLegs("A");
    // Each value must be refused, not repaired: 30 February and 25:00 do not exist, a comma is no
    // decimal point here, and the contract number is one character longer than its twelve.
    const std::tuple<QString, QString, QString> cases[] = {
        {"NM_VICAP", "FEC_INIC", "15/07/2026"}, {"NM_VICAP", "FEC_FINA", "2026-02-30"},
        {"NM_VICAP", "FEC_RESO", "46218"},      {"NM_VICAP", "NUM_DIAS", ""},
        {"NM_VICAP", "COD_CCOS", "40000"},      {"NM_VICAP", "SEC_CONC", "1.5"},
        {"NM_VICAP", "IND_LEGA", "SI"},         {"NM_VICAP", "NRO_CONT", "1234567890123"},
        {"NM_PDJEF", "FEC_TERM", "15/07/2026"}, {"BP_HIINC", "FEC_INCR", "2026-07-15 25:00"},
        {"NM_DERAN", "VAL_FINA", "3000000,00"}, {"NM_NOVED", "VAL_CUOT", "450.000,00"},
        {"NM_NOVED", "COD_EMPL", "79.654.120"}, {"NM_CONTR", "SUE_BASI", "mil"},
    };
    for (const auto &[table, column, value] : cases) {
        const auto namesIt = AllOf(Has(table), Has(column), Has("'" + value + "'"));
        // The first selection reads sound data, so accept has to find the spoilt value itself. The
        // second selection meets it at once and has to name it in a message box.
        select("15/07/2026");
        withChanges(QString("UPDATE %1 SET %2 = '%3'").arg(table, column, value), [&] {
            EXPECT_EQ(accept(true), failed) << "it was spoilt after the selection";
            EXPECT_THAT(errors(), Each(namesIt));
            select("15/07/2026");
            EXPECT_THAT(clerk.takeMessages(), ElementsAre(namesIt));
            EXPECT_EQ(db.value("SELECT TOT_VIAT FROM NM_VICAP; SELECT 1 FROM NM_ACUMU"), "0.0");
        });
    }

    // The name becomes 80 characters long, and FEC_VACA gets a date that stops the settlement in
    // the columns above.
    db.sql("UPDATE NM_CONTR SET FEC_VACA = '15/07/2026'; UPDATE BI_EMPLE SET NOM_EMPL = hex(zeroblob(40))");
    EXPECT_EQ(settle(), succeeded) << "no amount depends on these";
}

TEST_F(Settlement, PostsEveryColumnOfTheAccumulationRow)
{
    const ScopedClock clock([] { return at(2026, 7, 16, 9, 30); });
    setLegs("A");
    // Range 10 is of type R, which leaves the request open, so that it can be settled twice more
    // below. The amount is 45.5 x 2.5 days = 113.75, posted as 114.
    db.sql(
        "UPDATE NM_VICAP SET NUM_DIAS = 2.5, COD_RANG = 10, FEC_RESO = '2026-07-01 00:00:00.000', COD_ARBO = 5, COD_NIV1 = 11,"
        " COD_NIV2 = 12, COD_NIV3 = 13, COD_NIV4 = 14, COD_NIV5 = 15, COD_NIV6 = 16, COD_NIV7 = 17, RMT_NIVE = 18");
    select("01/06/2026");
    FrmNmZefto->EdtFecLiqu.setText("15/07/2026"); // The posting follows the text, not the selection.
    EXPECT_EQ(accept(true), succeeded);
    EXPECT_EQ(
        db.value("SELECT * FROM NM_ACUMU"),
        "1|0|100.0|C1|F|1|10|1150|1|1150|2|E|14|7|2.5|2026-07-15 00:00:00.000|2026-07-20 00:00:00.000|"
        "2026-07-22 00:00:00.000|2.5|114.0|114.0|0.0|114.0|5|OR|110|11|12|13|14|15|16|17|18|Proceso de Viaticos|"
        "ANA|2026-07-16 09:30:00.000|A|AUD01|1|0.0|~|~|~|~|~|~|~|~|~|~|2026-07-01 00:00:00.000"
            + QString("|~").repeated(30));
    EXPECT_EQ(db.value("SELECT NOV_GENE, ACT_USUA FROM NM_VICAP"), "S|DEMO");

    // Settling without accumulation turns NOV_GENE to N and leaves the row posted before as the
    // only one.
    EXPECT_EQ(accept(false), succeeded);
    EXPECT_EQ(db.value("SELECT NOV_GENE, (SELECT count(*) FROM NM_ACUMU) FROM NM_VICAP"), "N|1");

    // Without a contract the base is zero, so the bands must start at 0 to be found. No new
    // selection follows, yet the posting shows the changed days, 3.5 as a NUM_CUOT of 4: accept
    // reads the request afresh.
    db.sql(
        "DELETE FROM NM_CONTR; UPDATE NM_DERAN SET VAL_INIC = 0; UPDATE NM_VICAP SET FEC_RESO = NULL, NUM_DIAS = 3.5");
    EXPECT_EQ(accept(true), succeeded);
    EXPECT_THAT(
        db.sql(
            "SELECT TIP_SALA, COD_TNOM, COD_CENP, COD_GPRO, PER_ACUM, FEC_RES1, NUM_CUOT FROM NM_ACUMU ORDER BY rowid"),
        ElementsAre(_, "|0|0|~|0|~|4"));
}

TEST_F(Settlement, AFailedAccumulationIsReportedAndCanBeFound)
{
    setLegs("A");
    // So many days do not fit NUM_CUOT. The request itself is written before the posting fails,
    // which leaves it settled but not accumulated.
    db.sql("UPDATE NM_VICAP SET NUM_DIAS = 40000");
    EXPECT_EQ(settle(), failed);
    EXPECT_THAT(errors(),
                ElementsAre(Has("<b>1:</b>  Error al insertar acumulados\" " + prefix + "Campo 'NUM_CUOT'")));

    // The query is cut out of the guide, from its first sql fence to the closing one, so that the
    // guide is tested too. It has to find the request with its total of 45.5 x 40000 = 1820000.
    const QString documented =
        QString(readFile(SOURCE_DIR "/docs/settlement.md")).section("```sql", 1).section("```", 0, 0);
    EXPECT_EQ(db.value(documented), "1|100.0|C1|1|1820000.0");
}

TEST_F(Settlement, EveryLookupHasAnIndex)
{
    // The three leg types, range 20 and the foreign scale make one run reach the scale, route,
    // kilometre and rate lookups.
    setLegs("ATK");
    db.sql("UPDATE NM_VICAP SET COD_RANK = 20, TIP_ESCA = 'E'");
    ASSERT_EQ(settle(), succeeded);
    DtmNmZefto->BuscarCiudad(57, 11, 1);

    // The statements that the run left prepared.
    const RowSet statements =
        connection->select("SELECT sql FROM sqlite_stmt WHERE sql NOT LIKE '%sqlite_stmt%'");
    // Without this count the loop would pass on an empty list, for instance if statements were no
    // longer kept prepared.
    EXPECT_GT(statements.rows.size(), 25);
    for (const Row &statement : statements.rows) {
        // The last column of a plan step is its text. SCAN there means reading a whole table or
        // index, and AUTOMATIC an index that SQLite builds for that one statement.
        for (const Row &step : connection->select("EXPLAIN QUERY PLAN " + statement[0].toString()).rows)
            EXPECT_THAT(step.back().toString(), Not(AnyOf(Has("SCAN"), Has("AUTOMATIC"))))
                << statement[0].toString().toStdString();
    }
}
