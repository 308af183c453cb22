// Each transceiver family against a simulated radio on the far end of a pseudo-terminal, read
// through the program's own serial ports.
#include "RadioSimulator.h"
#include "RadioTestSupport.h"
#include "entry/RadioReader.h"
#include "platform/SerialPorts.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::testkit;
using namespace std::chrono_literals;

namespace {

// The fixed reading date; every successful reading must report it as "06-15-2024".
const Date Today{2024, 6, 15};

}  // namespace

TEST(RadioReading, EachFamilyAsksItsQuestionOnItsLineAndReadsTheFrequency)
{
    // Each exchange pairs a rig config with the query it must send, the reply the simulated radio
    // gives, and the text, band, speed, stop bits and flow control the reading must produce.
    for (const Exchange& e : Exchanges()) {
        SCOPED_TRACE(e.name);
        SimulatedRadio radio({.queryLength = e.query.size(), .replies = {e.reply}});
        ConfigValues config = e.config;
        // The radio's pseudo-terminal device replaces the configured port, so the reading goes
        // through the program's own serial layer.
        config.ComPort = radio.Device();

        RadioReading r = ReadTransceiver(config, *MakeQtSerialPorts(), Today);

        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.frequencyText, e.text);
        // BandOf must map the reading's text to the exchange's band, so the text has to be in a
        // form the band rules take.
        EXPECT_EQ(BandOf(r.frequencyText), e.band);
        EXPECT_EQ(r.dateText, "06-15-2024");
        EXPECT_EQ(r.message, "");
        // The radio must have received the family's query byte for byte, with nothing sent before
        // or after it.
        EXPECT_EQ(radio.Received(), e.query);
        // The line settings are the ones in force when the first query arrived; eight data bits
        // and no parity hold for every family.
        auto line = radio.LineAtFirstQuery();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->speed, e.speed);
        EXPECT_EQ(line->stopBits, e.stopBits);
        EXPECT_EQ(line->rtsCts, e.rtsCts);
        EXPECT_EQ(line->dataBits, 8);
        EXPECT_FALSE(line->parity);
    }
}

TEST(RadioReading, ASilentRadioGivesItsFamilysMessageAndNoFrequency)
{
    struct Silent {
        ConfigValues config;
        std::size_t queryLength;
        std::string message;
        bool focusExit;
    };
    // With no reply, each family gives its own message text. Only the Omni7 and Icom readings also
    // set focusExit, and no frequency or date is filled in.
    const Silent cases[] = {
        {RadioConfig("K-3", ""), 3, " Com Port Not Read ", false},
        {RadioConfig("K-2", ""), 12, " Com Port Not Read ", false},
        {RadioConfig("FT-2000", "", "38400"), 3, "ERROR READING FREQUENCY FROM THE CAT PORT", false},
        {RadioConfig("TS-480S", "", "9600"), 3, "ERROR READING FREQUENCY FROM THE CAT PORT", false},
        {RadioConfig("Omni7", ""), 3, "COM Port not read", true},
        {RadioConfig("FT-1000MP", "", "4800"), 5, " THE COM PORT HAS NOT BEEN READ  ", false},
        {RadioConfig("IC-7600", "", "19200", "Hex 7A"), 6, "COM PORT NOT READ", true},
    };
    for (const Silent& s : cases) {
        SCOPED_TRACE(s.config.RigName);
        // No replies are given, so the radio stays silent for the whole reading.
        SimulatedRadio radio({.queryLength = s.queryLength});
        ConfigValues config = s.config;
        config.ComPort = radio.Device();

        RadioReading r = ReadTransceiver(config, *MakeQtSerialPorts(), Today);

        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, s.message);
        EXPECT_EQ(r.focusExit, s.focusExit);
        EXPECT_EQ(r.frequencyText, "");
        EXPECT_EQ(r.dateText, "");
        // These families ask a single time even when the radio never answers.
        EXPECT_EQ(radio.Queries(), 1);
    }
}

TEST(RadioReading, OrionTriesFourTimesThenGivesUp)
{
    // quick bounds each wait at 300 ms, so the Orion's repeated tries finish fast.
    const RadioTiming quick{1, 300ms};
    {
        // the first attempt hears only part of a reply; the second starts afresh
        SimulatedRadio radio({.queryLength = 4, .replies = {"@AF14", "@AF14025000\r"}});
        // The partial "@AF14" is dropped with its attempt rather than joined to the next reply, so
        // the full second answer reads as 14.025 MHz after two questions.
        RadioReading r = ReadTransceiver(RadioConfig("Orion", radio.Device()), *MakeQtSerialPorts(), Today, {}, quick);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.frequencyText, "14.025 MHz");
        EXPECT_EQ(radio.Queries(), 2);
    }
    {
        // Replies that do not start with "@" are refused. Each of the four attempts sends "?AF"
        // and a carriage return again, then the reading gives up with the Orion's message; default
        // timing is used here.
        SimulatedRadio radio({.queryLength = 4, .replies = {"XAF14025000\r", "XAF14025000\r", "XAF14025000\r", "XAF14025000\r"}});
        RadioReading r = ReadTransceiver(RadioConfig("Orion", radio.Device()), *MakeQtSerialPorts(), Today);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "A File Error has Occured - Please start again");
        EXPECT_EQ(radio.Received(), "?AF\r?AF\r?AF\r?AF\r");
    }
    {
        // A silent radio is asked the same four times before the reading gives up.
        SimulatedRadio radio({.queryLength = 4});
        RadioReading r = ReadTransceiver(RadioConfig("Orion", radio.Device()), *MakeQtSerialPorts(), Today, {}, quick);
        EXPECT_EQ(r.message, "A File Error has Occured - Please start again");
        EXPECT_EQ(radio.Queries(), 4);
    }
}

TEST(RadioReading, ASlowRadioIsStillRead)
{
    // 4800 baud with two stop bits: a byte every 2.3 ms, longer than a poll's wait
    SimulatedRadio radio({.queryLength = 12, .replies = {K2Reply0}, .byteGap = 3ms});
    int paints = 0;
    // The callback is called while the reading waits for bytes, and each call is counted.
    RadioReading r = ReadTransceiver(RadioConfig("K-2", radio.Device()), *MakeQtSerialPorts(), Today, [&] { ++paints; });
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.frequencyText, "14.025 MHz");
    EXPECT_GT(paints, 0);  // the page was let repaint while it waited
}

TEST(RadioReading, RepliesWithoutAFrequencyAreFailedReadings)
{
    struct Bad {
        ConfigValues config;
        std::string query;
        std::string reply;
        std::string message;
        bool focusExit = false;
    };
    const std::string omniQuery = "?A\r", ftmpQuery = Bytes({0, 0, 0, 2, 0x10});
    const std::string noise = Bytes({0x96, 0xB3, 0xAC, 0x61});  // 2528.357473 MHz, or 1580.223420625 in 0.625 Hz
    const ConfigValues omni = RadioConfig("Omni7", ""), ftmp = RadioConfig("FT-1000MP", "", "4800");
    // The Omni7 and FT-1000MP rows cover the frame's edges and its range: a wrong first or last
    // byte, noise of the right length, and frequencies just outside what the family takes. For the
    // Omni7, 54000001 Hz and 99999 Hz are refused. For the FT-1000MP, 48000001 steps of 0.625 Hz
    // are 30000000.625 Hz and 159999 steps are 99999.375 Hz, and both are refused. The text
    // families are refused for a non-digit in the number, for "?" answers and, on the K-2, for an
    // "FT2" answer.
    const Bad cases[] = {
        // line noise of the right length, and frames whose frequency no radio of the family tunes to
        {omni, omniQuery, Bytes({0x3F}) + BigEndian32(14025000) + "\r", "COM Port not read", true},
        {omni, omniQuery, "A" + BigEndian32(14025000) + "\n", "COM Port not read", true},
        {omni, omniQuery, "\r" + noise + "\r", "COM Port not read", true},
        {RadioConfig("Jupiter", ""), omniQuery, "A" + noise + "\r", "COM Port not read", true},
        {omni, omniQuery, "A" + BigEndian32(54000001) + "\r", "COM Port not read", true},
        {omni, omniQuery, "A" + BigEndian32(99999) + "\r", "COM Port not read", true},
        {ftmp, ftmpQuery, "\x01" + noise + Ft1000mpTail, " THE COM PORT HAS NOT BEEN READ  "},
        {ftmp, ftmpQuery, "\x01" + BigEndian32(48000001) + Ft1000mpTail, " THE COM PORT HAS NOT BEEN READ  "},
        {ftmp, ftmpQuery, "\x01" + BigEndian32(159999) + Ft1000mpTail, " THE COM PORT HAS NOT BEEN READ  "},
        {ftmp, ftmpQuery, std::string(16, '\0'), " THE COM PORT HAS NOT BEEN READ  "},
        {RadioConfig("K-2", ""), "FT;FA;FB;MD;", "FT2;FA00014025000;FB00007040000;MD3;", " Com Port Not Read "},
        {RadioConfig("K-2", ""), "FT;FA;FB;MD;", "FT0;FA000140?5000;FB00007040000;MD3;", " Com Port Not Read "},
        {RadioConfig("K-3", ""), "FA;", "?;?;?;?;?;?;?;", " Com Port Not Read "},
        {RadioConfig("FT-950", "", "9600"), "FA;", "?;?;?;?;?;?;", "ERROR READING FREQUENCY FROM THE CAT PORT"},
        {RadioConfig("TS-990S", "", "9600"), "FA;", "FA000140?5000;", "ERROR READING FREQUENCY FROM THE CAT PORT"},
        // a frame whose frequency bytes are not BCD digits
        {RadioConfig("IC-735", "", "9600", "Hex 4"), IcomQuery4, Icom({0x00, 0x5A, 0x02, 0x14, 0x00}),
         " AN ERROR HAS OCCURED "},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.reply);
        // Every row gets one reply to one query and must fail after that single question.
        SimulatedRadio radio({.queryLength = b.query.size(), .replies = {b.reply}});
        ConfigValues config = b.config;
        config.ComPort = radio.Device();
        RadioReading r = ReadTransceiver(config, *MakeQtSerialPorts(), Today);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, b.message);
        EXPECT_EQ(r.focusExit, b.focusExit);
        EXPECT_EQ(r.frequencyText, "");
        EXPECT_EQ(radio.Queries(), 1);
    }
}

TEST(RadioReading, IcomFindsItsOwnFrameAndIgnoresWhatWaitedBefore)
{
    // a stale frame on the line before the reading, and another station's frame before the answer
    const std::string stale = Icom({0x00, 0x50, 0x02, 0x07, 0x00});
    const std::string other = Icom({0x00, 0x00, 0x10, 0x21, 0x00}, 0x7A);
    // The preload is on the line before the reading opens the port. The reply then holds the echo
    // of the query, a frame for address 0x7A, and only after those the frame for address 4.
    SimulatedRadio radio({.queryLength = 6, .replies = {IcomQuery4 + other + Icom({0x00, 0x50, 0x02, 0x14, 0x00})}, .preload = stale});
    RadioReading r = ReadTransceiver(RadioConfig("IC-735", radio.Device(), "9600", "Hex 4"), *MakeQtSerialPorts(), Today);
    EXPECT_TRUE(r.ok) << r.message;
    // Only the frame for the configured address 4 is read.
    EXPECT_EQ(r.frequencyText, "14.025");
}

TEST(RadioReading, IcomWithoutAnAddressAsksWithoutOneAndHearsOnlyItsEcho)
{
    // With the address "None" the query has no address byte, and an echo of that query alone is
    // not taken as an answer.
    const std::string query = Bytes({0xFE, 0xFE, 0xE0, 0x03, 0xFD});
    SimulatedRadio radio({.queryLength = 5, .replies = {query}});
    RadioReading r = ReadTransceiver(RadioConfig("IC-706", radio.Device(), "9600", "None"), *MakeQtSerialPorts(), Today);
    EXPECT_EQ(radio.Received(), query);
    EXPECT_EQ(r.message, "COM PORT NOT READ");
    EXPECT_TRUE(r.focusExit);
}

TEST(RadioReading, AnAnswerThatCameAfterItsReadingGaveUpIsNotTheNextReadingsAnswer)
{
    // The radio answers the first reading's question once that reading has given up, then the second
    // reading's at once: the second reading must show the frequency it was given, not the late one.
    struct Late {
        ConfigValues config;
        std::size_t queryLength;
        std::string late, now, text;
    };
    const Late cases[] = {
        {RadioConfig("Orion", ""), 4, "@AF07025000\r", "@AF14025000\r", "14.025 MHz"},
        {RadioConfig("K-3", ""), 3, "FA00007025000;", "FA00014025000;", "14.025"},
        {RadioConfig("K-2", ""), 12, "FT0;FA00007025000;FB00007040000;MD3;", K2Reply0, "14.025 MHz"},
        {RadioConfig("FTdx5000", "", "38400"), 3, "FA07025000;", "FA14025000;", "14.025"},
        {RadioConfig("TS-590S", "", "9600"), 3, "FA00007025000;", "FA00014025000;", "14.025"},
        {RadioConfig("Omni7", ""), 3, "A" + BigEndian32(7025000) + "\r", "A" + BigEndian32(14025000) + "\r", "14.025"},
        {RadioConfig("FT-1000MP", "", "4800"), 5, "\x01" + Bytes({0x00, 0xAB, 0x82, 0x40}) + Ft1000mpTail,
         "\x01" + Bytes({0x01, 0x56, 0x68, 0x40}) + Ft1000mpTail, "14.025 MHz"},
        {RadioConfig("IC-735", "", "19200", "Hex 4"), 6, Icom({0x00, 0x50, 0x02, 0x07, 0x00}),
         Icom({0x00, 0x50, 0x02, 0x14, 0x00}), "14.025"},
    };
    // 150 ms per wait keeps the delay of the late answers short.
    const RadioTiming quick{1, 150ms};
    for (const Late& c : cases) {
        SCOPED_TRACE(c.config.RigName);
        // The attempt count comes from the family's codec, so each attempt of the first reading
        // asks one question.
        const int attempts = CodecFor(*FamilyOfRig(c.config.RigName), c.config).attempts;
        // every attempt of the first reading asks; only the first question is answered, after they all gave up
        std::vector<std::string> replies(static_cast<std::size_t>(attempts), "");
        replies.front() = c.late;
        replies.push_back(c.now);
        // lateBy holds the first answer back until every attempt of the first reading has run out:
        // for the Orion's four attempts that is 4 × 150 ms + 250 ms = 850 ms.
        SimulatedRadio radio({.queryLength = c.queryLength, .replies = replies, .lateBy = {attempts * quick.loopBound + 250ms}});
        ConfigValues config = c.config;
        config.ComPort = radio.Device();

        // The first reading must fail, since nothing reached it in time.
        const RadioReading first = ReadTransceiver(config, *MakeQtSerialPorts(), Today, {}, quick);
        EXPECT_FALSE(first.ok) << first.frequencyText;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (radio.Answered() < attempts && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
        ASSERT_EQ(radio.Answered(), attempts);

        // A new port and a new reading: its frequency must be the prompt answer's text, not the
        // late one still waiting on the line.
        const RadioReading second = ReadTransceiver(config, *MakeQtSerialPorts(), Today, {}, quick);
        EXPECT_TRUE(second.ok) << second.message;
        EXPECT_EQ(second.frequencyText, c.text);
    }
}

TEST(RadioReading, ATextFamilysReplyIsReadOnlyWhereItsAnswerStands)
{
    // Each text family's answer must open the reply with its letters, its count of digits and its end;
    // a stray byte anywhere in it, another command's answer or a short, long or unended number is
    // refused with the family's message, never read as another frequency. Bytes after the answer's end
    // are not read.
    struct Reply {
        const char* rig;
        std::string reply;
        std::string text;  // empty: refused
    };
    // The K-2 answer's part after FA, shared by the K-2 rows built with it.
    const std::string k2B = "FB00007040000;MD3;";
    // Bytes after an answer's end are ignored, as the trailing "X" on each accepted reply shows.
    // The K-2 answer runs through all its parts, so an X before MD3 is refused while one after
    // "MD3;" is not. The Orion's number may start with a space, so "@AF 1825000" gives 1.825 MHz,
    // but a space inside the digits or an all-blank number is refused. Answers under another
    // letter, FB or IF, are refused for every family.
    const Reply cases[] = {
        {"K-2", "FT0;FA00014070000;" + k2B + "X", "14.070 MHz"},
        {"K-2", "FT0;XFA00014070000;" + k2B, ""},  // read at the old places: 1.407 MHz
        {"K-2", "XFT0;FA00014070000;" + k2B, ""},
        {"K-2", "FT0X;FA00014070000;" + k2B, ""},
        {"K-2", "FT0;FA0001407000X0;" + k2B, ""},
        {"K-2", "FT0;FA00014070000X;" + k2B, ""},
        {"K-2", "FT0;FA00014070000;X" + k2B, ""},
        {"K-2", "FT1;FA00014070000;FB00007040000;XMD3;", ""},
        {"K-2", "FT1;FA00014070000;FB00007040000;MD3X;", ""},
        {"K-2", "FT0;FB00007040000;FA00014070000;MD3;", ""},
        {"K-2", "FT0;FA00014070000;FA00007040000;MD3;", ""},
        {"K-2", "FT0;FA0001407000;;FB00007040000;MD3;", ""},
        {"K-2", "FT0;FA000014070000;FB0000704000;MD3;", ""},
        {"K-2", "FT;FA00014070000;FB00007040000;MD3;;", ""},
        {"K-2", "IF00014070000     +0000000000000000000;", ""},
        {"K-3", "FA00014025000;FB00007040000;", "14.025"},
        {"K-3", "FB00014025000;", ""},
        {"K-3", "XFA00014025000;", ""},
        {"K-3", "FA000140X25000;", ""},
        {"K-3", "FA0001402500;;", ""},
        {"K-3", "FA000140250000;", ""},
        {"K-3", "FA00014025000X", ""},
        {"K-3", "IF00014025000     +0000000000000000000;", ""},
        {"FTdx5000", "FA14025000;X", "14.025"},
        {"FTdx5000", "FB14025000;", ""},
        {"FTdx5000", "F;A14025000;", ""},
        {"FTdx5000", "FA1402500;;", ""},
        {"FTdx5000", "FA140250000;", ""},
        {"FTdx5000", "FA14025000\r", ""},
        {"FTdx5000", "IF001014025000+000000300000;", ""},
        {"TS-590S", "FA00014025000;X", "14.025"},
        {"TS-590S", "FB00014025000;", ""},
        {"TS-590S", "FA00014025000\r", ""},
        {"TS-590S", "FA0001402500;;", ""},
        {"TS-590S", ";FA00014025000;", ""},
        {"TS-590S", "IF00014025000     +0000000000000000000;", ""},
        {"Orion", "@AF14025000\r@BF07040000\r", "14.025 MHz"},
        {"Orion", "@AF 1825000\r", "1.825 MHz"},
        {"Orion", "@BF14025000\r", ""},
        {"Orion", "X@AF14025000\r", ""},
        {"Orion", "@AF1402500\rX", ""},
        {"Orion", "@AF140250000\r", ""},
        {"Orion", "@AF14025000;", ""},
        {"Orion", "@AF14 25000\r", ""},
        {"Orion", "@AF        \r", ""},
    };
    // 150 ms per wait keeps the Orion's repeated tries fast when a reply is refused.
    const RadioTiming quick{1, 150ms};
    for (const Reply& c : cases) {
        SCOPED_TRACE(std::string(c.rig) + " " + c.reply);
        // This config has no port and serves only to build the codec, whose query length, attempts
        // and message the checks use.
        const ConfigValues config = RadioConfig(c.rig, "", "9600");
        const RadioCodec codec = CodecFor(*FamilyOfRig(c.rig), config);
        SimulatedRadio radio({.queryLength = codec.query.size(), .replies = {c.reply}});
        RadioReading r = ReadTransceiver(RadioConfig(c.rig, radio.Device(), "9600"), *MakeQtSerialPorts(), Today, {}, quick);
        // An accepted reply is read on the first question.
        if (!c.text.empty()) {
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_EQ(r.frequencyText, c.text);
            EXPECT_EQ(radio.Queries(), 1);
            continue;
        }
        EXPECT_FALSE(r.ok) << r.frequencyText;
        // A refused reply gives the codec's own give-up message and never sets focusExit.
        EXPECT_EQ(r.message, codec.giveUpMessage);
        EXPECT_FALSE(r.focusExit);
        EXPECT_EQ(r.frequencyText, "");
        EXPECT_EQ(r.dateText, "");
        EXPECT_EQ(radio.Queries(), codec.attempts);  // the Orion asks again, as for a reply without "@"
    }
}
