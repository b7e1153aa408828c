/*
 * Checks how TDtmGnLibre collects errors in its client-side list, which errorLines reads back.
 * InicLog() empties the list and clears gBoIndErro, so it has to come before the first line.
 * GrabarLogCli and GrabarLogQ2Cli clean one message and add it, while CopiarErrores adds the rows
 * of an XML packet as they stand.
 */
#include "LoadedModule.h"

struct ErrorList : Test
{
    QObject owner;
    TDtmGnLibre common{owner};
};

TEST_F(ErrorList, FormsItsLines)
{
    // In the third row [Phys] stays because it forms only once [ODBC] has been cut out. Numeric
    // codes are rounded, so 12.4 gives 12. In the last row a 12-character prefix and 1012 of the
    // 2000 letters make 1024.
    const std::tuple<Variant, QString, QString> cases[] = {
        {1, "  [Microsoft][ODBC] Error de conversión \r\n", "<b>1:</b>  Error de conversión"},
        {12.4, "DBO.NM_VICAP [sql server]", "<b>12:</b>  NM_VICAP"},
        {"A7", "[Ph[ODBC]ys] error", "<b>A7:</b>  [Phys] error"},
        {Null, "[Phys]", "<b>:</b>  "},
        {-3, QString(2000, u'ñ'), "<b>-3:</b>  " + QString(1012, u'ñ')},
    };
    for (const auto &[code, message, line] : cases) {
        common.InicLog();
        common.GrabarLogCli(code, message);
        EXPECT_THAT(errorLines(common), ElementsAre(line));
    }
    common.InicLog();
    common.GrabarLogQ2Cli(" [ODBC] sin código ");
    EXPECT_THAT(errorLines(common), ElementsAre("sin código"));
    EXPECT_TRUE(common.gBoIndErro);
}

TEST_F(ErrorList, SetsItsFlagEvenWhenTheLineCannotBeStored)
{
    // Without InicLog the list cannot take the line, yet the flag must already be set when the
    // exception leaves.
    EXPECT_THROW(common.GrabarLogCli(1, "antes de empezar"), EDatabaseError);
    EXPECT_TRUE(common.gBoIndErro);
    common.InicLog();
    EXPECT_FALSE(common.gBoIndErro);
}

TEST_F(ErrorList, CopiesAPacketWhollyOrNotAtAll)
{
    const QString packet =
        R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>
        <FIELD attrname="TEX_EROR" fieldtype="bin.hex" SUBTYPE="Text"/></FIELDS><PARAMS/></METADATA><ROWDATA>
        <ROW TEX_EROR=" [ODBC]uno &amp; dos&#13;&#10;"/><ROW/><ROW RowState="4" TEX_EROR="año"/></ROWDATA></DATAPACKET>)";
    common.InicLog();
    common.CopiarErrores(packet);
    // The third packet breaks off inside its closing tag, after three complete rows, and those
    // rows must not stay in the list.
    for (const QString &bad :
         {QString("texto"), QString(), packet.chopped(5), QString(packet).replace("TEX_EROR", "OTRO")})
        EXPECT_THROW(common.CopiarErrores(bad), EDatabaseError);
    EXPECT_THAT(errorLines(common), ElementsAre(" [ODBC]uno & dos\r\n", "", "año"));
    EXPECT_FALSE(common.gBoIndErro);
}
