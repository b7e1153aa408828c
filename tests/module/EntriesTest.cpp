/*
 * Calls the module's entry points as a host would, in their wide-string and plain-pointer forms,
 * and checks the global session values, windows and data modules they leave behind. A load comes
 * before any resizing, and unloading may be repeated. Since that state is global, the fixture
 * unloads wholly after each test. One test opens the built file itself to check its exports and
 * what remains after its release, and the last one covers the splitting of the extra parameters
 * that a load receives.
 */
#include "ExtraParameters.h"
#include "LoadedModule.h"
#include "ModuleEntries.h"
#include "ModuleFile.h"
#include "Processes.h"
#include "RNmLerro.h"
#include "runtime/HostStrings.h"
#include "ui/Application.h"

namespace {

using WideString = std::unique_ptr<char16_t, decltype(&freeWideString)>;

// The result owns the string. A temporary made inside a call's argument list lives until that call
// has returned, so the raw pointer from get() stays valid for the callee.
WideString wide(QStringView text)
{
    return {allocWideString(text), freeWideString};
}

// The header lies directly before the characters, so an entry given only the address of the text
// can still look back at the count and length. In the values below the third number is the
// reference count and the last the length, 3 for "800" and 4 for "alto".
struct RuntimeString
{
    RuntimeStringHeader header;
    char16_t text[8];
};

} // namespace

struct Entries : WithServer
{
    // Runs even when a test stops early, so the next one starts without windows or data modules.
    ~Entries() override { unloadWholly(); }
};

TEST_F(Entries, LoadSetsTheSessionAndHandsOverTheWindow)
{
    const WId handle = VUxLoadDll(0, wide(u"DCOM").get(), nullptr, wide(QStringView(u"ser\0vidor", 9)).get(),
                                  wide(u"peña").get(), wide(u"clave").get(), wide(u"1").get(),
                                  wide(u"uno \"and x = 1\"").get(), wide(u"9.1;05/07/2026;x").get());
    EXPECT_EQ(QWidget::find(handle), FrmNmZefto);
    // The extra text is split in two: "uno" goes to gSlParams and the quoted condition to
    // gStParHpv. The last argument is cut at its semicolons into version and date, and the third
    // part shows up in neither.
    EXPECT_EQ(QStringList({gStProtocolo, gStAliasCnx, gStParUsu, gStParPas, gStParEmp, gStParHpv,
                           gStVersionCliente, gStFechaCliente, gStServerName, gStNombProg}),
              QStringList({"DCOM", "", "peña", "clave", "1", "and x = 1", "9.1", "05/07/2026",
                           "VNmZefto.VNmZeftoDmr", "VNmZefto"}));
    EXPECT_EQ(gStParSrv.size(), 9) << "a wide string is as long as its prefix says";
    EXPECT_THAT(gSlParams, ElementsAre("uno"));
    unloadWholly();

    // Null pointers read as empty texts. Blank extra text is kept as it is and not split, so
    // gSlParams still holds the word from the load before. A version without a semicolon leaves
    // the date empty.
    VUxLoadDllW(0, nullptr, u"alias", nullptr, nullptr, nullptr, nullptr, u" \t", u"9.2");
    EXPECT_EQ(QStringList({gStAliasCnx, gStParHpv, gStVersionCliente, gStFechaCliente}),
              QStringList({"alias", " \t", "9.2", ""}));
    EXPECT_THAT(gSlParams, ElementsAre("uno"));
}

TEST_F(Entries, ResizeUntilUnloaded)
{
    VUxLoadDllW(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RuntimeString width{{1200, 2, 1, 3}, u"800"};
    RuntimeString height{{1200, 2, -1, 3}, u"600"};
    RuntimeString noNumber{{1200, 2, 1, 4}, u"alto"};
    CambiarTamanoW(width.text, height.text);
    // The first argument is a valid 600 and only the second fails. The width of 800 found below
    // shows that the failed call changed nothing.
    EXPECT_THROW(CambiarTamanoW(height.text, noNumber.text), EConvertError);
    CambiarAltura(500);
    EXPECT_EQ(FrmNmZefto->size(), QSize(800, 500));
    // The strings still belong to the caller, so the counts must be as before, after the call that
    // threw too.
    EXPECT_THAT((std::array{width.header.referenceCount, height.header.referenceCount,
                            noNumber.header.referenceCount}),
                ElementsAre(1, -1, 1));

    // This connection is a member of the window, which the unload destroys while DtmGnLibre stays.
    // Opening the query afterwards must report a missing connection and not follow a dangling
    // pointer.
    DtmGnLibre->QryGnDloge.remoteServer = &FrmNmZefto->DCOMCnction;
    VUxUnLoadDll();
    EXPECT_FALSE(FrmNmZefto || DtmNmZefto);
    EXPECT_TRUE(DtmGnLibre && RptErrLiqViat);
    EXPECT_THAT(errorOf([] { DtmGnLibre->QryGnDloge.open(); }), Has("No hay conexión"));
    // With the window gone, resizing and unloading again must simply return.
    CambiarTamano(1, 1);
    VUxUnLoadDll();
}

TEST_F(Entries, AFailedLoadKeepsOnlyWhatWasCreated)
{
    // The first call to the server fails, so loading breaks off after the data module exists but
    // before the window does.
    server.beforeCall = [](const QString &) { throw EDatabaseError("servidor caído"); };
    EXPECT_THROW(VUxLoadDllW(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                 EDatabaseError);
    EXPECT_TRUE(DtmNmZefto && !FrmNmZefto && !RptErrLiqViat);
}

TEST_F(Entries, IdentityNeedsNoLoad)
{
    const std::tuple<decltype(&getServerGuidNet), decltype(&getServerGuidNetW), const char *> cases[] = {
        {getServerGuidNet, getServerGuidNetW, "\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}"},
        {getServerNameNet, getServerNameNetW, "VNmZeftoBD\\.VNmZefto"},
        {getServerPublicT, getServerPublicTW, "[0-9a-f]{16}"}};
    char16_t *variable = nullptr; // Each call must release what the one before stored.
    for (const auto &[asWideString, asConstant, form] : cases) {
        asWideString(&variable);
        const char16_t *stored = nullptr;
        // The plain form hands out the same pointer twice, as its result and through the argument,
        // and the caller does not free it.
        const char16_t *returned = asConstant(&stored);
        EXPECT_EQ(returned, stored);
        EXPECT_EQ(fromWideString(variable), fromUtf16Pointer(stored));
        EXPECT_THAT(fromWideString(variable).toStdString(), MatchesRegex(form));
    }
    // The loop leaves the last string with the caller, who has to free it.
    freeWideString(variable);
}

TEST_F(Entries, TheFileExportsTwelveAndLeavesNothingBehind)
{
    // The comparison ignores order but is exact in content, so an extra exported symbol fails it
    // just as a missing one does.
    EXPECT_THAT(run("nm", {"--dynamic", "--defined-only", "--just-symbols", MODULE_FILE}).lines(),
                UnorderedElementsAre("VUxLoadDll", "VUxLoadDllW", "VUxUnLoadDll", "CambiarTamano",
                                     "CambiarTamanoW", "CambiarAltura", "getServerGuidNet",
                                     "getServerGuidNetW", "getServerNameNet", "getServerNameNetW",
                                     "getServerPublicT", "getServerPublicTW"));
    {
        // The inner block ends the life of the file object before the memory map is read.
        ModuleFile file(MODULE_FILE);
        file.load({});
        EXPECT_NE(findComponent(application(), "RptErrLiqViat"), nullptr);
    }
    EXPECT_THAT(QString(readFile("/proc/self/maps")), Not(Has("CNmZefto.wqpx")));
    EXPECT_EQ(findComponent(application(), "DtmGnLibre"), nullptr);
    EXPECT_EQ(findComponent(application(), "RptErrLiqViat"), nullptr);
    EXPECT_EQ(gStServerName, "VNmZefto.VNmZeftoDmr") << "the session must not point into the unmapped file";
}

TEST(ExtraParameters, AreSplitIntoWordsPhrasesAndACondition)
{
    // Each case gives the input, the items and the condition left over. In the third, the first
    // quoted phrase beginning with "and" becomes the condition, while the second one and the word
    // Andes are dropped. A leading blank or an unclosed first quote yields an empty first item.
    const std::tuple<QString, QStringList, QString> cases[] = {
        {"uno  dos uno ", {"uno", "dos", "uno"}, ""},
        {"uno \" dos tres \"cuatro", {"uno", "dos tres", "cuatro"}, ""},
        {"\"AND a = 1\" x \"and b = 2\" Andes", {"x"}, "AND a = 1"},
        {" uno", {"", "uno"}, ""},
        {"\"uno dos", {"", "uno", "dos"}, ""},
        {"ab\"c d", {"b", "c", "d"}, ""},
    };
    // Copied rather than bound by reference, because the call replaces the text with the
    // condition.
    for (auto [text, items, condition] : cases) {
        ProcesarParametros(text);
        EXPECT_EQ(gSlParams, items);
        EXPECT_EQ(text, condition);
    }

    // Quadratic work on this would take hours.
    QString huge = QString(2'000'000, u'x') + QString(" y").repeated(200'000);
    // One word of two million letters and 200,000 times "y" make 200,001 items.
    ProcesarParametros(huge);
    EXPECT_EQ(gSlParams.size(), 200'001);
}
