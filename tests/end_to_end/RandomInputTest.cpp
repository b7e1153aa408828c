// Whatever reads outside text must give a result or one of our errors. The sanitizers watch for the rest.

#include "ExtraParameters.h"
#include "Support.h"
#include "UGnLibre.h"
#include "Ugnproce.h"
#include "runtime/DateFormat.h"
#include "runtime/NumberFormat.h"

#include <bit>
#include <random>

struct RandomInput : Test
{
    // The limit must be above zero. The remainder then lies between 0 and limit - 1.
    int below(qsizetype limit) { return static_cast<int>(random() % limit); }

    /// Mostly the characters that mean something to the reader, and now and then any at all.
    QString textOf(QStringView alphabet)
    {
        QString text;
        // The length runs from 0 to 15, so empty texts turn up as well.
        for (int length = below(16); length > 0; --length)
            text += below(20) == 0 ? QChar(below(0x10000)) : alphabet[below(alphabet.size())];
        return text;
    }

    double number()
    {
        // About one in three is 64 raw bits read as a double, so NaN, infinities and subnormals
        // can occur. The rest are sixteenths from -31250 to 93749.9375, which a double holds
        // exactly.
        return below(3) == 0 ? std::bit_cast<double>(random()) : (below(2'000'000) - 500'000) / 16.0;
    }

    void attempt(const std::function<void()> &action)
    {
        try {
            action();
            // Counted only when the action returns, which lets a test prove that enough inputs
            // were accepted. An exception not derived from Exception escapes and fails the test.
            ++results;
        } catch (const Exception &error) {
            EXPECT_STRNE(error.what(), "");
        }
    }

    // The seed is fixed and each test gets a new fixture, so a failing input comes up again on the
    // next run.
    std::mt19937_64 random{20260705};
    int results = 0;
};

TEST_F(RandomInput, ExtraParameters)
{
    for (int round = 0; round < 20'000; ++round) {
        QString text = textOf(u"aAnNdD  \"\"\t");
        ProcesarParametros(text);
        // The call works on the text in place; what it leaves there must be a condition or
        // nothing.
        EXPECT_TRUE(text.isEmpty() || text.startsWith("and", Qt::CaseInsensitive));
    }
}

TEST_F(RandomInput, PatternsAndReaders)
{
    for (int round = 0; round < 20'000; ++round) {
        attempt([&] { formatFloat(textOf(u"00##.,;Ee+-'\" $"), number()); });
        attempt([&] { formatDateTime(textOf(u"dmyhnsztcap/: '\""), TDateTime(number())); });
        attempt([&] { strToFloat(textOf(u"0123456789,,eE+-")); });
        attempt([&] { strToInt(textOf(u"0123456789+- ")); });
        attempt([&] { strToDateTime(textOf(u"0112//:: .")); });

        // Zero, NaN, infinities and subnormals are skipped, because the ratio below would mean
        // nothing or be too coarse for them.
        if (const double value = number(); std::isnormal(value)) {
            EXPECT_NEAR(static_cast<double>(strToFloat(floatToStr(value)) / value), 1, 1e-14);
        }
    }
    // Out of 100,000 attempts; a reader that refused nearly everything would fail here.
    EXPECT_GT(results, 30'000);
}

TEST_F(RandomInput, DataPackets)
{
    QObject owner;
    TDtmGnLibre common(owner);
    const QString packet =
        R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="TEX_EROR" fieldtype="string"/></FIELDS></METADATA>)"
        R"(<ROWDATA><ROW TEX_EROR="uno &lt; dos"/><ROW RowState="2"/></ROWDATA></DATAPACKET>)";
    for (int round = 0; round < 10'000; ++round) {
        // Half the time noise, otherwise up to 59 characters of the packet itself, which gives
        // repeated or misplaced but well-formed pieces.
        const QString piece =
            below(2) == 0 ? textOf(u"<>/\"=&;![]?ROW ") : packet.mid(below(packet.size()), below(60));
        common.InicLog();
        attempt(
            [&] { common.CopiarErrores(QString(packet).replace(below(packet.size()), below(4), piece)); });
    }
    EXPECT_GT(results, 100);
}
