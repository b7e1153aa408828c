/*
 * Works the main window as a clerk would and compares the grid, the messages and the database with
 * what is expected. A test usually loads the demo data, installs a handler for the dialogs, then
 * calls select() to fill the list or accept() to run the settlement. state() merely installs such
 * a handler, and the conditions are typed when the next dialog opens. Handler and conditions both
 * stay in force until replaced, so the order of the steps within a test matters.
 */
#include "LoadedModule.h"
#include "ReemplazarCampo.h"
#include "runtime/DateFormat.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>

struct Window : LoadedModule
{
    // Field and comparison are the visible texts of the choices, and value is what the clerk
    // types.
    struct Typed
    {
        const char *field;
        const char *comparison;
        const char *value;
    };

    /// Has the clerk state these conditions, and cancel if the dialog will not take them.
    void state(const std::vector<Typed> &conditions)
    {
        // The conditions are captured by copy, because the handler runs after state() has returned
        // and its argument may be gone.
        clerk.onDialog = [conditions](QDialog &dialog) {
            // The dialog opens with the conditions of the time before. Setting their field to the
            // first choice takes them out, so that only the new ones count.
            for (QComboBox *field : dialog.findChildren<QComboBox *>("field"))
                field->setCurrentIndex(0);
            for (const Typed &condition : conditions) {
                // A new row of boxes is added for each condition, and the last box of each kind
                // belongs to it.
                dialog.findChild<QAbstractButton *>("more")->click();
                dialog.findChildren<QComboBox *>("field").last()->setCurrentText(condition.field);
                dialog.findChildren<QComboBox *>("comparison").last()->setCurrentText(condition.comparison);
                dialog.findChildren<QLineEdit *>("value").last()->setText(condition.value);
            }
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            // Still being visible after Ok means that the dialog refused the values. Without the
            // rejection it would stay open.
            if (dialog.isVisible())
                dialog.reject();
        };
    }

    QAbstractItemModel &grid() { return *FrmNmZefto->DBGrid2.model(); }

    // Row -1 gives the column headings; other rows give their cells, joined by bars.
    QString gridRow(int row)
    {
        QStringList cells;
        for (int column = 0; column < grid().columnCount(); ++column)
            cells << (row < 0 ? grid().headerData(column, Qt::Horizontal) : grid().index(row, column).data())
                         .toString();
        return cells.join(u'|');
    }
};

TEST_F(Window, ListsTheCompanysOpenRequestsFromTheDateOn)
{
    db.loadDemo();
    // Requests starting at midnight of the chosen date belong in the list, and one starting a
    // millisecond earlier does not. IND_LEGA 'S' takes a request out, while NULL leaves it in. The
    // employee deleted last still has a request, which must appear with blank names.
    db.sql("UPDATE NM_VICAP SET FEC_INIC = '2026-07-15 00:00:00.000', FEC_FINA = '2026-07-16 18:30:00.000';"
           "UPDATE NM_VICAP SET FEC_INIC = '2026-07-14 23:59:59.999' WHERE COD_EMPL = 52418963;"
           "UPDATE NM_VICAP SET IND_LEGA = iif(COD_EMPL = 80123456, 'S', NULL);"
           "DELETE FROM BI_EMPLE WHERE COD_EMPL = 79654120");
    EXPECT_EQ(FrmNmZefto->EdtFecLiqu.text(), dateToStr(now()));
    select("15/07/2026");
    EXPECT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(
        gridRow(-1),
        "Identificación|Nombre|Apellidos|Nro. Contrato|Secuencia|Cargo|Descripción Cargo|Fecha Inicial|Fecha Final");
    EXPECT_EQ(
        gridRow(0),
        "43987210|DIANA PATRICIA|ZULUAGA ARANGO|2019-014|1|AUD01|AUDITOR INTERNO|15/07/2026|16/07/2026 18:30:00");
    EXPECT_THAT(gridRow(1), Has("79654120|||2020-027|1|ING02|INGENIERO DE PROYECTOS|"));
    // Reading the second row above looked up another employee, yet the dataset must still stand on
    // the first.
    EXPECT_EQ(DtmNmZefto->QryNmVicap["DtfNomEmpl"].asString().trimmed(), "DIANA PATRICIA")
        << "the grid must not move the cursor";
    EXPECT_FALSE(grid().flags(grid().index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(Window, LooksUpNamesOnlyForTheRowsInView)
{
    db.loadLargeDemo(5000);
    int lookups = 0;
    // Counts the name lookups alone. Fetching names for the whole list would make thousands of
    // them, while painting the top and the bottom needs fewer than a hundred.
    server.beforeCall = [&](const QString &call) { lookups += call == u"DtsPBiEmple" ? 1 : 0; };
    select();
    QApplication::processEvents();
    // Moves to rows whose names have not been needed so far; grab() then forces them to be
    // painted.
    FrmNmZefto->DBGrid2.scrollToBottom();
    FrmNmZefto->grab();
    EXPECT_EQ(grid().rowCount(), 5000);
    EXPECT_THAT(lookups, AllOf(Gt(10), Lt(100)));

    // However many rows in view fail to get their names, the clerk must see one message and not
    // one for each row.
    server.beforeCall = [](const QString &) { throw EDatabaseError("servidor caído"); };
    FrmNmZefto->DBGrid2.scrollTo(grid().index(2500, 0));
    FrmNmZefto->grab();
    QApplication::processEvents();
    EXPECT_THAT(clerk.takeMessages(), ElementsAre("servidor caído"));
}

TEST_F(Window, RefusesBadDatesAndAnEmptySelection)
{
    db.loadDemo();
    EXPECT_THAT(accept(true), ElementsAre("No ha seleccionado registros para Procesar."));
    // Sets a valid date first, so that the loop can show that a refused text leaves gDtFecLiqu as
    // it was.
    select("01/01/2000");
    for (const auto &[text, message] : {std::pair{"", "Debe seleccionar una Fecha de Liquidación."},
                                        {"31/02/2026", "Formato de Fecha de Liquidación no válido."}}) {
        select(text);
        EXPECT_THAT(clerk.takeMessages(), ElementsAre(message));
        EXPECT_EQ(DtmNmZefto->gDtFecLiqu, at(2000, 1, 1));
        // With accumulation the run needs the date, so it must refuse with the same message and
        // write nothing; the total stays 0.
        EXPECT_THAT(accept(true), ElementsAre(message));
        EXPECT_EQ(db.value("SELECT sum(TOT_VIAT) FROM NM_VICAP"), "0.0");
    }
    EXPECT_EQ(accept(false), succeeded) << "without accumulation the text is not needed";
}

TEST_F(Window, ConditionsAreBoundAndOutliveARun)
{
    db.loadDemo();
    // Bound as a value, this text matches no contract. Pasted into the SQL, its quotes would end
    // the literal and add a condition that is true for every row.
    state({{"Nro. Contrato", "igual a", "' OR ''='"}});
    select();
    EXPECT_EQ(grid().rowCount(), 0);

    // All three conditions must hold together, and the number is typed with a decimal comma.
    state({{"Cargo", "igual a", "TEC04"},
           {"Número días", "mayor que", "1,5"},
           {"Fecha Final", "mayor o igual que", "01/01/2000"}});
    select();
    EXPECT_EQ(grid().rowCount(), 2);

    // In order: a fraction for a whole number, a number out of range, letters for a number, a time
    // without a date, nine letters for a six-character code, and no value at all.
    const Typed misfits[] = {{"Secuencia", "igual a", "1,5"},    {"Escala", "igual a", "40000"},
                             {"Identificación", "igual a", "x"}, {"Fecha Final", "igual a", "9:00"},
                             {"Cargo", "igual a", "DEMASIADO"},  {"Cargo", "igual a", ""}};
    for (const Typed &misfit : misfits) {
        // The dialog refuses the value and is cancelled, so the three conditions stated before
        // stay in force. That is why the run below settles exactly two requests.
        state({misfit});
        select();
        EXPECT_THAT(clerk.takeMessages(),
                    ElementsAre(Has(QString("El valor de %1 no es válido: ").arg(misfit.field))));
    }

    EXPECT_EQ(accept(false), succeeded);
    EXPECT_EQ(db.value("SELECT count(*) FROM NM_VICAP WHERE TOT_VIAT > 0"), "2");
    EXPECT_EQ(grid().rowCount(), 1) << "the one that stays to be legalised";
}

TEST_F(Window, ADateWithoutATimeMeansItsWholeDay)
{
    db.loadDemo();
    // Row 1 lies just before the day; rows 2 to 4 lie within it, written as a bare date, with a T,
    // and in its last fraction of a second; the other four fall on the next day.
    db.sql(
        "UPDATE NM_VICAP SET FEC_INIC = CASE rowid WHEN 1 THEN '2026-07-14 23:59:59.999' WHEN 2 THEN '2026-07-15'"
        " WHEN 3 THEN '2026-07-15T08:00' WHEN 4 THEN '2026-07-15 23:59:59.9999' ELSE '2026-07-16' END");
    // A bare 15/07/2026 stands for the span up to the next midnight. So "igual a" finds rows 2 to
    // 4, "menor o igual que" adds row 1, and "mayor que" finds the last four. For 31/12/9999 the
    // day after has a five-digit year and must still work. With a time typed, 00:00 matches row 2
    // alone.
    const std::tuple<const char *, const char *, int> cases[] = {
        {"igual a", "15/07/2026", 3},           {"distinto de", "15/07/2026", 5},
        {"menor que", "15/07/2026", 1},         {"menor o igual que", "15/07/2026", 4},
        {"mayor que", "15/07/2026", 4},         {"mayor o igual que", "15/07/2026", 7},
        {"menor o igual que", "31/12/9999", 8}, {"menor o igual que", "15/07/2026 08:00", 3},
        {"igual a", "15/07/2026 00:00", 1}};
    for (const auto &[comparison, value, rows] : cases) {
        state({{"Fecha Inicial", comparison, value}});
        select();
        EXPECT_EQ(grid().rowCount(), rows) << comparison << ' ' << value;
    }

    // The last case left "15/07/2026 00:00" in the dialog. Were it shown again without its time,
    // accepting it would find three rows.
    clerk.onDialog = [](QDialog &dialog) { dialog.accept(); };
    select();
    EXPECT_EQ(grid().rowCount(), 1) << "a midnight that was typed stays one when the dialog opens again";
}

TEST_F(Window, ErroresFollowsTheLastRun)
{
    db.loadDemo();
    // A request without its lines cannot be settled, which makes the first run fail and enables
    // the button.
    db.sql("DELETE FROM NM_DVICA WHERE COD_EMPL = 43987210");
    EXPECT_FALSE(FrmNmZefto->BitBtnErrores.isEnabled());
    select();
    EXPECT_EQ(accept(false), failed);
    EXPECT_TRUE(FrmNmZefto->BitBtnErrores.isEnabled());

    // Removing the faulty request lets the second run succeed, and that must disable the button
    // again.
    db.sql("DELETE FROM NM_VICAP WHERE COD_EMPL = 43987210");
    select();
    EXPECT_EQ(accept(false), succeeded);
    EXPECT_FALSE(FrmNmZefto->BitBtnErrores.isEnabled());
}

TEST_F(Window, TheCalendarFillsTheDateUnlessDismissed)
{
    // Day 5 is accepted and fills the field. Day 6 is picked but dismissed, so the text must still
    // show the fifth.
    for (const auto &[day, result] : {std::pair{5, QDialog::Accepted}, {6, QDialog::Rejected}}) {
        clerk.onDialog = [day = day, result = result](QDialog &dialog) {
            dialog.findChild<QCalendarWidget *>()->setSelectedDate({2027, 3, day});
            dialog.done(result);
        };
        FrmNmZefto->VmFecha1.click();
        EXPECT_EQ(FrmNmZefto->EdtFecLiqu.text(), "05/03/2027");
    }
}

TEST_F(Window, ReplacesFieldsAndKeepsTheirLabels)
{
    EXPECT_EQ(DtmNmZefto->QryNmVicapUpt["COD_RANG"].definition().type, FieldType::SmallInt);
    // A negative section start counts from the end, so this compares the last four names of the
    // list.
    EXPECT_EQ(selectList(DtmNmZefto->QryNmDeran.fieldDefs()).section(u',', -4),
              "ACT_ESTA,COD_EMPR,COD_RANG,NRO_REGI");

    TDataSet &list = DtmNmZefto->QryNmVicap;
    // Passing false returns no field, yet the call after it still finds the label "Escala" to
    // carry over.
    EXPECT_EQ(ReemplazarCampo(list, "COD_ESCA", FieldType::Float, false, 0), nullptr);
    EXPECT_EQ(ReemplazarCampo(list, "COD_ESCA", FieldType::Float, true, 0)->definition().displayLabel(),
              "Escala");
    // There is no earlier field of this name, so the name itself serves as the label.
    EXPECT_EQ(ReemplazarCampo(list, "NUEVO", FieldType::Text, true, 5)->definition().displayLabel(), "NUEVO");
}
